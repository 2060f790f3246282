#pragma once
// ClickEvent: the listeners a button calls, in the order they were added.

#include <functional>
#include <vector>

class ClickEvent {
 public:
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  void Invoke() const {
    auto listeners = listeners_;  // a listener may destroy the button that owns this event
    for (auto& listener : listeners) listener();
  }

 private:
  std::vector<std::function<void()>> listeners_;
};

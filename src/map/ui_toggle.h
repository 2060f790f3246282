#pragma once
// UiToggle: an on/off control. A click flips isOn and tells the listeners the new state.
// The object needs a RectTransform; the toggle makes itself a pointer target when it awakes.

#include <functional>
#include <vector>

#include "platform/component.h"

class UiToggle : public platform::Component {
 public:
  bool isOn = true;
  bool interactable = true;

  void AddListener(std::function<void(bool)> listener) {
    listeners_.push_back(std::move(listener));
  }
  // Sets the state; listeners hear of a change only.
  void SetIsOn(bool on);
  void Flip() { SetIsOn(!isOn); }

 protected:
  void Awake() override;

 private:
  std::vector<std::function<void(bool)>> listeners_;
};

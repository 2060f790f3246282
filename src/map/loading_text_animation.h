#pragma once
// LoadingTextAnimation: dots that grow after a label's text and shrink back (T ., T .., T ...,
// T .., then again), one step every delay seconds while the component is enabled. Disabling it
// stops the dots; enabling it again goes on from where they were.

#include <deque>
#include <string>

#include "platform/component.h"
#include "platform/fwd.h"

class LoadingTextAnimation : public platform::Component {
 public:
  static constexpr float delay = 0.1f;
  platform::Ref<platform::Text> loadingText;  // empty: the object's own
  std::deque<std::string> loadingTextStates;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  platform::Sequence Animate();
};

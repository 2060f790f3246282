/*
 * Rotates a small queue of ready-made label texts, one per step, for as long as the component is
 * enabled.
 */
#include "map/loading_text_animation.h"

#include "platform/ui.h"

void LoadingTextAnimation::Awake() {
  if (!loadingText) loadingText = GetComponent<platform::Text>();
  const std::string text = loadingText ? loadingText->text : std::string();
  // Four states make one cycle; the second ".." is the shrinking step between "..." and ".".
  loadingTextStates = {text + " .", text + " ..", text + " ...", text + " .."};
}

void LoadingTextAnimation::OnEnable() {
  StartSequence(Animate());
}

void LoadingTextAnimation::OnDisable() {
  StopAllSequences();
}

platform::Sequence LoadingTextAnimation::Animate() {
  co_await platform::Wait(delay);
  while (!loadingTextStates.empty()) {
    std::string state = loadingTextStates.front();
    // The shown state moves to the back, so the queue itself remembers the position when the
    // sequence is stopped and started again.
    loadingTextStates.pop_front();
    if (auto* text = loadingText.get()) text->text = state;
    loadingTextStates.push_back(std::move(state));
    co_await platform::Wait(delay);
  }
}

#pragma once
// UiAnimator: a small animator for UI objects, with named states and triggers. A state is a clip
// (a function that starts tweens on the animated object) and how long it lasts; a trigger names the
// state it enters. When a clip with a next state ends, that state is entered.
//
// The game's popups use the states "Open" (entered when the popup is enabled, held while it is
// open) and "Close"; its buttons use the trigger "Pressed". The stock set-ups below build those.

#include <functional>
#include <map>
#include <string>

#include "platform/component.h"

class UiAnimator : public platform::Component {
 public:
  using Clip = std::function<void(platform::GameObject& animated)>;

  struct State {
    Clip clip;         // may be empty: a state that only holds
    float length = 0;  // seconds until next is entered
    std::string next;  // empty: the state holds once its clip ends
  };

  void AddState(const std::string& name, State state);
  void AddTrigger(const std::string& trigger, const std::string& state);
  // The state entered each time the object is enabled (empty: none).
  std::string entryState;

  void Play(const std::string& state);
  // Enters the trigger's state; an unknown trigger does nothing.
  void SetTrigger(const std::string& trigger);
  const std::string& currentState() const { return current_; }
  bool IsInState(const std::string& state) const { return current_ == state; }
  bool HasState(const std::string& state) const { return states_.count(state) > 0; }

  // A popup that grows from nothing when opened ("Open") and shrinks away when closed ("Close").
  static UiAnimator* AddPopupAnimator(platform::GameObject& popup);
  // A button that dips and springs back when pressed (trigger "Pressed").
  static UiAnimator* AddButtonAnimator(platform::GameObject& button);

  static constexpr float kOpenLength = 0.35f;
  static constexpr float kCloseLength = 0.25f;
  static constexpr float kPressLength = 0.2f;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  platform::Sequence EnterNextAfter(float seconds, std::string next, int generation);

  std::map<std::string, State> states_;
  std::map<std::string, std::string> triggers_;
  std::string current_;
  int generation_ = 0;  // invalidates the pending hop of a state that was left early
};

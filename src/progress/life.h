#pragma once
// Life: shows the configuration life counter (config_life_counter.h) and runs its timer while
// lives are missing, catching up the time since the app last quit.

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "progress/config_life_counter.h"

class Life : public platform::Component {
 public:
  Life() : counter_(&ConfigLifeCounter::Shared()) {}
  // Another counter than the shared one (tests).
  explicit Life(ConfigLifeCounter& counter) : counter_(&counter) {}

  float oneLifeRecoveryTime = 0;
  bool runTimer = false;
  platform::Ref<platform::Text> lifeText;
  platform::Ref<platform::Text> timerText;

  // "mm:ss" below an hour, "hh:mm:ss" from an hour on.
  static std::string TimerText(float seconds);

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

 private:
  ConfigLifeCounter* counter_;  // never null
};

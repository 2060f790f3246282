#pragma once
// LIFESAddCounter2: the lives counter on the map. Drives LivesCounter from the engine's lifecycle
// and shows the lives and the time to the next life. The lives values are shared by every counter
// (static); the last counter created is instance().
//
//   Awake                 becomes instance; first run on this install: lives full
//   OnEnable / resume     the next frame catches up the time spent away
//   Start                 reads the stored lives, timer and exit date
//   Update                catch-up once, then the timer runs on real (unscaled) frame time
//   OnDisable / pause     stores lives, timer and now as the exit date

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "progress/lives_counter.h"

class LIFESAddCounter2 : public platform::Component {
 public:
  LIFESAddCounter2();

  static LIFESAddCounter2* instance();
  // Lifes, CapOfLife, RestLifeTimer, DateOfExit: shared by every counter.
  static LivesState& Shared();

  platform::Ref<platform::Text> timeText;   // minutes and seconds to the next life, or "FULL"
  platform::Ref<platform::Text> lifesText;  // the lives count

  LivesCounter& counter() { return counter_; }
  // Seconds for one life: the progress settings' value unless the scene sets another.
  float& TotalTimeForRestLife() { return counter_.TotalTimeForRestLife; }

  int GetLife() { return counter_.GetLife(); }
  void AddLife(int count) { counter_.AddLife(count); }
  void SpendLife(int count) { counter_.SpendLife(count); }
  void RestoreLifes() { counter_.RestoreLifes(); }
  void ResetTimer() { counter_.ResetTimer(); }
  void TimeCount(float tick) { counter_.TimeCount(tick); }
  bool CheckPassedTime() { return counter_.CheckPassedTime(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  LivesCounter counter_;
};

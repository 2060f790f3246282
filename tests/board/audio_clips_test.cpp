// Every cue the AudioManager plays resolves to a sound file of real length.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "board/audio_manager.h"
#include "platform/headless/headless_app.h"

namespace {

// Adds the component to a fresh object in a headless app, then checks that the clip behind each
// listed field is valid and has a usable length. The table is written by hand, so a new clip field
// on the manager is checked only once it is listed here.
TEST(AudioClips, EveryCueHasASoundFile) {
  // Declared first, so it is destroyed after the clip table that points into the manager.
  platform::HeadlessApp app(1);
  auto* manager = platform::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
  // Holds addresses, not copies, so the loop reads the manager's own clips. The string is just a
  // label for failure messages; nothing ties it to the field beside it.
  const std::vector<std::pair<const char*, const platform::AudioClip*>> cues = {
      {"swap", &manager->swap},
      {"swapBack", &manager->swapBack},
      {"cookieCrush", &manager->cookieCrush},
      {"bomb", &manager->bomb},
      {"bombExplode", &manager->bombExplode},
      {"colRowBreaker", &manager->colRowBreaker},
      {"colRowBreakerExplode", &manager->colRowBreakerExplode},
      {"rainbow", &manager->rainbow},
      {"rainbowExplode", &manager->rainbowExplode},
      {"drop", &manager->drop},
      {"coinPay", &manager->coinPay},
      {"coinAdd", &manager->coinAdd},
      {"UIPopupLevelSkipped", &manager->UIPopupLevelSkipped},
      {"waffleExplode", &manager->waffleExplode},
      {"collectTarget", &manager->collectTarget},
      {"cageExplode", &manager->cageExplode},
      {"gingerbreadExplode", &manager->gingerbreadExplode},
      {"gingerbread", &manager->gingerbread},
      {"marshmallowExplode", &manager->marshmallowExplode},
      {"collectibleExplode", &manager->collectibleExplode},
      {"chocolateExplode", &manager->chocolateExplode},
      {"rockCandyExplode", &manager->rockCandyExplode},
      {"amazing", &manager->amazing},
      {"exellent", &manager->exellent},
      {"great", &manager->great},
      {"star1", &manager->star1},
      {"star2", &manager->star2},
      {"star3", &manager->star3},
      {"buttonClick", &manager->buttonClick},
      {"UIPopupTarget", &manager->UIPopupTarget},
      {"UIPopupCompleted", &manager->UIPopupCompleted},
      {"UIPopupWin", &manager->UIPopupWin},
      {"UIPopupLose", &manager->UIPopupLose},
      {"UIPopupNoMatches", &manager->UIPopupNoMatches},
      {"singleBooster", &manager->singleBooster},
      {"rowBooster", &manager->rowBooster},
      {"columnBooster", &manager->columnBooster},
      {"rainbowBooster", &manager->rainbowBooster},
      {"ovenBooster", &manager->ovenBooster},
  };
  for (const auto& [name, clip] : cues) {
    // Expectations rather than assertions, so one bad cue does not hide the state of the cues
    // after it.
    EXPECT_TRUE(clip->valid()) << name;
    // Both bounds are exclusive: a length of exactly 0.02 or 5.0 fails.
    EXPECT_GT(clip->length, 0.02f) << name << " is too short to be heard";
    EXPECT_LT(clip->length, 5.0f) << name << " is too long for a cue";
  }
}

}  // namespace

#include <gtest/gtest.h>

#include "framework/core/adjust_board_to_screen.h"
#include "framework/core/sound_manager.h"
#include "platform/engine_prefs.h"
#include "platform/headless/headless_app.h"
#include "progress/progress_keys.h"

namespace {

TEST(AdjustBoardToScreen, FitsTheBoardBetweenTheBars) {
  // 1080 x 1920, size 5, full-height safe area: u = 192, w = 5.625, v = 8.099.
  EXPECT_FLOAT_EQ(Orvex::AdjustBoardToScreen::FittedSize(1080, 1920, 5, 1920, 9, 9), 8.0f);
  // A small board on the same screen: the camera never narrows.
  EXPECT_FLOAT_EQ(Orvex::AdjustBoardToScreen::FittedSize(1080, 1920, 5, 1920, 5, 5), 5.0f);
  // A wide board on a narrow screen widens by the columns.
  EXPECT_NEAR(Orvex::AdjustBoardToScreen::FittedSize(720, 1600, 5, 1600, 9, 6),
              0.5 * 9 * 1600.0 / 720, 1e-4);
}

TEST(SoundManager, SharesTheGamesSwitches) {
  platform::HeadlessApp app(1);
  EXPECT_STREQ(Orvex::SoundManager::kSoundKey, EngineKeys::sound_on);
  EXPECT_STREQ(Orvex::SoundManager::kMusicKey, EngineKeys::music_on);
  EXPECT_TRUE(Orvex::SoundManager::GetSoundON()) << "on when never set";
  platform::EnginePrefs::SetInt(EngineKeys::sound_on, 0);  // the game's switch turned off
  EXPECT_FALSE(Orvex::SoundManager::GetSoundON());
  EXPECT_EQ(Orvex::SoundManager::AdjustVolume(0.7f), 0.0f);
  Orvex::SoundManager::SetMusicON(false);
  EXPECT_EQ(platform::EnginePrefs::GetInt(EngineKeys::music_on, 1), 0);
  Orvex::SoundManager::SetSoundON(true);
  EXPECT_FLOAT_EQ(Orvex::SoundManager::AdjustVolume(0.7f), 0.7f);
}

}  // namespace

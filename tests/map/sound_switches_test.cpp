/*
 * Checks the sound and music switches together with the parts they drive: the stored sound_on and
 * music_on values, the on and off pictures, and the background music player. Tests store a
 * preference, build a switch or player, act on it and read all sides back. The two settings are
 * kept apart: sound_on governs click effects, music_on the volume of the music source, and the
 * listener volume stays at 1 for both.
 */
#include <gtest/gtest.h>

#include "map/background_music.h"
#include "map/click_sound.h"
#include "map/sound_button.h"
#include "map/sprite_swapper.h"
#include "platform/audio.h"
#include "platform/engine_prefs.h"
#include "platform/headless/headless_app.h"
#include "platform/ui.h"

using namespace platform;

namespace {

class SoundSwitches : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
  }
  // The listener volume is shared by the whole process, so it goes back to 1 for the next test.
  void TearDown() override { AudioListener::SetVolume(1); }

  // Builds an object whose picture starts as on, and adds the switch last so that the image and
  // swapper are there when it starts. The step lets it apply the stored state, which means
  // preferences must be set before this call.
  template <typename Switch>
  GameObject* MakeSwitch(const char* name) {
    GameObject* object = GameObject::Create(name, canvas);
    object->AddComponent<RectTransform>();
    object->AddComponent<Image>()->sprite = "on";
    auto* swapper = object->AddComponent<SpriteSwapper>();
    swapper->enabledSprite = "on";
    swapper->disabledSprite = "off";
    object->AddComponent<Switch>();
    app.Step();
    return object;
  }
  static std::string Picture(GameObject* object) {
    return object->GetComponent<Image>()->sprite.path();
  }

  HeadlessApp app{2};
  GameObject* canvas = nullptr;
};

TEST_F(SoundSwitches, SwapperAlternatesBetweenItsPictures) {
  GameObject* object = GameObject::Create("Swap", canvas);
  object->AddComponent<Image>()->sprite = "on";
  auto* swapper = object->AddComponent<SpriteSwapper>();
  swapper->enabledSprite = "on";
  swapper->disabledSprite = "off";
  EXPECT_TRUE(swapper->IsEnabled());
  swapper->SwapSprite();
  EXPECT_EQ(Picture(object), "off");
  EXPECT_FALSE(swapper->IsEnabled());
  swapper->SwapSprite();
  EXPECT_EQ(Picture(object), "on");
  EXPECT_TRUE(swapper->IsEnabled());
}

TEST_F(SoundSwitches, SoundSwitchShowsTheStoredStateAtStart) {
  EnginePrefs::SetInt("sound_on", 0);
  GameObject* off = MakeSwitch<SoundButton>("SoundOff");
  EXPECT_FALSE(off->GetComponent<SoundButton>()->on());
  // MakeSwitch gives the image the on picture, so seeing off here proves that the switch applied
  // the stored 0.
  EXPECT_EQ(Picture(off), "off");

  EnginePrefs::SetInt("sound_on", 1);
  GameObject* on = MakeSwitch<SoundButton>("SoundOn");
  EXPECT_TRUE(on->GetComponent<SoundButton>()->on());
  EXPECT_EQ(Picture(on), "on");
}

TEST_F(SoundSwitches, SoundClickSilencesEffectsButNotTheMusic) {
  EnginePrefs::SetInt("sound_on", 1);
  EnginePrefs::SetInt("music_on", 1);
  auto* music = GameObject::Create("BackgroundMusic")->AddComponent<BackgroundMusic>();
  music->PlayClip("Music/map");
  GameObject* object = MakeSwitch<SoundButton>("Sound");
  auto* sound = object->GetComponent<SoundButton>();
  sound->Click();
  EXPECT_EQ(EnginePrefs::GetInt("sound_on", -1), 0);
  EXPECT_EQ(Picture(object), "off");
  // Reloading drops values that were changed in memory but not saved.
  EnginePrefs::Reload();
  EXPECT_EQ(EnginePrefs::GetInt("sound_on", -1), 0) << "the switch is saved at once";
  click_sound::Play();
  EXPECT_FALSE(app.SoundPlayed("buttonClick"));
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
  EXPECT_FLOAT_EQ(music->source()->volume, 1.0f);
  EXPECT_TRUE(music->source()->isPlaying()) << "the music plays on";

  sound->Click();
  EXPECT_EQ(EnginePrefs::GetInt("sound_on", -1), 1);
  EXPECT_EQ(Picture(object), "on");
  click_sound::Play();
  EXPECT_TRUE(app.SoundPlayed("buttonClick"));
}

// From state on, picture on and preference 1, Toggle gives state off, picture on, preference 0.
// ToggleSprite then gives state on, picture off, preference 0. Using one without the other leaves
// picture and preference disagreeing.
TEST_F(SoundSwitches, ToggleAndToggleSpriteEachFlipTheState) {
  EnginePrefs::SetInt("sound_on", 1);
  GameObject* object = MakeSwitch<SoundButton>("Sound");
  auto* sound = object->GetComponent<SoundButton>();
  sound->Toggle();
  EXPECT_FALSE(sound->on());
  EXPECT_EQ(Picture(object), "on") << "Toggle leaves the picture";
  sound->ToggleSprite();
  EXPECT_TRUE(sound->on());
  EXPECT_EQ(Picture(object), "off") << "ToggleSprite leaves the preference";
  EXPECT_EQ(EnginePrefs::GetInt("sound_on", -1), 0);
}

TEST_F(SoundSwitches, MusicClickSetsTheMusicVolumeAndKeepsTheListener) {
  EnginePrefs::SetInt("music_on", 1);
  GameObject* music = GameObject::Create("BackgroundMusic");
  music->AddComponent<BackgroundMusic>();
  BackgroundMusic::Instance()->PlayClip("Music/map");
  GameObject* object = MakeSwitch<MusicButton>("Music");
  auto* button = object->GetComponent<MusicButton>();

  button->Click();
  EXPECT_FLOAT_EQ(music->GetComponent<AudioSource>()->volume, 0.0f);
  EXPECT_EQ(EnginePrefs::GetInt("music_on", -1), 0);
  EXPECT_EQ(Picture(object), "off");
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);

  button->Click();
  EXPECT_FLOAT_EQ(music->GetComponent<AudioSource>()->volume, 1.0f);
  EXPECT_EQ(EnginePrefs::GetInt("music_on", -1), 1);
}

TEST_F(SoundSwitches, MusicStartsSilentWhenSwitchedOffAndFadesDoNothing) {
  EnginePrefs::SetInt("music_on", 0);
  GameObject* music = GameObject::Create("BackgroundMusic");
  auto* player = music->AddComponent<BackgroundMusic>();
  player->PlayClip("Music/map");
  EXPECT_FLOAT_EQ(player->source()->volume, 0.0f);
  EXPECT_TRUE(player->source()->loop);
  // The fade must not raise the volume while music_on is 0. The 1.5 seconds are longer than a full
  // fade, so one that ran would have reached 1.
  player->FadeIn();
  app.Advance(1.5);
  EXPECT_FLOAT_EQ(player->source()->volume, 0.0f);
}

TEST_F(SoundSwitches, FadesRunOverAboutASecond) {
  EnginePrefs::SetInt("music_on", 1);
  auto* player = GameObject::Create("BackgroundMusic")->AddComponent<BackgroundMusic>();
  player->FadeOut();
  app.Advance(0.5);
  // The volume falls evenly from 1 to 0, so half a second gives 0.5; the tolerance equals three
  // frames of 1/60. Another 0.6 makes 1.1 seconds, enough to finish.
  EXPECT_NEAR(player->source()->volume, 0.5f, 0.05f);
  app.Advance(0.6);
  EXPECT_FLOAT_EQ(player->source()->volume, 0.0f);
  player->FadeIn();
  app.Advance(1.1);
  EXPECT_FLOAT_EQ(player->source()->volume, 1.0f);
}

TEST_F(SoundSwitches, OneMusicPlayerForTheRun) {
  auto* first = GameObject::Create("BackgroundMusic")->AddComponent<BackgroundMusic>();
  GameObject* second = GameObject::Create("BackgroundMusic");
  second->AddComponent<BackgroundMusic>();
  // The second player's object is gone after the next step, and the Ref shows it by turning false
  // where the raw pointer would dangle.
  Ref<GameObject> secondHandle(second);
  app.Step();
  EXPECT_EQ(BackgroundMusic::Instance(), first);
  EXPECT_FALSE(secondHandle);
}

TEST_F(SoundSwitches, SameClipKeepsPlayingAcrossRequests) {
  auto* player = GameObject::Create("BackgroundMusic")->AddComponent<BackgroundMusic>();
  player->PlayClip("Music/map");
  app.Step();
  // Counted after the first start, so the same clip must add nothing and a different clip exactly
  // one play.
  const size_t plays = app.Sounds().size();
  player->PlayClip("Music/map");
  EXPECT_EQ(app.Sounds().size(), plays);
  player->PlayClip("Music/play");
  EXPECT_EQ(app.Sounds().size(), plays + 1);
}

}  // namespace

/*
 * Exercises small scene components and helpers of the framework: camera fitting, sound switches,
 * the version label, safe area, aspect, singletons, marker components and the notch marker. Tests
 * that need a scene start a headless app, add components to objects and step frames, since removal
 * of objects shows after a step. Several of them touch state that outlives one object, such as the
 * log, the screen's insets, the build kind and the notch flag of the run, so they clear or restore
 * it around their checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "framework/core/adjust_board_to_screen.h"
#include "framework/core/aspect_controller.h"
#include "framework/core/dont_destroy_on_load.h"
#include "framework/core/iphonex_activator.h"
#include "framework/core/safe_area.h"
#include "framework/core/singleton_component.h"
#include "framework/core/sound_manager.h"
#include "framework/core/version.h"
#include "platform/engine_prefs.h"
#include "platform/game_object.h"
#include "platform/headless/headless_app.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/scene_manager.h"
#include "platform/ui.h"
#include "platform/version.h"
#include "progress/progress_keys.h"

using platform::GameObject;

namespace {

// Adds nothing to the base class, so what the test sees is the base's own behaviour. Its name
// matters, because the logged message is searched for it.
class Jukebox : public Orvex::SingletonComponent<Jukebox> {};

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
  // Both sides have to use the same stored keys, or a switch turned off in the game would leave
  // the framework's sounds on.
  EXPECT_STREQ(Orvex::SoundManager::kSoundKey, EngineKeys::sound_on);
  EXPECT_STREQ(Orvex::SoundManager::kMusicKey, EngineKeys::music_on);
  EXPECT_TRUE(Orvex::SoundManager::GetSoundON()) << "on when never set";
  // Written past the SoundManager, so the next check passes only if the switch is read from the
  // preferences again and not from a remembered value.
  platform::EnginePrefs::SetInt(EngineKeys::sound_on, 0);  // the game's switch turned off
  EXPECT_FALSE(Orvex::SoundManager::GetSoundON());
  EXPECT_EQ(Orvex::SoundManager::AdjustVolume(0.7f), 0.0f);
  Orvex::SoundManager::SetMusicON(false);
  // The default asked for is 1, so a 0 can come only from a value that was really stored.
  EXPECT_EQ(platform::EnginePrefs::GetInt(EngineKeys::music_on, 1), 0);
  Orvex::SoundManager::SetSoundON(true);
  EXPECT_FLOAT_EQ(Orvex::SoundManager::AdjustVolume(0.7f), 0.7f);
}

// "1.2.3": three runs of digits joined by dots.
bool IsThreeNumbers(const std::string& text) {
  int numbers = 0;
  size_t at = 0;
  // The bound includes the size itself so that a trailing dot is noticed: in "1.2." the last run
  // starts at 4, the end of the text, is empty and is refused. An empty text fails the same way.
  // After a proper last run the position is size + 1 and the loop ends.
  while (at <= text.size()) {
    const size_t end = std::min(text.find('.', at), text.size());
    if (end == at || !std::all_of(text.begin() + static_cast<std::ptrdiff_t>(at),
                                  text.begin() + static_cast<std::ptrdiff_t>(end),
                                  [](unsigned char c) { return std::isdigit(c); })) {
      // The unsigned char in the test above matters, because isdigit is undefined for negative
      // values other than EOF.
      return false;
    }
    ++numbers;
    at = end + 1;
  }
  return numbers == 3;
}

TEST(Version, ShowsTheProjectVersionWithItsPrefix) {
  platform::HeadlessApp app(1);
  auto* label = GameObject::Create("Version")->AddComponent<platform::Text>();
  // Added to the label's own object, since the component writes into the Text beside it. The
  // expected text ends in a space, which is part of the format.
  label->gameObject()->AddComponent<Orvex::Version>();
  app.Step();
  EXPECT_EQ(label->text, std::string("v") + platform::GameVersion() + " ");
  EXPECT_TRUE(IsThreeNumbers(platform::GameVersion()))
      << "the build gives the project's version: " << platform::GameVersion();
}

TEST(SafeArea, FitsThePanelToTheSafeRectangleOnce) {
  platform::HeadlessApp app(1);
  struct Case {
    platform::ScreenRect safe;
    bool bottomPanel;
    platform::Vec2 min, max;
  };
  // Anchors are fractions of the screen. A safe area starting 96 pixels up with a height of 1728
  // gives 96/1920 = 0.05 and (96 + 1728)/1920 = 0.95. A bottom panel keeps its lower anchor at 0,
  // so it still reaches the screen's edge. Sideways, 54/1080 gives 0.05.
  const Case cases[] = {
      {{0, 0, 1080, 1920}, false, {0, 0}, {1, 1}},
      {{0, 96, 1080, 1728}, false, {0, 0.05f}, {1, 0.95f}},
      {{0, 96, 1080, 1728}, true, {0, 0}, {1, 0.95f}},
      {{54, 0, 972, 1920}, false, {0.05f, 0}, {0.95f, 1}},
  };
  for (const Case& c : cases) {
    GameObject* panel = GameObject::Create("Panel");
    auto* rect = panel->AddComponent<platform::RectTransform>();
    // A size other than zero, so the later check shows that Apply clears it and the panel ends
    // exactly at its anchors.
    rect->sizeDelta = {30, 30};
    auto* area = panel->AddComponent<Orvex::SafeArea>();
    area->isBottomPanel = c.bottomPanel;
    // Cleared for every case, so after the loop the log holds the messages of the last case alone,
    // the one with x=54.
    platform::Log::Clear();
    ASSERT_TRUE(area->Apply(c.safe, 1080, 1920));
    EXPECT_NEAR(rect->anchorMin.x, c.min.x, 1e-5f);
    EXPECT_NEAR(rect->anchorMin.y, c.min.y, 1e-5f);
    EXPECT_NEAR(rect->anchorMax.x, c.max.x, 1e-5f);
    EXPECT_NEAR(rect->anchorMax.y, c.max.y, 1e-5f);
    EXPECT_EQ(rect->sizeDelta.x, 0);
    EXPECT_EQ(rect->anchoredPosition().y, 0);
    EXPECT_FALSE(area->Apply(c.safe, 1080, 1920)) << "the same area again changes nothing";
    GameObject::Destroy(panel);
  }
  EXPECT_TRUE(platform::Log::Contains(
      "New safe area applied to Panel: x=54, y=0, w=972, h=1920 on full extents w=1080, h=1920"));

  // Created on a screen with insets, it fits itself at once.
  platform::Screen::SetSafeAreaInsets(0, 40, 0, 80);
  GameObject* panel = GameObject::Create("Notched");
  auto* rect = panel->AddComponent<platform::RectTransform>();
  panel->AddComponent<Orvex::SafeArea>();
  // The insets belong to the screen, not to this test, so they are put back before any check. The
  // panel took its anchors when the component was added and keeps them, as no frame is stepped in
  // between.
  platform::Screen::SetSafeAreaInsets(0, 0, 0, 0);
  const float height = static_cast<float>(platform::Screen::height());
  EXPECT_NEAR(rect->anchorMin.y, 40 / height, 1e-5f);
  EXPECT_NEAR(rect->anchorMax.y, (height - 80) / height, 1e-5f);
}

TEST(AspectController, RoundsHeightOverWidthAndKeepsOneHolder) {
  // The ratio is rounded to two decimals: 1920/1080 = 1.777 becomes 1.78 and 3120/1440 = 2.166
  // becomes 2.17.
  EXPECT_FLOAT_EQ(Orvex::AspectController::Aspect(1080, 1920), 1.78f);
  EXPECT_FLOAT_EQ(Orvex::AspectController::Aspect(1440, 3120), 2.17f);
  EXPECT_FLOAT_EQ(Orvex::AspectController::Aspect(1536, 2048), 1.33f);
  // A width of zero must be caught before the division.
  EXPECT_FLOAT_EQ(Orvex::AspectController::Aspect(0, 100), 0) << "no screen, no aspect";
  platform::HeadlessApp app(1);
  auto* first = GameObject::Create("Aspect")->AddComponent<Orvex::AspectController>();
  // Held in a Ref, which turns false once its object is destroyed; a plain pointer could not be
  // tested after that.
  platform::Ref<GameObject> second = GameObject::Create("Aspect2");
  second->AddComponent<Orvex::AspectController>();
  app.Step();
  EXPECT_EQ(Orvex::AspectController::instance(), first);
  EXPECT_FLOAT_EQ(first->aspect, Orvex::AspectController::Aspect(platform::Screen::width(),
                                                                 platform::Screen::height()));
  EXPECT_FALSE(second) << "a second holder removes itself";
}

TEST(SingletonComponent, TheFirstRegistersALaterOneIsRefusedAndTheSceneIsSearched) {
  platform::HeadlessApp app(1);
  platform::Log::Clear();
  EXPECT_FALSE(Jukebox::Exists());
  EXPECT_EQ(Jukebox::Instance(), nullptr);
  // Checked in two pieces, so anything printed between them, such as a namespace before the class
  // name, does not matter.
  EXPECT_TRUE(platform::Log::Contains(
                  "[SingletonComponent] Returning null instance for component of type ") &&
              platform::Log::Contains("Jukebox."));
  auto* first = GameObject::Create("First")->AddComponent<Jukebox>();
  // Refused as the registered instance, yet the component stays on its object. That is why the
  // search further down can find it.
  auto* second = GameObject::Create("Second")->AddComponent<Jukebox>();
  EXPECT_TRUE(platform::Log::Contains("[SingletonComponent] Instance already set for type "));
  EXPECT_EQ(Jukebox::Instance(), first);
  GameObject::Destroy(first->gameObject());
  app.Step();
  // Exists has to be asked before Instance, because Instance searches the scene and registers what
  // it finds, after which Exists is true again.
  EXPECT_FALSE(Jukebox::Exists()) << "released with its object";
  EXPECT_EQ(Jukebox::Instance(), second) << "found in the scene when none is registered";
  EXPECT_TRUE(Jukebox::Exists());
}

TEST(Markers, DebugOnlyObjectsLeaveOtherBuildsAndMarkedObjectsSurviveScenes) {
  platform::HeadlessApp app(1);
  // The scene builds nothing, so an object found after the load must have survived it.
  platform::SceneManager::Register("MarkersEmpty", [] {});
  for (bool development : {false, true}) {
    platform::Device::SetDevelopmentBuild(development);
    platform::Ref<GameObject> debug = GameObject::Create("Debug");
    // The build kind is set before the component is added. With false the object is gone after two
    // frames, with true it remains.
    debug->AddComponent<Orvex::DebugOnlyObject>();
    app.Step(2);
    EXPECT_EQ(static_cast<bool>(debug), development);
  }
  // The build kind is process-wide state, so the loop's last value is undone here.
  platform::Device::SetDevelopmentBuild(false);

  platform::Ref<GameObject> kept = GameObject::Create("Kept");
  kept->AddComponent<Orvex::DontDestroyOnLoad>();
  platform::Ref<GameObject> left = GameObject::Create("Left");
  app.Step();
  app.LoadScene("MarkersEmpty");
  app.Step(2);
  EXPECT_TRUE(kept);
  EXPECT_FALSE(left);
}

TEST(IPhoneXActivator, TheFirstTestFlagHoldsForTheRun) {
  platform::HeadlessApp app(1);
  // The flag taken from the first instance is static and would otherwise leak between tests, so it
  // is reset both here and at the end.
  Orvex::iPhoneXActivator::ResetRun();
  EXPECT_FALSE(Orvex::iPhoneXActivator::deviceIsIphoneX());
  platform::Ref<GameObject> framework = GameObject::Create("Notch");
  auto* first = framework->AddComponent<Orvex::iPhoneXActivator>();
  // Changing the field now has no effect on the run's flag, which still reads true on the next
  // line.
  first->test = false;  // too late: taken when it was created
  EXPECT_TRUE(Orvex::iPhoneXActivator::RunTestFlag());
  GameObject* plain = GameObject::Create("NotchPanel");
  // The leading colons pick the global class, not the framework's class of the same name. The two
  // share the run's flag but act differently: the framework's destroys its object, this one
  // deactivates it.
  auto* later = plain->AddComponent<::iPhoneXActivator>();
  EXPECT_TRUE(later->test) << "copied from the first instance";
  app.Step(2);
  EXPECT_FALSE(framework) << "the framework's marker removes its object";
  EXPECT_FALSE(plain->activeSelf()) << "the panel is hidden on devices without a notch";
  Orvex::iPhoneXActivator::ResetRun();
}

}  // namespace

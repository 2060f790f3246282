// A reset app is a new app: nothing of the game before it is left, on screen, in time, in the
// random draws or on disk.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/component.h"
#include "platform/engine_prefs.h"
#include "platform/headless/headless_app.h"
#include "platform/random.h"
#include "platform/scene_manager.h"
#include "platform/tween.h"

using namespace platform;

namespace {

class Waiter : public Component {
 public:
  Sequence WaitLong() { co_await Wait(100); }
};

std::vector<uint64_t> Draws(RandomService& random) {
  std::vector<uint64_t> draws;
  for (int k = 0; k < 8; ++k) draws.push_back(random.Next());
  return draws;
}

TEST(EngineAppReset, LeavesNothingOfTheGameBefore) {
  HeadlessApp app(5);
  GameObject* object = GameObject::Create("Old");
  object->AddComponent<Waiter>()->StartSequence(object->GetComponent<Waiter>()->WaitLong());
  Tweens::Move(object, {3, 0, 0}, 50);
  EnginePrefs::SetInt("old-key", 4);
  EnginePrefs::Save();
  app.Advance(2.5);
  app.backend().Queue({InputEvent::Kind::Down, {10, 10}});
  Draws(app.app().random());
  const std::filesystem::path oldFolder = app.dataDir();
  ASSERT_TRUE(std::filesystem::exists(oldFolder));

  app.Reset(9);

  EXPECT_TRUE(app.app().world().roots().empty());
  EXPECT_EQ(app.app().sequences().RunningCount(), 0u);
  EXPECT_EQ(app.app().tweens().Count(), 0u);
  EXPECT_EQ(app.app().clock().time, 0);
  EXPECT_EQ(app.app().clock().frameCount, 0);
  EXPECT_EQ(app.app().clock().fixedTime, 0);
  EXPECT_EQ(app.app().clock().wallStart, HeadlessBackend().WallClockStart());
  EXPECT_FALSE(app.backend().HasQueuedInput());
  RandomService fresh(9);
  EXPECT_EQ(Draws(app.app().random()), Draws(fresh));
  // A new, empty data folder; the old one is gone with its files.
  EXPECT_FALSE(std::filesystem::exists(oldFolder));
  EXPECT_TRUE(std::filesystem::is_directory(app.dataDir()));
  EXPECT_TRUE(std::filesystem::is_empty(app.dataDir()));
  EXPECT_FALSE(EnginePrefs::HasKey("old-key"));

  // And it plays on: a scene loads and its first frame runs from time 0.
  SceneManager::Register("ResetTestScene", [] { GameObject::Create("New"); });
  app.LoadScene("ResetTestScene");
  EXPECT_NE(GameObject::Find("New"), nullptr);
  EXPECT_EQ(GameObject::Find("Old"), nullptr);
  EXPECT_EQ(app.app().clock().frameCount, 1);
}

TEST(EngineAppReset, AFolderGivenByTheCallerIsLeftToItAndNotPlayedOn) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("sugarfall-reset-" + std::to_string(::getpid()));
  std::filesystem::path played;
  {
    HeadlessApp app(1, folder);
    std::ofstream(folder / "progress.json") << "{}";
    app.Reset(2);
    played = app.dataDir();
    EXPECT_NE(played, folder);
    EXPECT_TRUE(std::filesystem::is_empty(played));
    EXPECT_TRUE(std::filesystem::exists(folder / "progress.json"));
  }
  EXPECT_FALSE(std::filesystem::exists(played)) << "the app's own folder goes with it";
  std::filesystem::remove_all(folder);
}

}  // namespace

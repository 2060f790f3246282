/*
 * Runs small map components inside a headless app, then tests the URL opener by itself. The shared
 * fixture supplies a camera and a canvas; tests attach a component, step frames and read back the
 * transform, text or sprite it changed. The update dialog tests replace the opener with one that
 * records addresses, while the last test starts a real child process from a shell script.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "map/arrow.h"
#include "map/loading_text_animation.h"
#include "map/random_background.h"
#include "map/rt_rotator.h"
#include "map/scale_to_screen_size.h"
#include "map/scene_transition.h"
#include "map/splash_scene.h"
#include "map/test_controller.h"
#include "map/update_manager.h"
#include "map/url_opener.h"
#include "platform/camera.h"
#include "platform/headless/headless_app.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/scene_manager.h"
#include "platform/ui.h"

using namespace platform;

namespace {

class SmallComponents : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* camera = GameObject::Create("Main Camera");
    // An orthographic size of 5 is half the visible height, so the view is 10 units high. The
    // cover scaling test depends on it.
    camera->AddComponent<Camera>()->SetOrthographicSize(5);
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
  }
  GameObject* UiObject(const char* name) {
    GameObject* object = GameObject::Create(name, canvas);
    object->AddComponent<RectTransform>();
    return object;
  }

  HeadlessApp app{11};
  GameObject* canvas = nullptr;
};

// The label's texts in the order shown, with the time each appeared.
struct Shown {
  std::vector<std::string> texts;
  std::vector<double> times;
};
// Steps the app and records the text when it differs from the previous frame's. The text present
// at the start is not recorded, and a change undone within one step goes unseen.
Shown Watch(HeadlessApp& app, Text* text, double seconds) {
  Shown shown;
  std::string last = text->text;
  const double end = Time::time() + seconds;
  while (Time::time() < end) {
    app.Step();
    if (text->text != last) {
      last = text->text;
      shown.texts.push_back(last);
      shown.times.push_back(Time::time());
    }
  }
  return shown;
}

TEST_F(SmallComponents, LoadingLabelGrowsAndShrinksItsDotsEveryTenthOfASecond) {
  GameObject* label = UiObject("Loading");
  label->AddComponent<Text>()->text = "Loading";
  const double started = Time::time();
  label->AddComponent<LoadingTextAnimation>();
  // Changes fall at 0.1, 0.2 and so on to 0.6 seconds, so 0.65 takes in six of them and ends
  // before the seventh.
  const Shown shown = Watch(app, label->GetComponent<Text>(), 0.65);
  EXPECT_EQ(shown.texts, (std::vector<std::string>{"Loading .", "Loading ..", "Loading ...",
                                                   "Loading ..", "Loading .", "Loading .."}));
  for (size_t i = 0; i < shown.times.size(); ++i) {
    EXPECT_NEAR(shown.times[i] - started, 0.1 * static_cast<double>(i + 1), 1.0 / 60 + 1e-6);
  }
}

TEST_F(SmallComponents, LoadingLabelStopsWhenDisabledAndGoesOnWhereItWas) {
  GameObject* label = UiObject("Loading");
  label->AddComponent<Text>()->text = "Wait";
  auto* animation = label->AddComponent<LoadingTextAnimation>();
  auto* text = label->GetComponent<Text>();
  EXPECT_EQ(Watch(app, text, 0.25).texts, (std::vector<std::string>{"Wait .", "Wait .."}));
  animation->SetEnabled(false);
  EXPECT_TRUE(Watch(app, text, 0.5).texts.empty());
  animation->SetEnabled(true);
  // The sequence resumes at three dots, after the two shown before the pause; a restart would give
  // one dot first.
  EXPECT_EQ(Watch(app, text, 0.25).texts, (std::vector<std::string>{"Wait ...", "Wait .."}));
}

// The view is 10 units high and 5.625 wide, giving 5.625 / 10 and 10 / 5 as the factors. The
// starting scale of 3 shows that the result replaces the old scale: multiplying would give 6.
TEST_F(SmallComponents, CoverScalingTakesTheLargerFactor) {
  // 10 x 5 units under a camera of size 5 on a 9:16 screen: max(0.5625, 2) = 2.
  GameObject* picture = GameObject::Create("Background");
  auto* renderer = picture->AddComponent<SpriteRenderer>();
  renderer->sprite = "Sprites/Startup/background";
  renderer->size = {10, 5};
  picture->transform().localScale = {3, 3, 3};
  picture->AddComponent<ScaleToScreenSize>();
  app.Step();
  EXPECT_FLOAT_EQ(picture->transform().localScale.x, 2.0f);
  EXPECT_FLOAT_EQ(picture->transform().localScale.y, 2.0f);
  EXPECT_FLOAT_EQ(picture->transform().localScale.z, 1.0f);
}

TEST_F(SmallComponents, CoverScalingLeavesAnObjectWithoutAPictureAlone) {
  GameObject* empty = GameObject::Create("Empty");
  empty->AddComponent<SpriteRenderer>();
  empty->transform().localScale = {3, 3, 3};
  empty->AddComponent<ScaleToScreenSize>();
  app.Step();
  EXPECT_EQ(empty->transform().localScale, (Vec3{3, 3, 3}));
}

// The speed is an amount per frame: 10 frames at 3 give 30. Scaled by a frame time of 1/60 second,
// the same frames would give 0.5.
TEST_F(SmallComponents, RotatorTurnsAFixedAmountPerFrame) {
  GameObject* spinner = UiObject("Spinner");
  spinner->AddComponent<RT_Rotator>()->speed = 3;
  app.Step(10);
  EXPECT_FLOAT_EQ(spinner->transform().localRotation, 30.0f);
}

// The component takes its height from where it first stands, so 120 wins over the later 300, while
// x goes to 0 from both positions.
TEST_F(SmallComponents, ArrowIsHeldAtXZeroAndItsStartingHeight) {
  GameObject* arrow = UiObject("Arrow");
  arrow->GetComponent<RectTransform>()->SetAnchoredPosition({40, 120});
  arrow->AddComponent<Arrow>();
  app.Step();
  arrow->GetComponent<RectTransform>()->SetAnchoredPosition({-70, 300});
  app.Step();
  EXPECT_EQ(arrow->GetComponent<RectTransform>()->anchoredPosition(), (Vec2{0, 120}));
}

// If the three pictures are equally likely, 40 draws miss one of them about three times in ten
// million runs, so a failure points to the choice and not to chance.
TEST_F(SmallComponents, RandomBackgroundPicksEveryPictureOfItsList) {
  std::set<std::string> picked;
  for (int i = 0; i < 40; ++i) {
    GameObject* background = GameObject::Create("Background");
    // The object stays inactive until its list is filled, because the component picks its picture
    // on activation.
    background->SetActive(false);
    background->AddComponent<SpriteRenderer>();
    auto* random = background->AddComponent<RandomBackground>();
    random->backgroundsSprites = {"A", "B", "C"};
    background->SetActive(true);
    picked.insert(background->GetComponent<SpriteRenderer>()->sprite.path());
  }
  EXPECT_EQ(picked, (std::set<std::string>{"A", "B", "C"}));
}

TEST_F(SmallComponents, DevelopmentObjectsShowOnlyInDevelopmentBuilds) {
  // The flag outlives the test, so the previous value is kept and put back at the end.
  const bool before = Device::IsDevelopmentBuild();
  for (bool development : {false, true}) {
    Device::SetDevelopmentBuild(development);
    GameObject* tools = GameObject::Create("DevTools");
    tools->AddComponent<TestController>();
    app.Step();
    EXPECT_EQ(tools->activeSelf(), development);
  }
  Device::SetDevelopmentBuild(before);
}

TEST_F(SmallComponents, SplashTouchStartsItsFade) {
  SceneManager::Register("SplashTarget", [] {});
  GameObject* splash = GameObject::Create("Splash");
  auto* fade = splash->AddComponent<SceneTransition>();
  fade->scene = "SplashTarget";
  fade->duration = 0.2f;
  splash->AddComponent<SplashScene>()->TouchStartClick();
  EXPECT_TRUE(Transition::IsRunning());
  app.Advance(0.5);
  EXPECT_EQ(SceneManager::ActiveScene(), "SplashTarget");
}

class UpdateDialog : public SmallComponents {
 protected:
  void SetUp() override {
    SmallComponents::SetUp();
    // Captures the fixture, so TearDown must remove it before the fixture is destroyed. Returning
    // true reports the address as opened.
    url_opener::SetOpenerForTesting([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override { url_opener::SetOpenerForTesting({}); }
  std::vector<std::string> opened;
};

TEST_F(UpdateDialog, OpensItsStoreAddress) {
  auto* dialog = UiObject("UpdateDialog")->AddComponent<UpdateManager>();
  dialog->url = "https://play.example.com/store/apps/details?id=sugarfall";
  Log::Clear();
  dialog->ShowURL();
  EXPECT_TRUE(Log::Contains("ShowURL: https://play.example.com/store/apps/details?id=sugarfall"));
  EXPECT_EQ(opened, std::vector<std::string>{dialog->url});
}

TEST_F(UpdateDialog, EmptyOrForeignAddressesAreNotOpened) {
  auto* dialog = UiObject("UpdateDialog")->AddComponent<UpdateManager>();
  for (const char* url : {"", "file:///etc/passwd", "javascript:alert(1)", "--help"}) {
    dialog->url = url;
    dialog->ShowURL();
  }
  EXPECT_TRUE(opened.empty());
}

TEST_F(UpdateDialog, CloseRemovesTheDialog) {
  GameObject* object = UiObject("UpdateDialog");
  auto* dialog = object->AddComponent<UpdateManager>();
  // A Ref turns false once its object is destroyed, which the raw pointer could not show.
  Ref<GameObject> handle(object);
  Log::Clear();
  dialog->CloseDialog();
  app.Step();
  EXPECT_TRUE(Log::Contains("CloseDialog"));
  EXPECT_FALSE(handle);
}

struct UrlCase {
  const char* url;
  bool openable;
};

TEST(UrlOpener, OnlyAbsoluteWebAddressesAreOpenable) {
  const UrlCase cases[] = {
      {"https://example.com", true},
      {"http://example.com/path?q=1&r=2", true},
      {"HTTPS://EXAMPLE.COM/", true},
      {"", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"ftp://example.com", false},
      {"file:///home", false},
      {"market://details?id=x", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--new-window", false},
      {"-https://example.com", false},
      {"example.com", false},
  };
  for (const auto& c : cases) EXPECT_EQ(url_opener::IsOpenable(c.url), c.openable) << c.url;
}

// Polls until the condition holds, for at most ten seconds.
template <typename Condition>
bool Eventually(Condition condition) {
  for (int i = 0; i < 1000; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return condition();
}

// The stand-in browser stays open until the test lets it go, as a browser in the foreground does.
TEST(UrlOpener, ReturnsWhileTheBrowserStaysOpenAndReapsItOnceItCloses) {
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("sugarfall-opener-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path script = dir / "browser";
  {
    // The block closes the stream, so the script is completely written before it is made
    // executable and run. The script records its own process id, then waits for the release file
    // for about 10 seconds, 1000 turns of 0.01, so a failed test does not leave it running for
    // good.
    std::ofstream out(script);
    out << "#!/bin/sh\necho $$ > '" << (dir / "pid").string() << "'\n"
        << "for i in $(seq 1000); do [ -e '" << (dir / "release").string()
        << "' ] && exit 0; sleep 0.01; done\n";
  }
  fs::permissions(script, fs::perms::owner_all);
  url_opener::SetOpenerProgramForTesting(script.string());

  EXPECT_TRUE(url_opener::Open("https://example.com/news"));
  // Reset before the ASSERT below, which could leave the test early and keep the script as the
  // opener for later tests.
  url_opener::SetOpenerProgramForTesting("");
  EXPECT_FALSE(fs::exists(dir / "release"));  // the browser cannot have exited yet
  // The shell creates the pid file before echo fills it, so existence alone could lead to reading
  // an empty id.
  ASSERT_TRUE(
      Eventually([&] { return fs::exists(dir / "pid") && fs::file_size(dir / "pid") > 0; }));
  std::string pid;
  std::ifstream(dir / "pid") >> pid;
  EXPECT_TRUE(fs::exists("/proc/" + pid));

  std::ofstream(dir / "release").put('x');
  // A child that exits but is never waited for stays in /proc as a zombie.
  EXPECT_TRUE(Eventually([&] { return !fs::exists("/proc/" + pid); }));
  fs::remove_all(dir);
}

}  // namespace

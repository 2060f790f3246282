/*
 * Checks the engine's services one by one: random draws, saved preferences, text resources, hit
 * tests, UI layout and clicks, and the log. Most tests build a headless app of their own, set up a
 * small scene or file, and compare the result with values worked out by hand. Some touch state
 * that outlives them, such as an environment variable or the log's echo level, and set it again
 * before they end.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/camera.h"
#include "platform/engine_prefs.h"
#include "platform/headless/headless_app.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/physics2d.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/scene_manager.h"
#include "platform/ui.h"

using namespace platform;

namespace {

TEST(EngineRandom, SameSeedSameDrawsAndRangesExcludeTheirTop) {
  RandomService a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    const int x = a.Range(0, 6);
    EXPECT_EQ(x, b.Range(0, 6));
    // Single draws out of six values often agree, so the difference is gathered over the whole
    // run. `|=` always evaluates its right side, so `c` draws every time.
    differs |= x != c.Range(0, 6);
    EXPECT_GE(x, 0);
    EXPECT_LT(x, 6);
    const float f = a.Range(1.0f, 2.0f);
    // The result is dropped, but the draw keeps `b` level with `a`; without it the next integers
    // would come from different places in the sequence.
    b.Range(1.0f, 2.0f);
    EXPECT_GE(f, 1.0f);
    EXPECT_LT(f, 2.0f);
  }
  EXPECT_TRUE(differs);
  EXPECT_EQ(a.Range(5, 5), 5);
  // An empty or reversed range gives its first bound.
  EXPECT_EQ(a.Range(5, 2), 5);
}

TEST(EnginePrefs, RoundTripAcrossRestartsAndDamagedFileStartsEmpty) {
  HeadlessApp app(1);
  EnginePrefs::SetInt("level", 12);
  EnginePrefs::SetFloat("volume", 0.25f);
  EnginePrefs::SetString("name", "Zoë \"quoted\"");
  EnginePrefs::SetString("unsaved", "x");
  EnginePrefs::DeleteKey("unsaved");
  ASSERT_TRUE(EnginePrefs::Save());
  // Stands in for a restart: the values below have to come from the file.
  EnginePrefs::Reload();
  EXPECT_EQ(EnginePrefs::GetInt("level"), 12);
  EXPECT_FLOAT_EQ(EnginePrefs::GetFloat("volume"), 0.25f);
  EXPECT_EQ(EnginePrefs::GetString("name"), "Zoë \"quoted\"");
  EXPECT_FALSE(EnginePrefs::HasKey("unsaved"));
  EXPECT_EQ(EnginePrefs::GetInt("name", 7), 7) << "a key of another type reads as the default";

  const auto file = app.dataDir() / "engine_prefs.json";
  // JSON cut off before its closing braces. The temporary stream closes the file at the end of
  // this statement, before the reload.
  std::ofstream(file, std::ios::trunc) << "{\"level\": {\"int\": 3";
  EnginePrefs::Reload();
  // Cleared after Reload and before the first read, so the message looked for below must come from
  // that read: the file is parsed when a key is first asked for.
  Log::Clear();
  EXPECT_FALSE(EnginePrefs::HasKey("level"));
  EXPECT_TRUE(Log::Contains("damaged"));
  EXPECT_TRUE(std::filesystem::exists(app.dataDir() / "engine_prefs.json.damaged"));
  // Saving must leave no temporary files behind in the data directory.
  for (const auto& entry : std::filesystem::directory_iterator(app.dataDir())) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
  }
}

TEST(EngineResources, TextResourcesResolveWithOrWithoutExtension) {
  auto dir = std::filesystem::temp_directory_path() / "sugarfall-assets-test";
  std::filesystem::create_directories(dir / "Levels");
  std::ofstream(dir / "Levels" / "12.json") << "{\"a\":1}";
  ::setenv("SUGARFALL_ASSETS_DIR", dir.c_str(), 1);
  // The changed variable takes effect with this call, so it has to come before the first load.
  Paths::Refresh();
  EXPECT_EQ(Resources::LoadText("Levels/12").value_or(""), "{\"a\":1}");
  EXPECT_FALSE(Resources::LoadText("Levels/13").has_value());
  EXPECT_FALSE(Resources::LoadText("../Levels/12").has_value()) << "paths stay inside the assets";
  ::unsetenv("SUGARFALL_ASSETS_DIR");
  // Has to follow the unsetenv, so that the paths stop pointing at the directory removed next.
  Paths::Refresh();
  std::filesystem::remove_all(dir);
}

TEST(EngineInput, HitTestThroughTheCameraFindsTheNearestCollider) {
  HeadlessApp app(1);
  auto* cameraObject = GameObject::Create("Main Camera");
  cameraObject->AddComponent<Camera>()->SetOrthographicSize(5);
  cameraObject->transform().localPosition = {10, 0, -10};
  auto* back = GameObject::Create("Back");
  back->transform().localPosition = {11, 1, 0};
  back->AddComponent<BoxCollider2D>()->size = {2, 2};
  auto* front = GameObject::Create("Front");
  // Nearer to the camera at z = -10 than the box at z = 0, with the same centre, so it must win
  // where both are hit.
  front->transform().localPosition = {11, 1, -1};
  // Halves the circle: radius 1 becomes 0.5 in the world.
  front->transform().localScale = {0.5f, 0.5f, 1};
  front->AddComponent<CircleCollider2D>()->radius = 1;

  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  const Vec2 screen = app.WorldToScreen({11, 1, 0});
  // The camera is centred on x = 10, so x = 11 lies one unit right of the middle of a 720 px wide
  // screen, at 488.
  EXPECT_NEAR(screen.x, 360 + 128, 0.01);  // 1280 px show 10 units: 128 px per unit
  const Vec3 world = camera->ScreenToWorldPoint(Vec3(screen));
  EXPECT_NEAR(world.x, 11, 1e-4);
  EXPECT_EQ(Physics2D::OverlapPoint(world.xy())->gameObject(), front);
  // 0.8 off the centre on both axes: inside the box, which reaches 1 each way, but about 1.13 from
  // the circle's centre.
  EXPECT_EQ(Physics2D::OverlapPoint({11.8f, 1.8f})->gameObject(), back)
      << "outside the scaled circle";
  EXPECT_EQ(Physics2D::OverlapPoint({13, 1}), nullptr);
}

TEST(EngineUI, ButtonClicksOnlyWhenPressedAndReleasedOverIt) {
  HeadlessApp app(1);
  auto* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<Canvas>();
  auto* buttonObject = GameObject::Create("Play", canvasObject);
  auto* rect = buttonObject->AddComponent<RectTransform>();
  rect->Anchor({0.5f, 0}, {0.5f, 0}, {0, 100}, {200, 80});
  buttonObject->AddComponent<Image>();
  int clicks = 0;
  buttonObject->AddComponent<Button>()->AddListener([&] { ++clicks; });
  // A frame has to run before the taps, so that the canvas and button are laid out.
  app.Step();

  // The canvas has its origin in the middle, so its bottom edge is half its height below zero; the
  // height follows from the width at 720 x 1280.
  const float bottom = -Canvas::kReferenceWidth * 1280 / 720 / 2;
  EXPECT_TRUE(app.TapUI(buttonObject));
  EXPECT_EQ(clicks, 1);
  app.TapCanvas({0, bottom + 100});
  EXPECT_EQ(clicks, 2) << "anchored 100 units above the bottom edge";
  // 100 units above the last tap, beyond a button 80 high.
  app.TapCanvas({0, bottom + 200});
  EXPECT_EQ(clicks, 2);

  auto* group = canvasObject->AddComponent<CanvasGroup>();
  // Set on the canvas, the button's parent: the group acts on what lies below it.
  group->interactable = false;
  app.TapUI(buttonObject);
  EXPECT_EQ(clicks, 2) << "a non-interactable group blocks the click";
}

// A scene's objects awake only once it is built: the canvas takes the screen's shape then, and
// what was anchored to its edges during the build must stay on those edges.
TEST(EngineUI, EdgesAnchoredWhileASceneIsBuiltFollowTheScreensShape) {
  struct Shape {
    int width, height;
    bool keepReferenceHeight;
  };
  // Static, so the builder can read it without a capture. The scene is registered once and built
  // anew for each shape, so the value must be set before LoadScene.
  static bool keep = false;
  SceneManager::Register("AnchoredToEdges", [] {
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>()->keepReferenceHeight = keep;
    GameObject::Create("Top", canvas)
        ->AddComponent<RectTransform>()
        ->Anchor({0.5f, 1}, {0.5f, 1}, {0, 0}, {720, 100}, {0.5f, 1});
    GameObject::Create("Right", canvas)
        ->AddComponent<RectTransform>()
        ->Anchor({1, 0.5f}, {1, 0.5f}, {0, 0}, {80, 80}, {1, 0.5f});
  });
  // The 720 x 1280 reference, then a narrower screen, a wider one, and a landscape one that keeps
  // the reference height.
  const Shape shapes[] = {
      {720, 1280, false}, {450, 1050, false}, {600, 800, false}, {700, 500, true}};
  for (const Shape& shape : shapes) {
    HeadlessApp app(1);
    app.backend().SetScreenSize(shape.width, shape.height);
    keep = shape.keepReferenceHeight;
    app.LoadScene("AnchoredToEdges");
    const Vec2 size = GameObject::Find("Canvas")->GetComponent<Canvas>()->size();
    EXPECT_EQ(size, Canvas::SizeFor(shape.width, shape.height, shape.keepReferenceHeight));
    // Top's pivot is its own upper edge and its offset is zero, so its position is the canvas edge
    // itself, half the height above the centre.
    EXPECT_FLOAT_EQ(GameObject::Find("Canvas/Top")->transform().localPosition.y, size.y / 2)
        << shape.width << " x " << shape.height;
    EXPECT_FLOAT_EQ(GameObject::Find("Canvas/Right")->transform().localPosition.x, size.x / 2)
        << shape.width << " x " << shape.height;
  }
}

// A canvas asks for no frame calls while the screen keeps its size: each change must still reach
// it in the frame it happens, and reach one that is inactive then once it is active again.
TEST(EngineUI, CanvasesFollowEveryScreenSizeFromTheFrameItChanges) {
  HeadlessApp app(1);
  const auto makeCanvas = [](const char* name) {
    auto* canvas = GameObject::Create(name)->AddComponent<Canvas>();
    auto* bar = GameObject::Create("Bar", canvas->gameObject())->AddComponent<RectTransform>();
    bar->Anchor({0.5f, 0}, {0.5f, 0}, {0, 100}, {200, 80});
    return std::pair{canvas, bar};
  };
  const auto [shown, shownBar] = makeCanvas("Shown");
  const auto [hidden, hiddenBar] = makeCanvas("Hidden");
  app.Step(3);
  // Stays inactive through every change below, and must catch up from the last size alone.
  hidden->gameObject()->SetActive(false);
  app.Step(3);
  // 700 x 500 comes twice: setting an unchanged size must leave the layout as it is.
  const std::pair<int, int> screens[] = {{540, 1280}, {700, 500}, {700, 500}, {375, 812}};
  for (const auto& [width, height] : screens) {
    SCOPED_TRACE(::testing::Message() << width << " x " << height);
    app.backend().SetScreenSize(width, height);
    app.Step();
    const Vec2 wanted = Canvas::SizeFor(width, height, false);
    EXPECT_EQ(shown->size(), wanted);
    // Measured from the canvas centre: 100 above the bottom edge, which lies at minus half the
    // height.
    EXPECT_FLOAT_EQ(shownBar->transform().localPosition.y, 100 - wanted.y / 2) << "kept anchored";
  }
  hidden->gameObject()->SetActive(true);
  app.Step();
  const Vec2 last = Canvas::SizeFor(375, 812, false);
  EXPECT_EQ(hidden->size(), last);
  EXPECT_FLOAT_EQ(hiddenBar->transform().localPosition.y, 100 - last.y / 2);
}

TEST(EngineLog, RecordsLinesForTests) {
  Log::Clear();
  // The warning is below this echo level but must still be recorded. The level is global, so it is
  // set to Info at the end.
  Log::SetEchoLevel(LogLevel::Error);
  Log::Warning("a level could not be loaded");
  EXPECT_TRUE(Log::Contains("could not be loaded"));
  EXPECT_EQ(Log::Lines().back().level, LogLevel::Warning);
  Log::SetEchoLevel(LogLevel::Info);
}

}  // namespace

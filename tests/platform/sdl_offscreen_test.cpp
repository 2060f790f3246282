/*
 * Draws scenes to PNG files through RenderToPng, loads the files back and samples their pixels.
 * The fixture puts the demo scene into a headless app and steps it; its tests then render frames,
 * tap the button or step on while reading component values. Colours are compared with tolerances
 * or channel differences where drawing may vary a little, and exactly for plain fills. The two
 * tests outside the fixture build their own app, since one needs a scene with a missing sprite and
 * the other must also call RenderToPng with no app running.
 */
#include "platform/sdl/offscreen.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/scenes/demo_scene.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/headless/headless_app.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "platform/ui.h"
#include "sdl_test_support.h"

using namespace platform;
using sdl_test::Near;
using sdl_test::Rgba;

namespace {

// Background of the demo's camera, #2b1836, and of its panel, #f7c6d9.
constexpr int kBackground[] = {0x2b, 0x18, 0x36};
constexpr int kPanel[] = {0xf7, 0xc6, 0xd9};

bool IsBackground(Rgba p) {
  return Near(p, kBackground[0], kBackground[1], kBackground[2], 3);
}

class DemoFrame : public testing::Test {
 protected:
  void SetUp() override {
    // The scene is registered first because LoadScene asks for it by name only.
    RegisterDemoScene();
    app_.LoadScene(kDemoSceneName);
    app_.Step(5);
  }
  // The destructor body runs before app_ is destroyed, so app_.dataDir() can still be asked for
  // the folder that Render wrote to.
  ~DemoFrame() override {
    // A reviewer can keep the pictures: SUGARFALL_KEEP_SCREENS=<folder>.
    if (const char* keep = std::getenv("SUGARFALL_KEEP_SCREENS")) {
      // These overloads put a failure in the error code instead of throwing, and nobody reads it:
      // a bad folder costs the kept pictures, not the test result.
      std::error_code ignored;
      std::filesystem::create_directories(keep, ignored);
      for (const auto& entry : std::filesystem::directory_iterator(app_.dataDir(), ignored)) {
        if (entry.path().extension() == ".png") {
          std::filesystem::copy_file(entry.path(),
                                     std::filesystem::path(keep) / entry.path().filename(),
                                     std::filesystem::copy_options::overwrite_existing, ignored);
        }
      }
    }
  }
  // A failure is recorded by EXPECT and the function still returns, so the result can be null and
  // callers assert on it before using its size. The name becomes a file in the app's data folder,
  // where the destructor looks for pictures to keep.
  sdl_test::SurfacePtr Render(const std::string& name, int width = 720, int height = 1280) {
    const auto file = app_.dataDir() / name;
    EXPECT_TRUE(RenderToPng(width, height, file));
    auto surface = sdl_test::LoadPng(file);
    EXPECT_NE(surface, nullptr) << IMG_GetError();
    return surface;
  }
  // The label's rectangle on a 720 x 1280 frame.
  static constexpr SDL_Rect kLabel{40, 740, 640, 140};

  HeadlessApp app_{7};
};

TEST_F(DemoFrame, ShowsBackgroundSpritesAndLabel) {
  auto frame = Render("demo.png");
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->w, 720);
  EXPECT_EQ(frame->h, 1280);
  EXPECT_TRUE(IsBackground(sdl_test::PixelOf(frame.get(), 10, 700))) << "nothing drawn there";
  EXPECT_TRUE(IsBackground(sdl_test::PixelOf(frame.get(), 700, 1270)));
  EXPECT_TRUE(Near(sdl_test::PixelOf(frame.get(), 50, 380), kPanel[0], kPanel[1], kPanel[2], 3))
      << "the panel behind the cookies";
  // The blue cookie sits at world (-2.4, 1.5): pixel (120, 490).
  const Rgba blue = sdl_test::PixelOf(frame.get(), 120, 495);
  // The numbers above give 100 pixels per world unit around (360, 640): 360 - 240 = 120 and 640 -
  // 150 = 490. Comparing channels with each other lets shading vary while the cookie must still be
  // clearly blue.
  EXPECT_GT(blue.b, blue.r + 60);
  EXPECT_GT(blue.b, blue.g);
  // The mirror position of the blue cookie: 360 + 240 = 600 on the same row.
  const Rgba yellow = sdl_test::PixelOf(frame.get(), 600, 495);
  EXPECT_GT(yellow.r, 180);
  EXPECT_GT(yellow.g, 150);
  EXPECT_LT(yellow.b, 120);
  // The panel's green is 0xc6, or 198, so plain panel pixels fail the above-200 test and cannot be
  // counted as letters.
  const int labelInk = sdl_test::CountPixels(
      frame.get(), kLabel, [](Rgba p) { return p.r > 200 && p.g > 200 && p.b > 200; });
  EXPECT_GT(labelInk, 500) << "the label's white letters";
}

TEST_F(DemoFrame, ButtonClickChangesTheLabelAndPunchesTheButton) {
  GameObject* button = GameObject::Find("Canvas/Button");
  auto* label = GameObject::Find("Canvas/Label")->GetComponent<Text>();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(label->text, "Tap the button");
  // Taken before the first tap, as the picture that the changed label is compared with below.
  auto before = Render("before.png");
  ASSERT_TRUE(app_.TapUI(button));
  EXPECT_EQ(label->text, "Tapped 1 time");
  // The text has changed without a step, but the punch needs some frames to move the scale away
  // from 1.
  app_.Step(6);
  EXPECT_NE(button->transform().localScale.x, 1.0f) << "the punch is under way";
  auto during = Render("after-click.png");
  // The second tap lands while the first punch is still under way, so the rest scale checked below
  // also shows that overlapping punches leave no lasting offset.
  ASSERT_TRUE(app_.TapUI(button));
  EXPECT_EQ(label->text, "Tapped 2 times");
  app_.Advance(1.0);
  EXPECT_FLOAT_EQ(button->transform().localScale.x, 1.0f) << "back to rest after the punch";

  const auto white = [](Rgba p) { return p.r > 200 && p.g > 200 && p.b > 200; };
  // Counts pixels that are white in just one of the two frames, whether gained or lost. Comparing
  // the white test rather than raw colours keeps small shade differences out of the count.
  int changed = 0;
  for (int y = kLabel.y; y < kLabel.y + kLabel.h; ++y) {
    for (int x = kLabel.x; x < kLabel.x + kLabel.w; ++x) {
      changed += white(sdl_test::PixelOf(before.get(), x, y)) !=
                 white(sdl_test::PixelOf(during.get(), x, y));
    }
  }
  EXPECT_GT(changed, 300) << "the new label text is drawn";
}

TEST_F(DemoFrame, LoopedTweensKeepTheCookiesMoving) {
  Transform& bobbing = GameObject::Find("Bobbing Cookie")->transform();
  Transform& spinning = GameObject::Find("Spinning Cookie")->transform();
  auto* bar = GameObject::Find("Canvas/Bar")->GetComponent<Image>();
  // Both ends start from the current value, so they only ever hold positions that really occurred.
  float lowest = bobbing.localPosition.y, highest = lowest;
  float barLowest = bar->fillAmount, barHighest = barLowest;
  float previousAngle = spinning.localRotation;
  int turning = 0;
  for (int frame = 0; frame < 60 * 6; ++frame) {
    app_.Step();
    lowest = std::min(lowest, bobbing.localPosition.y);
    highest = std::max(highest, bobbing.localPosition.y);
    barLowest = std::min(barLowest, bar->fillAmount);
    barHighest = std::max(barHighest, bar->fillAmount);
    // Adds 1 for each step in which the angle differs from the step before. More than 300 of the
    // 360 steps must turn, so at most 59 may stand still.
    turning += spinning.localRotation != previousAngle;
    previousAngle = spinning.localRotation;
  }
  // Steps sample the movement at separate moments and may miss its exact end points, hence the
  // 0.02 of slack.
  EXPECT_NEAR(lowest, 3.5f, 0.02f);
  EXPECT_NEAR(highest, 4.0f, 0.02f);
  EXPECT_LT(barLowest, 0.02f);
  EXPECT_GT(barHighest, 0.98f);
  EXPECT_GT(turning, 60 * 5);
}

TEST_F(DemoFrame, SmallerPicturesScaleAndOtherShapesGetBars) {
  // Half of 720 x 1280, so the sample points halve too: the panel's (50, 380) becomes (25, 190)
  // and the background's (10, 700) becomes (5, 350).
  auto half = Render("half.png", 360, 640);
  ASSERT_TRUE(half);
  EXPECT_TRUE(Near(sdl_test::PixelOf(half.get(), 25, 190), kPanel[0], kPanel[1], kPanel[2], 4));
  EXPECT_TRUE(IsBackground(sdl_test::PixelOf(half.get(), 5, 350)));

  // The height still fits a 720-wide frame, which leaves (1000 - 720) / 2 = 140 pixels of bar on
  // each side. The frame covers x from 140 to 859, so 60 and 940 are in the bars, 150 is 10 pixels
  // inside, and 190 is the panel's 50 moved by 140.
  auto wide = Render("wide.png", 1000, 1280);
  ASSERT_TRUE(wide);
  EXPECT_TRUE(Near(sdl_test::PixelOf(wide.get(), 60, 640), 0, 0, 0, 0)) << "bar left of the frame";
  EXPECT_TRUE(Near(sdl_test::PixelOf(wide.get(), 940, 640), 0, 0, 0, 0));
  EXPECT_TRUE(IsBackground(sdl_test::PixelOf(wide.get(), 150, 700)));
  EXPECT_TRUE(Near(sdl_test::PixelOf(wide.get(), 190, 380), kPanel[0], kPanel[1], kPanel[2], 3));
}

TEST(SdlOffscreen, MissingSpritesInASceneDoNotStopTheFrame) {
  HeadlessApp app(1);
  GameObject::Create("Main Camera")->AddComponent<Camera>()->backgroundColor = Color(0, 0, 1, 1);
  auto* ghost = GameObject::Create("Ghost")->AddComponent<SpriteRenderer>();
  ghost->sprite = "Nowhere/ghost_sprite";
  ghost->size = {4, 4};
  app.Step();
  // Cleared after the step, so the sprite's name found below must have been logged by the render
  // itself.
  Log::Clear();
  const auto file = app.dataDir() / "ghost.png";
  // A tenth of 720 x 1280 in each direction, so the shape is the same and no bars appear; (36, 64)
  // is the middle.
  ASSERT_TRUE(RenderToPng(72, 128, file));
  EXPECT_TRUE(Log::Contains("Nowhere/ghost_sprite"));
  auto frame = sdl_test::LoadPng(file);
  ASSERT_TRUE(frame);
  EXPECT_TRUE(Near(sdl_test::PixelOf(frame.get(), 36, 64), 0, 0, 255, 0)) << "camera background";
}

TEST(SdlOffscreen, RefusesWithAClearErrorAndLeavesNoPartialFile) {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("sugarfall-offscreen-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  Log::Clear();
  // Must come before the HeadlessApp below is built, because the refusal depends on there being no
  // app.
  EXPECT_FALSE(RenderToPng(10, 10, folder / "none.png")) << "no app is running";
  EXPECT_TRUE(Log::Contains("no app"));
  {
    HeadlessApp app(1);
    app.Step();
    EXPECT_FALSE(RenderToPng(0, 10, folder / "zero.png"));
    EXPECT_FALSE(RenderToPng(10, 100000, folder / "huge.png"));
    // A plain file now stands where the next path needs a folder, so that folder cannot be
    // created. The temporary stream closes at the end of the statement.
    std::ofstream(folder / "a-file") << "x";
    Log::Clear();
    EXPECT_FALSE(RenderToPng(10, 10, folder / "a-file" / "inside.png"));
    EXPECT_TRUE(Log::Contains((folder / "a-file" / "inside.png").string()));
    ASSERT_TRUE(RenderToPng(10, 10, folder / "deeper" / "new" / "ok.png"))
        << "missing folders are created";
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "zero.png"));
  // A successful write must not leave its temporary file beside the finished picture.
  for (const auto& entry : std::filesystem::directory_iterator(folder / "deeper" / "new")) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
  }
  EXPECT_TRUE(std::filesystem::exists(folder / "deeper" / "new" / "ok.png"));
  std::filesystem::remove_all(folder);
}

}  // namespace

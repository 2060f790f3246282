/*
 * Runs the app on a real SDL window under the dummy video driver and checks how window, input and
 * lifecycle events reach the game. Tests push SDL events into the queue, step the app with Frame,
 * then read the input state, a probe component, the backend's counters or the drawn pixels. The
 * fixture gives the app ownership of the backend and keeps a plain pointer to it, so the backend
 * may be used only while the app lives. Environment variables and the data folder must be in place
 * before the window opens.
 */
#include "platform/sdl/sdl_backend.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/paths.h"
#include "platform/sdl/sdl_drawer.h"
#include "platform/sprite.h"
#include "platform/ui.h"
#include "sdl_test_support.h"

using namespace platform;

namespace {

// Keeps the pause calls in a list rather than a flag, so tests can check their order and number,
// even for two calls within one frame.
class LifecycleProbe : public Component {
 public:
  std::vector<bool> pauses;
  int quits = 0;

 protected:
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
  void OnApplicationQuit() override { ++quits; }
};

// A window on SDL's dummy video driver (1024 x 768 display), driven through pushed SDL events.
class SdlWindow : public testing::Test {
 protected:
  void SetUp() override {
    platform::Paths::Refresh();  // the window's raster cache goes to the test's own data folder
    std::string error;
    auto backend = SdlBackend::Create(error);
    ASSERT_NE(backend, nullptr) << error;
    // Taken before the move below, which leaves the local pointer empty. It dangles once app_ is
    // reset.
    backend_ = backend.get();
    app_ = std::make_unique<App>(std::move(backend), 3);
    // Opening the window queues events of its own; dropping them leaves each test with just the
    // ones it pushes.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    // The order matters: the app goes first, as it may still use the data folder, then the folder,
    // then the variable that names it. Only then are the paths read again, so that later tests do
    // not inherit a deleted folder.
    app_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(data_, ignored);
    data_env_.reset();
    platform::Paths::Refresh();
  }

  // Coordinates are SDL's window coordinates, with y counted down from the top. SDL copies a
  // pushed event into its queue, so a local one will do.
  void PushButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = SDL_GetWindowID(backend_->window());
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
  }
  void PushMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = SDL_GetWindowID(backend_->window());
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
  }
  void PushKey(SDL_Keycode key, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = SDL_GetWindowID(backend_->window());
    event.key.keysym.sym = key;
    event.key.repeat = repeat ? 1 : 0;
    SDL_PushEvent(&event);
  }
  // Sends only the notice: the SDL window itself is not minimised or restored, so the backend has
  // to act on the event alone.
  void PushWindow(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(backend_->window());
    event.window.event = what;
    SDL_PushEvent(&event);
  }
  void Resize(int width, int height) {
    SDL_SetWindowSize(backend_->window(), width, height);
    // The app takes in the new size during this frame, so callers can check the result straight
    // away.
    app_->Frame();
  }
  const InputState& input() { return app_->input(); }

  sdl_test::ScopedEnv video_{"SDL_VIDEODRIVER", "dummy"};
  sdl_test::ScopedEnv audio_{"SDL_AUDIODRIVER", "dummy"};
  // Declared before data_env_, whose initialiser reads it. The process number keeps test processes
  // running side by side out of each other's folder.
  std::filesystem::path data_ = std::filesystem::temp_directory_path() /
                                ("sugarfall-window-data-" + std::to_string(::getpid()));
  // Held by pointer so that TearDown can end it before it refreshes the paths.
  std::unique_ptr<sdl_test::ScopedEnv> data_env_ =
      std::make_unique<sdl_test::ScopedEnv>("SUGARFALL_DATA_DIR", data_.c_str());
  SdlBackend* backend_ = nullptr;
  std::unique_ptr<App> app_;
};

TEST_F(SdlWindow, OpensInPhonePortraitProportionsSizedToTheDisplay) {
  int width = 0, height = 0;
  SDL_GetWindowSize(backend_->window(), &width, &height);
  // Whole-pixel sizes cannot hit 9:16 exactly, hence the tolerance. Nine tenths of the 768 display
  // are 691.2, so the window is about 691 high and 389 wide.
  EXPECT_NEAR(static_cast<double>(width) / height, 9.0 / 16.0, 0.01);
  EXPECT_NEAR(height, 768 * 0.9, 2);
  EXPECT_TRUE(SDL_GetWindowFlags(backend_->window()) & SDL_WINDOW_RESIZABLE);
  EXPECT_EQ(backend_->ScreenWidth(), backend_->drawableWidth());
  EXPECT_EQ(backend_->ScreenHeight(), backend_->drawableHeight());
  EXPECT_EQ(Screen::width(), backend_->ScreenWidth());
}

TEST_F(SdlWindow, TheMouseIsTheFingerWithOnePressOrReleasePerFrame) {
  const int h = backend_->ScreenHeight();
  // The right button is no finger: the press that counts is the left one after it.
  PushButton(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_BUTTON_RIGHT);
  PushButton(SDL_MOUSEBUTTONDOWN, 100, 200);
  PushMotion(105, 205);
  PushMotion(110, 210);
  PushButton(SDL_MOUSEBUTTONUP, 120, 220);
  app_->Frame();
  EXPECT_TRUE(input().pointerDown());
  EXPECT_FALSE(input().pointerUp()) << "a quick click is spread over two frames";
  // The half points at the middle of the pixel, and y is turned over: window y 200 becomes h -
  // 200.5. The two motions do not show yet, as this frame still reports where the press was.
  EXPECT_EQ(input().pointerPosition(), Vec2(100.5f, h - 200.5f)) << "origin bottom left, y up";
  app_->Frame();
  EXPECT_FALSE(input().pointerDown());
  EXPECT_TRUE(input().pointerUp());
  EXPECT_FALSE(input().pointerHeld());
  EXPECT_EQ(input().pointerPosition(), Vec2(120.5f, h - 220.5f));
  app_->Frame();
  EXPECT_FALSE(input().pointerUp());
  PushMotion(30, 40);
  app_->Frame();
  EXPECT_EQ(input().pointerPosition(), Vec2(30.5f, h - 40.5f)) << "the pointer is followed";
}

TEST_F(SdlWindow, EscapeAndTheBackButtonAreTheBackKeyAndTheWheelScrolls) {
  PushKey(SDLK_ESCAPE);
  app_->Frame();
  EXPECT_TRUE(input().keyDown(KeyCode::Escape));
  app_->Frame();
  EXPECT_FALSE(input().keyDown(KeyCode::Escape));
  // No fresh press comes before this, so a repeat on its own must not count as a key going down.
  PushKey(SDLK_ESCAPE, /*repeat=*/true);
  app_->Frame();
  EXPECT_FALSE(input().keyDown(KeyCode::Escape)) << "a held key is one press";
  // Two different keys in one frame are both reported, unlike a press and release of the mouse.
  PushKey(SDLK_AC_BACK);
  PushKey(SDLK_F12);
  app_->Frame();
  EXPECT_TRUE(input().keyDown(KeyCode::Escape));
  EXPECT_TRUE(input().keyDown(KeyCode::F12));

  for (const bool flipped : {false, true}) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = SDL_GetWindowID(backend_->window());
    wheel.wheel.y = 1;
    // Differs from the whole step in y, so the check shows that the precise value is used. SDL
    // marks reversed scrolling as flipped, and the sign is then turned back.
    wheel.wheel.preciseY = 1.5f;
    wheel.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&wheel);
    app_->Frame();
    EXPECT_FLOAT_EQ(input().scroll(), flipped ? -1.5f : 1.5f);
  }
}

TEST_F(SdlWindow, ClosingTheWindowQuitsTheApp) {
  auto* probe = GameObject::Create("Probe")->AddComponent<LifecycleProbe>();
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // Run loops until something asks to quit, so the event has to be queued beforehand.
  app_->Run();  // returns once the quit arrives
  EXPECT_TRUE(app_->quitRequested());
  EXPECT_EQ(probe->quits, 1);
}

TEST_F(SdlWindow, MinimisingPausesReleasesTheFingerAndStopsDrawing) {
  auto* probe = GameObject::Create("Probe")->AddComponent<LifecycleProbe>();
  PushButton(SDL_MOUSEBUTTONDOWN, 50, 50);
  app_->Frame();
  ASSERT_TRUE(input().pointerHeld());
  const int64_t drawn = backend_->framesPresented();

  // Both events arrive before one frame. The probe must still see the pause and the return in that
  // order, and since the window is back by the end, the frame is drawn.
  PushWindow(SDL_WINDOWEVENT_MINIMIZED);
  PushWindow(SDL_WINDOWEVENT_RESTORED);
  app_->Frame();
  EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
  EXPECT_TRUE(input().pointerUp()) << "the finger is lifted when the app goes away";
  EXPECT_EQ(backend_->framesPresented(), drawn + 1) << "drawn again once back";

  PushWindow(SDL_WINDOWEVENT_MINIMIZED);
  // The quit shares the frame with the minimising, which shows that events are still handled while
  // drawing is off.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  app_->Frame();
  EXPECT_TRUE(backend_->minimized());
  EXPECT_TRUE(app_->quitRequested());
  EXPECT_EQ(backend_->framesPresented(), drawn + 1) << "nothing is drawn while minimised";
  EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false, true}));
}

TEST_F(SdlWindow, WideOrVeryTallWindowsKeepTheGameInPhoneShapeBetweenBars) {
  Resize(800, 400);
  // The widest shape allowed is 3:4, so a height of 400 gives 400 x 3 / 4 = 300. The other 500
  // pixels are split into two bars of 250.
  EXPECT_EQ(backend_->ScreenWidth(), 300);
  EXPECT_EQ(backend_->ScreenHeight(), 400);
  EXPECT_EQ(backend_->areaLeft(), 250);
  PushButton(SDL_MOUSEBUTTONDOWN, 100, 200);
  app_->Frame();
  EXPECT_FALSE(input().pointerDown()) << "a press on the bar is not a touch";
  PushButton(SDL_MOUSEBUTTONDOWN, 400, 100);
  app_->Frame();
  EXPECT_TRUE(input().pointerDown());
  // Positions count from the game area, not the window: 400 - 250 = 150, plus the half pixel.
  EXPECT_EQ(input().pointerPosition(), Vec2(150.5f, 400 - 100.5f));
  PushButton(SDL_MOUSEBUTTONUP, 790, 100);
  app_->Frame();
  EXPECT_TRUE(input().pointerUp()) << "a release over the bar still ends the touch";
  // Window x 790 would be 540 in the game area, so it is held at the right edge, 300.
  EXPECT_EQ(input().pointerPosition(), Vec2(300, 400 - 100.5f));

  Resize(300, 900);
  EXPECT_EQ(backend_->ScreenWidth(), 300);
  // At the tall end the limit is 3:7: a width of 300 allows 700, and the remaining 200 make bars
  // of 100 above and below.
  EXPECT_EQ(backend_->ScreenHeight(), 700);
  EXPECT_EQ(backend_->areaTop(), 100);
  Resize(450, 600);
  EXPECT_EQ(backend_->ScreenWidth(), 450) << "a tablet's 3:4 needs no bars";
  EXPECT_EQ(backend_->ScreenHeight(), 600);
}

TEST_F(SdlWindow, AResizedWindowIsLaidOutInTheFrameOfTheResize) {
  auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  auto* bar = GameObject::Create("Bar", canvas->gameObject())->AddComponent<RectTransform>();
  // Anchored to the middle of the top edge with its centre 50 below it. Local positions start at
  // the canvas centre, so y should be half the canvas height minus 50.
  bar->Anchor({0.5f, 1}, {0.5f, 1}, {0, -50}, {300, 100});
  // Lets the opening size be laid out first, so the checks below see a change from an existing
  // layout.
  app_->Frame();
  app_->Frame();
  for (const auto& [width, height] : {std::pair{800, 400}, std::pair{450, 600}}) {
    Resize(width, height);  // one frame
    const Vec2 wanted = Canvas::SizeFor(backend_->ScreenWidth(), backend_->ScreenHeight(), false);
    EXPECT_EQ(canvas->size(), wanted) << width << " x " << height;
    EXPECT_FLOAT_EQ(bar->transform().localPosition.y, wanted.y / 2 - 50) << "kept at the top";
  }
}

TEST_F(SdlWindow, EachFrameIsDrawnInTheWindow) {
  Resize(800, 400);
  GameObject::Create("Main Camera")->AddComponent<Camera>()->backgroundColor = Color(0, 0, 1, 1);
  auto* square = GameObject::Create("Square")->AddComponent<SpriteRenderer>();
  square->color = Color(1, 0, 0, 1);
  app_->Frame();
  // Reads a single pixel back from the renderer; the mask drops alpha, leaving red, green and
  // blue.
  auto pixel = [&](int x, int y) {
    Uint32 value = 0;
    const SDL_Rect one{x, y, 1, 1};
    SDL_RenderReadPixels(backend_->renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &value, 4);
    return value & 0xffffff;
  };
  EXPECT_EQ(pixel(400, 200), 0xff0000u) << "the square at the centre";
  // At 800 x 400 the game area spans x 250 to 550, so 270 is just inside it and 20 lies in the
  // left bar.
  EXPECT_EQ(pixel(270, 20), 0x0000ffu) << "the camera's background in the game area";
  EXPECT_EQ(pixel(20, 20), 0x000000u) << "black bars beside it";
}

// The window is made before the game picks its data folder (--data-dir): the raster cache
// follows the folder in use when frames are drawn, never the default one.
TEST_F(SdlWindow, TheRasterCacheIsInTheDataFolderInUseWhenFramesAreDrawn) {
  // The fixture's app has to go before another one is made; backend_ must not be used after this.
  app_.reset();
  std::string error;
  auto backend = SdlBackend::Create(error);
  ASSERT_NE(backend, nullptr) << error;
  SdlBackend* window = backend.get();
  // Inside the fixture's folder, so TearDown removes it as well.
  const auto chosen = data_ / "chosen";
  sdl_test::ScopedEnv later("SUGARFALL_DATA_DIR", chosen.c_str());
  // Comes after the backend is made but before the first frame, the order the test is about.
  platform::Paths::Refresh();
  app_ = std::make_unique<App>(std::move(backend), 3);
  app_->Frame();
  ASSERT_NE(window->drawer().rasterCache(), nullptr);
  EXPECT_EQ(window->drawer().rasterCache()->folder(), chosen / "raster-cache");
  app_.reset();
  platform::Paths::Refresh();
}

TEST_F(SdlWindow, FramesFollowRealTimeClampedToATenthOfASecond) {
  std::string error;
  auto backend = SdlBackend::Create(error);
  ASSERT_NE(backend, nullptr) << error;
  // Asked directly, with no app around it, so no frame takes a delta in between.
  const double first = backend->NextFrameDelta();
  EXPECT_GT(first, 0.0) << "the first frame covers one refresh";
  EXPECT_LE(first, 1.0 / 30.0);
  SDL_Delay(150);
  EXPECT_DOUBLE_EQ(backend->NextFrameDelta(), 0.1) << "a stall moves the game a tenth at most";
  // Called right after the last one: without pacing almost no time would have passed. The factor
  // of 0.8 leaves room for timer jitter.
  const double paced = backend->NextFrameDelta();
  EXPECT_GE(paced, first * 0.8) << "frames are paced even without a real vsync";
  EXPECT_LT(paced, 0.1);
  const auto sinceStart = std::chrono::system_clock::now() - backend->WallClockStart();
  EXPECT_LT(std::chrono::duration<double>(sinceStart).count(), 5.0) << "the real wall clock";
}

}  // namespace

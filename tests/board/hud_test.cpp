// The play HUD and audio cues: the top bar's score counter, progress bar, cake stages and moves
// counter, the target panel, the sound cues with their repeat guards, and the tutorial popups.

#include <algorithm>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "board/audio_manager.h"
#include "board/board.h"
#include "board/level_loader.h"
#include "board/screen/help.h"
#include "board/screen/play_camera.h"
#include "board/screen/ui_target.h"
#include "board/screen/ui_top.h"
#include "board_scenario.h"
#include "level_end_support.h"
#include "map/scale_to_screen_size.h"
#include "platform/camera.h"
#include "platform/draw_list.h"
#include "platform/resources.h"
#include "platform/sprite.h"

using level_end::Level;
using level_end::PlayScreen;

namespace {

// Checks the play HUD on a headless play screen by reading back texts, sprite paths, fill amounts
// and the recorded sounds. The HUD tests start from this small level, whose top row of missing
// cells keeps new pieces out. They call the top bar, the target panel or the board's hooks
// directly, then advance the app by set times to see an animation midway or finished. The camera
// tests need just a loader and a camera, and the tutorial tests build a popup by hand. Expected
// fills and stars follow from the star scores 100, 200 and 300 given here.
Level SmallLevel() {
  return {.items = {"# # # #", "b g b g", "o p o p", "g b g b"},
          .targets = {"2,10,3", "1,3000", "4,5"},
          .star1 = 100,
          .star2 = 200,
          .star3 = 300,
          .cake = 3};
}

// Counts over the app's whole sound record, which already holds whatever played while the screen
// opened. Callers therefore take a count first and compare against it.
int CountSounds(const platform::HeadlessApp& app, const std::string& clip) {
  return static_cast<int>(std::count_if(app.Sounds().begin(), app.Sounds().end(),
                                        [&](const auto& play) { return play.clip == clip; }));
}

// googletest makes a new fixture object for each test, so the play screen is built afresh before
// SetUp runs.
class HudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The run up to the waiting board still uses fast-forward, which the options leave on by
    // default. A fatal failure here keeps the test body from running without a ready board.
    ASSERT_TRUE(screen.Start());
    // Frame by frame: the timings below are shorter than the waits a fast-forward would skip.
    screen.app().SetFastForward(false);
  }
  // Goes through the board on each call, so it is valid only once the play scene has created the
  // board.
  UITop& top() { return *screen.board()->UITop; }
  UITarget& targets() { return *screen.board()->UITarget; }
  PlayScreen screen{SmallLevel()};
};

TEST_F(HudTest, TopBarStartsFromTheLevel) {
  EXPECT_EQ(top().levelText->text, "Level 1");
  EXPECT_EQ(top().scoreText->text, "0");
  // The level sets no move count, so this is the default of 20 from the Level struct.
  EXPECT_EQ(top().movesText->text, "20");
  EXPECT_EQ(top().star2, 200);
  EXPECT_FLOAT_EQ(top().progess->fillAmount, 0);
  // The path joins the level's cake number, 3, with the stage, which is 1 before a star is
  // reached.
  EXPECT_EQ(top().cake->sprite.path(), "Cakes/cake_3_1");
}

TEST_F(HudTest, ScoreCountsUpInHalfASecondAndEndsOnTheExactScore) {
  top().UpdateScoreAmount(600);
  EXPECT_EQ(top().scoreText->text, "0");  // the first step shows where it starts
  screen.app().Advance(0.25);
  // Halfway through the half second an even count from 0 to 600 would show about 300. The bounds
  // leave 150 on either side for frame steps and easing.
  const int halfway = std::stoi(top().scoreText->text);
  EXPECT_GT(halfway, 150);
  EXPECT_LT(halfway, 450);
  // Brings the total to 0.55 seconds, just past the end of the count.
  screen.app().Advance(0.3);
  EXPECT_EQ(top().scoreText->text, "600");
  // The starting value has moved on from 0 to the score now shown.
  EXPECT_EQ(top().start, 600);
}

TEST_F(HudTest, OverlappingScoreCountersLeaveTheNewestScore) {
  top().UpdateScoreAmount(300);
  screen.app().Advance(0.1);
  // Comes 0.1 seconds into the first count, which still has about 0.4 seconds to run. The older
  // counter must not write its 300 over the newer score when it would have ended.
  top().UpdateScoreAmount(910);
  screen.app().Advance(1.0);
  EXPECT_EQ(top().scoreText->text, "910");
}

TEST_F(HudTest, ScoreOnTheFirstThresholdIsTheSecondBand) {
  // The score equals the first star's score exactly, so this settles which side of the limit it
  // belongs to: the greeting and the cake stage are already those of the next band.
  top().UpdateProgressBar(100);
  // The value aimed at changes within the call, while the drawn fill gets there later and is
  // checked after the wait.
  EXPECT_FLOAT_EQ(top().progress, top().progress1);
  EXPECT_TRUE(top().greeting1);
  EXPECT_FALSE(top().greeting2);
  EXPECT_EQ(top().cake->sprite.path(), "Cakes/cake_3_2");
  // The star turns gold only after the bar's animation time.
  EXPECT_EQ(top().progressStar1->sprite.path(), "Sprites/UI/progress_star_grey");
  screen.app().Advance(0.55);
  EXPECT_EQ(top().progressStar1->sprite.path(), Configure::ProgressGoldStar());
  EXPECT_EQ(top().progressStar2->sprite.path(), "Sprites/UI/progress_star_grey");
  EXPECT_FLOAT_EQ(top().progess->fillAmount, top().progress1);
}

TEST_F(HudTest, BandsInterpolateBetweenTheirStars) {
  struct Case {
    int score;
    float progress;
  };
  // Fills are worked out from the band limits 0, 0.33, 0.66 and 1. A score of 150 lies halfway
  // from 100 to 200, giving 0.33 + 0.5 * 0.33 = 0.495; 250 gives 0.66 + 0.5 * 0.34 = 0.83. From
  // 300 upward the bar stays full.
  const Case cases[] = {
      {0, 0},      {50, 0.165f}, {150, 0.33f + 0.5f * 0.33f}, {250, 0.66f + 0.5f * 0.34f},
      {300, 1.0f}, {1000, 1.0f}};
  for (const Case& c : cases) {
    // No time passes between the calls, so the check reads the computed progress and not the
    // animated fill.
    top().UpdateProgressBar(c.score);
    EXPECT_NEAR(top().progress, c.progress, 1e-5) << "score " << c.score;
  }
}

TEST_F(HudTest, ScoreAboveTheThirdStarFillsTheBarAndStaysThere) {
  top().UpdateProgressBar(500);
  screen.app().Advance(0.6);
  EXPECT_FLOAT_EQ(top().progess->fillAmount, 1.0f);
  EXPECT_EQ(top().cake->sprite.path(), "Cakes/cake_3_4");
  EXPECT_TRUE(top().greeting3);
  // Jumping over two thresholds shows the band reached, and the stars passed turn gold as well.
  EXPECT_TRUE(top().greeting1);
  EXPECT_EQ(top().progressStar1->sprite.path(), Configure::ProgressGoldStar());
  EXPECT_EQ(top().progressStar2->sprite.path(), Configure::ProgressGoldStar());
  EXPECT_EQ(top().progressStar3->sprite.path(), Configure::ProgressGoldStar());
  // A further score with the bar already full must leave the fill at 1, not carry it past the end.
  top().UpdateProgressBar(900);
  screen.app().Advance(2.5);
  EXPECT_FLOAT_EQ(top().progess->fillAmount, 1.0f);
  // The punch springs back to the cake's own size.
  EXPECT_FLOAT_EQ(top().cake->transform().localScale.x, 1.0f);
}

TEST_F(HudTest, WithoutPresentationEveryNewValueShowsAtOnceAndNoCuePlays) {
  // The auto-player's way: nothing animates, so nothing is left running to wake a frame.
  Configure::instance()->presentation = false;
  platform::SequenceScheduler& sequences = screen.app().app().sequences();
  // Counted before the score changes, so sequences that were already running do not matter; the
  // later check finds whether the update or the cues added one.
  const size_t running = sequences.RunningCount();
  // Goes through the board's hook instead of calling the top bar, so the whole path a real score
  // change takes is covered.
  screen.board()->hooks.updateScore(250);
  EXPECT_EQ(top().scoreText->text, "250");
  EXPECT_EQ(top().start, 250);
  // 250 is halfway through the last band, so the fill is 0.83 at once, with two stars passed and
  // the third still grey.
  EXPECT_FLOAT_EQ(top().progess->fillAmount, 0.66f + 0.5f * 0.34f);
  EXPECT_EQ(top().progressStar1->sprite.path(), Configure::ProgressGoldStar());
  EXPECT_EQ(top().progressStar2->sprite.path(), Configure::ProgressGoldStar());
  EXPECT_EQ(top().progressStar3->sprite.path(), "Sprites/UI/progress_star_grey");
  EXPECT_EQ(top().cake->sprite.path(), "Cakes/cake_3_3");
  AudioManager* audio = AudioManager::instance();
  const size_t sounds = screen.app().Sounds().size();
  audio->CookieCrushAudio();
  audio->SwapAudio();
  EXPECT_EQ(screen.app().Sounds().size(), sounds);
  // The repeat guard is not raised either; a raised guard would need something timed to lower it
  // again.
  EXPECT_FALSE(audio->playingCookieCrush);
  EXPECT_EQ(sequences.RunningCount(), running);
  screen.app().Advance(1.0);  // and nothing changes later
  EXPECT_EQ(top().scoreText->text, "250");
  EXPECT_FLOAT_EQ(top().progess->fillAmount, 0.66f + 0.5f * 0.34f);
}

TEST_F(HudTest, MovesCounterNeverShowsANegativeNumber) {
  // The first decrease takes the count from 1 to 0, and the second would go below it, but the text
  // has to stay at 0.
  top().moves = 1;
  top().DecreaseMoves(false);
  EXPECT_EQ(top().movesText->text, "0");
  top().DecreaseMoves(false);
  EXPECT_EQ(top().movesText->text, "0");
  // Both calls so far passed false, which leaves out the ring effect; the call with true below
  // creates it.
  EXPECT_FALSE(screen.Exists("Moves Ring(Clone)"));
  top().DecreaseMoves(true);
  EXPECT_TRUE(screen.Exists("Moves Ring(Clone)"));
}

TEST_F(HudTest, SetFiveMovesShowsTheBoardsMovesWithTheRing) {
  screen.board()->moveLeft = 7;
  // Takes over the board's count as it stands: the text goes from 20 to 7, with no five added to
  // it.
  top().Set5Moves();
  EXPECT_EQ(top().movesText->text, "7");
  EXPECT_EQ(top().moves, 7);
  EXPECT_TRUE(screen.Exists("Moves Ring(Clone)"));
}

TEST_F(HudTest, TargetPanelShowsTheTargetsAndTheScoreGoalButNoEmptySlot) {
  // Slot 1 is the orange cookie, slot 2 the score goal, slot 3 the waffle, slot 4 empty.
  EXPECT_TRUE(targets().target1->gameObject()->activeInHierarchy());
  // The target "2,10,3" asks for 10 pieces of colour 3, and colour 3 is orange.
  EXPECT_EQ(targets().target1->sprite.path(), "Prefabs/Cookies/orange");
  EXPECT_EQ(targets().target1Amount->text, "10");
  EXPECT_FALSE(targets().target1Tick->gameObject()->activeSelf());
  EXPECT_TRUE(targets().target2->gameObject()->activeInHierarchy());
  EXPECT_EQ(targets().target2->sprite.path(), Configure::ScoreTargetIcon());
  EXPECT_EQ(targets().target2Amount->text, "3000");
  EXPECT_EQ(targets().target3->sprite.path(), Configure::Waffle1());
  EXPECT_FLOAT_EQ(targets().target3->transform().localScale.x, 0.75f);
  // Asking about the whole hierarchy makes the check hold whether the image itself or the slot
  // around it is switched off.
  EXPECT_FALSE(targets().target4->gameObject()->activeInHierarchy());
  // The three shown slots sit evenly about the panel's centre.
  const float x1 = targets().target1->gameObject()->parent()->transform().localPosition.x;
  const float x2 = targets().target2->gameObject()->parent()->transform().localPosition.x;
  const float x3 = targets().target3->gameObject()->parent()->transform().localPosition.x;
  // Outer slots at opposite distances with the middle one at 0 show that the empty fourth slot
  // takes no part in the spacing.
  EXPECT_FLOAT_EQ(x1, -x3);
  EXPECT_FLOAT_EQ(x2, 0);
}

TEST_F(HudTest, ScoreGoalCountsDownThePointsStillNeeded) {
  // What a destroyed piece reports to the board after adding its points.
  screen.board()->hooks.updateScore(1200);
  // The hook receives the total score, so the goal shows 3000 - 1200 = 1800.
  EXPECT_EQ(targets().target2Amount->text, "1800");
  EXPECT_FALSE(targets().target2Tick->gameObject()->activeSelf());
  // 3100 passes the goal by 100. The number gives way to the tick instead of showing -100.
  screen.board()->hooks.updateScore(3100);
  EXPECT_FALSE(targets().target2Amount->gameObject()->activeSelf());
  EXPECT_TRUE(targets().target2Tick->gameObject()->activeSelf());
}

TEST_F(HudTest, TargetCounterGivesWayToTheTickWhenTheLastCopyLands) {
  // The waffle target asks for 5, so four landings leave 1 and the number is still shown; the
  // fifth brings the tick.
  for (int k = 0; k < 4; ++k) targets().UpdateTargetAmount(3);
  EXPECT_EQ(targets().target3Amount->text, "1");
  EXPECT_TRUE(targets().target3Amount->gameObject()->activeSelf());
  targets().UpdateTargetAmount(3);
  EXPECT_FALSE(targets().target3Amount->gameObject()->activeSelf());
  EXPECT_TRUE(targets().target3Tick->gameObject()->activeSelf());
  // Slots outside 1-4 are no slot at all.
  targets().UpdateTargetAmount(0);
  targets().UpdateTargetAmount(5);
  EXPECT_EQ(targets().target1Amount->text, "10");
}

TEST_F(HudTest, TheBoardsFlyingCopiesHeadForTheTargetSlots) {
  // Compares the objects themselves, not their positions, so the board follows a slot wherever the
  // panel's layout puts it.
  EXPECT_EQ(screen.board()->target1.get(), targets().target1->gameObject()->parent());
  EXPECT_EQ(screen.board()->target3.get(), targets().target3->gameObject()->parent());
}

TEST(PlayCamera, KeepsTheBoardsWidthOnTallScreens) {
  PlayCamera camera;
  // The orthographic size is half the visible height. At 9:16 a size of 8 gives a half width of 8
  // * 9 / 16 = 4.5, and that is the width kept on taller screens.
  EXPECT_FLOAT_EQ(camera.SizeFor(9.0f / 16.0f), 8.0f);
  // A half width of 4.5 on a 9:19.5 screen needs a size of 9.75.
  EXPECT_FLOAT_EQ(camera.SizeFor(9.0f / 19.5f), 4.5f * 19.5f / 9.0f);
  EXPECT_FLOAT_EQ(camera.SizeFor(3.0f / 4.0f), 8.0f);  // wider screens keep the height
  // An aspect of zero would mean a division by zero in the width rule, so the base size is
  // expected.
  EXPECT_FLOAT_EQ(camera.SizeFor(0), 8.0f);
}

// A level loader and the play screen's camera, as the play scene makes them.
struct PlayCameraRig {
  // The member initialisers below run before this body, in the order of declaration, so the object
  // and its camera exist when the fitting component is added.
  PlayCameraRig() {
    object->transform().localPosition = {0, 0, -10};
    fit = object->AddComponent<PlayCamera>();
  }
  LevelLoader* loader = platform::GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
  platform::GameObject* object = platform::GameObject::Create("Main Camera");
  // Has to stay declared after the object, because its initialiser uses it.
  platform::Camera* camera = object->AddComponent<platform::Camera>();
  PlayCamera* fit = nullptr;
};

// The largest boards a level may have still show every cell, in the same band of the screen as a
// 9 x 9 board.
TEST(PlayCamera, FitsTheLargestBoard) {
  platform::HeadlessApp app;
  const PlayCameraRig rig;
  LevelLoader* loader = rig.loader;
  platform::Camera* camera = rig.camera;
  const float width = static_cast<float>(platform::Screen::width());
  const float height = static_cast<float>(platform::Screen::height());
  float top = 0, bottom = 0;  // of the 9 x 9 board, as fractions of the screen height
  // The 9 x 9 board must come first: its pass records the two screen fractions that the largest
  // board is then compared with.
  for (int side : {9, kMaxLevelSide}) {
    scenario::Level level{.items = scenario::Filler(side, side)};
    ASSERT_TRUE(loader->LoadLevelText(scenario::LevelText(level), "big", 1)) << loader->loadError();
    app.Step();
    // Half the board's side in world units. The corners below are taken about a board centre at y
    // = -1.
    const float half = Board::NodeSize() * static_cast<float>(side) / 2;
    const platform::Vec3 topLeft = camera->WorldToScreenPoint({-half, -1 + half, 0});
    const platform::Vec3 bottomRight = camera->WorldToScreenPoint({half, -1 - half, 0});
    EXPECT_GE(topLeft.x, 0) << side;
    EXPECT_LE(bottomRight.x, width) << side;
    if (side == 9) {
      top = topLeft.y / height;
      bottom = bottomRight.y / height;
    }
    EXPECT_NEAR(topLeft.y / height, top, 0.01f) << side;
    EXPECT_NEAR(bottomRight.y / height, bottom, 0.01f) << side;
  }
}

// The camera's fit and the background's cover are made again only when something they follow
// changes: each change must show in the frame it happens, whichever way it comes.
TEST(PlayCamera, FollowsEveryChangeFromTheFrameItHappens) {
  platform::HeadlessApp app;
  const PlayCameraRig rig;
  LevelLoader* loader = rig.loader;
  platform::Camera* camera = rig.camera;
  PlayCamera* fit = rig.fit;
  platform::GameObject* object = rig.object;
  auto* background = platform::GameObject::Create("Background");
  auto* picture = background->AddComponent<platform::SpriteRenderer>();
  picture->sprite = platform::Sprite("Sprites/Startup/background");
  picture->size = {9, 16};
  background->AddComponent<ScaleToScreenSize>();
  app.Step(3);

  struct Change {
    const char* what;
    std::function<void()> make;
    int side;  // of the level held afterwards, 0 for none
  };
  // A failed assertion inside this lambda leaves just the lambda, and the loop over the changes
  // goes on.
  const auto load = [&](int side) {
    scenario::Level level{.items = scenario::Filler(side, side)};
    ASSERT_TRUE(loader->LoadLevelText(scenario::LevelText(level), "level", 1));
  };
  // The order matters, since each change builds on the state left by the ones before. The tall
  // screen, for example, is still in place when the size is set by code and when the broken level
  // is loaded.
  const Change changes[] = {
      {"a level of the base size", [&] { load(9); }, 9},
      {"a larger level", [&] { load(15); }, 15},
      {"a taller screen", [&] { app.backend().SetScreenSize(720, 1560); }, 15},
      {"the camera's size set by code", [&] { camera->SetOrthographicSize(3); }, 15},
      {"a level that cannot be read",
       [&] { EXPECT_FALSE(loader->LoadLevelText("{", "broken", 2)); }, 0},
      {"a wide screen", [&] { app.backend().SetScreenSize(1280, 720); }, 0},
      {"a level again", [&] { load(12); }, 12},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    change.make();
    // A single frame, so a fit or a cover that lags one frame behind its cause fails the checks
    // below.
    app.Step();
    // With no level held there is no board to fit, and the camera keeps the plain size for its
    // aspect.
    const float zoom = change.side ? fit->ZoomFor(change.side, change.side) : 1.0f;
    EXPECT_FLOAT_EQ(camera->orthographicSize(), fit->SizeFor(camera->aspect()) * zoom);
    if (zoom > 1) {
      // Keeps the board's centre at the same height on the screen. With a centre at -1 and a zoom
      // of 1.5 the camera moves to 0.5, so the centre lies 1.5 below it in a view 1.5 times as
      // tall.
      EXPECT_FLOAT_EQ(object->transform().localPosition.y, fit->boardCentreY * (1 - zoom));
    }
    const float visibleHeight = 2 * camera->orthographicSize();
    const float visibleWidth = visibleHeight * camera->aspect();
    // The picture measures 9 x 16 units, and the larger ratio covers the screen both ways. At 1280
    // x 720 without zoom the view is 16 high and about 28.4 wide, so the scale is about 3.16.
    EXPECT_FLOAT_EQ(background->transform().localScale.x,
                    std::max(visibleWidth / 9, visibleHeight / 16));
    app.Step(2);  // and nothing moves in the frames after
    EXPECT_FLOAT_EQ(camera->orthographicSize(), fit->SizeFor(camera->aspect()) * zoom);
  }
}

TEST_F(HudTest, FlyingCopiesAreDrawnAboveTheTargetPanel) {
  platform::GameObject* copy = platform::GameObject::Create("Flying Cookie");
  auto* renderer = copy->AddComponent<platform::SpriteRenderer>();
  renderer->sprite = platform::Sprite(Configure::Cookie3());
  renderer->onTopUI = true;
  const auto commands = platform::BuildDrawList(720, 1280);
  // -1 means not found. Commands are in drawing order, so a higher index is drawn over a lower
  // one, and the loop keeps the last match of each sprite.
  int panel = -1, flying = -1;
  for (int k = 0; k < static_cast<int>(commands.size()); ++k) {
    if (commands[static_cast<size_t>(k)].sprite == "Sprites/UI/target_panel") panel = k;
    if (commands[static_cast<size_t>(k)].sprite == Configure::Cookie3()) flying = k;
  }
  // Without this, a missing panel would leave -1 and the comparison below would pass with nothing
  // to compare against.
  ASSERT_GE(panel, 0);
  EXPECT_GT(flying, panel);
}

// [SECTION] Sound cues.

TEST_F(HudTest, GuardedCueIsSilentForItsDelayThenPlaysAgain) {
  AudioManager* audio = AudioManager::instance();
  ASSERT_NE(audio, nullptr);
  const std::string clip = AudioManager::ClipPath("cookieCrush");
  const int before = CountSounds(screen.app(), clip);
  audio->CookieCrushAudio();
  screen.app().Advance(0.1);
  audio->CookieCrushAudio();
  EXPECT_EQ(CountSounds(screen.app(), clip), before + 1);
  // Now 0.35 seconds after the first cue, by when the guard has been lowered.
  screen.app().Advance(0.25);
  audio->CookieCrushAudio();
  EXPECT_EQ(CountSounds(screen.app(), clip), before + 2);
}

TEST_F(HudTest, UnguardedCuesRepeatAtOnce) {
  AudioManager* audio = AudioManager::instance();
  const std::string clip = AudioManager::ClipPath("swap");
  const int before = CountSounds(screen.app(), clip);
  // Both calls fall in the same frame, and both must be recorded.
  audio->SwapAudio();
  audio->SwapAudio();
  EXPECT_EQ(CountSounds(screen.app(), clip), before + 2);
}

TEST_F(HudTest, SoundOffSilencesEveryCueButTheGuardStillRuns) {
  // The play screen's constructor sets this preference to 1, so the change does not carry over to
  // the next test that builds one.
  platform::EnginePrefs::SetInt("sound_on", 0);
  AudioManager* audio = AudioManager::instance();
  const size_t before = screen.app().Sounds().size();
  audio->ButtonClickAudio();
  audio->BombExplodeAudio();
  EXPECT_EQ(screen.app().Sounds().size(), before);
  // The guard rises although nothing was heard, and it is lowered after its delay as usual.
  EXPECT_TRUE(audio->playingBombExplode);
  screen.app().Advance(0.35);
  EXPECT_FALSE(audio->playingBombExplode);
}

// [SECTION] Tutorial.

class HelpTest : public ::testing::Test {
 protected:
  // Starts a play screen for the given level and builds the first tutorial step on its canvas by
  // hand. It must run first in each test, since the screen and the popup are null until then.
  void Open(int level) {
    screen = std::make_unique<PlayScreen>(SmallLevel(), level_end::Options{.levelNumber = level});
    ASSERT_TRUE(screen->Start());
    // A bare root is enough for the second step: the test looks at the name and the presence of
    // what Next creates, not at its contents.
    platform::Resources::RegisterTemplate(Configure::Level1Step2(), [](platform::GameObject& root) {
      root.AddComponent<platform::RectTransform>();
    });
    platform::GameObject* canvas = platform::GameObject::Find("Canvas");
    platform::GameObject* step = platform::GameObject::Create("Level 1 Step 1", canvas);
    step->AddComponent<platform::RectTransform>();
    platform::GameObject* arrow = platform::GameObject::Create("Arrow", step);
    arrow->AddComponent<platform::RectTransform>();
    popup = step->AddComponent<HelpPopup>();
    // Set before the frame below, so the popup already has its arrow when it first runs.
    popup->arrow = arrow->AddComponent<platform::Image>();
    Help::instance()->step = 1;
    screen->app().Step();
  }
  std::unique_ptr<PlayScreen> screen;
  HelpPopup* popup = nullptr;
};

TEST_F(HelpTest, NextOnTheFirstStepOfLevelOneShowsTheSecondStep) {
  Open(1);
  popup->NextButtonDown();
  // Pressing claims the touch so that the board under the popup does not act on it, and releasing
  // gives it back.
  EXPECT_TRUE(screen->configure()->touchIsSwallowed);
  popup->NextButtonUp();
  EXPECT_FALSE(screen->configure()->touchIsSwallowed);
  EXPECT_EQ(Help::instance()->step, 2);
  // Stops here when no step was created, because the next line dereferences it.
  ASSERT_TRUE(Help::instance()->current);
  EXPECT_EQ(Help::instance()->current->name(), "Level 1 Step 2");
  // The first step is hidden and not destroyed, so the popup pointer can still be used.
  EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(HelpTest, NextOnLevelTwoOnlyReleasesTheTouch) {
  Open(2);
  popup->NextButtonDown();
  popup->NextButtonUp();
  EXPECT_FALSE(screen->configure()->touchIsSwallowed);
  // Unlike on level 1, the step number stays at 1 and the popup stays open; it takes Skip to bring
  // the number back to 0.
  EXPECT_EQ(Help::instance()->step, 1);
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  popup->SkipButtonDown();
  popup->SkipButtonUp();
  EXPECT_EQ(Help::instance()->step, 0);
}

TEST_F(HelpTest, TheArrowBobsOnTutorialLevelsOnly) {
  Open(2);
  const float start = popup->arrow->transform().localPosition.y;
  screen->app().Advance(0.75);
  EXPECT_LT(popup->arrow->transform().localPosition.y, start - 10);
  // The rule depends on the level number alone, so it can be asked without a popup for levels 25
  // and 8.
  EXPECT_TRUE(HelpPopup::ArrowLevel(25));
  EXPECT_FALSE(HelpPopup::ArrowLevel(8));
}

}  // namespace

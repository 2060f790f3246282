// The level end: stars and the saved record, the end-of-turn branches (the out-of-moves offer, win
// on the last move, lose, the skip offer after three losses), the pre-win auto-play, praise, the
// one advert of a level, and the win and lose popups with their buttons.

#include <string>

#include <gtest/gtest.h>

#include "board/screen/ui_lose_popup.h"
#include "board/screen/ui_top.h"
#include "board/screen/ui_win_popup.h"
#include "level_end_support.h"
#include "map/popup.h"
#include "map/ui_settings.h"
#include "platform/log.h"
#include "progress/config_life_counter.h"
#include "progress/shop_templates.h"

using level_end::Level;
using level_end::Options;
using level_end::PlayScreen;

namespace {

// Dragging (3, 2) up makes the only line: three reds in row 3. Nothing refills (top row empty)
// and the falls that follow make no further line.
const std::vector<std::string> kRows = {"# # # # #", "b g o p r", "g o r b g", "r r o g b",
                                        "p b g o p"};

// A target reads kind, amount, colour: the default "2,3,5" asks for three cookies of colour 5,
// which the single red line delivers. Tests pass "2,3,2" to make that same line miss the target,
// and "2,30,5" to keep the level unfinished after it. The line's 180 points fall between the
// thresholds 100 and 200, so it earns one star.
Level RedLevel(int moves, const std::string& target = "2,3,5") {
  return {.items = kRows,
          .moves = moves,
          .targets = {target},
          .star1 = 100,
          .star2 = 200,
          .star3 = 300,
          .cookies = "1,1,1,1,1,0"};
}

// The arguments are the row and column of the dragged piece, then those of its goal. The red of
// (2, 2) drops into row 3, which turns from r r o into r r r. The call spends one move and starts
// the cascade without waiting for its end, so callers run the app until the popup or state they
// need appears.
void MakeRedLine(PlayScreen& screen) {
  screen.Swap(3, 2, 2, 2);
}

// Breakers and the rainbow both count as special. The null check comes first because a cell in the
// list can be without a piece, and reading its type would then fail.
bool AnySpecial(const PlayScreen& screen) {
  for (const auto& piece : screen.board()->GetListItems()) {
    if (piece && (Item::IsBreaker(piece->type) || piece->type == ITEM_TYPE::COOKIE_RAINBOW)) {
      return true;
    }
  }
  return false;
}

// [SECTION] Stars and the record.

TEST(SaveLevelInfo, StarsFollowTheThresholdsAndPayTheirBonus) {
  struct Case {
    int score;
    int stars;
    int bonus;
  };
  // Each threshold is tried from both sides: 99 is one point short of the first star, 100 reaches
  // it, 199 still has one. The bonus is 10 coins a star, so 200 points turn the 50 starting coins
  // into 70.
  const Case cases[] = {{99, 0, 0}, {100, 1, 10}, {199, 1, 10}, {200, 2, 20}, {300, 3, 30}};
  for (const Case& c : cases) {
    PlayScreen screen(RedLevel(10), {.coins = 50});
    ASSERT_TRUE(screen.Start());
    // The score is written straight into the board, so the save can be checked at exact values
    // without playing a turn.
    screen.board()->score = c.score;
    screen.board()->SaveLevelInfo();
    EXPECT_EQ(screen.board()->star, c.stars) << "score " << c.score;
    EXPECT_EQ(screen.data()->playerCoin, 50 + c.bonus) << "score " << c.score;
    EXPECT_EQ(screen.data()->GetLevelScore(1), c.score);
    EXPECT_EQ(screen.data()->GetLevelStar(1), c.stars);
  }
}

TEST(SaveLevelInfo, OpensTheNextLevelOnlyFromTheHighestOpenedOne) {
  {
    // Level 1 is both the level played and the highest one opened, so saving moves the opened
    // level on to 2, although no score was set.
    PlayScreen screen(RedLevel(10), {.openedLevel = 1, .levelNumber = 1});
    ASSERT_TRUE(screen.Start());
    screen.board()->SaveLevelInfo();
    EXPECT_EQ(screen.data()->openedLevel, 2);
  }
  {
    // A replay of level 3 with 5 already open must neither pull the opened level back to 4 nor
    // push it on to 6.
    PlayScreen screen(RedLevel(10), {.openedLevel = 5, .levelNumber = 3});
    ASSERT_TRUE(screen.Start());
    screen.board()->SaveLevelInfo();
    EXPECT_EQ(screen.data()->openedLevel, 5);
  }
  {
    PlayScreen screen(RedLevel(10), {.openedLevel = 100, .levelNumber = 100});
    ASSERT_TRUE(screen.Start());
    // The case means something only while 100 is the last level of the configuration; with a
    // higher maximum, opening level 101 would be right.
    ASSERT_EQ(screen.configure()->maxLevel, 100);
    screen.board()->SaveLevelInfo();
    EXPECT_EQ(screen.data()->openedLevel, 100);
  }
}

// [SECTION] Win.

TEST(Win, LastTargetOnTheLastMoveOpensTheWinPopupAndTheAdvertAtOnce) {
  // The counter is shared by the whole test program, so the test sets its own starting value. The
  // win gives one life back, which the check for 3 below relies on.
  ConfigLifeCounter::Shared().life = 2;
  // With a single move, the red line meets the target and uses up the moves in the same turn,
  // which leaves nothing for the auto-play to spend.
  PlayScreen screen(RedLevel(1), {.coins = 50});
  ASSERT_TRUE(screen.Start());
  MakeRedLine(screen);
  ASSERT_TRUE(screen.WaitFor(UIWinPopup::kObjectName));
  Board* board = screen.board();
  EXPECT_EQ(board->state, GAME_STATE::OPENING_POPUP);
  EXPECT_FALSE(screen.Exists("CompletedPopup(Clone)"));  // no auto-play without moves
  EXPECT_EQ(board->score, 180);
  EXPECT_EQ(board->star, 1);
  EXPECT_EQ(screen.data()->openedLevel, 2);
  // The one star pays its bonus of 10 on top of the 50 starting coins.
  EXPECT_EQ(screen.data()->playerCoin, 60);
  EXPECT_TRUE(screen.app().SoundPlayed("UIPopupWin"));
  // The advert is asked for a moment after the popup appears, so the clock has to run a little
  // before the count is read.
  screen.app().Advance(0.2);
  EXPECT_EQ(screen.adverts()->interstitials, 1);
  // The level passed on is 2, the same as the opened level after the save, not the level 1 that
  // was just played. The save therefore has to come before the request.
  EXPECT_EQ(screen.adverts()->lastInterstitialLevel, 2);

  // The win popup: level, score, the full cake, one star after 0.5 s, then rate or advert.
  EXPECT_EQ(screen.TextOf("WinPopup(Clone)/LevelText"), "Level 1");
  EXPECT_EQ(screen.TextOf("WinPopup(Clone)/ScoreText"), "Score: 180");
  EXPECT_EQ(screen.Find<platform::Image>("WinPopup(Clone)/Cake")->sprite.path(), "Cakes/cake_3_4");
  EXPECT_EQ(ConfigLifeCounter::Shared().life, 3);
  ASSERT_TRUE(screen.WaitFor("WinPopup(Clone)/Star1", 2));
  EXPECT_TRUE(screen.Exists("WinPopup(Clone)/Star1/StarExplode(Clone)"));
  // This leaves enough time for a second star to light up if the popup wrongly counted more than
  // one.
  screen.app().Advance(1.5);
  EXPECT_TRUE(screen.Find<platform::Image>("WinPopup(Clone)/Star1")->gameObject()->activeSelf());
  // Star2 is reached through its parent's transform, because that lookup also finds a child that
  // is switched off.
  EXPECT_FALSE(platform::GameObject::Find("WinPopup(Clone)")
                   ->transform()
                   .Find("Star2")
                   ->gameObject()
                   .activeSelf());
  EXPECT_TRUE(screen.app().SoundPlayed("star1"));
  EXPECT_FALSE(screen.app().SoundPlayed("star2"));
  EXPECT_EQ(screen.rate()->requests, 1);
  // The level's advert was already asked for: at most one per level.
  EXPECT_EQ(screen.adverts()->interstitials, 1);
  EXPECT_TRUE(screen.Exists("WinPopup(Clone)/Buttons"));
}

TEST(Win, SettingsPressedDuringTheLastCascadeStillEndsTheLevel) {
  PlayScreen screen(RedLevel(1));
  ASSERT_TRUE(screen.Start());
  MakeRedLine(screen);
  Board* board = screen.board();
  // Waiting for a running match puts the tap in the middle of the last cascade, after the final
  // move is spent but before the end of the level is decided.
  ASSERT_TRUE(screen.app().RunUntil([&] { return board->matching > 0; }, 5));
  auto* settings = platform::GameObject::Find("Canvas")->GetComponentInChildren<UISettings>();
  ASSERT_NE(settings, nullptr);
  screen.app().TapUI(
      settings->gameObject()->GetComponentInChildren<AnimatedButton>()->gameObject());
  screen.app().Advance(0.5);
  // Had the pause popup opened, resuming gives the board back; the level must end either way.
  screen.Press("InLevelSettingsPopup(Clone)/Resume");
  // The result of the press above is not checked, since the pause popup may or may not have
  // opened. What counts is that the win popup still comes within ten seconds; the state is printed
  // to show where a failure got stuck.
  EXPECT_TRUE(screen.WaitFor(UIWinPopup::kObjectName, 10)) << "stuck in " << int(board->state);
  EXPECT_EQ(screen.data()->openedLevel, 2) << "the last-move win is saved";
}

TEST(Win, NextOpensTheNextLevelsPopupOnTheMap) {
  PlayScreen screen(RedLevel(1));
  ASSERT_TRUE(screen.Start());
  MakeRedLine(screen);
  // The buttons show once the stars have been lit.
  ASSERT_TRUE(screen.WaitFor("WinPopup(Clone)/Buttons/Next", 30));
  EXPECT_EQ(screen.rate()->requests, 1);
  ASSERT_TRUE(screen.Press("WinPopup(Clone)/Buttons/Next"));
  // The number of the next level is left in the configuration for the map to pick up, and the
  // transition canvas shows that the change of scene has begun.
  EXPECT_EQ(screen.configure()->autoPopup, 2);
  EXPECT_TRUE(screen.Exists("TransitionCanvas"));
}

TEST(Win, TargetsWithMovesLeftBecomeSpecialsThatAllGoOff) {
  // Five moves less the swap leave four for the auto-play. The added special sits in the bottom
  // right corner, away from the red line in row 3, columns 0 to 2.
  auto level = RedLevel(5);
  level.items[4] = "p b g o y|";  // a special already on the board goes off too
  PlayScreen screen(level, {.coins = 0});
  ASSERT_TRUE(screen.Start());
  MakeRedLine(screen);
  ASSERT_TRUE(screen.WaitFor("CompletedPopup(Clone)", 10));
  ASSERT_TRUE(screen.app().RunUntil(
      [&] { return screen.board()->state == GAME_STATE::PRE_WIN_AUTO_PLAYING; }, 5));
  // The four moves left are spent one by one, each with a gold star and the ring.
  ASSERT_TRUE(screen.app().RunUntil([&] { return screen.board()->moveLeft == 3; }, 2));
  // The label has to follow the counter while the moves are being spent, not just once at the end.
  EXPECT_EQ(screen.board()->UITop->movesText->text, "3");
  EXPECT_TRUE(screen.Exists("Moves Ring(Clone)"));
  ASSERT_TRUE(screen.WaitFor(UIWinPopup::kObjectName, 60));
  EXPECT_EQ(screen.board()->moveLeft, 0);
  EXPECT_EQ(screen.board()->UITop->movesText->text, "0");
  EXPECT_FALSE(AnySpecial(screen));
  EXPECT_FALSE(screen.Exists("StarGold(Clone)"));
  // Pieces of the auto-play score the finishing rate: well above the swap's 180.
  EXPECT_GT(screen.board()->score, 180 + 4 * 120);
  // The record must hold the final score. Saving before the auto-play had finished would store a
  // lower one.
  EXPECT_EQ(screen.data()->GetLevelScore(1), screen.board()->score);
  EXPECT_EQ(screen.board()->state, GAME_STATE::OPENING_POPUP);
}

TEST(ScoreTarget, IsReachedByPoints) {
  struct Case {
    const char* target;
    bool won;
  };
  // The red line scores 180 points.
  for (const Case& c : {Case{"1,150", true}, Case{"1,180", true}, Case{"1,181", false}}) {
    PlayScreen screen(RedLevel(1, c.target));
    ASSERT_TRUE(screen.Start());
    MakeRedLine(screen);
    // Waiting for either popup lets the won and the lost cases share one path, and a wrong outcome
    // shows up in the checks below instead of as a timeout.
    ASSERT_TRUE(screen.app().RunUntil(
        [&] {
          return screen.Exists(UIWinPopup::kObjectName) || screen.Exists(UILosePopup::kObjectName);
        },
        30));
    EXPECT_EQ(screen.Exists(UIWinPopup::kObjectName), c.won) << c.target;
    // A score target is counted as a single item still to do, not as points: 1 until the score is
    // reached, then 0.
    EXPECT_EQ(screen.board()->target1Left, c.won ? 0 : 1) << c.target;
  }
}

// [SECTION] Lose.

TEST(Lose, FirstLossOfTheHighestLevelCountsTheTryAndOpensTheLosePopup) {
  // The target wants three cookies of colour 2, so the red line spends the last move without
  // collecting anything.
  PlayScreen screen(RedLevel(1, "2,3,2"));
  ASSERT_TRUE(screen.Start());
  MakeRedLine(screen);
  ASSERT_TRUE(screen.WaitFor(UILosePopup::kObjectName));
  EXPECT_EQ(screen.board()->state, GAME_STATE::OPENING_POPUP);
  // TrysN holds the number of losses in a row and TrysL the level they belong to. The board
  // carries the same count in numberOfTrys.
  EXPECT_EQ(platform::EnginePrefs::GetInt("TrysN"), 1);
  EXPECT_EQ(platform::EnginePrefs::GetInt("TrysL"), 1);
  EXPECT_EQ(screen.board()->numberOfTrys, 1);
  EXPECT_TRUE(screen.app().SoundPlayed("UIPopupLose"));
  screen.app().Advance(0.3);
  EXPECT_EQ(screen.adverts()->interstitials, 1);
  EXPECT_EQ(screen.TextOf("LosePopup(Clone)/Balance/Coins"), "500");
  EXPECT_EQ(screen.TextOf("LosePopup(Clone)/Keep/Price"), "90");
  EXPECT_EQ(screen.TextOf("LosePopup(Clone)/Skip/Price"), "150");
  EXPECT_EQ(screen.rate()->requests, 1);
  // A loss must leave the opened level alone.
  EXPECT_EQ(screen.data()->openedLevel, 1);
}

TEST(Lose, TheThirdLossInARowOffersTheSkip) {
  // The stored tries are set before the scene is built, because the board reads them at its start.
  // Two losses on level 1 are already on record, so this one makes three.
  PlayScreen screen(RedLevel(1, "2,3,2"), {.beforeScene = [](Configure&, GameData&) {
                      platform::EnginePrefs::SetInt("TrysN", 2);
                      platform::EnginePrefs::SetInt("TrysL", 1);
                    }});
  ASSERT_TRUE(screen.Start());
  MakeRedLine(screen);
  ASSERT_TRUE(screen.WaitFor("SkipLevelPopup(Clone)"));
  EXPECT_FALSE(screen.Exists(UILosePopup::kObjectName));
  EXPECT_EQ(platform::EnginePrefs::GetInt("TrysN"), 3);
}

TEST(Lose, TriesOfAnotherLevelStartAgain) {
  PlayScreen screen(RedLevel(1, "2,3,2"), {.beforeScene = [](Configure&, GameData&) {
                      platform::EnginePrefs::SetInt("TrysN", 2);
                      platform::EnginePrefs::SetInt("TrysL", 7);
                    }});
  ASSERT_TRUE(screen.Start());
  // The stored tries belong to level 7, so starting level 1 clears them before a move is made. The
  // loss then counts as the first, not the third, and the ordinary lose popup opens instead of the
  // skip offer.
  EXPECT_EQ(platform::EnginePrefs::GetInt("TrysN"), 0);
  MakeRedLine(screen);
  ASSERT_TRUE(screen.WaitFor(UILosePopup::kObjectName));
  EXPECT_EQ(platform::EnginePrefs::GetInt("TrysN"), 1);
}

TEST(Lose, ReplayingAnEarlierLevelCountsNoTry) {
  PlayScreen screen(RedLevel(1, "2,3,2"), {.openedLevel = 5, .levelNumber = 2});
  ASSERT_TRUE(screen.Start());
  MakeRedLine(screen);
  ASSERT_TRUE(screen.WaitFor(UILosePopup::kObjectName));
  // Level 2 lies below the highest opened level 5. The key must not even be created, which a check
  // for the value 0 could not tell apart.
  EXPECT_FALSE(platform::EnginePrefs::HasKey("TrysN"));
  EXPECT_EQ(screen.board()->numberOfTrys, 0);
}

class LosePopupTest : public ::testing::Test {
 protected:
  // Plays a level to its loss and leaves the lose popup open, with the given coins to spend. The
  // ASSERT macros need a function that returns void. The last half second gives the popup time to
  // open before a test presses its buttons.
  void Open(int coins) {
    screen = std::make_unique<PlayScreen>(RedLevel(1, "2,3,2"), Options{.coins = coins});
    ASSERT_TRUE(screen->Start());
    MakeRedLine(*screen);
    ASSERT_TRUE(screen->WaitFor(UILosePopup::kObjectName));
    screen->app().Advance(0.5);
  }
  std::unique_ptr<PlayScreen> screen;
};

TEST_F(LosePopupTest, KeepPlayingBuysFiveMoves) {
  Open(500);
  ASSERT_TRUE(screen->Press("LosePopup(Clone)/Keep"));
  // Keeping on costs 90 of the 500 coins. The five moves are added to the 0 that were left, and
  // the board goes back to waiting for a swap.
  EXPECT_EQ(screen->data()->playerCoin, 410);
  EXPECT_EQ(screen->board()->moveLeft, 5);
  EXPECT_EQ(screen->board()->UITop->movesText->text, "5");
  EXPECT_EQ(screen->board()->state, GAME_STATE::WAITING_USER_SWAP);
  EXPECT_TRUE(screen->app().SoundPlayed("coinPay"));
  EXPECT_TRUE(screen->Find<Popup>(UILosePopup::kObjectName)->closing());
  // A second tap while it closes buys nothing more.
  screen->Find<UILosePopup>(UILosePopup::kObjectName)->KeepButtonClick();
  EXPECT_EQ(screen->data()->playerCoin, 410);
  screen->app().Advance(1);
  EXPECT_FALSE(screen->Exists(UILosePopup::kObjectName));
}

TEST_F(LosePopupTest, WithoutTheGemsKeepAndSkipOnlyAskForTheShop) {
  // The shop's templates as the game registers them, whatever other tests of this program did.
  RegisterShopTemplates();
  // Twenty coins cover neither the 90 for Keep nor the 150 for Skip.
  Open(20);
  ASSERT_TRUE(screen->Press("LosePopup(Clone)/Keep"));
  EXPECT_TRUE(screen->Exists("ShopPopupPlay(Clone)")) << "Keep without the Gems opens the shop";
  ASSERT_TRUE(screen->Press("LosePopup(Clone)/Skip"));
  EXPECT_EQ(screen->data()->playerCoin, 20);
  EXPECT_EQ(screen->board()->moveLeft, 0);
  EXPECT_EQ(screen->data()->openedLevel, 1);
  EXPECT_EQ(platform::GameObject::FindAll("ShopPopupPlay(Clone)").size(), 1u)
      << "Skip asks for the same shop, not a second one";
  EXPECT_TRUE(screen->Exists(UILosePopup::kObjectName));
}

TEST_F(LosePopupTest, SkipPaysRecordsTheLevelAndHeadsForTheNextOne) {
  Open(500);
  ASSERT_TRUE(screen->Press("LosePopup(Clone)/Skip"));
  // The price goes, and the level's one star (180 points) pays its bonus.
  EXPECT_EQ(screen->data()->playerCoin, 500 - 150 + 10);
  EXPECT_EQ(screen->data()->openedLevel, 2);
  EXPECT_EQ(screen->configure()->autoPopup, 2);
  EXPECT_TRUE(screen->Exists("TransitionCanvas"));
}

TEST_F(LosePopupTest, ReplayReopensThisLevelOnTheMap) {
  Open(500);
  ASSERT_TRUE(screen->Press("LosePopup(Clone)/Replay"));
  // Replay stores the number of the level just lost, where Skip stores the one after it.
  EXPECT_EQ(screen->configure()->autoPopup, 1);
  EXPECT_FALSE(screen->Find<AnimatedButton>("LosePopup(Clone)/Replay")->interactable);
  EXPECT_TRUE(screen->Exists("TransitionCanvas"));
}

// [SECTION] The out-of-moves offer.

TEST(MoreMovesOffer, OpensWhenTwoMovesAreLeft) {
  // One of three moves goes on the red line, and 27 of the 30 cookies are still missing, so the
  // level goes on and the offer applies.
  PlayScreen screen(RedLevel(3, "2,30,5"));
  ASSERT_TRUE(screen.Start());
  MakeRedLine(screen);
  ASSERT_TRUE(screen.WaitFor("OutOfMovesPopup(Clone)"));
  EXPECT_EQ(screen.board()->moveLeft, 2);
  // The count goes up when the offer opens, whether or not it is then accepted.
  EXPECT_EQ(screen.board()->keepPlayingCount, 1);
  EXPECT_EQ(screen.board()->state, GAME_STATE::OPENING_POPUP);
}

TEST(MoreMovesOffer, OpensAtMostOncePerPrice) {
  PlayScreen screen(RedLevel(10, "2,30,5"));
  ASSERT_TRUE(screen.Start());
  Board* board = screen.board();
  ASSERT_EQ(screen.configure()->keepPlayingValues.size(), 3u);
  int opened = 0;
  // Five rounds against three prices: the last two must open nothing. The moves and the state are
  // put back each time, because an opened offer leaves the board in OPENING_POPUP.
  for (int round = 0; round < 5; ++round) {
    board->moveLeft = 2;
    board->state = GAME_STATE::WAITING_USER_SWAP;
    board->OfferMoreMoves();
    if (auto* popup = screen.Find<Popup>("OutOfMovesPopup(Clone)")) {
      ++opened;
      // Closing at once and stepping a frame removes the popup, so the next round cannot find the
      // old one and count it twice.
      popup->CloseNoAnimation();
      screen.app().Step();
    }
  }
  EXPECT_EQ(opened, 3);
  EXPECT_EQ(board->keepPlayingCount, 3);
}

TEST(MoreMovesOffer, NeverOpensAfterADeclineNorAwayFromTwoMoves) {
  PlayScreen screen(RedLevel(10, "2,30,5"));
  ASSERT_TRUE(screen.Start());
  Board* board = screen.board();
  board->moveLeft = 2;
  board->OfferMoreMoves();
  ASSERT_TRUE(screen.Press("OutOfMovesPopup(Clone)/Close"));
  EXPECT_TRUE(board->addMovesDeclined);
  EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
  screen.app().Advance(1);
  board->OfferMoreMoves();
  EXPECT_FALSE(screen.Exists("OutOfMovesPopup(Clone)"));
  // With the refusal taken back, the number of moves is the one thing left to hold the offer back
  // at 1 and at 3.
  board->addMovesDeclined = false;
  for (int moves : {1, 3}) {
    board->moveLeft = moves;
    board->OfferMoreMoves();
    EXPECT_FALSE(screen.Exists("OutOfMovesPopup(Clone)")) << moves << " moves";
  }
  EXPECT_EQ(board->keepPlayingCount, 1);
}

// [SECTION] Praise and the advert.

TEST(Praise, ShowsOnePopupForTwoSecondsAndNotTwoAtOnce) {
  PlayScreen screen(RedLevel(10, "2,30,5"));
  ASSERT_TRUE(screen.Start());
  Board* board = screen.board();
  board->ShowInspiringPopup();
  EXPECT_TRUE(board->showingInspiringPopup);
  // Any of the three praise popups will do, as the test does not fix which one is picked.
  const bool shown = screen.Exists("AmazingPopup(Clone)") ||
                     screen.Exists("ExcellentPopup(Clone)") || screen.Exists("GreatPopup(Clone)");
  EXPECT_TRUE(shown);
  screen.app().Advance(2.1);
  EXPECT_FALSE(board->showingInspiringPopup);
}

// Lowers the number of cascades that earns praise to 1, so that the red line, which sets off no
// further line, is enough. It is done before the scene is built, so the board starts with it.
Options PraiseEveryTurn() {
  return {.beforeScene = [](Configure& configure, GameData&) { configure.encouragingPopup = 1; }};
}

TEST(Praise, FollowsATurnOfEnoughCascades) {
  PlayScreen screen(RedLevel(5, "2,30,5"), PraiseEveryTurn());
  ASSERT_TRUE(screen.Start());
  MakeRedLine(screen);
  EXPECT_TRUE(screen.app().RunUntil([&] { return screen.board()->showingInspiringPopup; }, 10));
}

TEST(Praise, NeverShowsForTheTurnThatEndsInTheAutoPlay) {
  PlayScreen screen(RedLevel(5), PraiseEveryTurn());
  ASSERT_TRUE(screen.Start());
  MakeRedLine(screen);
  bool praised = false;
  screen.app().RunUntil(
      [&] {
        // The flag drops again after about two seconds, so it is gathered at each check; reading
        // it once at the end could miss praise that came and went.
        praised |= screen.board()->showingInspiringPopup;
        return screen.Exists(UIWinPopup::kObjectName);
      },
      60);
  // The result of the wait is not used, so this makes sure that the loop ended with the win and
  // not by running out of time.
  EXPECT_TRUE(screen.Exists(UIWinPopup::kObjectName));
  EXPECT_FALSE(praised);
}

TEST(Advert, IsAskedForAtMostOncePerLevel) {
  PlayScreen screen(RedLevel(10));
  ASSERT_TRUE(screen.Start());
  screen.board()->ShowAds();
  screen.board()->ShowAds();
  screen.app().Advance(0.5);
  EXPECT_EQ(screen.adverts()->interstitials, 1);
}

TEST(Advert, WithoutAFacadeNothingIsShownAndPlayGoesOn) {
  PlayScreen screen(RedLevel(1), {.fakeAdverts = false});
  ASSERT_TRUE(screen.Start());
  MakeRedLine(screen);
  ASSERT_TRUE(screen.WaitFor("WinPopup(Clone)/Buttons", 30));
  EXPECT_EQ(screen.data()->openedLevel, 2);
  // Without a facade the calls report false instead of failing, so the game can go on as if no
  // advert were available.
  EXPECT_FALSE(
      Orvex::AdvertisementManager::ShowInterstitial(4, nullptr, Orvex::InterstitialKind::Any));
  EXPECT_FALSE(Orvex::AdvertisementManager::IsRewardedVideoReady());
  EXPECT_FALSE(Orvex::AdvertisementManager::ShowRewardedVideo(nullptr));
}

}  // namespace

// Boosters: the booster bar's arming and disarming, every in-game booster's application through
// the real input path (a tap on the bar, then a tap on the board), the stock spent and saved, and
// the three begin boosters.

#include <string>

#include <gtest/gtest.h>

#include "board/screen/booster.h"
#include "board/screen/ui_top.h"
#include "level_end_support.h"
#include "platform/resources.h"
#include "progress/progress_record.h"

using level_end::Level;
using level_end::Options;
using level_end::PlayScreen;

namespace {

// No line anywhere, and none after any one piece leaves; the top row keeps new pieces out.
const std::vector<std::string> kRows = {"# # # # #", "b g o p r", "g o p r b", "o p r b g",
                                        "p r b g o"};

// The score target is far beyond what one booster should bring, so the level stays open during a
// test. The last cookie entry is zero, in keeping with kRows, which uses only five colours.
Level BoosterLevel(std::vector<std::string> rows = kRows, std::vector<std::string> cages = {}) {
  return {.items = std::move(rows),
          .cages = std::move(cages),
          .moves = 20,
          .targets = {"1,100000"},
          .cookies = "1,1,1,1,1,0"};
}

int CountKind(const PlayScreen& screen, ITEM_TYPE type) {
  int count = 0;
  // The list can hold empty entries, so the piece is tested before its type is read; the result of
  // the comparison adds 1 or 0.
  for (const auto& piece : screen.board()->GetListItems()) count += piece && piece->type == type;
  return count;
}

// Counts pieces of any kind, so a test can compare the total before and after a booster.
int CountPieces(const PlayScreen& screen) {
  int count = 0;
  for (const auto& piece : screen.board()->GetListItems()) count += piece ? 1 : 0;
  return count;
}

// Paths of the buttons inside the bar. Tests append child names to them, such as /Active, /Add or
// /Count/Amount.
const char* kSingle = "BoosterBar/Booster_single";
const char* kRow = "BoosterBar/Booster_row";
const char* kRainbow = "BoosterBar/Booster_rainbow";
const char* kOven = "BoosterBar/Booster_oven";

// A missing button also gives false, so a test that expects false needs another check that the
// button is there.
bool Interactable(const PlayScreen& screen, const std::string& path) {
  auto* button = screen.Find<AnimatedButton>(path);
  return button && button->interactable;
}

TEST(BoosterBar, ShowsEveryButtonWithItsStockOnARealLevel) {
  PlayScreen screen(BoosterLevel(), {.boosterStock = 2});
  ASSERT_TRUE(screen.Start());
  // Each button has its own stock label, so the path is streamed into the message to show which of
  // the five failed.
  for (const char* path : {kSingle, kRow, "BoosterBar/Booster_column", kRainbow, kOven}) {
    EXPECT_TRUE(screen.Exists(path)) << path;
    EXPECT_EQ(screen.TextOf(std::string(path) + "/Count/Amount"), "2") << path;
  }
}

TEST(BoosterBar, NoStockOpensThePurchasePopup) {
  PlayScreen screen(BoosterLevel(), {.boosterStock = 0});
  ASSERT_TRUE(screen.Start());
  // With no stock the add badge stands where the count would.
  EXPECT_TRUE(screen.Exists(std::string(kSingle) + "/Add"));
  // The press is delivered, but with nothing in stock it leads to the popup and must not arm the
  // booster, hence the check for NONE below.
  ASSERT_TRUE(screen.Press(kSingle));
  EXPECT_TRUE(screen.Exists("SingleBoosterPopup(Clone)"));
  EXPECT_EQ(screen.board()->state, GAME_STATE::OPENING_POPUP);
  EXPECT_EQ(screen.board()->booster, BOOSTER_TYPE::NONE);
  EXPECT_TRUE(screen.app().SoundPlayed("buttonClick"));
}

TEST(BoosterBar, SingleBreakerDestroysThePressedPieceAndSpendsOne) {
  PlayScreen screen(BoosterLevel(), {.boosterStock = 2});
  ASSERT_TRUE(screen.Start());
  ASSERT_TRUE(screen.Press(kSingle));
  EXPECT_EQ(screen.board()->booster, BOOSTER_TYPE::SINGLE_BREAKER);
  EXPECT_TRUE(screen.Exists(std::string(kSingle) + "/Active"));
  // While one booster is armed the other buttons are switched off, but its own stays usable so
  // that a second tap can disarm it.
  EXPECT_FALSE(Interactable(screen, kRow));
  EXPECT_TRUE(Interactable(screen, kSingle));

  // Taps the purple piece. With the orange from (1, 2) in its place, row 2 reads g o o r b, only a
  // pair, so no further match disturbs the checks.
  screen.TapCell(2, 2);
  ASSERT_TRUE(screen.Settle());
  // The purple piece went; the orange above fell into its cell and nothing came from the top.
  EXPECT_EQ(screen.KindAt(2, 2), ITEM_TYPE::COOKIE_3);
  EXPECT_EQ(screen.KindAt(1, 2), ITEM_TYPE::NONE);
  EXPECT_EQ(screen.board()->moveLeft, 20);  // a booster costs no move
  EXPECT_EQ(screen.board()->booster, BOOSTER_TYPE::NONE);
  // The same button was checked as switched off above, so this shows both that it exists and that
  // the bar was released.
  EXPECT_TRUE(Interactable(screen, kRow));
  EXPECT_EQ(screen.data()->singleBreaker, 1);
  EXPECT_EQ(screen.TextOf(std::string(kSingle) + "/Count/Amount"), "1");
  EXPECT_TRUE(screen.app().SoundPlayed("singleBooster"));
  // The stock is in the saved record, not only in memory.
  GameData reloaded;
  // A second GameData loads the record by itself, so the value cannot come from the object the
  // screen is using.
  ASSERT_TRUE(reloaded.LoadGameData());
  EXPECT_EQ(reloaded.singleBreaker, 1);
}

TEST(BoosterBar, SecondTapOnTheArmedBoosterDisarmsItAndKeepsTheStock) {
  PlayScreen screen(BoosterLevel(), {.boosterStock = 2});
  ASSERT_TRUE(screen.Start());
  ASSERT_TRUE(screen.Press(kRow));
  ASSERT_EQ(screen.board()->booster, BOOSTER_TYPE::ROW_BREAKER);
  // The other buttons do not react while one is armed.
  ASSERT_TRUE(screen.Press(kSingle));
  EXPECT_EQ(screen.board()->booster, BOOSTER_TYPE::ROW_BREAKER);
  ASSERT_TRUE(screen.Press(kRow));
  EXPECT_EQ(screen.board()->booster, BOOSTER_TYPE::NONE);
  EXPECT_FALSE(screen.Exists(std::string(kRow) + "/Active"));
  EXPECT_TRUE(Interactable(screen, kSingle));
  // Arming takes nothing from the stock. It is spent when the booster is completed, so a cancelled
  // one still leaves 2.
  EXPECT_EQ(screen.data()->rowBreaker, 2);
}

TEST(BoosterBar, ButtonsIgnoreTapsWhileTheBoardIsBusy) {
  PlayScreen screen(BoosterLevel(), {.boosterStock = 2});
  ASSERT_TRUE(screen.Start());
  // Two separate reasons to ignore a tap are tried. The lock is lifted before the pause, so the
  // second half depends on the popup pause alone.
  screen.board()->lockSwap = true;
  ASSERT_TRUE(screen.Press(kSingle));
  EXPECT_EQ(screen.board()->booster, BOOSTER_TYPE::NONE);
  screen.board()->lockSwap = false;
  screen.board()->PauseForPopup();
  ASSERT_TRUE(screen.Press(kSingle));
  EXPECT_EQ(screen.board()->booster, BOOSTER_TYPE::NONE);
}

TEST(BoosterBar, CompleteLeavesAStockOfZeroAtZero) {
  PlayScreen screen(BoosterLevel(), {.boosterStock = 0});
  ASSERT_TRUE(screen.Start());
  Booster* bar = Booster::instance();
  // Calls the bar directly, because a tap on a button without stock opens the purchase popup
  // instead of arming. Completing must then clear the booster without taking the count to -1.
  bar->ActiveBooster(BOOSTER_TYPE::OVEN_BREAKER);
  bar->BoosterComplete();
  EXPECT_EQ(screen.data()->ovenBreaker, 0);
  EXPECT_EQ(screen.board()->booster, BOOSTER_TYPE::NONE);
  // Kinds outside the five only clear the armed booster.
  bar->ActiveBooster(BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER);
  EXPECT_EQ(screen.board()->booster, BOOSTER_TYPE::NONE);
}

TEST(SingleBreaker, OnARainbowClearsOneColourFirst) {
  auto rows = kRows;
  // The rainbow replaces a purple piece, leaving three purple and four of each other colour among
  // the 20 pieces.
  rows[2] = "g o @ r b";
  PlayScreen screen(BoosterLevel(rows), {.boosterStock = 1});
  ASSERT_TRUE(screen.Start());
  const int before = CountPieces(screen);
  ASSERT_TRUE(screen.Press(kSingle));
  screen.TapCell(2, 2);
  ASSERT_TRUE(screen.Settle());
  EXPECT_EQ(CountKind(screen, ITEM_TYPE::COOKIE_RAINBOW), 0);
  // Each colour of this board has three or four pieces: one colour went with the rainbow.
  int gone = 0;
  // Yellow is left out of the list because the board has none, and it would be counted as cleared.
  for (ITEM_TYPE cookie : {ITEM_TYPE::COOKIE_1, ITEM_TYPE::COOKIE_2, ITEM_TYPE::COOKIE_3,
                           ITEM_TYPE::COOKIE_4, ITEM_TYPE::COOKIE_5}) {
    gone += CountKind(screen, cookie) == 0;
  }
  EXPECT_EQ(gone, 1);
  // At least the rainbow and the three pieces of the smallest colour must go, so at most 20 - 4 =
  // 16 remain. The check is an upper bound because falling pieces may form further matches.
  EXPECT_LE(CountPieces(screen), before - 4);
}

TEST(SingleBreaker, OnACagedPieceOnlyBreaksTheCage) {
  PlayScreen screen(
      BoosterLevel(kRows, {". . . . .", ". . . . .", ". . c . .", ". . . . .", ". . . . ."}),
      {.boosterStock = 1});
  ASSERT_TRUE(screen.Start());
  ASSERT_TRUE(screen.board()->GetNode(2, 2)->cage);
  ASSERT_TRUE(screen.Press(kSingle));
  screen.TapCell(2, 2);
  ASSERT_TRUE(screen.Settle());
  EXPECT_FALSE(screen.board()->GetNode(2, 2)->cage);
  // Still purple: had the piece been destroyed too, the orange from (1, 2) would have fallen into
  // this cell.
  EXPECT_EQ(screen.KindAt(2, 2), ITEM_TYPE::COOKIE_4);
  // Breaking a cage counts as a full use, so the single booster in stock is spent.
  EXPECT_EQ(screen.data()->singleBreaker, 0);
}

TEST(SingleBreaker, OnACollectibleDoesNothingAndStaysArmed) {
  auto rows = kRows;
  rows[4] = "p r b g $1";
  PlayScreen screen(BoosterLevel(rows), {.boosterStock = 1});
  ASSERT_TRUE(screen.Start());
  ASSERT_TRUE(screen.Press(kSingle));
  screen.TapCell(4, 4);
  // A whole second passes so that a delayed destruction would show up in the checks that follow.
  screen.app().Advance(1);
  EXPECT_EQ(screen.KindAt(4, 4), ITEM_TYPE::COLLECTIBLE_1);
  EXPECT_EQ(screen.board()->booster, BOOSTER_TYPE::SINGLE_BREAKER);
  // A refused tap must not leave the board locked, or the player could make no further move.
  EXPECT_FALSE(screen.board()->lockSwap);
  EXPECT_EQ(screen.data()->singleBreaker, 1);
  // A press beside the board does nothing either.
  screen.app().Tap({0, 6, 0});
  EXPECT_EQ(screen.board()->booster, BOOSTER_TYPE::SINGLE_BREAKER);
}

TEST(RowBreaker, SweepsTheWholeRowCellByCellAcrossAGap) {
  auto rows = kRows;
  rows[3] = "o p # b g";
  // Fast forward is switched off because this test measures the time between the cells of the
  // sweep.
  PlayScreen screen(BoosterLevel(rows), {.boosterStock = 1, .fastForward = false});
  ASSERT_TRUE(screen.Start());
  ASSERT_TRUE(screen.Press(kRow));
  // The pieces are held by reference, since their cells are refilled from above and KindAt would
  // then describe other pieces.
  platform::Ref<Item> left = screen.PieceAt(3, 0), right = screen.PieceAt(3, 4);
  screen.TapCell(3, 0);
  screen.app().Step();
  ASSERT_TRUE(left);
  EXPECT_TRUE(left->destroying);
  // Five entries 0.1 s apart, the empty cell included: the last piece goes 0.4 s after the first.
  screen.app().Advance(0.3);
  ASSERT_TRUE(right);
  EXPECT_FALSE(right->destroying);
  screen.app().Advance(0.15);
  // By about 0.45 s the last piece has been reached. It may already be gone, so an empty reference
  // is accepted as well.
  EXPECT_TRUE(!right || right->destroying);
  ASSERT_TRUE(screen.Settle());
  // Both sides of the gap were cleared; the pieces above fell in, the top row stays empty.
  EXPECT_EQ(screen.KindAt(3, 0), ITEM_TYPE::COOKIE_2);  // green from row 2
  EXPECT_EQ(screen.KindAt(3, 4), ITEM_TYPE::COOKIE_1);  // blue from row 2
  // Each piece in column 0 above the sweep moved down one row and nothing refills from the top, so
  // the gap ends up here.
  EXPECT_EQ(screen.KindAt(1, 0), ITEM_TYPE::NONE);
  EXPECT_TRUE(screen.app().SoundPlayed("rowBooster"));
  EXPECT_EQ(screen.data()->rowBreaker, 0);
}

TEST(RainbowBreaker, TakesPlainCookiesOnly) {
  auto rows = kRows;
  rows[2] = "g o b+ r b";
  PlayScreen screen(BoosterLevel(rows), {.boosterStock = 1});
  ASSERT_TRUE(screen.Start());
  ASSERT_TRUE(screen.Press(kRainbow));
  // The bomb breaker is blue, but it is not a plain cookie, so the tap is refused and the booster
  // stays armed for the next tap without a new press on the bar.
  screen.TapCell(2, 2);
  screen.app().Advance(1);
  EXPECT_EQ(screen.KindAt(2, 2), ITEM_TYPE::COOKIE_1_BOMB_BREAKER);
  EXPECT_EQ(screen.board()->booster, BOOSTER_TYPE::RAINBOW_BREAKER);
  // A plain cookie: every piece of its colour goes.
  screen.TapCell(1, 1);  // green
  ASSERT_TRUE(screen.Settle());
  EXPECT_EQ(CountKind(screen, ITEM_TYPE::COOKIE_2), 0);
  EXPECT_EQ(screen.data()->rainbowBreaker, 0);
  EXPECT_TRUE(screen.app().SoundPlayed("rainbowBooster"));
}

TEST(Oven, ExchangesTwoFarApartPiecesWithoutAMatchAndSpendsTheStock) {
  PlayScreen screen(BoosterLevel(), {.boosterStock = 1});
  ASSERT_TRUE(screen.Start());
  ASSERT_TRUE(screen.Press(kOven));
  EXPECT_EQ(screen.board()->dropTime, 0);
  // The first tap only picks a piece. One frame runs before the second tap so that the pick and
  // its marker are in place.
  screen.TapCell(1, 0);
  screen.app().Step();
  EXPECT_TRUE(screen.board()->GetNode(1, 0)->ovenActive);
  screen.TapCell(4, 4);
  ASSERT_TRUE(screen.Settle());
  // Blue and orange change places although neither forms a line in its new cell: row 1 becomes o g
  // o p r and row 4 becomes p r b g b.
  EXPECT_EQ(screen.KindAt(1, 0), ITEM_TYPE::COOKIE_3);  // the orange from (4, 4)
  EXPECT_EQ(screen.KindAt(4, 4), ITEM_TYPE::COOKIE_1);  // the blue from (1, 0)
  EXPECT_FALSE(screen.board()->GetNode(1, 0)->ovenActive);
  EXPECT_FALSE(screen.board()->GetNode(4, 4)->ovenActive);
  EXPECT_EQ(screen.board()->booster, BOOSTER_TYPE::NONE);
  EXPECT_EQ(screen.data()->ovenBreaker, 0);
  EXPECT_EQ(screen.board()->moveLeft, 20);
  EXPECT_TRUE(screen.app().SoundPlayed("ovenBooster"));
}

TEST(Oven, ChoosingTheSamePieceTwiceCancelsTheChoice) {
  PlayScreen screen(BoosterLevel(), {.boosterStock = 1});
  ASSERT_TRUE(screen.Start());
  ASSERT_TRUE(screen.Press(kOven));
  screen.TapCell(2, 2);
  screen.app().Step();
  // The second tap on the picked piece takes the pick back. Only the choice is dropped: the
  // booster stays armed and the stock untouched.
  screen.TapCell(2, 2);
  screen.app().Step();
  EXPECT_FALSE(screen.board()->ovenTouchItem);
  EXPECT_FALSE(screen.board()->GetNode(2, 2)->ovenActive);
  EXPECT_EQ(screen.board()->booster, BOOSTER_TYPE::OVEN_BREAKER);
  EXPECT_EQ(screen.data()->ovenBreaker, 1);
}

TEST(Oven, CancellingAfterTheFirstPickForgetsThePickAndItsMarker) {
  PlayScreen screen(BoosterLevel(), {.boosterStock = 1});
  ASSERT_TRUE(screen.Start());
  ASSERT_TRUE(screen.Press(kOven));
  screen.TapCell(1, 0);
  screen.app().Step();
  ASSERT_TRUE(screen.board()->GetNode(1, 0)->ovenActive);
  // Disarming through the bar has to clear the board's pick as well as the armed type, because the
  // pick is stored apart from it.
  ASSERT_TRUE(screen.Press(kOven));  // disarm
  screen.app().Step();
  EXPECT_EQ(screen.board()->booster, BOOSTER_TYPE::NONE);
  EXPECT_FALSE(screen.board()->ovenTouchItem);
  EXPECT_FALSE(screen.board()->GetNode(1, 0)->ovenActive);

  // Armed again, one tap is a first pick, not an exchange with the forgotten one.
  ASSERT_TRUE(screen.Press(kOven));
  screen.TapCell(4, 4);
  ASSERT_TRUE(screen.Settle());
  // Had the old pick survived, this tap would have completed an exchange, with orange at (1, 0)
  // and blue at (4, 4), and spent the stock.
  EXPECT_EQ(screen.KindAt(1, 0), ITEM_TYPE::COOKIE_1);
  EXPECT_EQ(screen.KindAt(4, 4), ITEM_TYPE::COOKIE_3);
  EXPECT_TRUE(screen.board()->GetNode(4, 4)->ovenActive);
  EXPECT_EQ(screen.data()->ovenBreaker, 1);
}

TEST(Oven, RefusesPiecesThatCannotMove) {
  PlayScreen screen(
      BoosterLevel(kRows, {". . . . .", ". . . . .", ". . c . .", ". . . . .", ". . . . ."}),
      {.boosterStock = 1});
  ASSERT_TRUE(screen.Start());
  ASSERT_TRUE(screen.Press(kOven));
  screen.TapCell(2, 2);
  screen.app().Step();
  // A piece under a cage cannot be picked, so nothing is remembered for a second tap to exchange
  // with.
  EXPECT_FALSE(screen.board()->ovenTouchItem);
}

// [SECTION] Begin boosters.

TEST(BeginBoosters, FiveMovesStartsTheLevelWithFiveMore) {
  // The flag in Configure selects the booster and the saved number is its stock. Both are set
  // before the scene opens, because the booster is applied as the level starts.
  PlayScreen screen(BoosterLevel(), {.beforeScene = [](Configure& configure, GameData& data) {
                      configure.beginFiveMoves = true;
                      data.SaveBeginFiveMoves(2);
                    }});
  ASSERT_TRUE(screen.Start());
  // The level gives 20 moves and the booster 5, so both the counter and its label must show 25,
  // and one of the two in stock is spent.
  EXPECT_EQ(screen.board()->moveLeft, 25);
  EXPECT_EQ(screen.board()->UITop->movesText->text, "25");
  EXPECT_EQ(screen.data()->beginFiveMoves, 1);
}

TEST(BeginBoosters, RainbowAndBombLandOnTwoDifferentCookies) {
  PlayScreen screen(BoosterLevel(), {.beforeScene = [](Configure& configure, GameData& data) {
                      configure.beginRainbow = true;
                      configure.beginBombBreaker = true;
                      data.SaveBeginRainbow(1);
                      data.SaveBeginBombBreaker(1);
                    }});
  ASSERT_TRUE(screen.Start());
  // Exactly one of each must be found. A piece has a single type, so if both boosters had landed
  // on the same cookie one of the counts would be zero.
  EXPECT_EQ(CountKind(screen, ITEM_TYPE::COOKIE_RAINBOW), 1);
  int bombs = 0;
  for (const auto& piece : screen.board()->GetListItems()) {
    // Matches a bomb breaker of any colour, since the test does not fix which cookie is turned
    // into one.
    bombs += piece && Item::IsBombBreaker(piece->type);
  }
  EXPECT_EQ(bombs, 1);
  EXPECT_EQ(screen.data()->beginRainbow, 0);
  EXPECT_EQ(screen.data()->beginBombBreaker, 0);
  // The selection flags are cleared once used, so the same choice does not carry over to another
  // level start.
  EXPECT_FALSE(screen.configure()->beginRainbow);
  EXPECT_FALSE(screen.configure()->beginBombBreaker);
}

}  // namespace

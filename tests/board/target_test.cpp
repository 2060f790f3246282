// Target counting, the flying copies and the collection of collectibles.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>

#include "board/board.h"
#include "board/board_scenario.h"
#include "board/cage.h"
#include "board/configure.h"
#include "board/item.h"
#include "board/node.h"
#include "board/waffle.h"
#include "platform/game_object.h"
#include "platform/sprite.h"

using scenario::Level;
using scenario::Play;

namespace {

// Slots are numbered from 1, as in TargetLeft(1) for the first entry of a level's targets. The
// const_cast lets a read-only check reach the board through board().
int Left(const Play& play, int k) {
  return const_cast<Play&>(play).board().TargetLeft(k);
}

// Destroys the piece in cell (i, j) and waits until its destruction and every flight are over.
void DestroyAt(Play& play, int i, int j, bool forced = false) {
  Item* piece = play.PieceAt(i, j);
  // A failed ASSERT leaves only this helper, not the test that called it, so the caller's later
  // checks still run and may fail as well.
  ASSERT_TRUE(piece) << "no piece at " << i << ", " << j;
  piece->Destroy(forced);
  Board* board = &play.board();
  // The piece itself may be gone after this wait, so callers that need it afterwards hold a Ref
  // instead of a raw pointer. Flights count too: the wait ends only when both counters are zero,
  // at most 5 seconds on.
  ASSERT_TRUE(play.app().RunUntil(
      [board] { return board->destroyingItems == 0 && board->flyingItems == 0; }, 5));
  play.app().Step(2);
}

// ------------------------------------------------------------------ counting

TEST(CookieTargets, TwoSlotsOfOneColourFillOneAfterTheOther) {
  // A target reads kind, amount and, for cookies, a colour: "2,2,1" asks for two blue cookies and
  // "2,3,1" for three more. The five blues on the board cover exactly 2 + 3.
  Play play({.items = {"# # # # #", "b r b r b", "r b r b r"}, .targets = {"2,2,1", "2,3,1"}});
  ASSERT_TRUE(play.started());
  const std::vector<std::pair<int, int>> blues = {{1, 0}, {1, 2}, {1, 4}, {2, 1}, {2, 3}};
  // Each pair is what slot 1 and slot 2 still need after that blue. Slot 1 goes 2, 1, 0 first, and
  // only the third blue starts to lower slot 2 from 3.
  const std::vector<std::pair<int, int>> expected = {{1, 3}, {0, 3}, {0, 2}, {0, 1}, {0, 0}};
  for (size_t k = 0; k < blues.size(); ++k) {
    DestroyAt(play, blues[k].first, blues[k].second);
    EXPECT_EQ(Left(play, 1), expected[k].first) << "after blue " << k + 1;
    EXPECT_EQ(Left(play, 2), expected[k].second) << "after blue " << k + 1;
  }
  EXPECT_TRUE(play.board().IsLevelCompleted());
}

TEST(CookieTargets, ABreakerCountsOnlyForItsBreakerTarget) {
  // The green row breaker clears its row (a blue and an orange cookie, no green).
  Play play({.items = {"# # #", "b g- o", "p r y"}, .targets = {"2,5,2", "6,1"}});
  ASSERT_TRUE(play.started());
  // Destroying a piece directly starts no refill, so the swept row can be read as three empty
  // cells below. The cookie slot keeps its 5 because the breaker's own green does not count as a
  // cookie.
  DestroyAt(play, 1, 1);
  EXPECT_EQ(Left(play, 1), 5) << "breakers do not count as cookies";
  EXPECT_EQ(Left(play, 2), 0);
  EXPECT_EQ(play.Row(1), ". . .");
}

TEST(CookieTargets, AnEventCountsForOneSlotAndStopsAtZero) {
  Play play({.items = {"# # # #", "b| p b| p", "r y r y"}, .targets = {"6,1", "6,1", "1,500"}});
  ASSERT_TRUE(play.started());
  // Both column breakers match both kind 6 slots. The first lowers slot 1 from 1 to 0 and must
  // leave slot 2 at 1; the second then finds slot 1 full and goes to slot 2.
  DestroyAt(play, 1, 0);
  EXPECT_EQ(Left(play, 1), 0);
  EXPECT_EQ(Left(play, 2), 1) << "one event, one slot";
  DestroyAt(play, 1, 2);
  EXPECT_EQ(Left(play, 2), 0);
  EXPECT_EQ(Left(play, 3), 500) << "score targets count nothing here";
}

// One row of the table: the piece to place, the target it counts for, and the object name and
// picture by which its flying copy is recognised.
struct Counted {
  const char* token;
  const char* target;
  const char* copyName;
  std::string sprite;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter in its
// output, so it has to stay in the same namespace as Counted.
void PrintTo(const Counted& c, std::ostream* out) {
  *out << c.token << " for " << c.target;
}

class CountedPiece : public ::testing::TestWithParam<Counted> {};

// The tested piece stands at (2, 1) among purple and orange cookies. A breaker may sweep some of
// them, but they match no target in the table, so the single slot changes by one event only.
TEST_P(CountedPiece, CountsOnceAndSendsItsCopyToTheSlot) {
  const Counted& c = GetParam();
  Play play(
      {.items = {"# # #", "o p o", std::string("p ") + c.token + " p"}, .targets = {c.target}});
  ASSERT_TRUE(play.started());
  std::vector<int> arrived;
  // The hook receives the slot's number when a copy lands. Recording it separates the two counts:
  // TargetLeft drops as the destruction starts, while this list stays empty until the flight ends.
  play.board().hooks.updateTargetAmount = [&](int order) { arrived.push_back(order); };
  // Taken before Destroy, while the piece is certain to be there; the copy's starting place is
  // compared with it later.
  const platform::Vec3 from = play.PieceAt(2, 1)->transform().position();
  play.PieceAt(2, 1)->Destroy(false);
  play.app().Step(2);
  EXPECT_EQ(Left(play, 1), 0) << "counted when the destruction starts";
  platform::GameObject* copy = platform::GameObject::Find(c.copyName);
  ASSERT_TRUE(copy);
  auto* renderer = copy->GetComponent<platform::SpriteRenderer>();
  ASSERT_TRUE(renderer);
  EXPECT_EQ(renderer->sprite.path(), c.sprite);
  EXPECT_FLOAT_EQ(copy->transform().localScale.x, 1);
  // The copy may already have moved during the two steps, hence a tolerance of half a unit instead
  // of an exact match.
  EXPECT_LT((copy->transform().position() - from).Length(), 0.5f) << "starts at the piece";
  EXPECT_TRUE(arrived.empty()) << "the display counts down when the copy arrives";
  Board* board = &play.board();
  ASSERT_TRUE(play.app().RunUntil([board] { return board->flyingItems == 0; }, 3));
  play.app().Step(2);
  // Exactly one entry, for slot 1: this catches both a missing arrival and one reported twice.
  EXPECT_EQ(arrived, std::vector<int>{1});
  EXPECT_FALSE(platform::GameObject::Find(c.copyName));
  EXPECT_TRUE(play.app().SoundPlayed("collect"));
}

// "b|" and "b-" expect the same kind, name and picture, so a line breaker's direction makes no
// difference to its target. The blue breakers expect the generic pictures, not blue ones.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CountedPiece,
    ::testing::Values(
        Counted{"b", "2,1,1", "Flying Cookie", Configure::Cookie1()},
        Counted{"bg", "11,1", "Flying Gingerbread", Configure::GingerbreadGeneric()},
        Counted{"m", "3,1", "Flying Marshmallow", Configure::Marshmallow()},
        Counted{"c3", "12,1", "Flying Chocolate", Configure::Chocolate1()},
        Counted{"b|", "6,1", "Flying Column Row Breaker", Configure::ColumnRowBreaker()},
        Counted{"b-", "6,1", "Flying Column Row Breaker", Configure::ColumnRowBreaker()},
        Counted{"b+", "7,1", "Flying Bomb Breaker", Configure::GenericBombBreaker()},
        Counted{"bx", "8,1", "Flying X Breaker", Configure::GenericXBreaker()},
        Counted{"@", "10,1", "Flying Rainbow", Configure::CookieRainbow()},
        Counted{"br", "13,1", "Flying Rock Candy", Configure::RockCandyGeneric()}));

// The target asks for ten blues so that the slot still has room after all five; each of them
// therefore sends a copy.
TEST(FlyingCopies, FiveLaunchedTogetherFlyEachSlowerThanTheLast) {
  Play play({.items = {"# # # # #", "b p b p b", "p b p b p"}, .targets = {"2,10,1"}});
  ASSERT_TRUE(play.started());
  for (auto [i, j] : std::vector<std::pair<int, int>>{{1, 0}, {1, 2}, {1, 4}, {2, 1}, {2, 3}}) {
    // No step runs between these calls, so the five copies are launched together and each sees a
    // different number already in the air.
    play.PieceAt(i, j)->Destroy(false);
  }
  // The Ref turns empty when the copy is destroyed, which is how the landing is noticed. A gone of
  // -1 means still flying.
  struct Flight {
    platform::Ref<platform::GameObject> copy;
    double seen, gone;
  };
  std::vector<Flight> flights;
  Board* board = &play.board();
  int mostInTheAir = 0;
  // The condition doubles as a sampler: whenever it is checked it records new copies, landing
  // times and the highest flight count.
  play.app().RunUntil(
      [&] {
        for (platform::GameObject* copy : platform::GameObject::FindAll("Flying Cookie")) {
          const bool known = std::any_of(flights.begin(), flights.end(),
                                         [copy](const Flight& f) { return f.copy.get() == copy; });
          if (!known) flights.push_back({copy, play.Now(), -1});
        }
        for (Flight& f : flights) {
          // The test for a negative time keeps the first moment the copy was found missing; later
          // checks must not overwrite it.
          if (!f.copy && f.gone < 0) f.gone = play.Now();
        }
        mostInTheAir = std::max(mostInTheAir, board->flyingItems);
        // The size has to be tested as well, because all_of is true for an empty list and would
        // end the run before the first copy appears.
        return flights.size() == 5 && std::all_of(flights.begin(), flights.end(),
                                                  [](const Flight& f) { return f.gone >= 0; });
      },
      5);
  play.app().Step(2);
  // RunUntil's result is not checked here. A copy that never landed keeps gone at -1, which gives
  // a negative duration and fails the range check below.
  ASSERT_EQ(flights.size(), 5u);
  EXPECT_EQ(mostInTheAir, 5);
  std::vector<double> durations;
  for (const Flight& f : flights) durations.push_back(f.gone - f.seen);
  // FindAll promises no launch order here, so the durations are sorted. The shortest then belongs
  // to one copy in the air, 0.4 x 2.25 = 0.9 s, and the longest to five, 0.4 x 3.25 = 1.3 s.
  std::sort(durations.begin(), durations.end());
  // 0.4 x (2 + 0.25 x copies in the air at the start), after one physics step of waiting.
  for (size_t k = 0; k < durations.size(); ++k) {
    EXPECT_NEAR(durations[k], 0.4 * (2 + 0.25 * static_cast<double>(k + 1)), 0.06)
        << "copy " << k + 1;
  }
  EXPECT_EQ(Left(play, 1), 5);
}

// The score target takes the first slot, so the blue cookie belongs to the second; a copy that
// flew to the first slot by default would be caught.
TEST(FlyingCopies, EndAtTheirTargetSlot) {
  Play play({.items = {"# # #", "o b o", "p y p"}, .targets = {"1,100", "2,1,1"}});
  ASSERT_TRUE(play.started());
  play.PieceAt(1, 1)->Destroy(false);
  play.app().Step(2);
  platform::Ref<platform::GameObject> copy = platform::GameObject::Find("Flying Cookie");
  ASSERT_TRUE(copy);
  const platform::Vec3 slot = play.board().target2->transform().position();
  platform::Vec3 last;
  play.app().RunUntil(
      [&] {
        // The position must be noted while the copy exists, since nothing can be read from it
        // after landing. The last value kept is where the flight ended.
        if (copy) last = copy->transform().position();
        return !copy;
      },
      3);
  EXPECT_LT((last - slot).Length(), 0.3f) << "the second slot receives the copy";
}

// ------------------------------------------------------------------ waffles and cages

TEST(Waffles, ThreeLayersNeedThreeHitsAndChangeTheirPicture) {
  Play play({.items = {"# # #", "o b o", "p r p"},
             .waffles = {"0 0 0", "0 3 0", "0 0 0"},
             .targets = {"4,3"}});
  ASSERT_TRUE(play.started());
  Node* cell = play.At(1, 1);
  // Indexed by hit: after hit 0 the three-layer waffle shows Waffle2, after hit 1 Waffle1. The
  // third hit removes it, so there is no third picture.
  const std::vector<std::string> pictures = {Configure::Waffle2(), Configure::Waffle1()};
  for (int hit = 0; hit < 3; ++hit) {
    // The waffle loses a layer when the piece on it is destroyed, and nothing falls in to replace
    // that piece. The first pass uses the level's own blue; the next two need a new cookie.
    if (!cell->item) cell->GenerateItem(ITEM_TYPE::COOKIE_1);
    DestroyAt(play, 1, 1);
    EXPECT_EQ(Left(play, 1), 2 - hit);
    if (hit < 2) {
      ASSERT_TRUE(cell->waffle);
      auto* renderer = cell->waffle->GetComponent<platform::SpriteRenderer>();
      EXPECT_EQ(renderer->sprite.path(), pictures[hit]);
      EXPECT_EQ(cell->waffle->type, hit == 0 ? WAFFLE_TYPE::WAFFLE_2 : WAFFLE_TYPE::WAFFLE_1);
    }
  }
  EXPECT_FALSE(cell->waffle) << "the last layer goes";
}

TEST(Waffles, CopyIsSmaller) {
  Play play({.items = {"# # #", "o b o", "p r p"},
             .waffles = {"0 0 0", "0 1 0", "0 0 0"},
             .targets = {"4,1"}});
  ASSERT_TRUE(play.started());
  // Destroyed directly, not through DestroyAt, which would wait until the flight was over and
  // leave no copy to look at.
  play.PieceAt(1, 1)->Destroy(false);
  play.app().Step(2);
  platform::GameObject* copy = platform::GameObject::Find("Flying Waffle");
  ASSERT_TRUE(copy);
  EXPECT_FLOAT_EQ(copy->transform().localScale.x, 0.75f);
  EXPECT_EQ(copy->GetComponent<platform::SpriteRenderer>()->sprite.path(), Configure::Waffle1());
}

// The piece to place on the waffle, the argument given to its Destroy, and whether the waffle
// should lose a layer.
struct OnWaffle {
  const char* token;
  bool forced;
  bool takesALayer;
};

void PrintTo(const OnWaffle& c, std::ostream* out) {
  *out << c.token;
}

class PieceOnWaffle : public ::testing::TestWithParam<OnWaffle> {};

// Two layers are used so that a waffle remains to be inspected either way: a hit leaves WAFFLE_1
// and 4 on the target, no hit leaves WAFFLE_2 and 5.
TEST_P(PieceOnWaffle, OnlyCookiesBreakersAndRainbowsBreakTheWaffle) {
  const OnWaffle& c = GetParam();
  Play play({.items = {"# # #", std::string("o ") + c.token + " o", "p r p"},
             .waffles = {"0 0 0", "0 2 0", "0 0 0"},
             .targets = {"4,5"}});
  ASSERT_TRUE(play.started());
  DestroyAt(play, 1, 1, c.forced);
  ASSERT_TRUE(play.At(1, 1)->waffle);
  EXPECT_EQ(play.At(1, 1)->waffle->type,
            c.takesALayer ? WAFFLE_TYPE::WAFFLE_1 : WAFFLE_TYPE::WAFFLE_2);
  EXPECT_EQ(Left(play, 1), c.takesALayer ? 4 : 5);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PieceOnWaffle,
                         ::testing::Values(OnWaffle{"b", false, true}, OnWaffle{"b|", false, true},
                                           OnWaffle{"bx", false, true}, OnWaffle{"@", false, true},
                                           OnWaffle{"bg", false, false},
                                           OnWaffle{"m", false, false},
                                           OnWaffle{"c1", false, false},
                                           OnWaffle{"br", false, false},
                                           OnWaffle{"$2", true, false}));

TEST(Cages, AHitBreaksTheCageAndThePieceStays) {
  Play play({.items = {"# # #", "o b o", "p r p"},
             .cages = {". . .", ". c .", ". . ."},
             .targets = {"9,1"}});
  ASSERT_TRUE(play.started());
  // Held as a Ref so that the test can tell later whether the same piece survived or was
  // destroyed.
  platform::Ref<Item> caged = play.PieceAt(1, 1);
  EXPECT_FALSE(caged->Movable());
  caged->Destroy(false);
  // Checked before any step runs: the cage is removed and counted inside the Destroy call itself.
  EXPECT_FALSE(play.At(1, 1)->cage) << "the cage takes the hit";
  EXPECT_EQ(Left(play, 1), 0);
  play.app().Step(2);
  platform::GameObject* copy = platform::GameObject::Find("Flying Cage");
  ASSERT_TRUE(copy);
  EXPECT_FLOAT_EQ(copy->transform().localScale.x, 0.75f);
  EXPECT_EQ(copy->GetComponent<platform::SpriteRenderer>()->sprite.path(), Configure::Cage1());
  // A second hit within destroyTime does nothing.
  caged->Destroy(false);
  play.Advance(Configure::instance()->destroyTime + 0.05);
  ASSERT_TRUE(caged);
  EXPECT_FALSE(caged->destroying);
  EXPECT_TRUE(caged->Movable()) << "free again";
  // A hit taken by a cage must also give back its share of this counter, because waits such as the
  // one in DestroyAt end only at zero.
  EXPECT_EQ(play.board().destroyingItems, 0);
  // A later hit destroys it.
  DestroyAt(play, 1, 1);
  EXPECT_FALSE(caged);
}

TEST(Cages, CagedCookieInAnExplosionStaysAndIsMatchedNextTurn) {
  // The yellow column breaker clears column 1; the caged blue there only loses its cage. Then
  // swapping the purple at (1, 2) right lines up three blues in row 1.
  Play play({.items = {"# # # #", "b b p b", "o p y o", "p y| o p"},
             .cages = {". . . .", ". c . .", ". . . .", ". . . ."},
             .targets = {"9,1"}});
  ASSERT_TRUE(play.started());
  platform::Ref<Item> caged = play.PieceAt(1, 1);
  DestroyAt(play, 3, 1);
  ASSERT_TRUE(caged);
  EXPECT_FALSE(play.At(1, 1)->cage);
  EXPECT_EQ(Left(play, 1), 0);
  // The freed piece ignores hits until destroyTime has passed, so the swap has to wait for it.
  play.Advance(Configure::instance()->destroyTime);
  // Row 1 goes from "b b p b" to "b b b p", with the formerly caged blue in the middle of the
  // match.
  ASSERT_TRUE(play.Swap(1, 2, 1, 3));
  EXPECT_FALSE(caged) << "matched like any cookie once free";
}

// ------------------------------------------------------------------ collectibles

TEST(Collectibles, NothingIsCollectedWithoutACollectibleTarget) {
  // The collectible already stands at the bottom of marked column 1, so the missing collectible
  // target is the only thing that prevents its collection.
  Play play({.items = {"# # #", "o p o", "p $1 p"},
             .targets = {"2,5,1"},
             .properties = {{"collectible_collect_marker", "1"}}});
  ASSERT_TRUE(play.started());
  EXPECT_FALSE(play.board().CollectCollectible());
  EXPECT_EQ(play.Row(2), "p $1 p");
}

// One board with its markers, a single target, and whether one call of CollectCollectible should
// take the piece. The name becomes part of the test's name.
struct Collection {
  const char* name;
  std::vector<std::string> items;
  std::map<std::string, std::string> properties;
  const char* target;
  bool collected;
};

void PrintTo(const Collection& c, std::ostream* out) {
  *out << c.name;
}

class CollectionCell : public ::testing::TestWithParam<Collection> {};

TEST_P(CollectionCell, CollectsOnlyAtMarkedCellsWithAnOpenSlot) {
  const Collection& c = GetParam();
  Play play({.items = c.items, .targets = {c.target}, .properties = c.properties});
  ASSERT_TRUE(play.started());
  // An argument of 0 counts collectibles of all numbers, so the comparison at the end also holds
  // for the row whose piece is $5.
  const int before = play.board().CollectibleOnBoard(0);
  EXPECT_EQ(play.board().CollectCollectible(), c.collected);
  play.app().Step(2);
  if (c.collected) {
    EXPECT_EQ(Left(play, 1), 2);
    platform::GameObject* copy = platform::GameObject::Find("Flying Collectible");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetComponent<platform::SpriteRenderer>()->sprite.path(),
              Configure::Collectible4());
  }
  // A collected piece leaves the board only when its destruction ends, so the recount waits a
  // little longer than destroyTime.
  play.Advance(Configure::instance()->destroyTime + 0.1);
  EXPECT_EQ(play.board().CollectibleOnBoard(0), before - (c.collected ? 1 : 0));
}

// The target "5,3,4" wants three of collectible 4. The column marker "1" accepts only the bottom
// cell of column 1, while the node marker "4" names a cell counted from 0: on this 3 x 3 board the
// middle one, (1, 1).
INSTANTIATE_TEST_SUITE_P(Cells, CollectionCell,
                         ::testing::Values(Collection{"BottomOfAMarkedColumn",
                                                      {"# # #", "o p o", "p $4 p"},
                                                      {{"collectible_collect_marker", "1"}},
                                                      "5,3,4",
                                                      true},
                                           Collection{"BottomOfAnotherColumn",
                                                      {"# # #", "o p o", "$4 p o"},
                                                      {{"collectible_collect_marker", "1"}},
                                                      "5,3,4",
                                                      false},
                                           Collection{"MarkedColumnButNotTheBottom",
                                                      {"# # #", "o $4 o", "p o p"},
                                                      {{"collectible_collect_marker", "1"}},
                                                      "5,3,4",
                                                      false},
                                           Collection{"MarkedCellAnywhere",
                                                      {"# # #", "o $4 o", "p o p"},
                                                      {{"collectible_collect_node_marker", "4"}},
                                                      "5,3,4",
                                                      true},
                                           Collection{"NumberWithoutASlot",
                                                      {"# # #", "o p o", "p $5 p"},
                                                      {{"collectible_collect_marker", "1"}},
                                                      "5,3,4",
                                                      false}),
                         [](const ::testing::TestParamInfo<Collection>& info) {
                           // GoogleTest builds test names from this, so the names must be unique
                           // and made of letters, digits and underscores.
                           return info.param.name;
                         });

TEST(Collectibles, OneAtATimeAndOnlyWhileTheSlotHasRoom) {
  Play play({.items = {"# # # #", "o p o p", "$1 $1 $1 o"},
             .targets = {"5,1,1"},
             .properties = {{"collectible_collect_marker", "0,1,2"}}});
  ASSERT_TRUE(play.started());
  EXPECT_TRUE(play.board().CollectCollectible());
  // The slot fills at the first call, before that piece has left the board, so a second call
  // straight away must already be refused although two more stand on marked cells.
  EXPECT_FALSE(play.board().CollectCollectible()) << "the slot is full";
  play.Advance(1.5);
  EXPECT_EQ(play.board().CollectibleOnBoard(1), 2);
  EXPECT_EQ(play.Row(2), ". $1 $1 o") << "the first in cell order left";
}

TEST(Collectibles, FallsToTheBottomAndIsCollectedByTheTurn) {
  // Swapping the red at (2, 0) with the green at (2, 1) lines up three reds in row 2; the
  // collectible above falls into the marked bottom cell and leaves the board.
  Play play({.items = {"# # # # #", "y $1 p b o", "r g r r o"},
             .targets = {"5,1,1"},
             .properties = {{"collectible_collect_marker", "1"}}});
  ASSERT_TRUE(play.started());
  // Row 2 turns from "r g r r o" into "g r r r o", and clearing the reds opens (2, 1) below the
  // collectible. The test never calls CollectCollectible itself; the turn does.
  ASSERT_TRUE(play.Swap(2, 0, 2, 1));
  EXPECT_EQ(Left(play, 1), 0);
  EXPECT_EQ(play.board().CollectibleOnBoard(0), 0);
  EXPECT_EQ(play.Count(ITEM_TYPE::COLLECTIBLE_1), 0);
}

TEST(Collectibles, CountHelpers) {
  Play play({.items = {"# # # #", "$1 m $2 o", "$1 m p $7"}});
  ASSERT_TRUE(play.started());
  // Zero counts all four collectibles, while another number counts only its own: two $1, one $7,
  // no $3. The marshmallows are left out and have their own count.
  EXPECT_EQ(play.board().CollectibleOnBoard(0), 4);
  EXPECT_EQ(play.board().CollectibleOnBoard(1), 2);
  EXPECT_EQ(play.board().CollectibleOnBoard(7), 1);
  EXPECT_EQ(play.board().CollectibleOnBoard(3), 0);
  EXPECT_EQ(play.board().MarshmallowOnBoard(), 2);
  EXPECT_EQ(Board::ColorToCollectible(1), ITEM_TYPE::COLLECTIBLE_1);
  EXPECT_EQ(Board::ColorToCollectible(20), ITEM_TYPE::COLLECTIBLE_20);
  // Only 1 to 20 name a collectible; the numbers just outside both ends give NONE.
  EXPECT_EQ(Board::ColorToCollectible(0), ITEM_TYPE::NONE);
  EXPECT_EQ(Board::ColorToCollectible(21), ITEM_TYPE::NONE);
}

}  // namespace

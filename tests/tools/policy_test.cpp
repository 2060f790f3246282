// How the auto-player picks a swap: greedy takes the biggest immediate result with ties drawn
// from its own generator, random any legal swap, hint the swap the game's hint stands for.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board_view.h"
#include "moves.h"
#include "policy.h"

using autoplay::BoardView;
using autoplay::Move;
using autoplay::Swap;

namespace {

// Builds a list of moves without a board: the counts are simply stated and no move is a combo. The
// choosers take only this list and a generator, so that is enough for them.
std::vector<Move> Moves(std::initializer_list<std::pair<Swap, int>> list) {
  std::vector<Move> moves;
  for (const auto& [swap, pieces] : list) moves.push_back(Move{swap, false, pieces});
  return moves;
}

TEST(GreedyTest, TakesTheSwapThatDestroysMost) {
  // The best swap stands in the middle, so taking the first or the last would fail.
  const auto legal = Moves({{{0, 0, 0, 1}, 3}, {{2, 2, 1, 0}, 7}, {{4, 1, 0, 1}, 4}});
  platform::RandomService random(3);
  EXPECT_EQ(autoplay::ChooseGreedy(legal, random), (Swap{2, 2, 1, 0}));
}

// Two swaps share the best count of 5 and one has 3. Over 40 seeds both of the best must turn up
// and the third must not; comparing the whole set checks both at once.
TEST(GreedyTest, TiesAreDrawnFromTheSeedAndOnlyAmongTheBest) {
  const auto legal = Moves({{{0, 0, 0, 1}, 5}, {{1, 0, 0, 1}, 3}, {{2, 0, 0, 1}, 5}});
  std::set<std::string> chosen;
  for (uint64_t seed = 0; seed < 40; ++seed) {
    platform::RandomService random(seed);
    const auto swap = autoplay::ChooseGreedy(legal, random);
    ASSERT_TRUE(swap);
    chosen.insert(swap->Text());
    // A second generator is needed because the first has already been drawn from and would go on
    // from there.
    platform::RandomService again(seed);
    EXPECT_EQ(autoplay::ChooseGreedy(legal, again), swap) << "the same seed, the same choice";
  }
  EXPECT_EQ(chosen, (std::set<std::string>{"0,0,right", "2,0,right"}));
}

// The swap with 9 pieces gets no preference: over 60 seeds all three must be drawn. The result is
// dereferenced directly, which holds because the list is not empty.
TEST(RandomPolicyTest, DrawsEveryLegalSwapAndNothingElse) {
  const auto legal = Moves({{{0, 0, 0, 1}, 3}, {{1, 0, 1, 0}, 9}, {{2, 3, 0, 1}, 3}});
  std::set<std::string> chosen;
  for (uint64_t seed = 0; seed < 60; ++seed) {
    platform::RandomService random(seed);
    chosen.insert(autoplay::ChooseRandom(legal, random)->Text());
  }
  EXPECT_EQ(chosen, (std::set<std::string>{"0,0,right", "1,0,down", "2,3,right"}));
}

// An empty list gives an empty optional, which callers must test before they use the swap.
TEST(PoliciesTest, NoLegalSwapNoChoice) {
  platform::RandomService random(1);
  EXPECT_FALSE(autoplay::ChooseGreedy({}, random));
  EXPECT_FALSE(autoplay::ChooseRandom({}, random));
}

struct HintCase {
  const char* what;
  std::vector<std::string> picture;
  // Pairs of row and column. In the cases with three cells the first is the piece that moves and
  // the others are its partners.
  std::vector<std::pair<int, int>> hint;  // cells in the game's order
  std::optional<Swap> swap;
};

class SwapOfHintTest : public ::testing::TestWithParam<HintCase> {};

TEST_P(SwapOfHintTest, NamesTheSwapTheHintShows) {
  const HintCase& c = GetParam();
  EXPECT_EQ(autoplay::SwapOfHint(BoardView::FromText(c.picture), c.hint), c.swap) << c.what;
}

// In the gap case the red at 1,2 goes up to 0,2 and completes r r r with 0,0 and 0,1. In the
// middle pattern the red at 1,0 goes right to 1,1, between the reds above and below. The rainbow
// passes over the marshmallow on its left and takes the cookie on its right. The two breakers are
// hinted lower cell first, yet the swap is named from the upper one.
INSTANTIATE_TEST_SUITE_P(
    Hints, SwapOfHintTest,
    ::testing::Values(HintCase{"a rainbow goes to its first neighbour it combines with",
                               {"m @ g", "b y r"},
                               {{0, 1}},
                               Swap{0, 1, 0, 1}},
                      HintCase{"two breakers swap with each other",
                               {"r g| b", "y b- r"},
                               {{1, 1}, {0, 1}},
                               Swap{0, 1, 1, 0}},
                      HintCase{"the mover steps into the gap of its partners",
                               {"r r g y", "b y r b"},
                               {{1, 2}, {0, 0}, {0, 1}},
                               Swap{1, 2, -1, 0}},
                      HintCase{"the middle pattern: the side piece moves between the other two",
                               {"g r g", "r b y", "g r g"},
                               {{1, 0}, {0, 1}, {2, 1}},
                               Swap{1, 0, 0, 1}},
                      HintCase{"a hint that names no legal swap",
                               {"r g b", "g b r"},
                               {{0, 0}, {1, 1}, {0, 2}},
                               std::nullopt}));

}  // namespace

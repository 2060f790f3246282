#pragma once
// How the auto-player picks its next swap.
//
//   greedy  the legal swap that destroys the most pieces at once (scores most), ties drawn
//   random  any legal swap, drawn uniformly
//   hint    the swap the game's own hint shows (Board::GetHintBy...), taken without disturbing
//           the game: its random draws, colour order and hint list are put back afterwards
//
// Draws come from the auto-player's own generator, never from the game's, so a game played by
// the auto-player and the same swaps replayed by the play command are the same game.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "moves.h"
#include "platform/random.h"

class Board;

namespace autoplay {

enum class Policy { kGreedy, kRandom, kHint };

std::optional<Policy> ParsePolicy(const std::string& name);
const char* PolicyName(Policy policy);

// The choice among the legal moves; nullopt when there are none.
std::optional<Swap> ChooseGreedy(const std::vector<Move>& legal, platform::RandomService& random);
std::optional<Swap> ChooseRandom(const std::vector<Move>& legal, platform::RandomService& random);

// The cells (row, column) of the game's current hint on the live board, in the order the game
// lists them; empty when it finds none. Leaves the game as it was.
std::vector<std::pair<int, int>> GameHint(Board& board);
// The swap a hint stands for: the two breakers of a breaker hint, the rainbow with its first
// neighbour it combines with, or the piece of a colour hint that moves into the gap its two
// partners line up with. nullopt when the hint names no legal swap.
std::optional<Swap> SwapOfHint(const BoardView& view, const std::vector<std::pair<int, int>>& hint);

// The next swap of the policy; nullopt when the board has no legal swap. A hint that names no
// legal swap falls back to a random legal one.
std::optional<Swap> ChooseSwap(Policy policy, Board& board, const BoardView& view,
                               const std::vector<Move>& legal, platform::RandomService& random);

}  // namespace autoplay

// Begin boosters: applied once while the level is built, before the start is freed of lines.

#include <algorithm>

#include "board/board.h"
#include "board/configure.h"
#include "board/item.h"
#include "board/node.h"
#include "platform/random.h"
#include "progress/game_data.h"

namespace {

// A uniformly drawn plain, movable cookie of the board, or null when there is none.
Item* RandomPlainCookie(const Board& board) {
  std::vector<Item*> candidates;
  for (const auto& ref : board.GetListItems()) {
    Item* piece = ref.get();
    if (piece && piece->IsCookie() && piece->Movable()) candidates.push_back(piece);
  }
  if (candidates.empty()) return nullptr;
  return candidates[static_cast<size_t>(
      platform::Random::Range(0, static_cast<int>(candidates.size())))];
}

// The stock never goes below 0, even if a booster was selected without one.
int Spend(int stock) {
  return std::max(0, stock - 1);
}

}  // namespace

void Board::BeginBooster() {
  Configure* configure = Configure::instance();
  if (!configure) return;
  GameData* data = GameData::instance();
  if (configure->beginFiveMoves) {
    // The flag is cleared by the five-moves popup sequence after the target popup.
    if (data) data->SaveBeginFiveMoves(Spend(data->GetBeginFiveMoves()));
    moveLeft += configure->plusMoves;
  }
  if (configure->beginRainbow) {
    configure->beginRainbow = false;
    if (data) data->SaveBeginRainbow(Spend(data->GetBeginRainbow()));
    if (Item* piece = RandomPlainCookie(*this)) piece->ChangeToRainbow();
  }
  if (configure->beginBombBreaker) {
    configure->beginBombBreaker = false;
    if (data) data->SaveBeginBombBreaker(Spend(data->GetBeginBombBreaker()));
    if (Item* piece = RandomPlainCookie(*this)) piece->ChangeToBombBreaker();
  }
}

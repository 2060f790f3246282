#pragma once
// Helpers shared by the turn, fall and explosion tests: levels from pictures, changing a cell's
// piece on a running board, and reading pieces back.

#include <string>
#include <vector>

#include "board/board.h"
#include "board/board_scenario.h"
#include "board/item.h"
#include "board/node.h"
#include "platform/engine_prefs.h"
#include "platform/game_object.h"

namespace turn_support {

// A level from its picture (see board_scenario.h); every other setting keeps its default.
inline scenario::Level Picture(std::vector<std::string> items) {
  scenario::Level level;
  level.items = std::move(items);
  return level;
}

// Sound cues play only while "sound_on" is 1, which a fresh data folder does not hold yet.
inline void EnableSound() {
  platform::EnginePrefs::SetInt("sound_on", 1);
}

// How many times the clip "Sounds/<clip>" was played.
inline int Plays(scenario::Play& play, const std::string& clip) {
  int count = 0;
  for (const auto& sound : play.app().Sounds()) count += sound.clip == "Sounds/" + clip;
  return count;
}

// Replaces the piece of cell (i, j) by a new piece of `kind` (NONE leaves the cell empty), as if
// the level had placed it there. The old piece's object goes at the end of the frame.
inline Item* Paint(scenario::Play& play, int i, int j, ITEM_TYPE kind) {
  Node* cell = play.At(i, j);
  if (!cell) return nullptr;
  if (Item* old = cell->item.get()) {
    cell->item.reset();
    old->node.reset();
    platform::GameObject::Destroy(old->gameObject());
  }
  return kind == ITEM_TYPE::NONE ? nullptr : cell->GenerateItem(kind);
}

// Paints a whole picture of tokens over the board (every cell of every row given).
inline void PaintRows(scenario::Play& play, const std::vector<std::string>& rows) {
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    std::vector<std::string> tokens;
    std::string token;
    for (char c : rows[i] + " ") {
      if (c == ' ') {
        if (!token.empty()) tokens.push_back(token);
        token.clear();
      } else {
        token += c;
      }
    }
    for (int j = 0; j < static_cast<int>(tokens.size()); ++j) {
      if (tokens[j] == "#" || tokens[j] == "~") continue;
      Paint(play, i, j, tokens[j] == "." ? ITEM_TYPE::NONE : scenario::KindOfToken(tokens[j]));
    }
  }
  play.app().Step();
}

// Empties cell (i, j) at once, as a finished destruction does.
inline void Clear(scenario::Play& play, int i, int j) {
  Paint(play, i, j, ITEM_TYPE::NONE);
}

// The local (board-space) position of the piece in cell (i, j).
inline platform::Vec3 PiecePosition(scenario::Play& play, int i, int j) {
  Item* piece = play.PieceAt(i, j);
  return piece ? piece->gameObject()->transform().localPosition : platform::Vec3{};
}

}  // namespace turn_support

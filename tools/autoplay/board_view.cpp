/*
 * Builds the still pictures that moves are chosen from, either from a live board or from rows of
 * text tokens. Of copies what each node and piece reports about itself, while FromText splits rows
 * into tokens, turns each into a kind and lets Place derive colour and abilities from the kind
 * rules. Both start from a grid of default cells and fill in only what is there, so a skipped
 * position reads as no cell.
 */
#include "board_view.h"

#include <map>
#include <stdexcept>

#include "board/board.h"
#include "board/cage.h"
#include "board/item.h"
#include "board/node.h"
#include "board/tile.h"

namespace autoplay {

namespace {

// Gives 0 for a letter that names no colour, which KindOfToken uses to reject a token.
int ColourOfLetter(char letter) {
  static const std::map<char, int> kColours = {{'b', 1}, {'g', 2}, {'o', 3},
                                               {'p', 4}, {'r', 5}, {'y', 6}};
  const auto found = kColours.find(letter);
  return found == kColours.end() ? 0 : found->second;
}

// Reads the digits from the given position to the end: "$12" from 1 gives 12. A missing number or
// a stray character, as in "$1x", gives 0.
int Number(const std::string& text, size_t from) {
  if (from >= text.size()) return 0;
  int value = 0;
  for (size_t k = from; k < text.size(); ++k) {
    if (text[k] < '0' || text[k] > '9') return 0;
    value = value * 10 + (text[k] - '0');
  }
  return value;
}

// Special tokens are tried before colour letters; their first characters c, k and m are not
// colours, so the two groups cannot clash. "R" is lowered to r and becomes gingerbread of colour
// 5, while "r|" is a column breaker of the same colour. NONE means the token is unknown.
ITEM_TYPE KindOfToken(const std::string& token) {
  if (token == "@") return ITEM_TYPE::COOKIE_RAINBOW;
  if (token == "m") return ITEM_TYPE::MARSHMALLOW;
  if (token[0] == '$') return kinds::Collectible(Number(token, 1));
  if (token[0] == 'c' && token.size() == 2) return kinds::Chocolate(Number(token, 1));
  if (token[0] == 'k' && token.size() == 2) return kinds::RockCandy(ColourOfLetter(token[1]));
  if (token.size() == 1 && token[0] >= 'A' && token[0] <= 'Z') {
    return kinds::Gingerbread(ColourOfLetter(static_cast<char>(token[0] - 'A' + 'a')));
  }
  const int colour = ColourOfLetter(token[0]);
  if (colour == 0) return ITEM_TYPE::NONE;
  if (token.size() == 1) return kinds::Cookie(colour);
  if (token.size() != 2) return ITEM_TYPE::NONE;
  switch (token[1]) {
    case '|':
      return kinds::ColumnBreaker(colour);
    case '-':
      return kinds::RowBreaker(colour);
    case '+':
      return kinds::BombBreaker(colour);
    case 'x':
      return kinds::XBreaker(colour);
    default:
      return ITEM_TYPE::NONE;
  }
}

// Splits on spaces only. Runs of spaces yield no empty tokens, so rows may be padded to line up.
std::vector<std::string> Tokens(const std::string& row) {
  std::vector<std::string> out;
  std::string token;
  for (char c : row) {
    if (c == ' ') {
      if (!token.empty()) out.push_back(token);
      token.clear();
    } else {
      token += c;
    }
  }
  if (!token.empty()) out.push_back(token);
  return out;
}

}  // namespace

// Rainbows, marshmallows and collectibles can be dragged although KindMatchable refuses them:
// moving and joining a line are separate abilities.
bool KindMovable(ITEM_TYPE kind) {
  return kind != ITEM_TYPE::NONE && !kinds::IsChocolate(kind) && !kinds::IsRockCandy(kind);
}

bool KindMatchable(ITEM_TYPE kind) {
  return kind != ITEM_TYPE::NONE && kind != ITEM_TYPE::COOKIE_RAINBOW &&
         kind != ITEM_TYPE::MARSHMALLOW && !kinds::IsChocolate(kind) && !kinds::IsRockCandy(kind) &&
         !kinds::IsCollectible(kind);
}

BoardView::BoardView(int rows, int columns)
    : rows_(rows), columns_(columns), cells_(static_cast<size_t>(rows * columns)) {}

// Throws where the const overload returns the shared outside cell, since a caller that writes must
// not reach that one. With 9 columns, (2, 3) is index 3 + 2 * 9 = 21.
CellView& BoardView::at(int i, int j) {
  if (!Inside(i, j)) throw std::out_of_range("cell outside the picture");
  return cells_[static_cast<size_t>(j + i * columns_)];
}

// Clears any cage, so a cage has to be set after this call. It leaves the cell flag alone; the
// caller marks the position as a cell.
void BoardView::Place(int i, int j, ITEM_TYPE kind) {
  CellView& cell = at(i, j);
  cell.kind = kind;
  cell.color = kinds::ColorOf(kind);
  cell.movable = KindMovable(kind);
  cell.matchable = KindMatchable(kind);
  cell.caged = false;
  cell.destroying = false;
}

BoardView BoardView::Of(const Board& board) {
  BoardView view(board.rows(), board.columns());
  for (int i = 0; i < board.rows(); ++i) {
    for (int j = 0; j < board.columns(); ++j) {
      const Node* node = board.GetNode(i, j);
      if (!node) continue;
      CellView& cell = view.at(i, j);
      // Set before looking for a piece, so an empty position still counts as a cell a piece can
      // rest in.
      cell.cell = node->CanStoreItem();
      const Item* piece = node->item.get();
      if (!piece) continue;
      cell.kind = piece->type;
      cell.color = piece->color;
      // Asked of the live piece rather than derived from its kind, so the picture follows the
      // piece's present state.
      cell.movable = piece->Movable();
      cell.matchable = piece->Matchable();
      cell.caged = node->cage && node->cage->type != CAGE_TYPE::NONE;
      cell.destroying = piece->destroying;
    }
  }
  return view;
}

BoardView BoardView::FromText(const std::vector<std::string>& rows) {
  const int height = static_cast<int>(rows.size());
  // The first row sets the width, and a later row of another length is rejected. No rows give an
  // empty 0 by 0 picture.
  const int width = height ? static_cast<int>(Tokens(rows.front()).size()) : 0;
  BoardView view(height, width);
  for (int i = 0; i < height; ++i) {
    const auto tokens = Tokens(rows[static_cast<size_t>(i)]);
    if (static_cast<int>(tokens.size()) != width) {
      throw std::invalid_argument("row " + std::to_string(i) + " has " +
                                  std::to_string(tokens.size()) + " cells, not " +
                                  std::to_string(width));
    }
    for (int j = 0; j < width; ++j) {
      std::string token = tokens[static_cast<size_t>(j)];
      if (token == "#") continue;
      view.at(i, j).cell = true;
      if (token == ".") continue;
      // The length check keeps a lone "*" from being cut to an empty token; it goes on whole and
      // is rejected as unknown.
      const bool caged = token.size() > 1 && token.back() == '*';
      if (caged) token.pop_back();
      const ITEM_TYPE kind = KindOfToken(token);
      if (kind == ITEM_TYPE::NONE) throw std::invalid_argument("unknown token " + token);
      view.Place(i, j, kind);
      if (caged) {
        view.at(i, j).caged = true;
        // A cage stops the drag but leaves matchable as Place set it, so a caged cookie can still
        // be part of a line.
        view.at(i, j).movable = false;
      }
    }
  }
  return view;
}

}  // namespace autoplay

#include "board/tile.h"

#include "board/board.h"
#include "board/configure.h"
#include "board/node.h"
#include "platform/game_object.h"
#include "platform/resources.h"

bool Tile::TileNode(const Node* check) {
  if (!check) return false;
  const Tile* layer = check->tile.get();
  return layer && layer->Tiled();
}

void Tile::SetBorder() {
  SetBorderTop();
  SetBorderBottom();
  SetBorderLeft();
  SetBorderRight();
}

void Tile::SetBorderTop() {
  PlaceBorder(SWAP_DIRECTION::TOP);
}
void Tile::SetBorderBottom() {
  PlaceBorder(SWAP_DIRECTION::BOTTOM);
}
void Tile::SetBorderLeft() {
  PlaceBorder(SWAP_DIRECTION::LEFT);
}
void Tile::SetBorderRight() {
  PlaceBorder(SWAP_DIRECTION::RIGHT);
}

std::string Tile::BorderName(SWAP_DIRECTION side) const {
  const Node* cell = node.get();
  if (!cell || !Tiled()) return {};
  // Per side: the step to the neighbour on that side, then the two ends of the side, each with
  // the steps to its diagonal and to its side neighbour, and the words of the name. Neighbours
  // are looked at only as far as the name needs: most sides of a board face another tile.
  struct End {
    int diagonalI, diagonalJ, sideI, sideJ;
    const char *bevel, *straight, *corner;
  };
  struct Rule {
    int openI, openJ;
    const char* first;
    End a, b;
  };
  Rule rule{};
  switch (side) {
    case SWAP_DIRECTION::TOP:
      rule = {-1,
              0,
              "top_",
              {-1, -1, 0, -1, "left_bevel_", "top_", "left_corner_"},
              {-1, 1, 0, 1, "right_bevel", "top", "right_corner"}};
      break;
    case SWAP_DIRECTION::BOTTOM:
      rule = {1,
              0,
              "bottom_",
              {1, -1, 0, -1, "left_bevel_", "bottom_", "left_corner_"},
              {1, 1, 0, 1, "right_bevel", "bottom", "right_corner"}};
      break;
    case SWAP_DIRECTION::LEFT:
      rule = {0,
              -1,
              "left_",
              {-1, -1, -1, 0, "top_bevel_", "left_", "top_corner_"},
              {1, -1, 1, 0, "bottom_bevel", "left", "bottom_corner"}};
      break;
    case SWAP_DIRECTION::RIGHT:
      rule = {0,
              1,
              "right_",
              {-1, 1, -1, 0, "top_bevel_", "right_", "top_corner_"},
              {1, 1, 1, 0, "bottom_bevel", "right", "bottom_corner"}};
      break;
    case SWAP_DIRECTION::NONE:
      return {};
  }
  const Board* owner = cell->board.get();
  const auto tiledAt = [&](int di, int dj) {
    return TileNode(owner ? owner->GetNode(cell->i + di, cell->j + dj) : nullptr);
  };
  if (tiledAt(rule.openI, rule.openJ)) return {};
  const auto endWord = [&](const End& end) {
    return tiledAt(end.diagonalI, end.diagonalJ) ? end.bevel
           : tiledAt(end.sideI, end.sideJ)       ? end.straight
                                                 : end.corner;
  };
  std::string name = rule.first;
  name += endWord(rule.a);
  name += endWord(rule.b);
  return name;
}

void Tile::PlaceBorder(SWAP_DIRECTION side) {
  const std::string name = BorderName(side);
  if (name.empty()) return;
  std::string folder;
  platform::Vec3 offset;
  const float b = borderPosition;
  switch (side) {
    case SWAP_DIRECTION::TOP:
      folder = Configure::TileBorderTop();
      offset = {0, b, 0};
      break;
    case SWAP_DIRECTION::BOTTOM:
      folder = Configure::TileBorderBottom();
      offset = {0, -b, 0};
      break;
    case SWAP_DIRECTION::LEFT:
      folder = Configure::TileBorderLeft();
      offset = {-b, 0, 0};
      break;
    case SWAP_DIRECTION::RIGHT:
      folder = Configure::TileBorderRight();
      offset = {b, 0, 0};
      break;
    case SWAP_DIRECTION::NONE:
      return;
  }
  const platform::Vec3 at = transform().position() + offset;
  platform::GameObject* border = platform::Resources::Instantiate(folder + name, gameObject(), at);
  if (!border) return;
  border->SetName(name);
  // Upright on the screen whatever the tile's rotation, as a border made at the root and moved
  // under the tile keeping its place.
  border->transform().SetRotation(0);
}

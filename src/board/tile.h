#pragma once
// Tile: the background layer of a cell, with the border pieces around the open sides of a tiled
// cell.

#include <string>

#include "board/board_types.h"
#include "platform/component.h"
#include "platform/object.h"

class Node;

class Tile final : public platform::Component {
 public:
  TILE_TYPE type = TILE_TYPE::NONE;
  platform::Ref<Node> node;
  float borderPosition = 0.55f;  // distance from the tile centre to its border pieces

  // True for NONE and PASS_THROUGH: no piece can rest here.
  bool NoTile() const { return type == TILE_TYPE::NONE || type == TILE_TYPE::PASS_THROUGH; }
  // The cell exists and its tile is LIGHT_TILE or DARD_TILE.
  static bool TileNode(const Node* check);

  // Creates the border pieces of this tile: top, bottom, left, right in that order.
  void SetBorder();
  void SetBorderTop();
  void SetBorderBottom();
  void SetBorderLeft();
  void SetBorderRight();

  // The border piece name of one side (e.g. "top_left_bevel_top"), or empty when that side
  // needs none.
  std::string BorderName(SWAP_DIRECTION side) const;

 private:
  bool Tiled() const { return type == TILE_TYPE::LIGHT_TILE || type == TILE_TYPE::DARD_TILE; }
  void PlaceBorder(SWAP_DIRECTION side);
};

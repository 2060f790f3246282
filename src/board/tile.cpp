#include "board/tile.h"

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
  // Per side: the neighbour on that side, then the two ends of the side, each with its diagonal
  // and its side neighbour, and the words of the name.
  struct Rule {
    const Node* open;
    const char* first;
    const Node *diagonalA, *sideA;
    const char *bevelA, *straightA, *cornerA;
    const Node *diagonalB, *sideB;
    const char *bevelB, *straightB, *cornerB;
  };
  Rule rule{};
  switch (side) {
    case SWAP_DIRECTION::TOP:
      rule = {cell->TopNeighbor(),
              "top_",
              cell->TopLeftNeighbor(),
              cell->LeftNeighbor(),
              "left_bevel_",
              "top_",
              "left_corner_",
              cell->TopRightNeighbor(),
              cell->RightNeighbor(),
              "right_bevel",
              "top",
              "right_corner"};
      break;
    case SWAP_DIRECTION::BOTTOM:
      rule = {cell->BottomNeighbor(),
              "bottom_",
              cell->BottomLeftNeighbor(),
              cell->LeftNeighbor(),
              "left_bevel_",
              "bottom_",
              "left_corner_",
              cell->BottomRightNeighbor(),
              cell->RightNeighbor(),
              "right_bevel",
              "bottom",
              "right_corner"};
      break;
    case SWAP_DIRECTION::LEFT:
      rule = {cell->LeftNeighbor(),
              "left_",
              cell->TopLeftNeighbor(),
              cell->TopNeighbor(),
              "top_bevel_",
              "left_",
              "top_corner_",
              cell->BottomLeftNeighbor(),
              cell->BottomNeighbor(),
              "bottom_bevel",
              "left",
              "bottom_corner"};
      break;
    case SWAP_DIRECTION::RIGHT:
      rule = {cell->RightNeighbor(),
              "right_",
              cell->TopRightNeighbor(),
              cell->TopNeighbor(),
              "top_bevel_",
              "right_",
              "top_corner_",
              cell->BottomRightNeighbor(),
              cell->BottomNeighbor(),
              "bottom_bevel",
              "right",
              "bottom_corner"};
      break;
    case SWAP_DIRECTION::NONE:
      return {};
  }
  if (TileNode(rule.open)) return {};
  std::string name = rule.first;
  name += TileNode(rule.diagonalA) ? rule.bevelA
          : TileNode(rule.sideA)   ? rule.straightA
                                   : rule.cornerA;
  name += TileNode(rule.diagonalB) ? rule.bevelB
          : TileNode(rule.sideB)   ? rule.straightB
                                   : rule.cornerB;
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

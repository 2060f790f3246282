#pragma once
// Node: one cell of the board, a scene object under the board object that never moves (it stays at
// the board's origin). Its layers are objects under it, each placed at the cell's slot position:
// the tile (always), the waffle under the piece, the piece, and the cage over the piece.

#include <string>
#include <utility>
#include <vector>

#include "board/board_types.h"
#include "platform/component.h"
#include "platform/object.h"

class Board;
class Cage;
class Item;
class Tile;
class Waffle;

class Node final : public platform::Component {
 public:
  platform::Ref<Board> board;                      // owning board
  platform::Ref<Tile> tile;                        // background layer; every built cell has one
  platform::Ref<Waffle> waffle;                    // may be empty
  platform::Ref<Item> item;                        // the piece of this cell; may be empty
  platform::Ref<Cage> cage;                        // may be empty
  platform::Ref<platform::GameObject> ovenActive;  // oven booster marker on this cell; may be empty
  int i = 0;                                       // row, 0 = top
  int j = 0;                                       // column, 0 = left

  // [SECTION] Geometry. Neighbours are empty outside the grid.
  Node* LeftNeighbor() const;
  Node* RightNeighbor() const;
  Node* TopNeighbor() const;
  Node* BottomNeighbor() const;
  Node* TopLeftNeighbor() const;
  Node* TopRightNeighbor() const;
  Node* BottomLeftNeighbor() const;
  Node* BottomRightNeighbor() const;
  int OrderOnBoard() const;
  // This cell's slot in the board object's space.
  platform::Vec3 SlotPosition() const;

  // [SECTION] Cell predicates.
  // The tile is LIGHT_TILE or DARD_TILE.
  bool CanStoreItem() const;
  // The tile exists and is not NONE.
  bool CanGoThrough() const;
  // CanStoreItem, and nothing above in the column blocks a new piece: every cell up to row 0 can
  // be gone through and holds no piece or a movable one.
  bool CanGenerateNewItem() const;

  // [SECTION] Piece creation. Each returns the new piece (null for NONE or an unknown template)
  // and stores it as this cell's item; the caller empties the cell first.
  Item* GenerateItem(ITEM_TYPE type);
  Item* GenerateRandomCookie();
  Item* GenerateRandomGingerbread();
  Item* GenerateRandomRockCandy();
  Item* InstantiateItem(ITEM_TYPE type);

  // [SECTION] Lines through this cell.
  // The row run through this cell when it has at least `matches` pieces of the cell's colour, else
  // the column run, else an empty list; ROW or COLUMN limits the search to that axis. Empty too
  // when the cell has no piece or a piece that does not match.
  std::vector<platform::Ref<Item>> FindMatches(FIND_DIRECTION direction, int matches) const;
  // Flood along one axis from this cell, adding every matchable piece of `color` not yet counted
  // and not being destroyed. The order is: this piece, then the left (or top) side nearest first,
  // then the right (or bottom) side nearest first.
  using MatchMap =
      std::vector<std::pair<int, platform::Ref<Item>>>;  // order -> piece, in insertion order
  MatchMap& FindMoreMatches(int color, MatchMap& countedNodes, FIND_DIRECTION direction) const;

  // [SECTION] Fall (board_fall.cpp).
  // The cell whose piece should slide into this empty cell along a diagonal, or null.
  Node* GetSourceNode() const;
  // The waypoints from this cell back up toward its source, this cell's slot first.
  std::vector<platform::Vec3> GetMovePath() const;

  // [SECTION] Overlays (board_obstacles.cpp).
  // The piece of this cell starts its destruction: a cookie, breaker or rainbow takes off a layer.
  void WaffleExplode();
  // A caged piece was hit: the cage breaks instead and the piece stays.
  void CageExplode();
  // The cookie explosion effect of a plain cookie kind's colour; empty for other kinds.
  static std::string CookieTemplateEffect(ITEM_TYPE cookie);
  static void SetLayerSprite(platform::GameObject* layer, const std::string& templatePath);

  // [SECTION] Oven booster marker (board_boosters.cpp).
  void AddOvenBoosterActive();
  void RemoveOvenBoosterActive();
};

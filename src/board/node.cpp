/*
 * Gives a board cell its view of the grid and its means of creating pieces. Neighbours are not
 * stored: each lookup asks the owning board for the cell at a row and column offset. The tile
 * layer decides whether a piece may rest here or pass through, and the refill check combines that
 * with the pieces above. Piece creation ends in InstantiateItem, which links the new piece and the
 * cell to each other.
 */
#include "board/node.h"

#include "board/board.h"
#include "board/configure.h"
#include "board/item.h"
#include "board/level_loader.h"
#include "board/tile.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace {

// di counts rows downward and dj columns to the right, so (-1, 0) is the cell above. Without a
// board the result is null.
Node* At(const Node& from, int di, int dj) {
  const Board* owner = from.board.get();
  return owner ? owner->GetNode(from.i + di, from.j + dj) : nullptr;
}

}  // namespace

Node* Node::LeftNeighbor() const {
  return At(*this, 0, -1);
}
Node* Node::RightNeighbor() const {
  return At(*this, 0, 1);
}
Node* Node::TopNeighbor() const {
  return At(*this, -1, 0);
}
Node* Node::BottomNeighbor() const {
  return At(*this, 1, 0);
}
Node* Node::TopLeftNeighbor() const {
  return At(*this, -1, -1);
}
Node* Node::TopRightNeighbor() const {
  return At(*this, -1, 1);
}
Node* Node::BottomLeftNeighbor() const {
  return At(*this, 1, -1);
}
Node* Node::BottomRightNeighbor() const {
  return At(*this, 1, 1);
}

int Node::OrderOnBoard() const {
  const Board* owner = board.get();
  return owner ? owner->NodeOrder(i, j) : 0;
}

platform::Vec3 Node::SlotPosition() const {
  Board* owner = board.get();
  return owner ? owner->NodeLocalPosition(i, j) : platform::Vec3{};
}

bool Node::CanStoreItem() const {
  const Tile* layer = tile.get();
  return layer && (layer->type == TILE_TYPE::LIGHT_TILE || layer->type == TILE_TYPE::DARD_TILE);
}

// Wider than CanStoreItem: any tile kind except NONE lets pieces pass, even one they cannot rest
// on.
bool Node::CanGoThrough() const {
  const Tile* layer = tile.get();
  return layer && layer->type != TILE_TYPE::NONE;
}

// Walks up the column until no cell is left. For row 3 it checks rows 2, 1 and 0; one impassable
// tile or immovable piece there blocks the supply. The cell's own piece is not considered.
bool Node::CanGenerateNewItem() const {
  if (!CanStoreItem()) return false;
  for (const Node* above = TopNeighbor(); above; above = above->TopNeighbor()) {
    if (!above->CanGoThrough()) return false;
    const Item* piece = above->item.get();
    if (piece && !piece->Movable()) return false;
  }
  return true;
}

Item* Node::GenerateItem(ITEM_TYPE type) {
  switch (type) {
    case ITEM_TYPE::COOKIE_RAMDOM:
      return GenerateRandomCookie();
    case ITEM_TYPE::GINGERBREAD_RANDOM:
      return GenerateRandomGingerbread();
    case ITEM_TYPE::ROCK_CANDY_RANDOM:
      return GenerateRandomRockCandy();
    case ITEM_TYPE::NONE:
      return nullptr;
    default:
      return InstantiateItem(type);
  }
}

Item* Node::GenerateRandomCookie() {
  const LevelLoader* loader = LevelLoader::instance();
  return loader ? InstantiateItem(loader->RandomCookie()) : nullptr;
}

// The colour comes from a cookie draw, so cookieWeight sets the odds here, not gingerbreadWeight.
Item* Node::GenerateRandomGingerbread() {
  const LevelLoader* loader = LevelLoader::instance();
  if (!loader) return nullptr;
  return InstantiateItem(kinds::Gingerbread(kinds::ColorOf(loader->RandomCookie())));
}

Item* Node::GenerateRandomRockCandy() {
  const LevelLoader* loader = LevelLoader::instance();
  if (!loader) return nullptr;
  return InstantiateItem(kinds::RockCandy(kinds::ColorOf(loader->RandomCookie())));
}

Item* Node::InstantiateItem(ITEM_TYPE type) {
  const std::string& path = Configure::ItemTemplate(type);
  // A kind without a template creates nothing and leaves item unchanged.
  if (path.empty()) return nullptr;
  platform::GameObject* object = platform::Resources::Instantiate(path, gameObject());
  if (!object) return nullptr;
  object->SetName("Item");
  object->transform().localPosition = SlotPosition();
  Item* piece = object->GetComponent<Item>();
  if (!piece) piece = object->AddComponent<Item>();
  piece->node = this;
  piece->board = board;
  piece->type = type;
  piece->color = kinds::ColorOf(type);
  item = piece;
  return piece;
}

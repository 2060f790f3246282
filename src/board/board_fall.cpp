// Fall and refill: straight falls, diagonal slides past obstacles, new pieces above the columns
// that are open to the top, and the fall animations.
//
// All cell assignments of one Drop() happen at once, before any animation starts; the pieces then
// catch up visually, each counted in droppingItems while it moves. Positions here are in the board
// object's space, which is also a piece's local space (cells sit at the board's origin).

#include <algorithm>
#include <cmath>
#include <cstring>

#include "board/audio_manager.h"
#include "board/board.h"
#include "board/configure.h"
#include "board/item.h"
#include "board/level_loader.h"
#include "board/node.h"
#include "board/tile.h"
#include "platform/game_object.h"
#include "platform/invariant.h"
#include "platform/random.h"
#include "platform/tween.h"

using platform::Vec3;

namespace {

constexpr float kSnapDistance = 0.1f;  // a piece this close to its slot needs no fall

bool HoldsMovablePiece(const Node* cell) {
  return cell && cell->item && cell->item->Movable();
}

Vec3 LocalPosition(const Item* piece) {
  return piece->gameObject()->transform().localPosition;
}

// Most pieces a drop visits have not moved: one standing in its own cell exactly on its slot, with
// no fall under way or to follow, is one Item::Drop would leave as it is. Bit for bit, so that a
// -0 the snap would turn into 0 still goes through Drop.
bool RestsInItsSlot(const Item& piece, const Node& cell, const Vec3& slot) {
  if (piece.dropping || piece.dropPath.size() >= 2 || piece.node.get() != &cell) return false;
  const Vec3 at = LocalPosition(&piece);
  return std::memcmp(&at, &slot, sizeof(Vec3)) == 0;
}

}  // namespace

// ---------------------------------------------------------------- Board

void Board::Drop() {
  SetDropTargets();
  GenerateNewItems(true, Vec3::Zero());
  Move();
  DropItems();
}

void Board::AssignItem(Item* piece, Node* target) {
  if (!piece || !target) return;
  Node* from = piece->node.get();
  if (from && from != target && from->item.get() == piece) from->item.reset();
  target->item = piece;
  piece->node = target;
  piece->gameObject()->SetParent(target->gameObject(), /*worldPositionStays=*/true);
}

void Board::SetDropTargets() {
  for (int j = 0; j < columns(); ++j) {
    // Up the column from the bottom, each cell looked up once: the cell below and whether it
    // holds a piece come from the step before. A step changes only its own cell and its target
    // further down, so its cell's piece is read again after a move.
    Node* below = nullptr;
    bool belowHoldsPiece = false;
    for (int i = rows() - 1; i >= 0; --i) {
      Node* cell = GetNode(i, j);
      Item* piece = cell ? cell->item.get() : nullptr;
      // A piece with a piece below it stays (the target would be that full cell); most of a
      // settled board, so the dearer questions come after.
      if (piece && below && !belowHoldsPiece && piece->Movable() && below->CanGoThrough()) {
        // The lowest empty cell a piece may rest in before the first blocker; cells passed on
        // the way may hold movable pieces.
        Node* target = below;
        for (int r = i + 2; r < rows(); ++r) {
          Node* further = GetNode(r, j);
          if (!further) continue;
          if (!further->CanGoThrough() || (further->item && !further->item->Movable())) break;
          if (!further->item && further->CanStoreItem()) target = further;
        }
        if (target->CanStoreItem()) {  // empty: the cell below or an empty cell further down
          AssignItem(piece, target);
          piece = cell->item.get();
        }
      }
      below = cell;
      belowHoldsPiece = piece != nullptr;
    }
  }
}

void Board::GenerateNewItems(bool /*IsDrop*/, Vec3 pos) {
  const LevelLoader* loader = LevelLoader::instance();
  bool marshmallowCreated = false;
  for (int c = 0; c < columns(); ++c) {
    int lowest = -1;
    for (int r = rows() - 1; r >= 0; --r) {
      Node* cell = GetNode(r, c);
      if (!cell || cell->item || !cell->CanGenerateNewItem()) continue;

      const std::vector<ITEM_TYPE> collectibles =
          r == 0 ? CheckGenerateCollectible() : std::vector<ITEM_TYPE>{};
      bool collectibleAllowed = false;
      if (!collectibles.empty() && loader) {
        const auto& markers = loader->collectibleGenerateMarkers;
        collectibleAllowed =
            markers.empty() || std::find(markers.begin(), markers.end(), c) != markers.end();
      }
      const bool marshmallowAllowed = CheckGenerateMarshmallow();

      Vec3 spawn;
      if (!(pos == Vec3::Zero())) {
        spawn = pos + Vec3(0, NodeSize(), 0);
      } else {
        lowest = std::max(lowest, r);
        int passThrough = 0;
        for (int k = 0; k < rows(); ++k) {
          const Node* top = GetNode(k, c);
          if (!top || !top->tile || top->tile->type != TILE_TYPE::PASS_THROUGH) break;
          ++passThrough;
        }
        spawn = NodeLocalPosition(r, c) +
                Vec3(0, static_cast<float>(lowest + 1 - passThrough) * NodeSize(), 0);
      }

      ITEM_TYPE kind = ITEM_TYPE::COOKIE_RAMDOM;
      if (collectibleAllowed && platform::Random::Range(0, 2) == 1) {
        kind = collectibles[platform::Random::Range(0, static_cast<int>(collectibles.size()))];
      } else if (marshmallowAllowed && platform::Random::Range(0, 2) == 1 && !marshmallowCreated) {
        kind = ITEM_TYPE::MARSHMALLOW;
        marshmallowCreated = true;
      }
      if (Item* created = cell->GenerateItem(kind)) {
        created->gameObject()->transform().localPosition = spawn;
      }
    }
  }
}

void Board::Move() {
  for (int i = rows() - 1; i >= 0; --i) {
    for (int j = 0; j < columns(); ++j) {
      Node* cell = GetNode(i, j);
      if (!cell || cell->item || !cell->CanStoreItem()) continue;
      Node* source = cell->GetSourceNode();
      if (!source || !source->item) continue;
      const Vec3 pos = ColumnFirstItemPosition(0, source->j);
      std::vector<Vec3> path = cell->GetMovePath();
      path.push_back(source->SlotPosition());
      Item* piece = source->item.get();
      AssignItem(piece, cell);
      std::reverse(path.begin(), path.end());
      piece->dropPath = std::move(path);
      SetDropTargets();
      GenerateNewItems(true, pos);
    }
  }
}

void Board::DropItems() {
  for (int j = 0; j < columns(); ++j) {
    for (int i = rows() - 1; i >= 0; --i) {
      Node* cell = GetNode(i, j);
      Item* piece = cell ? cell->item.get() : nullptr;
      if (piece && !RestsInItsSlot(*piece, *cell, NodeLocalPosition(i, j))) piece->Drop();
    }
  }
  resetHintTime = true;
}

Vec3 Board::ColumnFirstItemPosition(int i, int j) const {
  for (int r = i; r < rows(); ++r) {
    const Node* cell = GetNode(r, j);
    if (cell && cell->item) return LocalPosition(cell->item.get());
  }
  return Vec3::Zero();
}

std::vector<ITEM_TYPE> Board::CheckGenerateCollectible() const {
  const LevelLoader* loader = LevelLoader::instance();
  if (!loader) return {};
  bool collectibleLevel = false;
  for (int k = 1; k <= 4; ++k)
    collectibleLevel |= loader->TargetType(k) == TARGET_TYPE::COLLECTIBLE;
  if (!collectibleLevel || CollectibleOnBoard(0) >= loader->collectibleMaxOnBoard) return {};
  std::vector<ITEM_TYPE> missing;
  for (int k = 1; k <= 4; ++k) {
    if (loader->TargetType(k) != TARGET_TYPE::COLLECTIBLE) continue;
    const int color = loader->TargetColor(k);
    const int left = TargetLeft(k);
    const int onBoard = CollectibleOnBoard(color);
    for (int n = onBoard; n < left; ++n) missing.push_back(ColorToCollectible(color));
  }
  return missing;
}

bool Board::CheckGenerateMarshmallow() const {
  const LevelLoader* loader = LevelLoader::instance();
  if (!loader) return false;
  bool marshmallowLevel = false;
  int needed = 0;
  for (int k = 1; k <= 4; ++k) {
    if (loader->TargetType(k) != TARGET_TYPE::MARSHMALLOW) continue;
    marshmallowLevel = true;
    needed += TargetLeft(k);
  }
  if (!marshmallowLevel) return false;
  return MarshmallowOnBoard() < needed + loader->marshmallowMoreThanTarget;
}

// ---------------------------------------------------------------- Node

Node* Node::GetSourceNode() const {
  if (Node* above = TopNeighbor(); above && !above->item && above->CanGoThrough()) {
    if (Node* source = above->GetSourceNode()) return source;
  }
  for (Node* side : {TopLeftNeighbor(), TopRightNeighbor()}) {
    if (!side) continue;
    if (!side->item) {
      if (side->CanGoThrough()) {
        if (Node* source = side->GetSourceNode()) return source;
      }
    } else if (side->item->Movable()) {
      return side;
    }
  }
  return nullptr;
}

std::vector<Vec3> Node::GetMovePath() const {
  std::vector<Vec3> path{SlotPosition()};
  auto extendThrough = [&path](const Node* cell) {
    if (!cell || cell->item || !cell->CanGoThrough() || !cell->GetSourceNode()) return false;
    const std::vector<Vec3> rest = cell->GetMovePath();
    path.insert(path.end(), rest.begin(), rest.end());
    return true;
  };
  if (extendThrough(TopNeighbor())) return path;
  if (extendThrough(TopLeftNeighbor())) return path;
  if (HoldsMovablePiece(TopLeftNeighbor())) return path;
  extendThrough(TopRightNeighbor());
  return path;
}

// ---------------------------------------------------------------- Item

void Item::Drop() {
  if (dropping) return;
  Board* owner = board.get();
  const Node* cell = node.get();
  if (!owner || !cell) return;
  dropping = true;
  platform::GameObject* self = gameObject();
  const Vec3 current = LocalPosition(this);
  // Most pieces a drop visits are at rest: the fall's settings are read only for a fall.
  const auto fallSeconds = [](float from, float to) {
    const Configure* settings = Configure::instance();
    const float perCell = settings ? settings->dropTime : 0.1f;
    return std::fabs(from - to) / Board::NodeSize() * perCell;
  };

  if (dropPath.size() < 2) {
    const Vec3 target = cell->SlotPosition();
    if (std::fabs(current.x - target.x) <= kSnapDistance &&
        std::fabs(current.y - target.y) <= kSnapDistance) {
      self->transform().localPosition = target;
      dropping = false;
      return;
    }
    owner->droppingItems += 1;
    // A piece below its slot (moved up by a swap) rises in the same time it would fall.
    const float seconds = fallSeconds(current.y, target.y);
    platform::Tweens::MoveLocal(self, target, seconds)
        .SetEase(platform::Ease::Linear)
        .OnStart([this] { OnStartDrop(); })
        .OnComplete([this] { OnCompleteDrop(); });
    return;
  }

  owner->droppingItems += 1;
  while (current.y - dropPath.front().y > kSnapDistance) {
    dropPath.insert(dropPath.begin(), dropPath.front() + Vec3(0, Board::NodeSize(), 0));
  }
  const float seconds = fallSeconds(current.y, dropPath.back().y);
  // The tween moves in world space; cells sit at the board's origin, so the board maps them.
  std::vector<Vec3> waypoints;
  waypoints.reserve(dropPath.size());
  const platform::Transform& space = owner->transform();
  for (const Vec3& point : dropPath) waypoints.push_back(space.TransformPoint(point));
  platform::Tweens::Path(self, std::move(waypoints), seconds)
      .SetEase(platform::Ease::Linear)
      .OnStart([this] { OnStartDrop(); })
      .OnComplete([this] { OnCompleteDrop(); });
}

void Item::OnStartDrop() {}

void Item::OnCompleteDrop() {
  if (!dropping) return;
  if (auto* audio = AudioManager::instance()) audio->DropAudio();
  dropPath.clear();
  if (Board* owner = board.get()) {
    owner->droppingItems -= 1;
    SUGARFALL_ASSERT(owner->droppingItems >= 0, "more falls ended than started");
  }
  dropping = false;
  // A piece handed to another cell while it was still falling goes on to that cell.
  if (const Node* cell = node.get()) {
    const Vec3 target = cell->SlotPosition();
    const Vec3 current = LocalPosition(this);
    if (std::fabs(current.x - target.x) > kSnapDistance ||
        std::fabs(current.y - target.y) > kSnapDistance) {
      Drop();
    }
  }
}

// Obstacles, collectibles and targets: counting a destroyed piece, a broken waffle layer or cage
// against the level's targets with a flying copy, the damage a destroyed piece does to
// marshmallows, chocolate and rock candy around it, the collection of collectibles at the bottom,
// the counts the refill asks for, and the gingerbread men that are generated at the bottom and
// climb one cell per turn.
//
// Index of this file:
//   Targets                   TargetLeft, SetTargetLeft, TargetSlot, OpenTargetSlot, CountTarget
//   Collecting, with a flying copy
//                             CollectItem, CollectWaffle, CollectCage, CollectCollectible,
//                             CollectItemAnim
//   Damage to neighbours      DestroyNeighborItems, DestroyMarshmallow, DestroyChocolate,
//                             DestroyRockCandy
//   Counts for the refill     CollectibleOnBoard, ColorToCollectible, MarshmallowOnBoard
//   Waffle and cage layers    Node::WaffleExplode, Node::CageExplode, Node::SetLayerSprite
//   Gingerbread men           ConnectGingerbread ... GenerateGingerbread, MoveGingerbread

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "board/audio_manager.h"
#include "board/board.h"
#include "board/cage.h"
#include "board/configure.h"
#include "board/item.h"
#include "board/level_loader.h"
#include "board/node.h"
#include "board/waffle.h"
#include "platform/app.h"
#include "platform/camera.h"
#include "platform/clock.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/invariant.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/sprite.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "platform/ui_space.h"

using platform::Ref;
using platform::Vec3;

namespace {

constexpr int kFlyingSortingOrder = 100;  // the "On Top UI" layer: above the board and effects

struct FlyingLook {
  const char* name;
  std::string sprite;
  float scale = 1;
};

std::string CookieTemplateOf(int color) {
  return kinds::IsValidColor(color) ? Configure::ItemTemplate(kinds::Cookie(color)) : std::string();
}

// The flying copy's name and picture for a counted piece.
FlyingLook LookOf(const Item& piece) {
  if (piece.IsCookie()) return {"Flying Cookie", CookieTemplateOf(piece.color)};
  if (piece.IsGingerbread()) return {"Flying Gingerbread", Configure::GingerbreadGeneric()};
  if (piece.IsMarshmallow()) return {"Flying Marshmallow", Configure::Marshmallow()};
  if (piece.IsChocolate()) return {"Flying Chocolate", Configure::Chocolate1()};
  if (Item::IsColumnBreaker(piece.type) || Item::IsRowBreaker(piece.type)) {
    return {"Flying Column Row Breaker", Configure::ColumnRowBreaker()};
  }
  if (Item::IsBombBreaker(piece.type))
    return {"Flying Bomb Breaker", Configure::GenericBombBreaker()};
  if (Item::IsXBreaker(piece.type)) return {"Flying X Breaker", Configure::GenericXBreaker()};
  if (piece.type == ITEM_TYPE::COOKIE_RAINBOW)
    return {"Flying Rainbow", Configure::CookieRainbow()};
  if (piece.IsRockCandy()) return {"Flying Rock Candy", Configure::RockCandyGeneric()};
  return {"Flying Collectible", Configure::ItemTemplate(piece.type)};
}

// The target kind a destroyed piece counts for; NONE for collectibles (they count when collected).
TARGET_TYPE TargetKindOf(const Item& piece) {
  if (piece.IsCookie()) return TARGET_TYPE::COOKIE;
  if (piece.IsGingerbread()) return TARGET_TYPE::GINGERBREAD;
  if (piece.IsMarshmallow()) return TARGET_TYPE::MARSHMALLOW;
  if (piece.IsChocolate()) return TARGET_TYPE::CHOCOLATE;
  if (Item::IsColumnBreaker(piece.type) || Item::IsRowBreaker(piece.type)) {
    return TARGET_TYPE::COLUMN_ROW_BREAKER;
  }
  if (Item::IsBombBreaker(piece.type)) return TARGET_TYPE::BOMB_BREAKER;
  if (Item::IsXBreaker(piece.type)) return TARGET_TYPE::X_BREAKER;
  if (piece.type == ITEM_TYPE::COOKIE_RAINBOW) return TARGET_TYPE::RAINBOW;
  if (piece.IsRockCandy()) return TARGET_TYPE::ROCK_CANDY;
  return TARGET_TYPE::NONE;
}

// Where a target slot is in the world: slots on a canvas are mapped through the screen.
Vec3 WorldPositionOf(platform::GameObject* slot, Vec3 fallback) {
  return slot ? platform::WorldPositionOfUI(*slot, fallback) : fallback;
}

// A curve through three keys at 0, 0.2 and 0.4 with flat ends and a smooth middle key.
float ThreeKeyCurve(float v0, float v1, float v2, float t) {
  auto hermite = [](float p0, float m0, float p1, float m1, float u, float span) {
    const float u2 = u * u, u3 = u2 * u;
    return (2 * u3 - 3 * u2 + 1) * p0 + (u3 - 2 * u2 + u) * span * m0 + (-2 * u3 + 3 * u2) * p1 +
           (u3 - u2) * span * m1;
  };
  const float middleSlope = (v2 - v0) / 0.4f;
  if (t <= 0) return v0;
  if (t >= 0.4f) return v2;
  if (t < 0.2f) return hermite(v0, 0, v1, middleSlope, t / 0.2f, 0.2f);
  return hermite(v1, middleSlope, v2, 0, (t - 0.2f) / 0.2f, 0.2f);
}

}  // namespace

// ---------------------------------------------------------------- targets

int Board::TargetLeft(int k) const {
  switch (k) {
    case 1:
      return target1Left;
    case 2:
      return target2Left;
    case 3:
      return target3Left;
    case 4:
      return target4Left;
    default:
      return 0;
  }
}

void Board::SetTargetLeft(int k, int amount) {
  switch (k) {
    case 1:
      target1Left = amount;
      break;
    case 2:
      target2Left = amount;
      break;
    case 3:
      target3Left = amount;
      break;
    case 4:
      target4Left = amount;
      break;
    default:
      break;
  }
}

platform::GameObject* Board::TargetSlot(int k) const {
  switch (k) {
    case 1:
      return target1.get();
    case 2:
      return target2.get();
    case 3:
      return target3.get();
    case 4:
      return target4.get();
    default:
      return nullptr;
  }
}

bool Board::IsLevelCompleted() const {
  return target1Left == 0 && target2Left == 0 && target3Left == 0 && target4Left == 0;
}

int Board::OpenTargetSlot(TARGET_TYPE kind, int color) const {
  const LevelLoader* loader = LevelLoader::instance();
  if (!loader || kind == TARGET_TYPE::NONE) return 0;
  for (int k = 1; k <= 4; ++k) {
    if (loader->TargetType(k) != kind || TargetLeft(k) <= 0) continue;
    if ((kind == TARGET_TYPE::COOKIE || kind == TARGET_TYPE::COLLECTIBLE) &&
        loader->TargetColor(k) != color) {
      continue;
    }
    return k;
  }
  return 0;
}

platform::GameObject* Board::CreateFlyingCopy(const std::string& name, const std::string& sprite,
                                              float scale, Vec3 worldPosition) {
  if (!Configure::ShowsPresentation()) return nullptr;
  platform::GameObject* copy = platform::GameObject::Create(name);
  copy->transform().SetPosition(worldPosition);
  copy->transform().localScale = Vec3(scale, scale, 1);
  auto* renderer = copy->AddComponent<platform::SpriteRenderer>();
  if (!sprite.empty() && platform::Resources::HasTemplate(sprite)) renderer->sprite = sprite;
  renderer->size = {NodeSize(), NodeSize()};
  renderer->sortingOrder = kFlyingSortingOrder;
  renderer->onTopUI = true;  // it lands on the target panel
  return copy;
}

void Board::CountTarget(int k, platform::GameObject* copy) {
  SetTargetLeft(k, TargetLeft(k) - 1);
  StartSequence(CollectItemAnim(copy, k));
}

void Board::CollectItem(Item* item) {
  if (!item) return;
  const TARGET_TYPE kind = TargetKindOf(*item);
  const int k = OpenTargetSlot(kind, item->color);
  if (k == 0) return;
  const FlyingLook look = LookOf(*item);
  CountTarget(k,
              CreateFlyingCopy(look.name, look.sprite, look.scale, item->transform().position()));
}

void Board::CollectWaffle(Waffle* waffle) {
  if (!waffle) return;
  const int k = OpenTargetSlot(TARGET_TYPE::WAFFLE, 0);
  if (k == 0) return;
  CountTarget(k, CreateFlyingCopy("Flying Waffle", Configure::Waffle1(), 0.75f,
                                  waffle->transform().position()));
}

void Board::CollectCage(Cage* cage) {
  if (!cage) return;
  const int k = OpenTargetSlot(TARGET_TYPE::CAGE, 0);
  if (k == 0) return;
  CountTarget(
      k, CreateFlyingCopy("Flying Cage", Configure::Cage1(), 0.75f, cage->transform().position()));
}

bool Board::CollectCollectible() {
  const LevelLoader* loader = LevelLoader::instance();
  if (!loader) return false;
  bool collectibleLevel = false;
  for (int k = 1; k <= 4; ++k)
    collectibleLevel |= loader->TargetType(k) == TARGET_TYPE::COLLECTIBLE;
  if (!collectibleLevel) return false;
  auto listed = [](const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
  };
  for (const Ref<Node>& entry : nodes) {
    Node* cell = entry.get();
    if (!cell || !cell->item || !cell->item->IsCollectible()) continue;
    const bool atBottom =
        cell->i == rows() - 1 && listed(loader->collectibleCollectColumnMarkers, cell->j);
    if (!atBottom && !listed(loader->collectibleCollectNodeMarkers, cell->OrderOnBoard())) continue;
    Item* piece = cell->item.get();
    const int k = OpenTargetSlot(TARGET_TYPE::COLLECTIBLE, piece->color);
    if (k == 0) continue;
    CountTarget(k, CreateFlyingCopy("Flying Collectible", Configure::ItemTemplate(piece->type), 1,
                                    piece->transform().position()));
    piece->Destroy(true);
    return true;
  }
  return false;
}

platform::Sequence Board::CollectItemAnim(platform::GameObject* item, int order) {
  Ref<platform::GameObject> copy = item;
  // Without presentation there is no copy; the flight keeps its steps, draws and landing.
  const bool shown = item != nullptr;
  co_await platform::PhysicsStep();
  if (shown && !copy) co_return;
  flyingItems += 1;
  const Vec3 from = copy ? copy->transform().position() : Vec3();
  const Vec3 to = copy ? WorldPositionOf(TargetSlot(order), from) : Vec3();
  const float swing = platform::Random::Range(-2.0f, 2.0f);
  const float dip = platform::Random::Range(-1.0f, 0.0f);
  const float speed = 2 + 0.25f * static_cast<float>(flyingItems);
  // Flights advance on physics steps, so their clock is the physics clock. The flight lasts up
  // to the step after the first one whose progress reaches 0.4; the steps are counted ahead with
  // the same additions the physics clock makes, so only the copy moves in between.
  const double start = platform::App::Current().clock().fixedTime;
  int steps = 1;
  for (double at = start; static_cast<float>(at - start) / speed < 0.4f; ++steps) {
    at += platform::Time::fixedDeltaTime;
  }
  // (Named, not a temporary of the co_await: g++ 12 may destroy such temporaries twice.)
  const auto place = [copy, from, to, swing, dip, speed, start](float) {
    const double now = platform::App::Current().clock().fixedTime;
    const float progress = static_cast<float>(now - start) / speed;
    if (platform::GameObject* flying = copy.get()) {
      flying->transform().SetPosition({ThreeKeyCurve(from.x, from.x + swing, to.x, progress),
                                       ThreeKeyCurve(from.y, from.y + dip, to.y, progress), 0});
    }
  };
  place(0);
  co_await platform::PhysicsSteps(steps, place);
  if (auto* audio = AudioManager::instance()) audio->PlaySingleSound(audio->collectTarget);
  if (hooks.updateTargetAmount) hooks.updateTargetAmount(order);
  if (copy) platform::GameObject::Destroy(copy.get());
  flyingItems -= 1;
  SUGARFALL_ASSERT(flyingItems >= 0, "more collected pieces landed than took off");
}

// ---------------------------------------------------------------- obstacle damage

namespace {

// Whether a destroyed piece damages the obstacles around it at all.
bool DamagesNeighbours(const Board& board, const Item& piece) {
  if (piece.IsMarshmallow() || piece.IsCollectible() || piece.IsGingerbread() ||
      piece.IsChocolate() || piece.IsRockCandy()) {
    return false;
  }
  return board.state != GAME_STATE::PRE_WIN_AUTO_PLAYING;
}

// The pieces of the cells above, right of, below and left of the piece's cell; null for a cell
// that is not there or holds no piece.
using PiecesAround = std::array<Item*, 4>;

PiecesAround PiecesAroundOf(const Item& piece) {
  const Node* cell = piece.node.get();
  if (!cell) return {};
  PiecesAround pieces{};
  const Node* around[4] = {cell->TopNeighbor(), cell->RightNeighbor(), cell->BottomNeighbor(),
                           cell->LeftNeighbor()};
  for (size_t k = 0; k < 4; ++k) pieces[k] = around[k] ? around[k]->item.get() : nullptr;
  return pieces;
}

// What each kind of damage hits around a destroyed piece of the colour.
bool HitsMarshmallow(const Item& other, int /*color*/) {
  return other.IsMarshmallow();
}
bool HitsChocolate(const Item& other, int /*color*/) {
  return other.IsChocolate();
}
bool HitsRockCandy(const Item& other, int color) {
  return other.IsRockCandy() && other.color == color;
}

void DestroyAround(const PiecesAround& around, int color, bool (*hits)(const Item&, int)) {
  std::vector<Ref<Item>> hit;
  for (Item* other : around) {
    if (other && hits(*other, color)) hit.push_back(other);
  }
  for (const Ref<Item>& entry : hit) {
    if (entry) entry->Destroy(false);
  }
}

}  // namespace

void Board::DestroyNeighborItems(Item* item) {
  if (!item || !DamagesNeighbours(*this, *item)) return;
  // The cells around are read once for the three kinds of damage: a piece handed to Destroy only
  // starts its animation, so no cell changes in between.
  const PiecesAround around = PiecesAroundOf(*item);
  DestroyAround(around, item->color, HitsMarshmallow);
  DestroyAround(around, item->color, HitsChocolate);
  DestroyAround(around, item->color, HitsRockCandy);
}

void Board::DestroyMarshmallow(Item* item) {
  if (!item || !DamagesNeighbours(*this, *item)) return;
  DestroyAround(PiecesAroundOf(*item), item->color, HitsMarshmallow);
}

void Board::DestroyChocolate(Item* item) {
  if (!item || !DamagesNeighbours(*this, *item)) return;
  DestroyAround(PiecesAroundOf(*item), item->color, HitsChocolate);
}

void Board::DestroyRockCandy(Item* item) {
  if (!item || !DamagesNeighbours(*this, *item)) return;
  DestroyAround(PiecesAroundOf(*item), item->color, HitsRockCandy);
}

// ---------------------------------------------------------------- counts for the refill

int Board::CollectibleOnBoard(int color) const {
  int count = 0;
  for (const Ref<Node>& entry : nodes) {
    const Node* cell = entry.get();
    if (!cell || !cell->item || !cell->item->IsCollectible()) continue;
    if (color == 0 || cell->item->color == color) ++count;
  }
  return count;
}

ITEM_TYPE Board::ColorToCollectible(int color) {
  return kinds::Collectible(color);
}

int Board::MarshmallowOnBoard() const {
  int count = 0;
  for (const Ref<Node>& entry : nodes) {
    const Node* cell = entry.get();
    if (cell && cell->item && cell->item->IsMarshmallow()) ++count;
  }
  return count;
}

// ---------------------------------------------------------------- Node: waffle and cage

void Node::WaffleExplode() {
  Waffle* layer = waffle.get();
  const Item* piece = item.get();
  if (!layer || !piece) return;
  if (!(piece->IsCookie() || Item::IsBreaker(piece->type) ||
        piece->type == ITEM_TYPE::COOKIE_RAINBOW)) {
    return;
  }
  if (auto* audio = AudioManager::instance()) audio->WaffleExplodeAudio();
  if (Board* owner = board.get()) owner->CollectWaffle(layer);
  switch (layer->type) {
    case WAFFLE_TYPE::WAFFLE_3:
      layer->type = WAFFLE_TYPE::WAFFLE_2;
      SetLayerSprite(layer->gameObject(), Configure::Waffle2());
      break;
    case WAFFLE_TYPE::WAFFLE_2:
      layer->type = WAFFLE_TYPE::WAFFLE_1;
      SetLayerSprite(layer->gameObject(), Configure::Waffle1());
      break;
    default:
      platform::GameObject::Destroy(layer->gameObject());
      waffle.reset();
      break;
  }
}

void Node::CageExplode() {
  Cage* layer = cage.get();
  if (!layer) return;
  Item* piece = item.get();
  const std::string effect =
      piece ? CookieTemplateEffect(Item::GetCookie(piece->type)) : std::string();
  if (Board* owner = board.get()) {
    owner->CollectCage(layer);
    if (piece) owner->PlaceEffect(effect, piece->transform().position(), 0, 0);
  }
  if (auto* audio = AudioManager::instance()) audio->CageExplodeAudio();
  platform::GameObject::Destroy(layer->gameObject());
  cage.reset();
  if (piece) piece->StartSequence(piece->ResetDestroying());
}

std::string Node::CookieTemplateEffect(ITEM_TYPE cookie) {
  switch (kinds::ColorOf(cookie)) {
    case 1:
      return Configure::BlueCookieExplosion();
    case 2:
      return Configure::GreenCookieExplosion();
    case 3:
      return Configure::OrangeCookieExplosion();
    case 4:
      return Configure::PurpleCookieExplosion();
    case 5:
      return Configure::RedCookieExplosion();
    case 6:
      return Configure::YellowCookieExplosion();
    default:
      return {};
  }
}

void Node::SetLayerSprite(platform::GameObject* layer, const std::string& templatePath) {
  if (!layer || !platform::Resources::HasTemplate(templatePath)) return;
  if (auto* renderer = layer->GetComponent<platform::SpriteRenderer>()) {
    renderer->sprite = platform::Sprite(templatePath);
  }
}

// ---------------------------------------------------------------- gingerbread men

void Board::ConnectGingerbread() {
  hooks.moveGingerbread = [this] { return MoveGingerbread(); };
  hooks.generateGingerbread = [this] { return GenerateGingerbread(); };
}

bool Board::IsGingerbreadTarget() const {
  const LevelLoader* loader = LevelLoader::instance();
  if (!loader) return false;
  for (int k = 1; k <= 4; ++k) {
    if (loader->TargetType(k) == TARGET_TYPE::GINGERBREAD) return true;
  }
  return false;
}

std::vector<Ref<Item>> Board::GingerbreadOnBoard() const {
  std::vector<Ref<Item>> found;
  for (const Ref<Node>& entry : nodes) {
    const Node* cell = entry.get();
    if (cell && cell->item && cell->item->IsGingerbread()) found.push_back(cell->item);
  }
  return found;
}

Item* Board::GetUpperItem(const Node* node) const {
  if (!node) return nullptr;
  const Node* stoodOn = node;
  for (const Node* above = node->TopNeighbor(); above; above = above->TopNeighbor()) {
    if (above->CanStoreItem()) {
      Item* piece = above->item.get();
      if (piece && piece->Movable()) return piece;
      // Blocked: the piece of the last cell walked on, which is none once a hole was crossed.
      return stoodOn->item.get();
    }
    // A hole (NONE or PASS_THROUGH) is walked over.
    stoodOn = above;
  }
  return nullptr;
}

void Item::ChangeToGingerbread(ITEM_TYPE check) {
  Node* cell = node.get();
  Board* owner = board.get();
  if (!cell || !owner) return;
  if (cell->item && cell->item->IsGingerbread()) return;
  // No gingerbread is placed right below another.
  if (const Item* upper = owner->GetUpperItem(cell); upper && upper->IsGingerbread()) return;
  // Obstacles and collectibles are targets of their own; turning them would lose them.
  if (IsMarshmallow() || IsChocolate() || IsRockCandy() || IsCollectible()) return;
  if (!kinds::IsGingerbread(check)) return;
  if (!platform::Resources::HasTemplate(Configure::ItemTemplate(check))) return;
  if (auto* audio = AudioManager::instance()) audio->GingerbreadAudio();
  if (IsCookie()) {
    owner->PlaceEffect(Node::CookieTemplateEffect(type), transform().position(), 0, 0);
  }
  color = kinds::ColorOf(check);
  type = check;
  effect = BREAKER_EFFECT::NORMAL;
  SetSpriteFromTemplate(Configure::ItemTemplate(check));
}

bool Board::GenerateGingerbread() {
  if (!IsGingerbreadTarget() || skipGenerateGingerbread) return false;
  const LevelLoader* loader = LevelLoader::instance();
  int left = 0;
  for (int k = 1; k <= 4; ++k) {
    if (loader->TargetType(k) == TARGET_TYPE::GINGERBREAD) left += TargetLeft(k);
  }
  if (left <= 0) return false;
  if (static_cast<int>(GingerbreadOnBoard().size()) >= loader->maxGingerbread ||
      generatingGingerbread) {
    return false;
  }
  // At most two chances in a row are skipped; the third always goes ahead.
  if (platform::Random::Range(0, 2) == 0 && skipGingerbreadCount < 2) {
    ++skipGingerbreadCount;
    return false;
  }
  skipGingerbreadCount = 0;
  generatingGingerbread = true;
  const std::vector<int>& markers = loader->gingerbreadMarkers;
  if (markers.empty()) return false;
  const int column =
      markers[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(markers.size())))];
  Node* cell = GetNode(rows() - 1, column);
  if (!cell || !cell->item) return false;
  cell->item->ChangeToGingerbread(loader->RandomGingerbread());
  return true;
}

bool Board::MoveGingerbread() {
  if (!IsGingerbreadTarget() || movingGingerbread) return false;
  movingGingerbread = true;
  const std::vector<Ref<Item>> gingerbreads = GingerbreadOnBoard();
  const Configure* settings = Configure::instance();
  const float seconds = settings ? settings->swapTime : 0.2f;
  for (const Ref<Item>& entry : gingerbreads) {
    Item* g = entry.get();
    Node* cell = g ? g->node.get() : nullptr;
    if (!cell) continue;
    Item* u = GetUpperItem(cell);
    if (!u) {
      // Out at the top: the gingerbread escapes as a plain cookie and is not counted.
      if (auto* audio = AudioManager::instance()) audio->GingerbreadExplodeAudio();
      if (const LevelLoader* loader = LevelLoader::instance()) {
        const int escaped = loader->RandomColor();
        g->color = escaped;
        g->ChangeSpriteAndType(escaped);
      }
      skipGenerateGingerbread = true;
      continue;
    }
    if (!u->node || u->IsGingerbread() || cell->cage) continue;
    // The same cell exchange as a player's swap; it spends no move and checks no line.
    g->neighborNode = u->node;
    g->swapItem = u;
    touchedItem = g;
    swappedItem = u;
    g->SwapItem();
    auto* renderer = g->GetComponent<platform::SpriteRenderer>();
    if (renderer) renderer->sortingOrder = 1;
    Ref<Item> climber = g;
    platform::Tweens::MoveLocal(g->gameObject(), g->node->SlotPosition(), seconds)
        .SetEase(platform::Ease::Linear)
        .OnComplete([climber] {
          if (!climber) return;
          if (auto* r = climber->GetComponent<platform::SpriteRenderer>()) r->sortingOrder = 0;
        });
    platform::Tweens::MoveLocal(u->gameObject(), u->node->SlotPosition(), seconds)
        .SetEase(platform::Ease::Linear);
  }
  return !gingerbreads.empty();
}

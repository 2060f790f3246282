/*
 * Answers what a board piece is and turns it into another kind. The Get functions map a given kind
 * to its same-coloured relative without touching the piece, while GenerateColor and the ChangeTo
 * functions rewrite the piece itself. Those changes end in SetSpriteFromTemplate, which looks up
 * the kind's path from Configure and swaps the picture. Level data from LevelLoader supplies the
 * allowed colours and the starting layout.
 */
#include "board/item.h"

#include <cmath>

#include "board/board.h"
#include "board/cage.h"
#include "board/configure.h"
#include "board/level_loader.h"
#include "board/node.h"
#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/sprite.h"

// The piece's own kind is tested first, then its cell: CAGE_1 pins whatever it holds. Without a
// cell, the kind alone decides.
bool Item::Movable() const {
  if (IsChocolate() || IsRockCandy()) return false;
  const Node* cell = node.get();
  if (cell && cell->cage && cell->cage->type == CAGE_TYPE::CAGE_1) return false;
  return true;
}

ITEM_TYPE Item::GetCookie(ITEM_TYPE check) {
  return kinds::IsCookieFamily(check) ? kinds::Cookie(kinds::ColorOf(check)) : ITEM_TYPE::NONE;
}

ITEM_TYPE Item::GetColumnBreaker(ITEM_TYPE check) {
  return kinds::IsCookieFamily(check) ? kinds::ColumnBreaker(kinds::ColorOf(check))
                                      : ITEM_TYPE::NONE;
}

ITEM_TYPE Item::GetRowBreaker(ITEM_TYPE check) {
  return kinds::IsCookieFamily(check) ? kinds::RowBreaker(kinds::ColorOf(check)) : ITEM_TYPE::NONE;
}

ITEM_TYPE Item::GetBombBreaker(ITEM_TYPE check) {
  return kinds::IsCookieFamily(check) ? kinds::BombBreaker(kinds::ColorOf(check)) : ITEM_TYPE::NONE;
}

ITEM_TYPE Item::GetXBreaker(ITEM_TYPE check) {
  return kinds::IsCookieFamily(check) ? kinds::XBreaker(kinds::ColorOf(check)) : ITEM_TYPE::NONE;
}

// The longer axis wins whatever its sign: (-1, 0.2) gives a row breaker. A tie such as (0.5, 0.5)
// gives a column breaker.
ITEM_TYPE Item::GetColRowBreaker(ITEM_TYPE check, platform::Vec3 direction) {
  return std::fabs(direction.x) > std::fabs(direction.y) ? GetRowBreaker(check)
                                                         : GetColumnBreaker(check);
}

// Reads the level's item layer at the cell's board order, so the answer follows the cell the piece
// is in now, not its present kind.
ITEM_TYPE Item::OriginCookieType() const {
  const LevelLoader* loader = LevelLoader::instance();
  const Node* cell = node.get();
  if (!loader || !cell) return ITEM_TYPE::NONE;
  const int order = cell->OrderOnBoard();
  if (order < 0 || order >= static_cast<int>(loader->itemLayerData.size())) return ITEM_TYPE::NONE;
  return loader->itemLayerData[order];
}

void Item::GenerateColor(int except) {
  const LevelLoader* loader = LevelLoader::instance();
  if (!loader || loader->usingColors.empty()) return;
  const Node* cell = node.get();
  std::vector<const Item*> neighbours;
  if (cell) {
    // The bottom neighbour is not consulted, so the new colour may equal the one below.
    for (const Node* around : {cell->TopNeighbor(), cell->LeftNeighbor(), cell->RightNeighbor()}) {
      if (around && around->item) neighbours.push_back(around->item.get());
    }
  }
  std::vector<int> candidates;
  for (int c : loader->usingColors) {
    if (c == except) continue;
    bool taken = false;
    for (const Item* other : neighbours) taken = taken || other->color == c;
    if (!taken) candidates.push_back(c);
  }
  const int count = static_cast<int>(loader->usingColors.size());
  // Drawn even when candidates exist and r goes unused, so removing or moving it shifts the later
  // results of a seeded random sequence.
  const int r = platform::Random::Range(0, count);
  int chosen = 0;
  if (!candidates.empty()) {
    chosen = candidates[platform::Random::Range(0, static_cast<int>(candidates.size()))];
  } else {
    chosen = loader->usingColors[r];
    // With colours {1, 2, 3}, except 2 and neighbours 1 and 3, r = 1 draws 2 and the step moves on
    // to 3. A single-colour level keeps its colour.
    if (chosen == except && count > 1) {
      // Every colour is excluded and the draw gave the one to avoid: take the next level colour,
      // so the piece still changes and keeps a colour of the level.
      chosen = loader->usingColors[(r + 1) % count];
    }
  }
  color = chosen;
  ChangeSpriteAndType(color);
}

// True means the template exists, even if the piece has no renderer to show it.
bool Item::SetSpriteFromTemplate(const std::string& templatePath) {
  if (templatePath.empty() || !platform::Resources::HasTemplate(templatePath)) return false;
  if (auto* renderer = GetComponent<platform::SpriteRenderer>()) {
    // Templates draw the sprite of their own resource path.
    renderer->sprite = platform::Sprite(templatePath);
  }
  return true;
}

// Leaves the color field alone, so callers set it themselves. The kind changes even if the
// template is missing.
void Item::ChangeSpriteAndType(int itemColor) {
  if (!kinds::IsValidColor(itemColor)) return;
  type = kinds::Cookie(itemColor);
  SetSpriteFromTemplate(Configure::ItemTemplate(type));
}

void Item::ChangeToRainbow() {
  color = 0;
  type = ITEM_TYPE::COOKIE_RAINBOW;
  SetSpriteFromTemplate(Configure::CookieRainbow());
}

void Item::ChangeToBombBreaker() {
  if (!IsCookie()) return;
  const ITEM_TYPE changed = kinds::BombBreaker(kinds::ColorOf(type));
  // The kind changes only once the template is found, so a failed lookup leaves the piece as it
  // was.
  if (SetSpriteFromTemplate(Configure::ItemTemplate(changed))) type = changed;
}

void Item::ChangeToXBreaker() {
  if (!IsCookie()) return;
  const ITEM_TYPE changed = kinds::XBreaker(kinds::ColorOf(type));
  if (SetSpriteFromTemplate(Configure::ItemTemplate(changed))) type = changed;
}

void Item::ChangeToColRowBreaker() {
  if (!IsCookie()) return;
  // 0 picks the column breaker and 1 the row breaker.
  const ITEM_TYPE changed = platform::Random::Range(0, 2) == 0
                                ? kinds::ColumnBreaker(kinds::ColorOf(type))
                                : kinds::RowBreaker(kinds::ColorOf(type));
  if (SetSpriteFromTemplate(Configure::ItemTemplate(changed))) type = changed;
}

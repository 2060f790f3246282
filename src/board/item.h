#pragma once
// Item: one piece on the board. A scene object with a sprite renderer and a 2D collider (for touch
// hit tests), placed under the object of the cell it belongs to.
//
// The predicates and kind mappings are pure functions of a kind; they are static so that they
// also classify kinds that are not on the board (Item::IsBreaker(ITEM_TYPE::COOKIE_2_ROW_BREAKER)).
// Movable() is the exception: it also reads the piece's cell (a caged piece does not move).

#include <initializer_list>
#include <string>
#include <vector>

#include "board/board_types.h"
#include "platform/component.h"
#include "platform/object.h"

class Board;
class Node;

class Item final : public platform::Component {
 public:
  // Only a dragged piece has per-frame work: a new one stays out of the update pass until a drag
  // begins.
  Item() { PauseUpdates(); }

  platform::Ref<Board> board;        // owning board
  platform::Ref<Node> node;          // the cell the piece belongs to; set before any animation
  int color = 0;                     // colour 1-6, collectible number 1-20, or 0
  ITEM_TYPE type = ITEM_TYPE::NONE;  // kind
  ITEM_TYPE next = ITEM_TYPE::NONE;  // kind created in this cell when the piece is destroyed
  BREAKER_EFFECT effect = BREAKER_EFFECT::NORMAL;  // explosion variant of a breaker
  bool drag = false;                     // a touch started on this piece and made no swap yet
  bool nextSound = true;                 // play the special-piece sound when destruction completes
  bool destroying = false;               // destruction under way
  bool dropping = false;                 // fall animation under way
  bool changing = false;                 // kind change animation under way
  platform::Vec3 mousePostion;           // world position of the touch when drag began
  platform::Vec3 deltaPosition;          // start position minus current touch position
  platform::Vec3 swapDirection;          // unit step of the requested swap, or zero
  platform::Ref<Node> neighborNode;      // cell the piece is swapping into; may be empty
  platform::Ref<Item> swapItem;          // the piece it swaps with; may be empty
  std::vector<platform::Vec3> dropPath;  // waypoints of the next fall; emptied after each fall

  // A touch began on this piece: it follows the pointer from now until the drag ends.
  void BeginDrag(platform::Vec3 touch);

  // [SECTION] Predicates.
  bool IsCookie() const { return kinds::IsPlainCookie(type); }
  static bool IsColumnBreaker(ITEM_TYPE check) { return kinds::IsColumnBreaker(check); }
  static bool IsRowBreaker(ITEM_TYPE check) { return kinds::IsRowBreaker(check); }
  static bool IsBombBreaker(ITEM_TYPE check) { return kinds::IsBombBreaker(check); }
  static bool IsXBreaker(ITEM_TYPE check) { return kinds::IsXBreaker(check); }
  static bool IsBreaker(ITEM_TYPE check) { return kinds::IsBreaker(check); }
  bool IsMarshmallow() const { return type == ITEM_TYPE::MARSHMALLOW; }
  bool IsGingerbread() const { return kinds::IsGingerbread(type); }
  bool IsChocolate() const { return kinds::IsChocolate(type); }
  bool IsRockCandy() const { return kinds::IsRockCandy(type); }
  bool IsCollectible() const { return kinds::IsCollectible(type); }
  // False for chocolates, rock candies and any piece whose cell holds a cage.
  bool Movable() const;
  // False for the rainbow, marshmallows, chocolates, rock candies and collectibles. Inline: the
  // match scan asks it of every cell.
  bool Matchable() const {
    return !(type == ITEM_TYPE::COOKIE_RAINBOW || IsMarshmallow() || IsChocolate() ||
             IsRockCandy() || IsCollectible());
  }
  // False for collectibles.
  bool Destroyable() const { return !IsCollectible(); }

  // [SECTION] Kind mappings: the kind of the same colour; NONE outside the cookie family.
  static ITEM_TYPE GetCookie(ITEM_TYPE check);
  static ITEM_TYPE GetColumnBreaker(ITEM_TYPE check);
  static ITEM_TYPE GetRowBreaker(ITEM_TYPE check);
  static ITEM_TYPE GetBombBreaker(ITEM_TYPE check);
  static ITEM_TYPE GetXBreaker(ITEM_TYPE check);
  // A row breaker when |direction.x| > |direction.y|, else (ties too) a column breaker.
  static ITEM_TYPE GetColRowBreaker(ITEM_TYPE check, platform::Vec3 direction);

  // The kind the level file placed in this piece's current cell, whatever the piece is now.
  ITEM_TYPE OriginCookieType() const;

  // [SECTION] Kind changes in place.
  // Recolours the piece as a plain cookie, avoiding except and the colours of its top, left and
  // right neighbours when the level's colours allow.
  void GenerateColor(int except);
  // For colours 1-6: type becomes the plain cookie of that colour and the sprite follows; any other
  // value leaves kind and sprite as they are.
  void ChangeSpriteAndType(int itemColor);
  // Conversions: keep the object, change type, colour and sprite.
  void ChangeToRainbow();
  void ChangeToBombBreaker();
  void ChangeToXBreaker();
  void ChangeToColRowBreaker();

  // Shows the sprite of the given template on this piece; false when there is no such template.
  bool SetSpriteFromTemplate(const std::string& templatePath);

  // [SECTION] Drag and swap (board_turn.cpp).
  // The pointer's world position (through the main camera).
  static platform::Vec3 GetMousePosition();
  void SwapDirection(platform::Vec3 delta);
  void Swap(bool forced);
  void OnStartSwap();
  void OnCompleteSwap(bool forced);
  void OnStartSwapBack();
  void OnCompleteSwapBack();
  void SwapItem();
  void SwapItemBack();
  void Reset();

  // [SECTION] Fall (board_fall.cpp).
  void Drop();
  void OnStartDrop();
  void OnCompleteDrop();

  // [SECTION] Destruction and explosions (item_destroy.cpp, board_explosions.cpp).
  void Destroy(bool forced);
  void OnStartDestroy();
  void OnCompleteDestroy();
  platform::Sequence ResetDestroying();
  void CookieExplosion();
  void GingerbreadExplosion();
  void MarshmallowExplosion();
  void ChocolateExplosion();
  void RockCandyExplosion();
  void CollectibleExplosion();
  void BombBreakerExplosion();
  void RainbowExplosion();
  void XBreakerExplosion();
  void ColumnBreakerExplosion();
  void RowBreakerExplosion();
  void BigColumnBreakerExplosion();
  void BigRowBreakerExplosion();
  void CrossBreakerExplosion();
  void BombXBreakerExplosion();
  void CrossXBreakerExplosion();
  void BombBreakerDestroy();
  void XBreakerDestroy();
  void ColumnDestroy(int col);  // -1: this piece's column
  void RowDestroy(int row);     // -1: this piece's row

  // [SECTION] Combos and rainbow clears (board_combos.cpp). Each combo acts only on its own pair.
  void RainbowDestroy(Item* thisItem, Item* otherItem);
  void TwoColRowBreakerDestroy(Item* thisItem, Item* otherItem);
  void TwoBombBreakerDestroy(Item* thisItem, Item* otherItem);
  void TwoXBreakerDestory(Item* thisItem, Item* otherItem);
  void ColRowBreakerAndBombBreakerDestroy(Item* thisItem, Item* otherItem);
  void ColRowBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem);
  void BombBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem);
  void ChangeToBig();
  void CompleteChangeToBig();
  void DestroyItemsSameColor(int itemColor);
  void ChangeItemsType(int itemColor, ITEM_TYPE changeToType);

  // [SECTION] Gingerbread (board_obstacles.cpp).
  // Turns this piece into the gingerbread `check`, unless it already is one, a gingerbread stands
  // right above, or the piece is an obstacle or a collectible.
  void ChangeToGingerbread(ITEM_TYPE check);

  // [SECTION] Level end (board_level_end.cpp).
  // A plain cookie's successor becomes its colour's column, row or bomb breaker, at random.
  void SetRandomNextType();

 protected:
  // Drag tracking of a touched piece.
  void Update() override;

 private:
  void ExplodeByKind();
  void PlayCreationSound(ITEM_TYPE created);
  // Destroys every piece of an explosion area; a rainbow caught in it first clears a colour.
  void DestroyArea(const std::vector<platform::Ref<Item>>& area);
  void ShowEffect(const std::string& path, float rotation = 0, float depth = 0, float lifetime = 0);
  void ShowStripes(bool big, std::initializer_list<float> rotations);
};

#pragma once
// Board: the play field controller, one per play scene, on the scene object named "Board". It
// turns the loaded level into cells and layers, keeps the state of play and runs the timed
// sequences of a level.
//
// The implementation is split by concern: board_construction.cpp (geometry, building the board,
// the start sequence and the target popup), board_matches.cpp (lines of three or more),
// board_begin_boosters.cpp; the turn loop, falls, explosions, combos, obstacles, hints, boosters
// and the level end add their own files and their members in sections below.
//
// Geometry: cells are 0.96 units apart in the board object's space, row 0 at the top; the board is
// centred horizontally on the board object and shifted 1 unit down.

#include <string>
#include <vector>

#include "board/board_types.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/sequence.h"

class Item;
class Node;
class PopupOpener;
class UITarget;
class UITop;

class Board : public platform::Component {
 public:
  static constexpr int trysToSkip = 3;  // failed attempts after which skipping is offered

  // [SECTION] State of play, in the order of the data model.
  std::vector<platform::Ref<Node>> nodes;  // every cell, in cell order (column + row * width)
  GAME_STATE state = GAME_STATE::PREPARING_LEVEL;
  bool lockSwap = false;  // input locked while a swap or a resolution runs
  int moveLeft = 0;
  int dropTime = 0;  // cascade counter of the current turn; multiplies the score of a piece
  int score = 0;
  int star = 0;
  int target1Left = 0, target2Left = 0, target3Left = 0, target4Left = 0;
  BOOSTER_TYPE booster = BOOSTER_TYPE::NONE;      // in-game booster armed
  std::vector<platform::Ref<Item>> boosterItems;  // pieces hit by the armed booster
  platform::Ref<Item> ovenTouchItem;              // first touch of the oven booster
  int destroyingItems = 0;                        // destruction animations running
  int droppingItems = 0;                          // fall animations running
  int flyingItems = 0;                            // collected pieces flying to the target display
  int matching = 0;                               // resolution sequences running
  bool movingGingerbread = false, generatingGingerbread = false, skipGenerateGingerbread = false;
  bool showingInspiringPopup = false;  // a praise popup is on screen
  int skipGingerbreadCount = 0;
  std::vector<platform::Ref<Item>> changingList, sameColorList;  // pieces a rainbow changes
  platform::Ref<Item> touchedItem, swappedItem;                  // the two pieces of the last swap
  platform::Ref<platform::GameObject> target1, target2, target3, target4;  // target display slots
  platform::Ref<::UITarget> UITarget;  // HUD displays; empty until the play HUD exists
  platform::Ref<::UITop> UITop;
  platform::Ref<PopupOpener> targetPopup, completedPopup, winPopup, losePopup, noMatchesPopup,
      plus5MovesPopup, amazingPopup, excellentPopup, greatPopup;
  int checkHintCall = 0, showHintCall = 0;  // single-instance guards of the hint sequences
  std::vector<platform::Ref<Item>> hintItems;
  platform::Vec3 firstNodePosition;  // slot of cell (0, 0); zero = not computed yet
  bool enableLevelAd = true;
  platform::Ref<PopupOpener> skipLevelPopup, addMovesPopup;
  bool addMovesDeclined = false;
  int keepPlayingCount = 0;
  int numberOfTrys = 0;
  bool resetHintTime = true;

  // [SECTION] Construction (board_construction.cpp).
  // Why the level could not be built (a broken level file, a start that cannot be freed of lines);
  // empty when the board was built. While it is set the board stays PREPARING_LEVEL and empty.
  const std::string& constructionError() const { return constructionError_; }
  void GenerateBoard();
  void GenerateTileLayer();
  void GenerateTileBorder();
  void GenerateWaffleLayer();
  void GenerateItemLayer();
  void GenerateCageLayer();
  void GenerateCollectibleBoxByColumn();
  void GenerateCollectibleBoxByNode();
  // Recolours random cookies until no line of three remains; false (with constructionError set)
  // when that cannot be reached.
  bool GenerateNoMatches();
  // Starts the target popup sequence again (for UI controls).
  void TargetPopup();

  // [SECTION] Geometry and lookup.
  static float NodeSize() { return 0.96f; }
  platform::Vec3 CalculateFirstNodePosition() const;
  platform::Vec3 NodeLocalPosition(int i, int j);
  // The cell's slot in world space (where a touch on it lands).
  platform::Vec3 NodeWorldPosition(int i, int j);
  int NodeOrder(int i, int j) const;
  Node* GetNode(int row, int column) const;
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  // The piece of every cell in cell order, an empty entry for a cell without one.
  std::vector<platform::Ref<Item>> GetListItems() const;

  // [SECTION] Lines (board_matches.cpp).
  // One match list per cell that lies in a line of at least `matches` pieces (its row run, else
  // its column run), in cell order.
  std::vector<std::vector<platform::Ref<Item>>> GetMatches(FIND_DIRECTION direction,
                                                           int matches) const;

  // [SECTION] Begin boosters (board_begin_boosters.cpp).
  void BeginBooster();

  // [SECTION] Hints (board_hints.cpp).
  platform::Sequence CheckHint();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void StartLevel();
  platform::Sequence TargetPopupSequence();
  platform::Sequence FiveMovesPopupSequence();
  void FailConstruction(const std::string& error);

  int rows_ = 0;     // grid height of the level built
  int columns_ = 0;  // grid width of the level built
  std::string constructionError_;
};

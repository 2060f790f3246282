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

#include "board/board_hooks.h"
#include "board/board_types.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/sequence.h"

class Cage;
class Item;
class LineCells;
class Node;
class PopupOpener;
class UITarget;
class UITop;
class Waffle;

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
  platform::Ref<PopupOpener> addMovesVideoPopup;  // the offer with a video, while one is ready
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

  // [SECTION] What the rules show on the play screen (screen/board_screen.cpp).
  static void OpenPopup(const platform::Ref<PopupOpener>& opener);
  // Closes the open popup object of that name, if there is one.
  static void ClosePopup(const char* objectName);
  // Where the moves counter of the HUD is in the world; the origin without a HUD.
  platform::Vec3 MovesCounterPosition() const;
  // The win popup's button once the won level's score is sent.
  static void ShowWinPopupButton();

  // [SECTION] Geometry and lookup.
  static float NodeSize() { return 0.96f; }
  platform::Vec3 CalculateFirstNodePosition() const;
  platform::Vec3 NodeLocalPosition(int i, int j);
  // The cell's slot in world space (where a touch on it lands).
  platform::Vec3 NodeWorldPosition(int i, int j);
  int NodeOrder(int i, int j) const { return j + i * columns_; }
  // The cell at (row, column); null outside the grid or for a cell not built. Inline: the rules'
  // scans ask for a neighbour at every step.
  Node* GetNode(int row, int column) const {
    if (row < 0 || column < 0 || row >= rows_ || column >= columns_) return nullptr;
    const size_t order = static_cast<size_t>(NodeOrder(row, column));
    return order < nodes.size() ? nodes[order].get() : nullptr;
  }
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

  // [SECTION] Hints (board_hints.cpp): the idle hint, no-move detection and regeneration.
  // Gives the turn loop's hint hooks (hide, show) to this board's hint sequences.
  void ConnectHints();
  // Starts the hint checker (after moves were added; RestartHint resets its guard first).
  void Hint();
  // Clears the checker's guard and starts a new checker; an older one still waiting stops.
  void RestartHint();
  // The checker: ten idle seconds, then a hint, or the no-move popup and a regenerated board.
  platform::Sequence CheckHint();
  // Wiggles the pieces of hintItems, then starts the checker again.
  platform::Sequence ShowHint();
  void OnCompleteShowHint(platform::Ref<Item> item);
  // Stops every wiggle, turns the hint pieces back upright and empties hintItems.
  void HideHint();
  // The three hint searches: each fills hintItems and answers whether it found a move.
  bool GetHintByRainbowItem();
  bool GetHintByBreaker();
  bool GetHintByColor();
  // Adds the cell's piece to hintItems when it exists, has colour `color`, is Matchable and, with
  // needMove, Movable.
  void CheckHintNode(const Node* node, int color, bool needMove);
  // Shuffles in place and returns the list.
  static std::vector<int>& Shuffle(std::vector<int>& list);
  // Recolours every movable plain cookie with a weighted draw of the level's colours.
  void NoMoveRegenerate();
  // Last resort when recolouring gives no move: the first movable plain cookie next to a piece a
  // rainbow combines with becomes a rainbow. False when there is no such cookie.
  bool PlaceRescueRainbow();

  // [SECTION] Turn loop (board_turn.cpp): input, swap, resolution and the end of the turn.
  BoardHooks hooks;  // features outside the turn loop; see board_hooks.h
  // Starts a new resolution sequence (several may run at once; `matching` counts them).
  void FindMatches();
  platform::Sequence DestroyMatches();
  // The end-of-turn decision, taken by the last resolution sequence to finish.
  platform::Sequence EndOfTurn();
  // The piece of this board under the pointer, or null.
  Item* PieceUnderPointer() const;
  // Input would be taken now: WAITING_USER_SWAP, lockSwap clear, a move left, touch not swallowed.
  bool AcceptsInput() const;
  // WAITING_USER_SWAP with nothing running: no lock, no resolution, destruction, fall or flight.
  bool IsSettled() const;
  // The two pieces exchange cells: each cell's item and each piece's node, re-parented in place
  // (a swap, its undo and the oven's exchange).
  static void ExchangeCells(Item& a, Item& b);

  // [SECTION] Operations of the screens around the board (board_turn.cpp). Popups and the HUD
  // change the state of play only through these.
  // Bought or granted moves at the end of a turn: play goes on with `moves` left and a new hint
  // checker.
  void ContinueWithMoves(int moves);
  // Moves granted while a turn still resolves: the turn loop goes on with them.
  void SetMovesDuringTurn(int moves);
  // The player turned the out-of-moves offer down: play goes on without it being offered again.
  void DeclineMoreMoves();
  // A popup over the board takes input while it is open; resuming gives it back.
  void PauseForPopup();
  void ResumeAfterPopup();

  // [SECTION] Fall and refill (board_fall.cpp).
  void Drop();
  void SetDropTargets();
  void GenerateNewItems(bool IsDrop, platform::Vec3 pos);
  void Move();
  void DropItems();
  // The current position of the first piece found scanning down from row i of column j; zero
  // when there is none.
  platform::Vec3 ColumnFirstItemPosition(int i, int j) const;
  // One collectible kind per piece still to bring onto the board; empty when none may enter.
  std::vector<ITEM_TYPE> CheckGenerateCollectible() const;
  bool CheckGenerateMarshmallow() const;
  // Hands piece to cell target: the target's item, the piece's node and its parent change, the
  // piece keeps its position (the fall animates it later) and its old cell is emptied.
  void AssignItem(Item* piece, Node* target);

  // [SECTION] Special pieces and explosions (board_explosions.cpp).
  // `cells` pictures the board as it is now (see line_cells.h).
  void SetBombBreakerOrXBreakerCombine(const std::vector<std::vector<platform::Ref<Item>>>& lists,
                                       const LineCells& cells);
  void SetColRowBreakerCombine(const std::vector<platform::Ref<Item>>& combine);
  void SetRainbowCombine(const std::vector<platform::Ref<Item>>& combine);
  // Area lists. ItemAround, ColumnItems and RowItems have an empty entry for a cell without a
  // piece; XCrossItems lists pieces only. Cells outside the grid are skipped.
  std::vector<platform::Ref<Item>> ItemAround(const Node* center) const;
  std::vector<platform::Ref<Item>> XCrossItems(const Node* center) const;
  std::vector<platform::Ref<Item>> ColumnItems(int column) const;
  std::vector<platform::Ref<Item>> RowItems(int row) const;
  // An instance of the effect template at a world position, rotated (degrees); removed after
  // lifetime seconds when lifetime > 0 (else the effect ends itself). Null when there is no such
  // template.
  platform::GameObject* PlaceEffect(const std::string& path, platform::Vec3 worldPosition,
                                    float rotation, float lifetime);

  // [SECTION] Targets, obstacles and collectibles (board_obstacles.cpp).
  // Targets are all reached (every slot's amount left is 0).
  bool IsLevelCompleted() const;
  int TargetLeft(int k) const;  // k = 1..4; 0 otherwise
  void SetTargetLeft(int k, int amount);
  platform::GameObject* TargetSlot(int k) const;
  void CollectItem(Item* item);
  void CollectWaffle(Waffle* waffle);
  void CollectCage(Cage* cage);
  // Collects at most one collectible standing on a collection cell; true when one was collected.
  bool CollectCollectible();
  platform::Sequence CollectItemAnim(platform::GameObject* item, int order);
  void DestroyNeighborItems(Item* item);
  void DestroyMarshmallow(Item* item);
  void DestroyChocolate(Item* item);
  void DestroyRockCandy(Item* item);
  int CollectibleOnBoard(int color) const;  // of that colour, or all for 0
  static ITEM_TYPE ColorToCollectible(int color);
  int MarshmallowOnBoard() const;
  // Gingerbread men (board_obstacles.cpp): generated at the bottom, one climb per turn.
  // Gives the turn loop's gingerbread hooks to this board.
  void ConnectGingerbread();
  bool IsGingerbreadTarget() const;
  std::vector<platform::Ref<Item>> GingerbreadOnBoard() const;
  // True when a gingerbread was placed (also when the chosen piece declined to change).
  bool GenerateGingerbread();
  // True when the board has gingerbreads; each climbs one cell or escapes at the top.
  bool MoveGingerbread();
  // The piece a gingerbread in this cell would climb into, itself when blocked, or null when it
  // escapes (see board_obstacles.cpp).
  Item* GetUpperItem(const Node* node) const;

  // [SECTION] Combos and rainbow clears (board_combos.cpp).
  void DestroySameColorList();
  platform::Sequence StartDestroySameColorList();
  void DestroyChangingList();
  platform::Sequence StartDestroyChangingList();
  void DoubleRainbowDestroy();
  platform::Sequence DestroyWholeBoard();

  // [SECTION] Boosters (board_boosters.cpp): the armed in-game booster applied to a piece.
  // A press while a booster is armed; pieces the booster cannot take are ignored.
  void DestroyBoosterItems(Item* boosterItem);
  void DestroySingleBooster(Item* boosterItem);
  platform::Sequence DestroyRowBooster(platform::Ref<Item> boosterItem);
  platform::Sequence DestroyColumnBooster(platform::Ref<Item> boosterItem);
  platform::Sequence DestroyRainbowBooster(platform::Ref<Item> boosterItem);
  platform::Sequence DestroyOvenBooster(platform::Ref<Item> boosterItem);

  // [SECTION] Level end (board_level_end.cpp): score, stars, win, lose, offers and praise.
  // Gives the turn loop's level-end hooks (offer, win or lose, pre-win play, praise) to this board.
  // The play HUD and the booster bar set their own hooks when they are built.
  void ConnectLevelEnd();
  // Stars from the score, the record of the level, the next level opened, the coin bonus.
  void SaveLevelInfo();
  platform::Sequence SendMyScore();
  // The level's interstitial, at most once per level.
  void ShowAds();
  void ShowInspiringPopup();
  platform::Sequence InspiringPopup(platform::Ref<PopupOpener> popupOpener, int encouraging);
  platform::Sequence PreWinAutoPlay();
  // Up to `number` plain cookies of the board, drawn at random.
  std::vector<platform::Ref<Item>> GetRandomItems(int number) const;
  // Every rainbow and breaker on the board, in cell order.
  std::vector<platform::Ref<Item>> GetAllSpecialItems() const;
  // End-of-turn branches: the out-of-moves offer at two moves left, the last move's win or lose.
  void OfferMoreMoves();
  void WinOrLose();
  // The stars a score earns on the loaded level (0-3).
  static int StarsOf(int score);
  // Score targets are reached by points: their amount left becomes the points still missing, so
  // IsLevelCompleted sees them done once the score is high enough.
  void ReachScoreTargets();

 protected:
  void Awake() override;
  void Start() override;
  // Per-frame touch handling of the turn loop (board_turn.cpp).
  void Update() override;

 private:
  void StartLevel();
  platform::Sequence TargetPopupSequence();
  platform::Sequence FiveMovesPopupSequence();
  void FailConstruction(const std::string& error);

  // [SECTION] Turn loop, targets and rainbow clears: private helpers.
  int OpenTargetSlot(TARGET_TYPE kind, int color) const;  // first open slot 1-4 or 0
  platform::GameObject* CreateFlyingCopy(const std::string& name, const std::string& sprite,
                                         float scale, platform::Vec3 worldPosition);
  void CountTarget(int k, platform::GameObject* copy);
  void BeginDestroyingItems();
  void EndDestroyingItems();
  // [SECTION] Hints: the steps of the colour search. Each fills hintItems and answers whether it
  // found a move: a line of three completed by moving one piece next to cell (r, c), or the
  // mover X completing a line through the pieces on both sides of it.
  bool FindLineHint(int r, int c, int color);
  bool FindMiddleHint(const Node& x, int color);
  // [SECTION] Level end: private helpers.
  platform::Sequence ShowAdsAfterDelay();
  platform::Sequence FlyGoldStar(platform::Ref<Item> piece);
  int destroyingItemsDepth_ = 0;  // colour clears and detonations running
  int unlockingSequences_ = 0;    // resolution sequences in their wait before unlocking input
  GAME_STATE stateBeforeDestroying_ = GAME_STATE::WAITING_USER_SWAP;  // restored by the last
  int rows_ = 0;     // grid height of the level built
  int columns_ = 0;  // grid width of the level built
  std::string constructionError_;
  int hintCheckerRun_ = 0;  // number of the latest hint checker; an older one stops
};

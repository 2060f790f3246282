#pragma once
// LevelLoader: the single holder of the current level: grid size, the four per-cell layers, the
// colours in play and their draw weights, gingerbread and collectible settings, targets, star
// scores and caption. The map sets `level` and calls LoadLevel; the board reads the result while it
// builds and plays the level.
//
// Level files are JSON text resources at "Levels/<n>" in the layout of the Tiled map editor (see
// docs/levels-in-tiled.md). A file that cannot be played (missing property, unknown tile id,
// non-integer, short weight list, fewer than three drawable colours, layer of the wrong length,
// fixed pieces that already form a line, no three playable cells in a line, moves or target
// amounts and colours out of range, JSON nested deeper than 64 levels, ...) is refused as a whole:
// LoadLevel returns false, loadError() names the file and what is wrong, and the data of the
// previous load stays in place. loadedLevel() tells which level the data belongs to, so a refused
// level is never played with another level's data.
//
// Lifecycle: the first LevelLoader takes the role (a later copy destroys its object) and is kept
// across scene changes.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "board/board_types.h"
#include "platform/component.h"

// Everything one level file says, as read from it.
struct LevelDescription {
  int column = 0;
  int row = 0;
  int moves = 0;
  std::vector<TILE_TYPE> tileLayerData;
  std::vector<WAFFLE_TYPE> waffleLayerData;
  std::vector<ITEM_TYPE> itemLayerData;
  std::vector<CAGE_TYPE> cageLayerData;
  std::vector<ITEM_TYPE> usingCookies;
  std::vector<int> usingColors;
  std::vector<int> cookieWeight;
  std::vector<ITEM_TYPE> usingGingerbreads;
  std::vector<int> gingerbreadWeight;
  std::vector<int> gingerbreadMarkers;
  int maxGingerbread = 0;
  TARGET_TYPE targetType[4] = {TARGET_TYPE::NONE, TARGET_TYPE::NONE, TARGET_TYPE::NONE,
                               TARGET_TYPE::NONE};
  int targetAmount[4] = {0, 0, 0, 0};
  int targetColor[4] = {0, 0, 0, 0};
  int score1Star = 0, score2Star = 0, score3Star = 0;
  std::string targetText;
  std::vector<int> collectibleCollectColumnMarkers;
  std::vector<int> collectibleCollectNodeMarkers;
  std::vector<int> collectibleGenerateMarkers;
  int collectibleMaxOnBoard = 0;
  int marshmallowMoreThanTarget = 0;
  int cake = 0;
};

// Reads a level file. names holds the tile names known so far (tile id -> name); ids the file
// adds are added to it only when the whole file is sound. On a fault: nothing, and error =
// "<source>: <what is wrong>".
[[nodiscard]] std::optional<LevelDescription> ParseLevel(const std::string& text,
                                                         const std::string& source,
                                                         std::map<std::string, std::string>& names,
                                                         std::string& error);

// The largest grid a level may have, per side.
constexpr int kMaxLevelSide = 40;
// The most moves a level may give (begin boosters add a few more in play).
constexpr int kMaxLevelMoves = 999;

class LevelLoader : public platform::Component {
 public:
  static LevelLoader* instance();
  // The level played when the play scene starts without a chosen level.
  static constexpr int kDebugLevel = 192;

  int level = 0;  // level to load; 0 = none chosen
  int column = 0;
  int row = 0;
  int moves = 0;
  std::vector<TILE_TYPE> tileLayerData;
  std::vector<WAFFLE_TYPE> waffleLayerData;
  std::vector<ITEM_TYPE> itemLayerData;
  std::vector<CAGE_TYPE> cageLayerData;
  std::map<std::string, std::string> names;  // tile id -> tile name; never emptied
  std::vector<ITEM_TYPE> usingCookies;       // plain cookie kinds in play, in colour order
  std::vector<int> usingColors;              // their colour numbers
  std::vector<int> cookieWeight;             // draw weight of each entry of usingCookies
  std::vector<ITEM_TYPE> usingGingerbreads;
  std::vector<int> gingerbreadWeight;
  std::vector<int> gingerbreadMarkers;  // columns where gingerbreads are generated
  int maxGingerbread = 0;
  TARGET_TYPE target1Type = TARGET_TYPE::NONE, target2Type = TARGET_TYPE::NONE,
              target3Type = TARGET_TYPE::NONE, target4Type = TARGET_TYPE::NONE;
  int target1Amount = 0, target2Amount = 0, target3Amount = 0, target4Amount = 0;
  int target1Color = 0, target2Color = 0, target3Color = 0, target4Color = 0;
  int score1Star = 0, score2Star = 0, score3Star = 0;
  std::string targetText;
  std::vector<int> collectibleCollectColumnMarkers;
  std::vector<int> collectibleCollectNodeMarkers;
  std::vector<int> collectibleGenerateMarkers;
  int collectibleMaxOnBoard = 0;
  int marshmallowMoreThanTarget = 0;
  int cake = 0;

  // Loads the file of `level` (of kDebugLevel, which becomes `level`, when debug is true). False
  // when the file is missing ("Can not load level data" is logged) or refused (loadError()).
  bool LoadLevel(bool debug);
  // Loads a level from a file outside the resources (tools, tests); `level` becomes number.
  bool LoadLevelFile(const std::string& path, int number);
  // Loads a level from text; source names it in errors.
  bool LoadLevelText(const std::string& text, const std::string& source, int number);
  void Clear();

  // The level whose data the loader holds (0 = none), and why the last load failed (empty when
  // it succeeded).
  int loadedLevel() const { return loadedLevel_; }
  const std::string& loadError() const { return loadError_; }
  // True when the data held is that of `level`, so the board may build it.
  bool HasLevelData() const { return level != 0 && loadedLevel_ == level && loadError_.empty(); }

  TILE_TYPE DataToTileType(int key) const;
  WAFFLE_TYPE DataToWaffleType(int key) const;
  ITEM_TYPE DataToItemType(int key) const;
  CAGE_TYPE DataToCageType(int key) const;
  static TARGET_TYPE DataToTargetType(int data);
  // The caption shown to the player for a caption written in a level file.
  static std::string RewriteCaption(const std::string& caption);
  // The target text in the player's language: the table's "level_caption.<text>", else as written.
  std::string ShownTargetText() const;

  // Weighted draws. With an empty pool (never for a loaded level) they return NONE / 0.
  ITEM_TYPE RandomCookie() const;
  int RandomColor() const;
  ITEM_TYPE RandomGingerbread() const;

  // 0-3 stars for score on level; 0 (logged) when the level file cannot be read.
  static int StarsForScore(int level, int score);

  // Level files (Levels/<n>.json) numbered past the last level (Configure's maxLevel), the
  // start-up level aside: the map has no button for them and no check plays them.
  static std::vector<int> LevelFilesBeyond(int lastLevel);
  // What is said about them: the files and how to reach them; empty when there are none.
  static std::string LevelFilesBeyondMessage(int lastLevel);

  TARGET_TYPE TargetType(int k) const;  // k = 1..4
  int TargetAmount(int k) const;
  // The points a score target asks for (the largest, when several do); 0 without one.
  int ScoreGoal() const;
  int TargetColor(int k) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Tells every component (OnViewChanged) when a load changed whether a level is held or its
  // size, at the end of the load: the play camera fits the view to it.
  class SizeNotice {
   public:
    explicit SizeNotice(const LevelLoader& loader);
    ~SizeNotice();
    SizeNotice(const SizeNotice&) = delete;
    SizeNotice& operator=(const SizeNotice&) = delete;

   private:
    const LevelLoader& loader_;
    bool had_;
    int column_, row_;
  };

  bool LoadText(const std::string& text, const std::string& source, int number);
  void Commit(const LevelDescription& description);

  int loadedLevel_ = 0;
  std::string loadError_;
};

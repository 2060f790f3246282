#pragma once
// Configure: the game's settings (timings, scores, bonuses, booster prices and unlock levels,
// offers) and the catalogue of resource paths of every template the game instantiates.
//
// One object for the whole run, reachable as instance(): the first Configure takes the role (a
// later copy destroys its object) and is kept across scene changes. On Awake it reads
// "config/configure.json" from the read-only data folder. Every tunable member of the file is
// required and must have the right type and range; on any fault the whole file is refused, the
// error (naming the file and the member) is logged and kept in loadError(), and the built-in values
// below stay in force, so the game still starts.

#include <string>
#include <vector>

#include "board/board_types.h"
#include "platform/component.h"
#include "progress/config_life_counter.h"
#include "progress/progress_keys.h"

// The catalogue of every template the game instantiates, each path once:
//   X(accessor, path, the piece kind it is the template of (NONE: none), Listing)
// The accessors (Configure::Cookie1()), ItemTemplate and CataloguePaths come from it.
#define SUGARFALL_CONFIGURE_CATALOGUE(X)                                                           \
  /* Board cells and tiles. */                                                                     \
  X(NodePrefab, "Prefabs/PlayScene/Node", NONE, LISTED)                                            \
  X(LightTile, "Prefabs/PlayScene/TileLayer/LightTile", NONE, LISTED)                              \
  X(DarkTile, "Prefabs/PlayScene/TileLayer/DarkTile", NONE, LISTED)                                \
  X(NoneTile, "Prefabs/PlayScene/TileLayer/NoneTile", NONE, LISTED)                                \
  /* Border folders; a border name is appended. */                                                 \
  X(TileBorderTop, "Prefabs/PlayScene/TileLayer/Top/", NONE, UNLISTED)                             \
  X(TileBorderBottom, "Prefabs/PlayScene/TileLayer/Bottom/", NONE, UNLISTED)                       \
  X(TileBorderLeft, "Prefabs/PlayScene/TileLayer/Left/", NONE, UNLISTED)                           \
  X(TileBorderRight, "Prefabs/PlayScene/TileLayer/Right/", NONE, UNLISTED)                         \
  /* Cookies and their breakers. */                                                                \
  X(Cookie1, "Prefabs/Cookies/blue", COOKIE_1, LISTED)                                             \
  X(Cookie2, "Prefabs/Cookies/green", COOKIE_2, LISTED)                                            \
  X(Cookie3, "Prefabs/Cookies/orange", COOKIE_3, LISTED)                                           \
  X(Cookie4, "Prefabs/Cookies/purple", COOKIE_4, LISTED)                                           \
  X(Cookie5, "Prefabs/Cookies/red", COOKIE_5, LISTED)                                              \
  X(Cookie6, "Prefabs/Cookies/yellow", COOKIE_6, LISTED)                                           \
  X(Cookie1ColumnBreaker, "Prefabs/Cookies/blue_column_breaker", COOKIE_1_COLUMN_BREAKER, LISTED)  \
  X(Cookie2ColumnBreaker, "Prefabs/Cookies/green_column_breaker", COOKIE_2_COLUMN_BREAKER, LISTED) \
  X(Cookie3ColumnBreaker, "Prefabs/Cookies/orange_column_breaker", COOKIE_3_COLUMN_BREAKER,        \
    LISTED)                                                                                        \
  X(Cookie4ColumnBreaker, "Prefabs/Cookies/purple_column_breaker", COOKIE_4_COLUMN_BREAKER,        \
    LISTED)                                                                                        \
  X(Cookie5ColumnBreaker, "Prefabs/Cookies/red_column_breaker", COOKIE_5_COLUMN_BREAKER, LISTED)   \
  X(Cookie6ColumnBreaker, "Prefabs/Cookies/yellow_column_breaker", COOKIE_6_COLUMN_BREAKER,        \
    LISTED)                                                                                        \
  X(Cookie1RowBreaker, "Prefabs/Cookies/blue_row_breaker", COOKIE_1_ROW_BREAKER, LISTED)           \
  X(Cookie2RowBreaker, "Prefabs/Cookies/green_row_breaker", COOKIE_2_ROW_BREAKER, LISTED)          \
  X(Cookie3RowBreaker, "Prefabs/Cookies/orange_row_breaker", COOKIE_3_ROW_BREAKER, LISTED)         \
  X(Cookie4RowBreaker, "Prefabs/Cookies/purple_row_breaker", COOKIE_4_ROW_BREAKER, LISTED)         \
  X(Cookie5RowBreaker, "Prefabs/Cookies/red_row_breaker", COOKIE_5_ROW_BREAKER, LISTED)            \
  X(Cookie6RowBreaker, "Prefabs/Cookies/yellow_row_breaker", COOKIE_6_ROW_BREAKER, LISTED)         \
  X(Cookie1BombBreaker, "Prefabs/Cookies/blue_bomb_breaker", COOKIE_1_BOMB_BREAKER, LISTED)        \
  X(Cookie2BombBreaker, "Prefabs/Cookies/green_bomb_breaker", COOKIE_2_BOMB_BREAKER, LISTED)       \
  X(Cookie3BombBreaker, "Prefabs/Cookies/orange_bomb_breaker", COOKIE_3_BOMB_BREAKER, LISTED)      \
  X(Cookie4BombBreaker, "Prefabs/Cookies/purple_bomb_breaker", COOKIE_4_BOMB_BREAKER, LISTED)      \
  X(Cookie5BombBreaker, "Prefabs/Cookies/red_bomb_breaker", COOKIE_5_BOMB_BREAKER, LISTED)         \
  X(Cookie6BombBreaker, "Prefabs/Cookies/yellow_bomb_breaker", COOKIE_6_BOMB_BREAKER, LISTED)      \
  X(Cookie1XBreaker, "Prefabs/Cookies/blue_x_breaker", COOKIE_1_X_BREAKER, LISTED)                 \
  X(Cookie2XBreaker, "Prefabs/Cookies/green_x_breaker", COOKIE_2_X_BREAKER, LISTED)                \
  X(Cookie3XBreaker, "Prefabs/Cookies/orange_x_breaker", COOKIE_3_X_BREAKER, LISTED)               \
  X(Cookie4XBreaker, "Prefabs/Cookies/purple_x_breaker", COOKIE_4_X_BREAKER, LISTED)               \
  X(Cookie5XBreaker, "Prefabs/Cookies/red_x_breaker", COOKIE_5_X_BREAKER, LISTED)                  \
  X(Cookie6XBreaker, "Prefabs/Cookies/yellow_x_breaker", COOKIE_6_X_BREAKER, LISTED)               \
  X(CookieRainbow, "Prefabs/Cookies/rainbow", COOKIE_RAINBOW, LISTED)                              \
  /* Obstacles and collectibles. */                                                                \
  X(Marshmallow, "Prefabs/Items/marshmallow", MARSHMALLOW, LISTED)                                 \
  X(Gingerbread1, "Prefabs/Items/gingerbread_1", GINGERBREAD_1, LISTED)                            \
  X(Gingerbread2, "Prefabs/Items/gingerbread_2", GINGERBREAD_2, LISTED)                            \
  X(Gingerbread3, "Prefabs/Items/gingerbread_3", GINGERBREAD_3, LISTED)                            \
  X(Gingerbread4, "Prefabs/Items/gingerbread_4", GINGERBREAD_4, LISTED)                            \
  X(Gingerbread5, "Prefabs/Items/gingerbread_5", GINGERBREAD_5, LISTED)                            \
  X(Gingerbread6, "Prefabs/Items/gingerbread_6", GINGERBREAD_6, LISTED)                            \
  X(GingerbreadGeneric, "Prefabs/Items/gingerbread_generic", NONE, LISTED)                         \
  X(Chocolate1, "Prefabs/Items/chocolate_1", CHOCOLATE_1_LAYER, LISTED)                            \
  X(Chocolate2, "Prefabs/Items/chocolate_2", CHOCOLATE_2_LAYER, LISTED)                            \
  X(Chocolate3, "Prefabs/Items/chocolate_3", CHOCOLATE_3_LAYER, LISTED)                            \
  X(Chocolate4, "Prefabs/Items/chocolate_4", CHOCOLATE_4_LAYER, LISTED)                            \
  X(Chocolate5, "Prefabs/Items/chocolate_5", CHOCOLATE_5_LAYER, LISTED)                            \
  X(Chocolate6, "Prefabs/Items/chocolate_6", CHOCOLATE_6_LAYER, LISTED)                            \
  X(RockCandy1, "Prefabs/Items/rock_candy_1", ROCK_CANDY_1, LISTED)                                \
  X(RockCandy2, "Prefabs/Items/rock_candy_2", ROCK_CANDY_2, LISTED)                                \
  X(RockCandy3, "Prefabs/Items/rock_candy_3", ROCK_CANDY_3, LISTED)                                \
  X(RockCandy4, "Prefabs/Items/rock_candy_4", ROCK_CANDY_4, LISTED)                                \
  X(RockCandy5, "Prefabs/Items/rock_candy_5", ROCK_CANDY_5, LISTED)                                \
  X(RockCandy6, "Prefabs/Items/rock_candy_6", ROCK_CANDY_6, LISTED)                                \
  X(RockCandyGeneric, "Prefabs/Items/rock_candy_generic", NONE, LISTED)                            \
  X(Collectible1, "Prefabs/Items/collectible_1", COLLECTIBLE_1, LISTED)                            \
  X(Collectible2, "Prefabs/Items/collectible_2", COLLECTIBLE_2, LISTED)                            \
  X(Collectible3, "Prefabs/Items/collectible_3", COLLECTIBLE_3, LISTED)                            \
  X(Collectible4, "Prefabs/Items/collectible_4", COLLECTIBLE_4, LISTED)                            \
  X(Collectible5, "Prefabs/Items/collectible_5", COLLECTIBLE_5, LISTED)                            \
  X(Collectible6, "Prefabs/Items/collectible_6", COLLECTIBLE_6, LISTED)                            \
  X(Collectible7, "Prefabs/Items/collectible_7", COLLECTIBLE_7, LISTED)                            \
  X(Collectible8, "Prefabs/Items/collectible_8", COLLECTIBLE_8, LISTED)                            \
  X(Collectible9, "Prefabs/Items/collectible_9", COLLECTIBLE_9, LISTED)                            \
  X(Collectible10, "Prefabs/Items/collectible_10", COLLECTIBLE_10, LISTED)                         \
  X(Collectible11, "Prefabs/Items/collectible_11", COLLECTIBLE_11, LISTED)                         \
  X(Collectible12, "Prefabs/Items/collectible_12", COLLECTIBLE_12, LISTED)                         \
  X(Collectible13, "Prefabs/Items/collectible_13", COLLECTIBLE_13, LISTED)                         \
  X(Collectible14, "Prefabs/Items/collectible_14", COLLECTIBLE_14, LISTED)                         \
  X(Collectible15, "Prefabs/Items/collectible_15", COLLECTIBLE_15, LISTED)                         \
  X(Collectible16, "Prefabs/Items/collectible_16", COLLECTIBLE_16, LISTED)                         \
  X(Collectible17, "Prefabs/Items/collectible_17", COLLECTIBLE_17, LISTED)                         \
  X(Collectible18, "Prefabs/Items/collectible_18", COLLECTIBLE_18, LISTED)                         \
  X(Collectible19, "Prefabs/Items/collectible_19", COLLECTIBLE_19, LISTED)                         \
  X(Collectible20, "Prefabs/Items/collectible_20", COLLECTIBLE_20, LISTED)                         \
  X(CollectibleBox, "Prefabs/Items/collectible_box", NONE, LISTED)                                 \
  X(Waffle1, "Prefabs/Items/waffle_1", NONE, LISTED)                                               \
  X(Waffle2, "Prefabs/Items/waffle_2", NONE, LISTED)                                               \
  X(Waffle3, "Prefabs/Items/waffle_3", NONE, LISTED)                                               \
  X(Cage1, "Prefabs/Items/cage_1", NONE, LISTED)                                                   \
  /* Target icons of the breaker targets. */                                                       \
  X(ColumnRowBreaker, "Prefabs/Items/column_row_breaker", NONE, LISTED)                            \
  X(GenericBombBreaker, "Prefabs/Items/generic_bomb_breaker", NONE, LISTED)                        \
  X(GenericXBreaker, "Prefabs/Items/generic_x_breaker", NONE, LISTED)                              \
  /* Effects. */                                                                                   \
  X(BlueCookieExplosion, "Effects/Cookie Explosion (Blue)", NONE, LISTED)                          \
  X(GreenCookieExplosion, "Effects/Cookie Explosion (Green)", NONE, LISTED)                        \
  X(OrangeCookieExplosion, "Effects/Cookie Explosion (Orange)", NONE, LISTED)                      \
  X(PurpleCookieExplosion, "Effects/Cookie Explosion (Purple)", NONE, LISTED)                      \
  X(RedCookieExplosion, "Effects/Cookie Explosion (Red)", NONE, LISTED)                            \
  X(YellowCookieExplosion, "Effects/Cookie Explosion (Yellow)", NONE, LISTED)                      \
  X(BreakerExplosion1, "Effects/Explosion (Blue)", NONE, LISTED)                                   \
  X(BreakerExplosion2, "Effects/Explosion (Green)", NONE, LISTED)                                  \
  X(BreakerExplosion3, "Effects/Explosion (Orange)", NONE, LISTED)                                 \
  X(BreakerExplosion4, "Effects/Explosion (Purple)", NONE, LISTED)                                 \
  X(BreakerExplosion5, "Effects/Explosion (Red)", NONE, LISTED)                                    \
  X(BreakerExplosion6, "Effects/Explosion (Yellow)", NONE, LISTED)                                 \
  X(ColRowBreaker1, "Effects/Striped (Blue)", NONE, LISTED)                                        \
  X(ColRowBreaker2, "Effects/Striped (Green)", NONE, LISTED)                                       \
  X(ColRowBreaker3, "Effects/Striped (Orange)", NONE, LISTED)                                      \
  X(ColRowBreaker4, "Effects/Striped (Purple)", NONE, LISTED)                                      \
  X(ColRowBreaker5, "Effects/Striped (Red)", NONE, LISTED)                                         \
  X(ColRowBreaker6, "Effects/Striped (Yellow)", NONE, LISTED)                                      \
  X(RainbowExplosion, "Effects/Rainbow", NONE, LISTED)                                             \
  X(RingExplosion, "Effects/Moves Ring", NONE, LISTED)                                             \
  X(MarshmallowExplosion, "Effects/Marshmallow Explosion", NONE, LISTED)                           \
  X(ChocolateExplosion, "Effects/Chocolate Explosion", NONE, LISTED)                               \
  X(BoosterActive, "Effects/Booster Active", NONE, LISTED)                                         \
  X(StarExplode, "Effects/StarExplode", NONE, LISTED)                                              \
  X(ColumnBreakerAnimation1, "StripeAnim/StripeAnim1", NONE, LISTED)                               \
  X(ColumnBreakerAnimation2, "StripeAnim/StripeAnim2", NONE, LISTED)                               \
  X(ColumnBreakerAnimation3, "StripeAnim/StripeAnim3", NONE, LISTED)                               \
  X(ColumnBreakerAnimation4, "StripeAnim/StripeAnim4", NONE, LISTED)                               \
  X(ColumnBreakerAnimation5, "StripeAnim/StripeAnim5", NONE, LISTED)                               \
  X(ColumnBreakerAnimation6, "StripeAnim/StripeAnim6", NONE, LISTED)                               \
  X(BigColumnBreakerAnimation1, "StripeAnim/BigStripeAnim1", NONE, LISTED)                         \
  X(BigColumnBreakerAnimation2, "StripeAnim/BigStripeAnim2", NONE, LISTED)                         \
  X(BigColumnBreakerAnimation3, "StripeAnim/BigStripeAnim3", NONE, LISTED)                         \
  X(BigColumnBreakerAnimation4, "StripeAnim/BigStripeAnim4", NONE, LISTED)                         \
  X(BigColumnBreakerAnimation5, "StripeAnim/BigStripeAnim5", NONE, LISTED)                         \
  X(BigColumnBreakerAnimation6, "StripeAnim/BigStripeAnim6", NONE, LISTED)                         \
  /* Play scene pieces. */                                                                         \
  X(Mask, "Prefabs/PlayScene/Mask", NONE, LISTED)                                                  \
  X(StarGold, "Prefabs/PlayScene/UI/StarGold", NONE, LISTED)                                       \
  /* The icon of a score target in the target panel and the level-start popup. */                  \
  X(ScoreTargetIcon, "Sprites/UI/Icons/star", NONE, UNLISTED)                                      \
  X(LoadingImage, "Prefabs/MapScene/Loading Image", NONE, UNLISTED)                                \
  /* Tutorial steps. */                                                                            \
  X(Level1Step1, "Prefabs/PlayScene/Help/Level1Step1", NONE, UNLISTED)                             \
  X(Level1Step2, "Prefabs/PlayScene/Help/Level1Step2", NONE, UNLISTED)                             \
  X(Level1Step3, "Prefabs/PlayScene/Help/Level1Step3", NONE, UNLISTED)                             \
  X(Level2Step1, "Prefabs/PlayScene/Help/Level2Step1", NONE, UNLISTED)                             \
  X(Level2Step2, "Prefabs/PlayScene/Help/Level2Step2", NONE, UNLISTED)                             \
  X(Level2Step3, "Prefabs/PlayScene/Help/Level2Step3", NONE, UNLISTED)                             \
  X(Level3Step1, "Prefabs/PlayScene/Help/Level3Step1", NONE, UNLISTED)                             \
  X(Level3Step2, "Prefabs/PlayScene/Help/Level3Step2", NONE, UNLISTED)                             \
  X(Level3Step3, "Prefabs/PlayScene/Help/Level3Step3", NONE, UNLISTED)                             \
  X(Level3Step4, "Prefabs/PlayScene/Help/Level3Step4", NONE, UNLISTED)                             \
  X(Level3Step5, "Prefabs/PlayScene/Help/Level3Step5", NONE, UNLISTED)                             \
  X(Level4Step1, "Prefabs/PlayScene/Help/Level4Step1", NONE, UNLISTED)                             \
  X(Level4Step2, "Prefabs/PlayScene/Help/Level4Step2", NONE, UNLISTED)                             \
  X(Level4Step3, "Prefabs/PlayScene/Help/Level4Step3", NONE, UNLISTED)                             \
  X(Level5Step1, "Prefabs/PlayScene/Help/Level5Step1", NONE, UNLISTED)                             \
  X(Level5Step2, "Prefabs/PlayScene/Help/Level5Step2", NONE, UNLISTED)                             \
  X(Level6Step1, "Prefabs/PlayScene/Help/Level6Step1", NONE, UNLISTED)                             \
  X(Level7Step1, "Prefabs/PlayScene/Help/Level7Step1", NONE, UNLISTED)                             \
  X(Level7Step2, "Prefabs/PlayScene/Help/Level7Step2", NONE, UNLISTED)                             \
  X(Level9Step1, "Prefabs/PlayScene/Help/Level9Step1", NONE, UNLISTED)                             \
  X(Level10BeginStep1, "Prefabs/PlayScene/Help/Level10BeginStep1", NONE, UNLISTED)                 \
  X(Level12Step1, "Prefabs/PlayScene/Help/Level12Step1", NONE, UNLISTED)                           \
  X(Level12Step2, "Prefabs/PlayScene/Help/Level12Step2", NONE, UNLISTED)                           \
  X(Level13Step1, "Prefabs/PlayScene/Help/Level13Step1", NONE, UNLISTED)                           \
  X(Level13Step2, "Prefabs/PlayScene/Help/Level13Step2", NONE, UNLISTED)                           \
  X(Level15Step1, "Prefabs/PlayScene/Help/Level15Step1", NONE, UNLISTED)                           \
  X(Level15Step2, "Prefabs/PlayScene/Help/Level15Step2", NONE, UNLISTED)                           \
  X(Level16Step1, "Prefabs/PlayScene/Help/Level16Step1", NONE, UNLISTED)                           \
  X(Level18Step1, "Prefabs/PlayScene/Help/Level18Step1", NONE, UNLISTED)                           \
  X(Level18Step2, "Prefabs/PlayScene/Help/Level18Step2", NONE, UNLISTED)                           \
  X(Level20BeginStep1, "Prefabs/PlayScene/Help/Level20BeginStep1", NONE, UNLISTED)                 \
  X(Level23BeginStep1, "Prefabs/PlayScene/Help/Level23BeginStep1", NONE, UNLISTED)                 \
  X(Level25Step1, "Prefabs/PlayScene/Help/Level25Step1", NONE, UNLISTED)                           \
  X(Level25Step2, "Prefabs/PlayScene/Help/Level25Step2", NONE, UNLISTED)                           \
  X(Level31Step1, "Prefabs/PlayScene/Help/Level31Step1", NONE, UNLISTED)                           \
  X(Level61Step1, "Prefabs/PlayScene/Help/Level61Step1", NONE, UNLISTED)                           \
  X(Level76Step1, "Prefabs/PlayScene/Help/Level76Step1", NONE, UNLISTED)

class Configure : public platform::Component {
 public:
  static Configure* instance();
  // Whether presentation objects are made (true without a Configure).
  static bool ShowsPresentation();
  static constexpr int maxCookies = kinds::kMaxCookies;
  static constexpr const char* kSettingsFile = "config/configure.json";

  // [SECTION] Tunable settings read by the board engine.
  float swapTime = 0.2f;        // seconds of a swap animation; also a wait after gingerbread moves
  float destroyTime = 0.25f;    // seconds of a destruction animation
  float dropTime = 0.08f;       // seconds of fall per cell of height
  float changingTime = 0.3f;    // seconds of the growth animation of a kind change
  int scoreItem = 60;           // score per destroyed piece in normal play (times the cascade)
  int finishedScoreItem = 120;  // score per destroyed piece in the pre-win auto-play
  int bonus1Star = 10;          // coins for a win with one star
  int bonus2Star = 20;          // ... two stars
  int bonus3Star = 30;          // ... three stars
  int plusMoves = 5;            // moves added by the five-moves begin booster
  bool showHint = true;         // hints and no-move detection
  bool checkSwap = true;        // a swap that makes no line is undone
  int encouragingPopup = 4;     // cascade count from which a praise popup shows
  int maxLevel = 100;           // last level; winning it opens no further level
  static constexpr int kMaxLevelSetting = 100000;  // the largest maxLevel the settings allow
  std::vector<int> keepPlayingValues;  // price of each out-of-moves offer; its size bounds them

  // [SECTION] Run-time switches (not in the settings file).
  bool touchIsSwallowed = false;  // a tutorial overlay takes the touch
  bool beginFiveMoves = false;    // begin boosters chosen for the next level
  bool beginRainbow = false;
  bool beginBombBreaker = false;
  int autoPopup = 0;  // level whose popup the map opens on return; 0 = none
  // Effects, score count-ups, flying copies and sound cues are made. Off (the auto-player), the
  // flights and effects' sequences still run with the same waits, draws and callbacks, only
  // nothing is drawn or moved; the HUD, which nothing waits for, shows each new value at once,
  // and no sound plays.
  bool presentation = true;

  // [SECTION] Settings read by other subsystems.
  int package1Amount = 3;  // boosters received for package 1 / package 2
  int package2Amount = 10;
  int beginFiveMovesLevel = 4;  // level from which each begin booster is offered
  int beginRainbowLevel = 7;
  int beginBombBreakerLevel = 10;
  int beginFiveMovesCost1 = 60, beginFiveMovesCost2 = 180;
  int beginRainbowCost1 = 80, beginRainbowCost2 = 240;
  int beginBombBreakerCost1 = 70, beginBombBreakerCost2 = 210;
  int singleBreakerCost1 = 50, singleBreakerCost2 = 150;
  int rowBreakerCost1 = 60, rowBreakerCost2 = 180;
  int columnBreakerCost1 = 60, columnBreakerCost2 = 180;
  int rainbowBreakerCost1 = 90, rainbowBreakerCost2 = 270;
  int ovenBreakerCost1 = 70, ovenBreakerCost2 = 210;
  int keepPlayingCost = 90;  // price of keeping playing from the lose popup
  int skipLevelCost = 150;   // price of skipping a level after repeated failures
  int watchVideoCoin = 20;   // coins per watched free-coins video
  std::string FBLeaderboard = "sugarfall_leaderboard";  // leaderboard name of the scores server

  // [SECTION] Lives. life, timer, exitDateTime, maxLife, lifeRecoveryHour/Minute/Second and
  // recoveryCostPerLife are kept by the configuration life counter (values from
  // config/progress.json), which saves them when the app quits.
  static ConfigLifeCounter& Lives() { return ConfigLifeCounter::Shared(); }

  // [SECTION] Preference keys: the progress record's and the engine store's own names, under
  // the names the game's code uses.
  static constexpr const char* game_data = ProgressKeys::game_data;
  static constexpr const char* opened_level = ProgressKeys::opened_level;
  static constexpr const char* level_statistics = ProgressKeys::level_statistics;
  static constexpr const char* level_star = ProgressKeys::level_star;
  static constexpr const char* level_score = ProgressKeys::level_score;
  static constexpr const char* level_number = ProgressKeys::level_number;
  static constexpr const char* player_coin = ProgressKeys::player_coin;
  static constexpr const char* single_breaker = ProgressKeys::single_breaker;
  static constexpr const char* row_breaker = ProgressKeys::row_breaker;
  static constexpr const char* column_breaker = ProgressKeys::column_breaker;
  static constexpr const char* rainbow_breaker = ProgressKeys::rainbow_breaker;
  static constexpr const char* oven_breaker = ProgressKeys::oven_breaker;
  static constexpr const char* begin_five_moves = ProgressKeys::begin_five_moves;
  static constexpr const char* begin_rainbow = ProgressKeys::begin_rainbow;
  static constexpr const char* begin_bomb_breaker = ProgressKeys::begin_bomb_breaker;
  static constexpr const char* exit_date_time = EngineKeys::string_exit_date_time;
  static constexpr const char* stringLife = EngineKeys::string_life;
  static constexpr const char* stringTimer = EngineKeys::string_timer;

  // [SECTION] Loading the settings.
  // Applies the settings text (source names it in errors). On any fault nothing changes and false
  // is returned with error = "<source>: <member> <what is wrong>".
  bool ApplySettings(const std::string& text, const std::string& source, std::string& error);
  // Reads config/configure.json; false when it was refused (see loadError()).
  bool LoadSettingsFile();
  const std::string& loadError() const { return loadError_; }

  // [SECTION] Resource catalogue: the path of each template, from the table below.
  enum class Listing { LISTED, UNLISTED };  // whether CataloguePaths gives the path
// Asked for every effect and piece made: each path is a string made once.
#define SUGARFALL_CATALOGUE_ACCESSOR(name, path, kind, listed) \
  static const std::string& name() {                           \
    static const std::string text = path;                      \
    return text;                                               \
  }
  SUGARFALL_CONFIGURE_CATALOGUE(SUGARFALL_CATALOGUE_ACCESSOR)
#undef SUGARFALL_CATALOGUE_ACCESSOR
  // The gold star of the score bar is the star piece of the play scene.
  static std::string ProgressGoldStar() {
    return StarGold();
  }
  static std::string Cake(const std::string& name);

  // The template of a piece kind; empty for NONE and the random requests. Asked for every piece
  // made or changed: a reference to a path made once.
  static const std::string& ItemTemplate(ITEM_TYPE type);
  // The template of a waffle or cage kind; empty for NONE.
  static std::string WaffleTemplate(WAFFLE_TYPE type);
  static std::string CageTemplate(CAGE_TYPE type);
  // The picture that stands for a target (colour: cookie colour 1-6 or collectible number 1-20);
  // empty for NONE and SCORE.
  static std::string TargetIconTemplate(TARGET_TYPE type, int color);
  // Every LISTED path of the table, for registering and checking templates.
  static std::vector<std::string> CataloguePaths();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  std::string loadError_;
};

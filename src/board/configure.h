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

class Configure : public platform::Component {
 public:
  static Configure* instance();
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

  // [SECTION] Preference keys of the progress record.
  static constexpr const char* game_data = "cookie.dat";
  static constexpr const char* opened_level = "opened_level";
  static constexpr const char* level_statistics = "level_statistics";
  static constexpr const char* level_star = "level_star";
  static constexpr const char* level_score = "level_score";
  static constexpr const char* level_number = "level_number";
  static constexpr const char* player_coin = "player_coin";
  static constexpr const char* single_breaker = "single_breaker";
  static constexpr const char* row_breaker = "row_breaker";
  static constexpr const char* column_breaker = "column_breaker";
  static constexpr const char* rainbow_breaker = "rainbow_breaker";
  static constexpr const char* oven_breaker = "oven_breaker";
  static constexpr const char* begin_five_moves = "begin_five_moves";
  static constexpr const char* begin_rainbow = "begin_rainbow";
  static constexpr const char* begin_bomb_breaker = "begin_bomb_breaker";
  static constexpr const char* exit_date_time = "string_exit_date_time";
  static constexpr const char* stringLife = "string_life";
  static constexpr const char* stringTimer = "string_timer";

  // [SECTION] Loading the settings.
  // Applies the settings text (source names it in errors). On any fault nothing changes and false
  // is returned with error = "<source>: <member> <what is wrong>".
  bool ApplySettings(const std::string& text, const std::string& source, std::string& error);
  // Reads config/configure.json; false when it was refused (see loadError()).
  bool LoadSettingsFile();
  const std::string& loadError() const { return loadError_; }

  // [SECTION] Resource catalogue: the path of each template.
  // Board cells and tiles.
  static std::string NodePrefab();
  static std::string LightTile();
  static std::string DarkTile();
  static std::string NoneTile();
  // Border folders; a border name is appended.
  static std::string TileBorderTop();
  static std::string TileBorderBottom();
  static std::string TileBorderLeft();
  static std::string TileBorderRight();
  // Cookies and their breakers.
  static std::string Cookie1();
  static std::string Cookie2();
  static std::string Cookie3();
  static std::string Cookie4();
  static std::string Cookie5();
  static std::string Cookie6();
  static std::string Cookie1ColumnBreaker();
  static std::string Cookie2ColumnBreaker();
  static std::string Cookie3ColumnBreaker();
  static std::string Cookie4ColumnBreaker();
  static std::string Cookie5ColumnBreaker();
  static std::string Cookie6ColumnBreaker();
  static std::string Cookie1RowBreaker();
  static std::string Cookie2RowBreaker();
  static std::string Cookie3RowBreaker();
  static std::string Cookie4RowBreaker();
  static std::string Cookie5RowBreaker();
  static std::string Cookie6RowBreaker();
  static std::string Cookie1BombBreaker();
  static std::string Cookie2BombBreaker();
  static std::string Cookie3BombBreaker();
  static std::string Cookie4BombBreaker();
  static std::string Cookie5BombBreaker();
  static std::string Cookie6BombBreaker();
  static std::string Cookie1XBreaker();
  static std::string Cookie2XBreaker();
  static std::string Cookie3XBreaker();
  static std::string Cookie4XBreaker();
  static std::string Cookie5XBreaker();
  static std::string Cookie6XBreaker();
  static std::string CookieRainbow();
  // Obstacles and collectibles.
  static std::string Marshmallow();
  static std::string Gingerbread1();
  static std::string Gingerbread2();
  static std::string Gingerbread3();
  static std::string Gingerbread4();
  static std::string Gingerbread5();
  static std::string Gingerbread6();
  static std::string GingerbreadGeneric();
  static std::string Chocolate1();
  static std::string Chocolate2();
  static std::string Chocolate3();
  static std::string Chocolate4();
  static std::string Chocolate5();
  static std::string Chocolate6();
  static std::string RockCandy1();
  static std::string RockCandy2();
  static std::string RockCandy3();
  static std::string RockCandy4();
  static std::string RockCandy5();
  static std::string RockCandy6();
  static std::string RockCandyGeneric();
  static std::string Collectible1();
  static std::string Collectible2();
  static std::string Collectible3();
  static std::string Collectible4();
  static std::string Collectible5();
  static std::string Collectible6();
  static std::string Collectible7();
  static std::string Collectible8();
  static std::string Collectible9();
  static std::string Collectible10();
  static std::string Collectible11();
  static std::string Collectible12();
  static std::string Collectible13();
  static std::string Collectible14();
  static std::string Collectible15();
  static std::string Collectible16();
  static std::string Collectible17();
  static std::string Collectible18();
  static std::string Collectible19();
  static std::string Collectible20();
  static std::string CollectibleBox();
  static std::string Waffle1();
  static std::string Waffle2();
  static std::string Waffle3();
  static std::string Cage1();
  // Target icons of the breaker targets.
  static std::string ColumnRowBreaker();
  static std::string GenericBombBreaker();
  static std::string GenericXBreaker();
  // Effects.
  static std::string BlueCookieExplosion();
  static std::string GreenCookieExplosion();
  static std::string OrangeCookieExplosion();
  static std::string PurpleCookieExplosion();
  static std::string RedCookieExplosion();
  static std::string YellowCookieExplosion();
  static std::string BreakerExplosion1();
  static std::string BreakerExplosion2();
  static std::string BreakerExplosion3();
  static std::string BreakerExplosion4();
  static std::string BreakerExplosion5();
  static std::string BreakerExplosion6();
  static std::string ColRowBreaker1();
  static std::string ColRowBreaker2();
  static std::string ColRowBreaker3();
  static std::string ColRowBreaker4();
  static std::string ColRowBreaker5();
  static std::string ColRowBreaker6();
  static std::string RainbowExplosion();
  static std::string RingExplosion();
  static std::string MarshmallowExplosion();
  static std::string ChocolateExplosion();
  static std::string BoosterActive();
  static std::string StarExplode();
  static std::string ColumnBreakerAnimation1();
  static std::string ColumnBreakerAnimation2();
  static std::string ColumnBreakerAnimation3();
  static std::string ColumnBreakerAnimation4();
  static std::string ColumnBreakerAnimation5();
  static std::string ColumnBreakerAnimation6();
  static std::string BigColumnBreakerAnimation1();
  static std::string BigColumnBreakerAnimation2();
  static std::string BigColumnBreakerAnimation3();
  static std::string BigColumnBreakerAnimation4();
  static std::string BigColumnBreakerAnimation5();
  static std::string BigColumnBreakerAnimation6();
  // Play scene pieces.
  static std::string Mask();
  static std::string StarGold();
  // The icon of a score target in the target panel and the level-start popup.
  static std::string ScoreTargetIcon();
  static std::string ProgressGoldStar();
  static std::string LoadingImage();
  // Tutorial steps.
  static std::string Level1Step1();
  static std::string Level1Step2();
  static std::string Level1Step3();
  static std::string Level2Step1();
  static std::string Level2Step2();
  static std::string Level2Step3();
  static std::string Level3Step1();
  static std::string Level3Step2();
  static std::string Level3Step3();
  static std::string Level3Step4();
  static std::string Level3Step5();
  static std::string Level4Step1();
  static std::string Level4Step2();
  static std::string Level4Step3();
  static std::string Level5Step1();
  static std::string Level5Step2();
  static std::string Level6Step1();
  static std::string Level7Step1();
  static std::string Level7Step2();
  static std::string Level9Step1();
  static std::string Level10BeginStep1();
  static std::string Level12Step1();
  static std::string Level12Step2();
  static std::string Level13Step1();
  static std::string Level13Step2();
  static std::string Level15Step1();
  static std::string Level15Step2();
  static std::string Level16Step1();
  static std::string Level18Step1();
  static std::string Level18Step2();
  static std::string Level20BeginStep1();
  static std::string Level23BeginStep1();
  static std::string Level25Step1();
  static std::string Level25Step2();
  static std::string Level31Step1();
  static std::string Level61Step1();
  static std::string Level76Step1();
  static std::string Cake(const std::string& name);

  // The template of a piece kind; empty for NONE and the random requests.
  static std::string ItemTemplate(ITEM_TYPE type);
  // The template of a waffle or cage kind; empty for NONE.
  static std::string WaffleTemplate(WAFFLE_TYPE type);
  static std::string CageTemplate(CAGE_TYPE type);
  // The picture that stands for a target (colour: cookie colour 1-6 or collectible number 1-20);
  // empty for NONE and SCORE.
  static std::string TargetIconTemplate(TARGET_TYPE type, int color);
  // Every path above (tutorial steps and cakes excepted), for registering and checking templates.
  static std::vector<std::string> CataloguePaths();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  std::string loadError_;
};

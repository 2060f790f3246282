#include "board/configure.h"

#include <cmath>
#include <functional>

#include <nlohmann/json.hpp>

#include "platform/json_reader.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/resources.h"
#include "platform/settings_reader.h"
#include "platform/single_instance.h"

using platform::SingleInstance;

namespace {

using Json = nlohmann::json;

using platform::Presence;
using platform::SettingsReader;

using Commits = std::vector<std::function<void()>>;

// One member of the settings file, all required: read through the reader, and where it goes once
// the whole file is sound.
struct Member {
  std::function<void(SettingsReader& reader, Configure& into, Commits& commits)> read;
};

template <typename T, typename Read>
Member Kept(T Configure::*field, Read read) {
  return {[=](SettingsReader& reader, Configure& into, Commits& commits) {
    T value{};
    read(reader, value);
    commits.push_back([&into, field, value] { into.*field = value; });
  }};
}

Member Int(const char* name, int Configure::*field, int minimum, int maximum) {
  return Kept(field, [=](SettingsReader& reader, int& value) {
    reader.Int(name, value, minimum, maximum, Presence::Required);
  });
}

Member Seconds(const char* name, float Configure::*field, double minimum, double maximum) {
  return Kept(field, [=](SettingsReader& reader, float& value) {
    reader.Number(name, value, minimum, maximum, Presence::Required);
  });
}

Member Bool(const char* name, bool Configure::*field) {
  return Kept(field, [=](SettingsReader& reader, bool& value) {
    reader.Bool(name, value, Presence::Required);
  });
}

Member IntList(const char* name, std::vector<int> Configure::*field, int minimum, int maximum) {
  return Kept(field, [=](SettingsReader& reader, std::vector<int>& value) {
    reader.IntList(name, value, minimum, maximum, {}, Presence::Required);
  });
}

Member Text(const char* name, std::string Configure::*field) {
  return Kept(field, [=](SettingsReader& reader, std::string& value) {
    reader.Text(name, value, Presence::Required);
  });
}

const std::vector<Member>& Members() {
  constexpr int kPrice = 1000000;
  constexpr int kScore = 1000000;
  static const std::vector<Member> members = {
      Seconds("swapTime", &Configure::swapTime, 0.01, 5),
      Seconds("destroyTime", &Configure::destroyTime, 0.01, 5),
      Seconds("dropTime", &Configure::dropTime, 0.01, 5),
      Seconds("changingTime", &Configure::changingTime, 0.01, 5),
      Int("scoreItem", &Configure::scoreItem, 0, kScore),
      Int("finishedScoreItem", &Configure::finishedScoreItem, 0, kScore),
      Int("bonus1Star", &Configure::bonus1Star, 0, kPrice),
      Int("bonus2Star", &Configure::bonus2Star, 0, kPrice),
      Int("bonus3Star", &Configure::bonus3Star, 0, kPrice),
      Int("plusMoves", &Configure::plusMoves, 0, 1000),
      Bool("showHint", &Configure::showHint),
      Bool("checkSwap", &Configure::checkSwap),
      Int("encouragingPopup", &Configure::encouragingPopup, 1, 1000),
      Int("maxLevel", &Configure::maxLevel, 1, Configure::kMaxLevelSetting),
      IntList("keepPlayingValues", &Configure::keepPlayingValues, 0, kPrice),
      Int("package1Amount", &Configure::package1Amount, 0, kPrice),
      Int("package2Amount", &Configure::package2Amount, 0, kPrice),
      Int("beginFiveMovesLevel", &Configure::beginFiveMovesLevel, 1, 100000),
      Int("beginRainbowLevel", &Configure::beginRainbowLevel, 1, 100000),
      Int("beginBombBreakerLevel", &Configure::beginBombBreakerLevel, 1, 100000),
      Int("beginFiveMovesCost1", &Configure::beginFiveMovesCost1, 0, kPrice),
      Int("beginFiveMovesCost2", &Configure::beginFiveMovesCost2, 0, kPrice),
      Int("beginRainbowCost1", &Configure::beginRainbowCost1, 0, kPrice),
      Int("beginRainbowCost2", &Configure::beginRainbowCost2, 0, kPrice),
      Int("beginBombBreakerCost1", &Configure::beginBombBreakerCost1, 0, kPrice),
      Int("beginBombBreakerCost2", &Configure::beginBombBreakerCost2, 0, kPrice),
      Int("singleBreakerCost1", &Configure::singleBreakerCost1, 0, kPrice),
      Int("singleBreakerCost2", &Configure::singleBreakerCost2, 0, kPrice),
      Int("rowBreakerCost1", &Configure::rowBreakerCost1, 0, kPrice),
      Int("rowBreakerCost2", &Configure::rowBreakerCost2, 0, kPrice),
      Int("columnBreakerCost1", &Configure::columnBreakerCost1, 0, kPrice),
      Int("columnBreakerCost2", &Configure::columnBreakerCost2, 0, kPrice),
      Int("rainbowBreakerCost1", &Configure::rainbowBreakerCost1, 0, kPrice),
      Int("rainbowBreakerCost2", &Configure::rainbowBreakerCost2, 0, kPrice),
      Int("ovenBreakerCost1", &Configure::ovenBreakerCost1, 0, kPrice),
      Int("ovenBreakerCost2", &Configure::ovenBreakerCost2, 0, kPrice),
      Int("keepPlayingCost", &Configure::keepPlayingCost, 0, kPrice),
      Int("skipLevelCost", &Configure::skipLevelCost, 0, kPrice),
      Int("watchVideoCoin", &Configure::watchVideoCoin, 0, kPrice),
      Text("FBLeaderboard", &Configure::FBLeaderboard),
  };
  return members;
}

}  // namespace

Configure* Configure::instance() {
  return SingleInstance<Configure>::Get();
}

void Configure::Awake() {
  if (!SingleInstance<Configure>::Claim(this, /*keepAcrossScenes=*/true)) return;
  LoadSettingsFile();
}

void Configure::OnDestroy() {
  SingleInstance<Configure>::Release(this);
}

void Configure::OnApplicationQuit() {
  if (instance() != this) return;
  Lives().SaveLifeInfo();
}

bool Configure::ApplySettings(const std::string& text, const std::string& source,
                              std::string& error) {
  Commits commits;
  try {
    const nlohmann::json root = SettingsReader::ParseObject(text, source);
    SettingsReader reader(root, source);
    for (const Member& member : Members()) member.read(reader, *this, commits);
    reader.RefuseOthers();
  } catch (const platform::SettingsError& failure) {
    error = failure.message;
    return false;
  }
  for (const auto& commit : commits) commit();
  return true;
}

bool Configure::LoadSettingsFile() {
  const auto path = platform::Paths::ReadOnlyDataPath() / kSettingsFile;
  const std::string source = path.string();
  auto text = platform::Resources::LoadText(kSettingsFile);
  std::string error;
  if (!text) {
    error = source + ": missing or unreadable";
  } else if (ApplySettings(*text, source, error)) {
    loadError_.clear();
    return true;
  }
  loadError_ = error;
  platform::Log::Error("game settings refused, built-in values in use: " + error);
  return false;
}

std::string Configure::Cake(const std::string& name) {
  return "Cakes/" + name;
}

std::string Configure::ItemTemplate(ITEM_TYPE type) {
  using namespace kinds;
  const int c = ColorOf(type);
  const std::string word(ColorWord(c));
  if (type == ITEM_TYPE::COOKIE_RAINBOW) return CookieRainbow();
  if (IsPlainCookie(type)) return "Prefabs/Cookies/" + word;
  if (IsColumnBreaker(type)) return "Prefabs/Cookies/" + word + "_column_breaker";
  if (IsRowBreaker(type)) return "Prefabs/Cookies/" + word + "_row_breaker";
  if (IsBombBreaker(type)) return "Prefabs/Cookies/" + word + "_bomb_breaker";
  if (IsXBreaker(type)) return "Prefabs/Cookies/" + word + "_x_breaker";
  if (type == ITEM_TYPE::MARSHMALLOW) return Marshmallow();
  if (IsGingerbread(type)) return "Prefabs/Items/gingerbread_" + std::to_string(c);
  if (IsChocolate(type)) {
    return "Prefabs/Items/chocolate_" +
           std::to_string(Value(type) - Value(ITEM_TYPE::CHOCOLATE_1_LAYER) + 1);
  }
  if (IsRockCandy(type)) return "Prefabs/Items/rock_candy_" + std::to_string(c);
  if (IsCollectible(type)) return "Prefabs/Items/collectible_" + std::to_string(c);
  return {};
}

std::string Configure::WaffleTemplate(WAFFLE_TYPE type) {
  switch (type) {
    case WAFFLE_TYPE::WAFFLE_1:
      return Waffle1();
    case WAFFLE_TYPE::WAFFLE_2:
      return Waffle2();
    case WAFFLE_TYPE::WAFFLE_3:
      return Waffle3();
    case WAFFLE_TYPE::NONE:
      break;
  }
  return {};
}

std::string Configure::CageTemplate(CAGE_TYPE type) {
  return type == CAGE_TYPE::CAGE_1 ? Cage1() : std::string{};
}

std::string Configure::TargetIconTemplate(TARGET_TYPE type, int color) {
  switch (type) {
    case TARGET_TYPE::COOKIE:
      return ItemTemplate(kinds::Cookie(color));
    case TARGET_TYPE::MARSHMALLOW:
      return Marshmallow();
    case TARGET_TYPE::WAFFLE:
      return Waffle1();
    case TARGET_TYPE::COLLECTIBLE:
      return ItemTemplate(kinds::Collectible(color));
    case TARGET_TYPE::COLUMN_ROW_BREAKER:
      return ColumnRowBreaker();
    case TARGET_TYPE::BOMB_BREAKER:
      return GenericBombBreaker();
    case TARGET_TYPE::X_BREAKER:
      return GenericXBreaker();
    case TARGET_TYPE::CAGE:
      return Cage1();
    case TARGET_TYPE::RAINBOW:
      return CookieRainbow();
    case TARGET_TYPE::GINGERBREAD:
      return GingerbreadGeneric();
    case TARGET_TYPE::CHOCOLATE:
      return Chocolate1();
    case TARGET_TYPE::ROCK_CANDY:
      return RockCandyGeneric();
    case TARGET_TYPE::NONE:
    case TARGET_TYPE::SCORE:
      break;
  }
  return {};
}

std::vector<std::string> Configure::CataloguePaths() {
  std::vector<std::string> paths = {NodePrefab(), LightTile(), DarkTile(), NoneTile()};
  for (int v = kinds::Value(ITEM_TYPE::COOKIE_RAINBOW);
       v <= kinds::Value(ITEM_TYPE::COLLECTIBLE_20); ++v) {
    std::string path = ItemTemplate(kinds::FromValue(v));
    if (!path.empty()) paths.push_back(path);
  }
  for (const std::string& path : {GingerbreadGeneric(),
                                  RockCandyGeneric(),
                                  CollectibleBox(),
                                  Waffle1(),
                                  Waffle2(),
                                  Waffle3(),
                                  Cage1(),
                                  ColumnRowBreaker(),
                                  GenericBombBreaker(),
                                  GenericXBreaker(),
                                  BlueCookieExplosion(),
                                  GreenCookieExplosion(),
                                  OrangeCookieExplosion(),
                                  PurpleCookieExplosion(),
                                  RedCookieExplosion(),
                                  YellowCookieExplosion(),
                                  BreakerExplosion1(),
                                  BreakerExplosion2(),
                                  BreakerExplosion3(),
                                  BreakerExplosion4(),
                                  BreakerExplosion5(),
                                  BreakerExplosion6(),
                                  ColRowBreaker1(),
                                  ColRowBreaker2(),
                                  ColRowBreaker3(),
                                  ColRowBreaker4(),
                                  ColRowBreaker5(),
                                  ColRowBreaker6(),
                                  RainbowExplosion(),
                                  RingExplosion(),
                                  MarshmallowExplosion(),
                                  ChocolateExplosion(),
                                  BoosterActive(),
                                  StarExplode(),
                                  ColumnBreakerAnimation1(),
                                  ColumnBreakerAnimation2(),
                                  ColumnBreakerAnimation3(),
                                  ColumnBreakerAnimation4(),
                                  ColumnBreakerAnimation5(),
                                  ColumnBreakerAnimation6(),
                                  BigColumnBreakerAnimation1(),
                                  BigColumnBreakerAnimation2(),
                                  BigColumnBreakerAnimation3(),
                                  BigColumnBreakerAnimation4(),
                                  BigColumnBreakerAnimation5(),
                                  BigColumnBreakerAnimation6(),
                                  Mask(),
                                  StarGold()}) {
    paths.push_back(path);
  }
  return paths;
}

// [SECTION] Catalogue paths.

std::string Configure::NodePrefab() {
  return "Prefabs/PlayScene/Node";
}

std::string Configure::LightTile() {
  return "Prefabs/PlayScene/TileLayer/LightTile";
}

std::string Configure::DarkTile() {
  return "Prefabs/PlayScene/TileLayer/DarkTile";
}

std::string Configure::NoneTile() {
  return "Prefabs/PlayScene/TileLayer/NoneTile";
}

std::string Configure::TileBorderTop() {
  return "Prefabs/PlayScene/TileLayer/Top/";
}

std::string Configure::TileBorderBottom() {
  return "Prefabs/PlayScene/TileLayer/Bottom/";
}

std::string Configure::TileBorderLeft() {
  return "Prefabs/PlayScene/TileLayer/Left/";
}

std::string Configure::TileBorderRight() {
  return "Prefabs/PlayScene/TileLayer/Right/";
}

std::string Configure::Cookie1() {
  return "Prefabs/Cookies/blue";
}

std::string Configure::Cookie2() {
  return "Prefabs/Cookies/green";
}

std::string Configure::Cookie3() {
  return "Prefabs/Cookies/orange";
}

std::string Configure::Cookie4() {
  return "Prefabs/Cookies/purple";
}

std::string Configure::Cookie5() {
  return "Prefabs/Cookies/red";
}

std::string Configure::Cookie6() {
  return "Prefabs/Cookies/yellow";
}

std::string Configure::Cookie1ColumnBreaker() {
  return "Prefabs/Cookies/blue_column_breaker";
}

std::string Configure::Cookie2ColumnBreaker() {
  return "Prefabs/Cookies/green_column_breaker";
}

std::string Configure::Cookie3ColumnBreaker() {
  return "Prefabs/Cookies/orange_column_breaker";
}

std::string Configure::Cookie4ColumnBreaker() {
  return "Prefabs/Cookies/purple_column_breaker";
}

std::string Configure::Cookie5ColumnBreaker() {
  return "Prefabs/Cookies/red_column_breaker";
}

std::string Configure::Cookie6ColumnBreaker() {
  return "Prefabs/Cookies/yellow_column_breaker";
}

std::string Configure::Cookie1RowBreaker() {
  return "Prefabs/Cookies/blue_row_breaker";
}

std::string Configure::Cookie2RowBreaker() {
  return "Prefabs/Cookies/green_row_breaker";
}

std::string Configure::Cookie3RowBreaker() {
  return "Prefabs/Cookies/orange_row_breaker";
}

std::string Configure::Cookie4RowBreaker() {
  return "Prefabs/Cookies/purple_row_breaker";
}

std::string Configure::Cookie5RowBreaker() {
  return "Prefabs/Cookies/red_row_breaker";
}

std::string Configure::Cookie6RowBreaker() {
  return "Prefabs/Cookies/yellow_row_breaker";
}

std::string Configure::Cookie1BombBreaker() {
  return "Prefabs/Cookies/blue_bomb_breaker";
}

std::string Configure::Cookie2BombBreaker() {
  return "Prefabs/Cookies/green_bomb_breaker";
}

std::string Configure::Cookie3BombBreaker() {
  return "Prefabs/Cookies/orange_bomb_breaker";
}

std::string Configure::Cookie4BombBreaker() {
  return "Prefabs/Cookies/purple_bomb_breaker";
}

std::string Configure::Cookie5BombBreaker() {
  return "Prefabs/Cookies/red_bomb_breaker";
}

std::string Configure::Cookie6BombBreaker() {
  return "Prefabs/Cookies/yellow_bomb_breaker";
}

std::string Configure::Cookie1XBreaker() {
  return "Prefabs/Cookies/blue_x_breaker";
}

std::string Configure::Cookie2XBreaker() {
  return "Prefabs/Cookies/green_x_breaker";
}

std::string Configure::Cookie3XBreaker() {
  return "Prefabs/Cookies/orange_x_breaker";
}

std::string Configure::Cookie4XBreaker() {
  return "Prefabs/Cookies/purple_x_breaker";
}

std::string Configure::Cookie5XBreaker() {
  return "Prefabs/Cookies/red_x_breaker";
}

std::string Configure::Cookie6XBreaker() {
  return "Prefabs/Cookies/yellow_x_breaker";
}

std::string Configure::CookieRainbow() {
  return "Prefabs/Cookies/rainbow";
}

std::string Configure::Marshmallow() {
  return "Prefabs/Items/marshmallow";
}

std::string Configure::Gingerbread1() {
  return "Prefabs/Items/gingerbread_1";
}

std::string Configure::Gingerbread2() {
  return "Prefabs/Items/gingerbread_2";
}

std::string Configure::Gingerbread3() {
  return "Prefabs/Items/gingerbread_3";
}

std::string Configure::Gingerbread4() {
  return "Prefabs/Items/gingerbread_4";
}

std::string Configure::Gingerbread5() {
  return "Prefabs/Items/gingerbread_5";
}

std::string Configure::Gingerbread6() {
  return "Prefabs/Items/gingerbread_6";
}

std::string Configure::GingerbreadGeneric() {
  return "Prefabs/Items/gingerbread_generic";
}

std::string Configure::Chocolate1() {
  return "Prefabs/Items/chocolate_1";
}

std::string Configure::Chocolate2() {
  return "Prefabs/Items/chocolate_2";
}

std::string Configure::Chocolate3() {
  return "Prefabs/Items/chocolate_3";
}

std::string Configure::Chocolate4() {
  return "Prefabs/Items/chocolate_4";
}

std::string Configure::Chocolate5() {
  return "Prefabs/Items/chocolate_5";
}

std::string Configure::Chocolate6() {
  return "Prefabs/Items/chocolate_6";
}

std::string Configure::RockCandy1() {
  return "Prefabs/Items/rock_candy_1";
}

std::string Configure::RockCandy2() {
  return "Prefabs/Items/rock_candy_2";
}

std::string Configure::RockCandy3() {
  return "Prefabs/Items/rock_candy_3";
}

std::string Configure::RockCandy4() {
  return "Prefabs/Items/rock_candy_4";
}

std::string Configure::RockCandy5() {
  return "Prefabs/Items/rock_candy_5";
}

std::string Configure::RockCandy6() {
  return "Prefabs/Items/rock_candy_6";
}

std::string Configure::RockCandyGeneric() {
  return "Prefabs/Items/rock_candy_generic";
}

std::string Configure::Collectible1() {
  return "Prefabs/Items/collectible_1";
}

std::string Configure::Collectible2() {
  return "Prefabs/Items/collectible_2";
}

std::string Configure::Collectible3() {
  return "Prefabs/Items/collectible_3";
}

std::string Configure::Collectible4() {
  return "Prefabs/Items/collectible_4";
}

std::string Configure::Collectible5() {
  return "Prefabs/Items/collectible_5";
}

std::string Configure::Collectible6() {
  return "Prefabs/Items/collectible_6";
}

std::string Configure::Collectible7() {
  return "Prefabs/Items/collectible_7";
}

std::string Configure::Collectible8() {
  return "Prefabs/Items/collectible_8";
}

std::string Configure::Collectible9() {
  return "Prefabs/Items/collectible_9";
}

std::string Configure::Collectible10() {
  return "Prefabs/Items/collectible_10";
}

std::string Configure::Collectible11() {
  return "Prefabs/Items/collectible_11";
}

std::string Configure::Collectible12() {
  return "Prefabs/Items/collectible_12";
}

std::string Configure::Collectible13() {
  return "Prefabs/Items/collectible_13";
}

std::string Configure::Collectible14() {
  return "Prefabs/Items/collectible_14";
}

std::string Configure::Collectible15() {
  return "Prefabs/Items/collectible_15";
}

std::string Configure::Collectible16() {
  return "Prefabs/Items/collectible_16";
}

std::string Configure::Collectible17() {
  return "Prefabs/Items/collectible_17";
}

std::string Configure::Collectible18() {
  return "Prefabs/Items/collectible_18";
}

std::string Configure::Collectible19() {
  return "Prefabs/Items/collectible_19";
}

std::string Configure::Collectible20() {
  return "Prefabs/Items/collectible_20";
}

std::string Configure::CollectibleBox() {
  return "Prefabs/Items/collectible_box";
}

std::string Configure::Waffle1() {
  return "Prefabs/Items/waffle_1";
}

std::string Configure::Waffle2() {
  return "Prefabs/Items/waffle_2";
}

std::string Configure::Waffle3() {
  return "Prefabs/Items/waffle_3";
}

std::string Configure::Cage1() {
  return "Prefabs/Items/cage_1";
}

std::string Configure::ColumnRowBreaker() {
  return "Prefabs/Items/column_row_breaker";
}

std::string Configure::GenericBombBreaker() {
  return "Prefabs/Items/generic_bomb_breaker";
}

std::string Configure::GenericXBreaker() {
  return "Prefabs/Items/generic_x_breaker";
}

std::string Configure::BlueCookieExplosion() {
  return "Effects/Cookie Explosion (Blue)";
}

std::string Configure::GreenCookieExplosion() {
  return "Effects/Cookie Explosion (Green)";
}

std::string Configure::OrangeCookieExplosion() {
  return "Effects/Cookie Explosion (Orange)";
}

std::string Configure::PurpleCookieExplosion() {
  return "Effects/Cookie Explosion (Purple)";
}

std::string Configure::RedCookieExplosion() {
  return "Effects/Cookie Explosion (Red)";
}

std::string Configure::YellowCookieExplosion() {
  return "Effects/Cookie Explosion (Yellow)";
}

std::string Configure::BreakerExplosion1() {
  return "Effects/Explosion (Blue)";
}

std::string Configure::BreakerExplosion2() {
  return "Effects/Explosion (Green)";
}

std::string Configure::BreakerExplosion3() {
  return "Effects/Explosion (Orange)";
}

std::string Configure::BreakerExplosion4() {
  return "Effects/Explosion (Purple)";
}

std::string Configure::BreakerExplosion5() {
  return "Effects/Explosion (Red)";
}

std::string Configure::BreakerExplosion6() {
  return "Effects/Explosion (Yellow)";
}

std::string Configure::ColRowBreaker1() {
  return "Effects/Striped (Blue)";
}

std::string Configure::ColRowBreaker2() {
  return "Effects/Striped (Green)";
}

std::string Configure::ColRowBreaker3() {
  return "Effects/Striped (Orange)";
}

std::string Configure::ColRowBreaker4() {
  return "Effects/Striped (Purple)";
}

std::string Configure::ColRowBreaker5() {
  return "Effects/Striped (Red)";
}

std::string Configure::ColRowBreaker6() {
  return "Effects/Striped (Yellow)";
}

std::string Configure::RainbowExplosion() {
  return "Effects/Rainbow";
}

std::string Configure::RingExplosion() {
  return "Effects/Moves Ring";
}

std::string Configure::MarshmallowExplosion() {
  return "Effects/Marshmallow Explosion";
}

std::string Configure::ChocolateExplosion() {
  return "Effects/Chocolate Explosion";
}

std::string Configure::BoosterActive() {
  return "Effects/Booster Active";
}

std::string Configure::StarExplode() {
  return "Effects/StarExplode";
}

std::string Configure::ColumnBreakerAnimation1() {
  return "StripeAnim/StripeAnim1";
}

std::string Configure::ColumnBreakerAnimation2() {
  return "StripeAnim/StripeAnim2";
}

std::string Configure::ColumnBreakerAnimation3() {
  return "StripeAnim/StripeAnim3";
}

std::string Configure::ColumnBreakerAnimation4() {
  return "StripeAnim/StripeAnim4";
}

std::string Configure::ColumnBreakerAnimation5() {
  return "StripeAnim/StripeAnim5";
}

std::string Configure::ColumnBreakerAnimation6() {
  return "StripeAnim/StripeAnim6";
}

std::string Configure::BigColumnBreakerAnimation1() {
  return "StripeAnim/BigStripeAnim1";
}

std::string Configure::BigColumnBreakerAnimation2() {
  return "StripeAnim/BigStripeAnim2";
}

std::string Configure::BigColumnBreakerAnimation3() {
  return "StripeAnim/BigStripeAnim3";
}

std::string Configure::BigColumnBreakerAnimation4() {
  return "StripeAnim/BigStripeAnim4";
}

std::string Configure::BigColumnBreakerAnimation5() {
  return "StripeAnim/BigStripeAnim5";
}

std::string Configure::BigColumnBreakerAnimation6() {
  return "StripeAnim/BigStripeAnim6";
}

std::string Configure::Mask() {
  return "Prefabs/PlayScene/Mask";
}

std::string Configure::ScoreTargetIcon() {
  return "Sprites/UI/Icons/star";
}

std::string Configure::StarGold() {
  return "Prefabs/PlayScene/UI/StarGold";
}

std::string Configure::ProgressGoldStar() {
  return "Prefabs/PlayScene/UI/StarGold";
}

std::string Configure::LoadingImage() {
  return "Prefabs/MapScene/Loading Image";
}

std::string Configure::Level1Step1() {
  return "Prefabs/PlayScene/Help/Level1Step1";
}

std::string Configure::Level1Step2() {
  return "Prefabs/PlayScene/Help/Level1Step2";
}

std::string Configure::Level1Step3() {
  return "Prefabs/PlayScene/Help/Level1Step3";
}

std::string Configure::Level2Step1() {
  return "Prefabs/PlayScene/Help/Level2Step1";
}

std::string Configure::Level2Step2() {
  return "Prefabs/PlayScene/Help/Level2Step2";
}

std::string Configure::Level2Step3() {
  return "Prefabs/PlayScene/Help/Level2Step3";
}

std::string Configure::Level3Step1() {
  return "Prefabs/PlayScene/Help/Level3Step1";
}

std::string Configure::Level3Step2() {
  return "Prefabs/PlayScene/Help/Level3Step2";
}

std::string Configure::Level3Step3() {
  return "Prefabs/PlayScene/Help/Level3Step3";
}

std::string Configure::Level3Step4() {
  return "Prefabs/PlayScene/Help/Level3Step4";
}

std::string Configure::Level3Step5() {
  return "Prefabs/PlayScene/Help/Level3Step5";
}

std::string Configure::Level4Step1() {
  return "Prefabs/PlayScene/Help/Level4Step1";
}

std::string Configure::Level4Step2() {
  return "Prefabs/PlayScene/Help/Level4Step2";
}

std::string Configure::Level4Step3() {
  return "Prefabs/PlayScene/Help/Level4Step3";
}

std::string Configure::Level5Step1() {
  return "Prefabs/PlayScene/Help/Level5Step1";
}

std::string Configure::Level5Step2() {
  return "Prefabs/PlayScene/Help/Level5Step2";
}

std::string Configure::Level6Step1() {
  return "Prefabs/PlayScene/Help/Level6Step1";
}

std::string Configure::Level7Step1() {
  return "Prefabs/PlayScene/Help/Level7Step1";
}

std::string Configure::Level7Step2() {
  return "Prefabs/PlayScene/Help/Level7Step2";
}

std::string Configure::Level9Step1() {
  return "Prefabs/PlayScene/Help/Level9Step1";
}

std::string Configure::Level10BeginStep1() {
  return "Prefabs/PlayScene/Help/Level10BeginStep1";
}

std::string Configure::Level12Step1() {
  return "Prefabs/PlayScene/Help/Level12Step1";
}

std::string Configure::Level12Step2() {
  return "Prefabs/PlayScene/Help/Level12Step2";
}

std::string Configure::Level13Step1() {
  return "Prefabs/PlayScene/Help/Level13Step1";
}

std::string Configure::Level13Step2() {
  return "Prefabs/PlayScene/Help/Level13Step2";
}

std::string Configure::Level15Step1() {
  return "Prefabs/PlayScene/Help/Level15Step1";
}

std::string Configure::Level15Step2() {
  return "Prefabs/PlayScene/Help/Level15Step2";
}

std::string Configure::Level16Step1() {
  return "Prefabs/PlayScene/Help/Level16Step1";
}

std::string Configure::Level18Step1() {
  return "Prefabs/PlayScene/Help/Level18Step1";
}

std::string Configure::Level18Step2() {
  return "Prefabs/PlayScene/Help/Level18Step2";
}

std::string Configure::Level20BeginStep1() {
  return "Prefabs/PlayScene/Help/Level20BeginStep1";
}

std::string Configure::Level23BeginStep1() {
  return "Prefabs/PlayScene/Help/Level23BeginStep1";
}

std::string Configure::Level25Step1() {
  return "Prefabs/PlayScene/Help/Level25Step1";
}

std::string Configure::Level25Step2() {
  return "Prefabs/PlayScene/Help/Level25Step2";
}

std::string Configure::Level31Step1() {
  return "Prefabs/PlayScene/Help/Level31Step1";
}

std::string Configure::Level61Step1() {
  return "Prefabs/PlayScene/Help/Level61Step1";
}

std::string Configure::Level76Step1() {
  return "Prefabs/PlayScene/Help/Level76Step1";
}

/*
 * Loads the game settings into a Configure and maps piece kinds, overlays and targets to resource
 * paths. On Awake the instance that wins the single-instance claim reads the settings text and
 * checks it against one table of members. Values are first queued as writes and reach the instance
 * only when the whole text has passed, so a refused text changes no setting. The queue is tied to
 * no instance, and the last parse is kept for the process so that another Configure can replay it.
 * Piece paths and the listed paths come from one catalogue table expanded from a macro.
 */
#include "board/configure.h"

#include <cmath>
#include <functional>
#include <optional>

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

// What a sound settings file sets, applicable to any Configure.
using Commits = std::vector<std::function<void(Configure&)>>;

// One member of the settings file, all required: read through the reader, and where it goes once
// the whole file is sound.
struct Member {
  std::function<void(SettingsReader& reader, Commits& commits)> read;
};

// Builds a member in two phases: reading puts the value in a local and queues a write of a copy;
// the field changes only when that write is run. With swapTime at 0.3, the queue holds "set
// swapTime to 0.3" for whichever Configure is passed later. If read throws, nothing is queued for
// this member. The field pointer fixes T, so the value and the field share a type.
template <typename T, typename Read>
Member Kept(T Configure::*field, Read read) {
  return {[=](SettingsReader& reader, Commits& commits) {
    T value{};
    read(reader, value);
    commits.push_back([field, value](Configure& into) { into.*field = value; });
  }};
}

Member Int(const char* name, int Configure::*field, int minimum, int maximum) {
  return Kept(field, [=](SettingsReader& reader, int& value) {
    reader.Int(name, value, minimum, maximum, Presence::Required);
  });
}

// The bounds are doubles while the field is a float; both are in seconds, as the time fields are
// used in tweens and waits.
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
  // Built on the first call and shared by later parses. A new setting needs a row here, or its
  // value in the file is never copied to the field.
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

struct CatalogueEntry {
  const char* path;
  ITEM_TYPE kind;
  Configure::Listing listing;
};

// Each row of the macro list becomes one entry, in list order. ItemTemplate and CataloguePaths
// both read this table, so a row added to the list reaches them without further edits.
constexpr CatalogueEntry kCatalogue[] = {
#define SUGARFALL_CATALOGUE_ENTRY(name, path, kind, listed) \
  {path, ITEM_TYPE::kind, Configure::Listing::listed},
    SUGARFALL_CONFIGURE_CATALOGUE(SUGARFALL_CATALOGUE_ENTRY)
#undef SUGARFALL_CATALOGUE_ENTRY
};

// A settings text read: what it sets, or why it was refused.
struct ParsedSettings {
  // Kept with the result because ApplySettings compares both to decide whether the parse can be
  // reused.
  std::string text, source;
  bool sound = false;
  Commits commits;
  std::string error;
};

// Turns a SettingsError into a result with its message instead of letting it out; other exceptions
// pass through to the caller.
ParsedSettings ParseSettings(const std::string& text, const std::string& source) {
  ParsedSettings parsed{text, source, false, {}, {}};
  try {
    const nlohmann::json root = SettingsReader::ParseObject(text, source);
    SettingsReader reader(root, source);
    for (const Member& member : Members()) member.read(reader, parsed.commits);
    // Must follow the loop: only after every member has been read can the reader tell which names
    // are left over.
    reader.RefuseOthers();
    // Set last, so a failure at any earlier step leaves it false.
    parsed.sound = true;
  } catch (const platform::SettingsError& failure) {
    // Members read before the failing one have already queued their writes; dropping them keeps a
    // refused result from holding half a file.
    parsed.commits.clear();
    parsed.error = failure.message;
  }
  return parsed;
}

}  // namespace

Configure* Configure::instance() {
  return SingleInstance<Configure>::Get();
}

// Without a Configure the answer is true, so presentation is off only when an existing instance
// says so.
bool Configure::ShowsPresentation() {
  const Configure* configure = instance();
  return !configure || configure->presentation;
}

void Configure::Awake() {
  // An instance that loses the claim stops here and does not read the file.
  if (!SingleInstance<Configure>::Claim(this, /*keepAcrossScenes=*/true)) return;
  LoadSettingsFile();
}

void Configure::OnDestroy() {
  SingleInstance<Configure>::Release(this);
}

void Configure::OnApplicationQuit() {
  // Only the instance holding the claim saves the lives, so a duplicate cannot write its own state
  // on quit.
  if (instance() != this) return;
  Lives().SaveLifeInfo();
}

bool Configure::ApplySettings(const std::string& text, const std::string& source,
                              std::string& error) {
  // The last text read in this process: every game of an auto-player run reads the same file
  // into a fresh Configure. Reused only for the very same text and source.
  static std::optional<ParsedSettings> last;
  // A refused text is remembered as well, so repeating it returns the same error without another
  // parse. Comparing the full text means that changed content under the same source is parsed
  // again.
  if (!last || last->text != text || last->source != source) last = ParseSettings(text, source);
  if (!last->sound) {
    error = last->error;
    return false;
  }
  // Reached only for a sound text, so either all queued writes run or none do. On success error is
  // left as the caller passed it.
  for (const auto& commit : last->commits) commit(*this);
  return true;
}

// On failure the fields keep the values they had, the reason stays in loadError_ and false is
// returned; a later success clears loadError_.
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

// Returns a reference to a string that lives as long as the process. A kind with no catalogue row
// gives an empty string, not an error.
const std::string& Configure::ItemTemplate(ITEM_TYPE type) {
  // The path of each piece kind, by kind value.
  static const std::vector<std::string> byKind = [] {
    std::vector<std::string> paths;
    for (const CatalogueEntry& entry : kCatalogue) {
      // Rows without a piece kind are skipped, so slot 0 stays empty and a lookup of NONE yields
      // an empty path.
      if (entry.kind == ITEM_TYPE::NONE) continue;
      const auto value = static_cast<size_t>(kinds::Value(entry.kind));
      // Grows the table to the highest kind seen; COOKIE_2 has value 7, so an empty table becomes
      // 8 slots. Gaps stay empty, and of two rows with the same kind the later one wins.
      if (paths.size() <= value) paths.resize(value + 1);
      paths[value] = entry.path ? entry.path : "";
    }
    return paths;
  }();
  static const std::string none;
  // A negative kind value wraps to a huge size_t and fails the bounds test below, so one
  // comparison covers both ends.
  const auto value = static_cast<size_t>(kinds::Value(type));
  return value < byKind.size() ? byKind[value] : none;
}

// NONE, or a value outside the enumeration, falls through to the empty string.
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

// The colour matters only for COOKIE (1-6) and COLLECTIBLE (its number, 1-20). Colour 3 gives
// COOKIE_3 (value 11) for the first and COLLECTIBLE_3 (value 56) for the second. Outside those
// ranges the kind becomes NONE and the path is empty; NONE and SCORE targets have no icon path
// either.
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

// Keeps catalogue order and does not merge repeated paths. A LISTED row must have a path, since a
// string is built from it directly, whereas ItemTemplate accepts a null one.
std::vector<std::string> Configure::CataloguePaths() {
  std::vector<std::string> paths;
  for (const CatalogueEntry& entry : kCatalogue) {
    if (entry.listing == Configure::Listing::LISTED) paths.push_back(entry.path);
  }
  return paths;
}

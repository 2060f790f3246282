/*
 * Turns the positions file into a MapLayout and builds the map's objects from it. Awake settles
 * the level count, parses the file, and passes the result through Extend, which makes the number
 * of places equal the count and adds backgrounds to cover them. It then stacks the pictures, hands
 * them to UIScrollContent and creates the buttons. MapScene finds a level by child index and
 * FriendsMapController by button name, so both the creation order and the names matter.
 */
#include "map/map_path.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "board/configure.h"
#include "board/level_loader.h"
#include "map/template_names.h"
#include "map/ui_level.h"
#include "map/ui_scroll_content.h"
#include "platform/json_reader.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/ui.h"

using platform::GameObject;

// Everything is read into a local layout and moved out only at the end, so a failure at any entry
// leaves the caller's layout untouched. The height and picture count are optional and keep their
// defaults; "levels" is required but may be empty.
bool MapPath::ParseLayout(const std::string& text, MapLayout& layout, std::string& error) {
  std::string parseError;
  const auto root = platform::ParseJson(text, parseError);
  if (!root || !root->is_object()) {
    error = root ? "not a JSON object" : parseError;
    return false;
  }
  const nlohmann::json& json = *root;
  MapLayout parsed;
  if (auto h = json.find("background_height"); h != json.end()) {
    if (!h->is_number() || h->get<double>() <= 0 || h->get<double>() > 100000) {
      error = "\"background_height\" is not a positive number";
      return false;
    }
    parsed.backgroundHeight = h->get<float>();
  }
  if (auto b = json.find("backgrounds"); b != json.end()) {
    if (!b->is_number_integer() || b->get<int>() < 1 || b->get<int>() > 1000) {
      error = "\"backgrounds\" is not a count of pictures";
      return false;
    }
    parsed.backgrounds = b->get<int>();
  }
  auto levels = json.find("levels");
  if (levels == json.end() || !levels->is_array()) {
    error = "\"levels\" is missing or not a list";
    return false;
  }
  for (size_t i = 0; i < levels->size(); ++i) {
    const auto& entry = (*levels)[i];
    const std::string where = "\"levels\"[" + std::to_string(i) + "]";
    if (!entry.is_object() || !entry.contains("x") || !entry.contains("y_from_bottom") ||
        !entry["x"].is_number() || !entry["y_from_bottom"].is_number()) {
      error = where + " lacks a numeric \"x\" or \"y_from_bottom\"";
      return false;
    }
    // "level" is optional, but when present it must match the position in the list: entry 0 must
    // say 1. This catches a reordered or missing entry that would shift every later level.
    if (entry.contains("level") && (!entry["level"].is_number_integer() ||
                                    entry["level"].get<int>() != static_cast<int>(i) + 1)) {
      error = where + " is not level " + std::to_string(i + 1);
      return false;
    }
    const float x = entry["x"].get<float>(), y = entry["y_from_bottom"].get<float>();
    if (!std::isfinite(x) || !std::isfinite(y) || x < 0 || x > 720 || y < 0) {
      error = where + " lies outside the map";
      return false;
    }
    parsed.places.push_back({x, y});
  }
  layout = std::move(parsed);
  return true;
}

// With no places, y starts at 220 - 118 = 102, so level 1 lands at y 220 and x 360 + 220 *
// sin(0.55), about 475. With places given, the first added level sits 118 above the last one.
MapLayout MapPath::Extend(MapLayout layout, int count) {
  // Continue upward along a gentle wave across the map's width.
  float y = layout.places.empty() ? 220 - kLevelSpacing : layout.places.back().y;
  for (int n = static_cast<int>(layout.places.size()) + 1; n <= count; ++n) {
    y += kLevelSpacing;
    const float x = 360 + 220 * std::sin(static_cast<float>(n) * 0.55f);
    layout.places.push_back({x, y});
  }
  if (static_cast<int>(layout.places.size()) > count)
    layout.places.resize(static_cast<size_t>(count));
  // Leaves 260 units above the last level. For 100 generated levels the last y is 220 + 99 * 118 =
  // 11902, so top is 12162 and 1600-high pictures give 8 backgrounds. The count is only raised,
  // never lowered.
  const float top = layout.places.empty() ? 0 : layout.places.back().y + 260;
  const int needed = static_cast<int>(std::ceil(top / layout.backgroundHeight));
  layout.backgrounds = std::max(layout.backgrounds, needed);
  return layout;
}

std::string MapPath::BackgroundSprite(int n, int available) {
  if (available < 1) available = 1;
  if (n > available) {
    // Repeat the pictures above the first, which joins every one of them.
    const int span = std::max(1, available - 1);
    // With 6 pictures the span is 5: background 7 shows picture 2, 11 shows 6 and 12 shows 2
    // again. With a single picture the formula would give 2, hence the reset to 1 below.
    n = 2 + (n - 2) % span;
    if (available == 1) n = 1;
  }
  return "Sprites/Map/background_" + std::to_string(n);
}

void MapPath::Awake() {
  int count = levelCount;
  if (count <= 0) {
    Configure* configure = Configure::instance();
    count = configure ? configure->maxLevel : 100;
    if (const std::string beyond = LevelLoader::LevelFilesBeyondMessage(count); !beyond.empty()) {
      platform::Log::Warning("map: " + beyond);
    }
  }
  // At least one level is kept, and Extend returns exactly count places, which is what makes the
  // places[n - 1] lookup below stay in range.
  count = std::clamp(count, 1, 10000);

  MapLayout layout;
  const std::string file = std::string(kPositionsFile) + ".json";
  if (auto text = platform::Resources::LoadText(kPositionsFile)) {
    std::string error;
    if (!ParseLayout(*text, layout, error)) {
      platform::Log::Error(file + ": " + error + "; the map uses a plain path");
      layout = MapLayout{};
    }
  } else {
    platform::Log::Error(file + ": missing; the map uses a plain path");
  }
  // Taken before Extend raises the number of backgrounds: BackgroundSprite needs the count of
  // pictures in the file to know where repeating starts.
  const int pictures = layout.backgrounds;
  layout_ = Extend(std::move(layout), count);

  std::vector<platform::Ref<platform::RectTransform>> images;
  if (GameObject* container = backgrounds.get()) {
    for (int n = 1; n <= layout_.backgrounds; ++n) {
      GameObject* picture = GameObject::Create("Background" + std::to_string(n), container);
      auto* rect = picture->AddComponent<platform::RectTransform>();
      // Anchored and pivoted at the bottom centre, so picture n starts where picture n - 1 ends;
      // at height 1600 the second begins at 1600.
      rect->Anchor({0.5f, 0}, {0.5f, 0}, {0, layout_.backgroundHeight * static_cast<float>(n - 1)},
                   {720, layout_.backgroundHeight}, {0.5f, 0});
      picture->AddComponent<platform::Image>()->sprite = BackgroundSprite(n, pictures);
      images.push_back(rect);
    }
  }
  if (auto* scroll = GetComponent<UIScrollContent>()) scroll->images = images;

  GameObject* container = levels.get();
  if (!container) return;
  if (auto* rect = container->GetComponent<platform::RectTransform>()) {
    rect->sizeDelta = {720, layout_.backgroundHeight * static_cast<float>(layout_.backgrounds)};
  }
  // Must be created before the buttons: it takes child index 0, and MapScene::LevelChildY relies
  // on GetChild(n) being level n.
  GameObject* origin = GameObject::Create("Origin", container);
  origin->AddComponent<platform::RectTransform>()->sizeDelta = {0, 0};
  for (int n = 1; n <= count; ++n) {
    GameObject* button = platform::Resources::Instantiate(map_templates::kLevelButton, container);
    // If the template can't be built for one level, the rest are not tried.
    if (!button) break;
    // The same name FriendsMapController::LevelButtonName builds when it looks for a level.
    button->SetName("Level" + std::to_string(n));
    const LevelPlace& place = layout_.places[static_cast<size_t>(n - 1)];
    // Places count x from the left edge while the buttons count from the centre of the 720-wide
    // map: x 0 becomes -360 and x 720 becomes 360.
    button->transform().localPosition = {place.x - 360, place.y, 0};
    if (auto* level = button->GetComponent<UILevel>()) level->levelPopup = levelPopup;
  }
}

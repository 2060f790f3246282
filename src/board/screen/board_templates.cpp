/*
 * Fills the resource catalogue with builder functions, each stored under a path and run on a root
 * object to add the sprite, collider, mask, canvas or behaviour components of one kind of board
 * object. Sprites and effect frame lists are made at registration and copied into the builders,
 * while the level-start popup reads the loaded level when its builder runs. Effects take frame
 * count, timing and size from a JSON manifest kept for the whole run. RegisterBoardTemplates
 * drives all of this and has to run before anything is instantiated from these paths.
 */
#include "board/screen/board_templates.h"

#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "board/cage.h"
#include "board/configure.h"
#include "board/item.h"
#include "board/level_loader.h"
#include "board/node.h"
#include "board/tile.h"
#include "board/waffle.h"
#include "framework/localization/localized_text.h"
#include "map/popup.h"
#include "platform/atomic_file.h"
#include "platform/game_object.h"
#include "platform/json_reader.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/physics2d.h"
#include "platform/resources.h"
#include "platform/sprite.h"
#include "platform/ui.h"

using platform::GameObject;
using platform::Resources;
using platform::Vec2;

namespace {

// Drawing order of the board's layers: tiles at the back, then borders, waffles, pieces (a
// swapping piece is raised to 1), cages, collection boxes and effects in front.
constexpr int kTileOrder = -3;
constexpr int kBorderOrder = -2;
constexpr int kWaffleOrder = -1;
constexpr int kPieceOrder = 0;
constexpr int kCageOrder = 2;
constexpr int kBoxOrder = 3;
constexpr int kEffectOrder = 5;

// Side of a cell's picture in world units, shared by pieces, their colliders, layers and the mask,
// so these stay aligned when it changes.
constexpr float kCell = 0.96f;
constexpr float kBorderSize = 1.248f;  // border art reaches past the tile corner

// Returns the new renderer so that a caller can set more on it, as RegisterPiece does with the
// mask interaction.
platform::SpriteRenderer* AddSprite(GameObject& root, const platform::Sprite& sprite, Vec2 size,
                                    int order) {
  auto* renderer = root.AddComponent<platform::SpriteRenderer>();
  renderer->sprite = sprite;
  renderer->size = size;
  renderer->sortingOrder = order;
  return renderer;
}

// The path serves both as the template's name and as the sprite's path. The sprite is built once
// here and captured by value, so the builder does not depend on the caller's string.
void RegisterPiece(const std::string& path) {
  Resources::RegisterTemplate(path, [sprite = platform::Sprite(path)](GameObject& root) {
    // Pieces show only over the board's cells: new ones fall in from above the board.
    AddSprite(root, sprite, {kCell, kCell}, kPieceOrder)->maskInteraction =
        platform::SpriteMaskInteraction::VisibleInsideMask;
    // The collider has the same size as the picture, so the area that can be hit is the area that
    // is drawn.
    root.AddComponent<platform::BoxCollider2D>()->size = {kCell, kCell};
    root.AddComponent<Item>();
  });
}

// Layer is the behaviour put on the root beside the sprite: Tile, Waffle or Cage. Unlike pieces,
// layers get no mask interaction and no collider here.
template <typename Layer>
void RegisterLayer(const std::string& path, int order, Vec2 size = {kCell, kCell}) {
  Resources::RegisterTemplate(path,
                              [sprite = platform::Sprite(path), order, size](GameObject& root) {
                                AddSprite(root, sprite, size, order);
                                root.AddComponent<Layer>();
                              });
}

// For pictures without behaviour of their own: the same as RegisterLayer, but the root carries
// only the sprite renderer.
void RegisterPlain(const std::string& path, int order, Vec2 size = {kCell, kCell}) {
  Resources::RegisterTemplate(path,
                              [sprite = platform::Sprite(path), order, size](GameObject& root) {
                                AddSprite(root, sprite, size, order);
                              });
}

// Frame counts, durations and sizes of the effects, as the art describes them.
nlohmann::json ParseEffectManifest(const std::filesystem::path& file) {
  auto text = platform::ReadFile(file);
  std::string parseError;
  nlohmann::json manifest;
  // A missing file leaves the manifest null and a parse failure turns into null as well, so the
  // one object check below covers both, and also a file whose top level is a list or a plain
  // value.
  if (text) manifest = platform::ParseJson(*text, parseError).value_or(nlohmann::json());
  if (!manifest.is_object()) {
    platform::Log::Warning(file.string() + ": missing or malformed; effects use one frame");
    // With an empty object every lookup in RegisterEffect misses, so the effects are still
    // registered, with their default values.
    return nlohmann::json::object();
  }
  return manifest;
}

// Read once per run and folder: every play scene registers the effects again.
const nlohmann::json& EffectManifest() {
  // Keyed by the full file path, so a different data folder gets its own entry. Map entries do not
  // move on later inserts, which keeps the returned reference valid. The empty result of a failed
  // read is kept too, so the warning comes once per path and a repaired file is read only in the
  // next run.
  static std::map<std::filesystem::path, nlohmann::json> parsed;
  const auto file = platform::Paths::ReadOnlyDataPath() / "Effects" / "manifest.json";
  auto found = parsed.find(file);
  if (found == parsed.end()) found = parsed.emplace(file, ParseEffectManifest(file)).first;
  return found->second;
}

// Starts from defaults (one frame, 0.4 seconds, played once, in board space, 1.92 units square)
// and lets the manifest entry of the same path override them one by one.
void RegisterEffect(const std::string& path, const nlohmann::json& manifest) {
  int frames = 1;
  float duration = 0.4f;
  bool loop = false;
  bool ui = false;
  Vec2 size{2 * kCell, 2 * kCell};
  if (auto entry = manifest.find(path); entry != manifest.end() && entry->is_object()) {
    // At least one frame is kept, so the frame list is never empty even for a count of 0 or below.
    frames = std::max(1, entry->value("frames", 1));
    // The lower limit keeps the division that gives the frame rate away from zero and negative
    // values.
    duration = std::max(0.05f, entry->value("duration", 0.4f));
    loop = entry->value("loop", false);
    ui = entry->value("space", std::string("board")) == "ui";
    // The size is taken only from a list of exactly two numbers; in any other form the default of
    // two cells stays.
    if (auto world = entry->find("world_size"); world != entry->end() && world->is_array() &&
                                                world->size() == 2 && (*world)[0].is_number() &&
                                                (*world)[1].is_number()) {
      size = {(*world)[0].get<float>(), (*world)[1].get<float>()};
    }
  }
  // Named once here: every explosion copies the list.
  std::vector<platform::Sprite> frameSprites;
  // Frame numbers have at least two digits: 3 gives "/frame_03" and 12 gives "/frame_12" after the
  // effect's path.
  for (int k = 0; k < frames; ++k) {
    std::string frame = path;
    frame += k < 10 ? "/frame_0" : "/frame_";
    frame += std::to_string(k);
    frameSprites.emplace_back(frame);
  }
  // Everything is captured by value, since the builder runs long after these locals are gone. The
  // path is a reference parameter, but this capture copies the string itself.
  Resources::RegisterTemplate(path, [=](GameObject& root) {
    auto* animation = root.AddComponent<platform::FrameAnimation>();
    if (ui) {
      // Canvas pixels: the star burst is drawn behind a star of the win popup, the ring around
      // the moves counter.
      const float side = path == Configure::StarExplode() ? 240.0f : 160.0f;
      root.AddComponent<platform::RectTransform>()->sizeDelta = {side, side};
      root.AddComponent<platform::Image>()->raycastTarget = false;
    } else {
      // The renderer gets no picture of its own; the pictures are in the animation's frame list.
      AddSprite(root, platform::Sprite(), size, kEffectOrder);
    }
    animation->frames = frameSprites;
    // The manifest gives the length of the whole run, not a rate: 8 frames over 0.5 seconds become
    // 16 frames per second.
    animation->framesPerSecond = static_cast<float>(frames) / duration;
    animation->loop = loop;
    // An effect that plays once removes itself at its end; a looping one stays until other code
    // destroys it.
    animation->destroyWhenDone = !loop;
  });
}

// Builds the nine names of one side by joining every first end with every second end. For "top", a
// left bevel with a right corner gives "top_left_bevel_right_corner", and two straight ends give
// "top_top_top". The names are also the resource paths below the side's folder, so their spelling
// has to match the art.
std::vector<std::string> BorderNames(const std::string& side) {
  // First part, then each end: bevel, straight, corner.
  std::vector<std::string> ends1, ends2;
  if (side == "top" || side == "bottom") {
    ends1 = {"left_bevel_", side + "_", "left_corner_"};
    ends2 = {"right_bevel", side, "right_corner"};
  } else {
    ends1 = {"top_bevel_", side + "_", "top_corner_"};
    ends2 = {"bottom_bevel", side, "bottom_corner"};
  }
  std::vector<std::string> names;
  for (const auto& a : ends1) {
    for (const auto& b : ends2) names.push_back(side + "_" + a + b);
  }
  return names;
}

// Creates the object already under its parent, then sets size before position. The caller gets a
// plain pointer and adds the picture or label itself.
GameObject* UIChild(GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
  GameObject* child = GameObject::Create(name, &parent);
  auto* rect = child->AddComponent<platform::RectTransform>();
  rect->sizeDelta = size;
  rect->SetAnchoredPosition(position);
  return child;
}

// White text with a brown outline is the default look. Callers that show localized text pass an
// empty string and set the key afterwards.
platform::Text* AddLabel(GameObject& object, const std::string& text, float size) {
  auto* label = object.AddComponent<platform::Text>();
  label->text = text;
  label->fontSize = size;
  label->color = platform::Color::White();
  label->outlineColor = platform::Color::FromHex("#7a3b12");
  return label;
}

// The level-start popup: the caption and the targets with their amounts, from the loaded level.
void BuildTargetPopup(GameObject& root) {
  auto* rect = root.AddComponent<platform::RectTransform>();
  rect->sizeDelta = {600, 480};
  auto* panel = root.AddComponent<platform::Image>();
  panel->sprite = platform::Sprite("Sprites/Popups/target");
  // Board::ClosePopup looks for this component on the object it finds by name, so without it the
  // popup could not be closed that way.
  root.AddComponent<Popup>();
  // The loader may be absent. The popup is then built with its title, an empty caption and neither
  // targets nor a score line.
  const LevelLoader* loader = LevelLoader::instance();
  platform::Text* title = AddLabel(*UIChild(root, "Title", {0, 175}, {520, 70}), "", 46);
  title->shrinkToFit = true;
  Orvex::LocalizedText::Set(*title, "target_popup.title");
  platform::Text* caption = AddLabel(*UIChild(root, "TargetText", {0, 95}, {540, 60}),
                                     loader ? loader->ShownTargetText() : "", 32);
  caption->color = platform::Color::FromHex("#7a3b12");  // on the light card
  caption->outlineColor = platform::Color::Clear();
  std::vector<int> shown;
  // Target slots are numbered from 1 to 4. The slot numbers are collected, not the types, because
  // colour and amount are looked up by slot. Unused slots leave no gap: with only 1 and 3 in use,
  // two icons stand side by side.
  for (int k = 1; k <= 4 && loader; ++k) {
    const TARGET_TYPE type = loader->TargetType(k);
    if (type != TARGET_TYPE::NONE) shown.push_back(k);
  }
  const float spacing = 130;
  // Centres the row on the popup. Three targets start at -130 and go on to 0 and 130; two stand at
  // -65 and 65. With no targets the value goes unused.
  float x = -spacing * (static_cast<float>(shown.size()) - 1) / 2;
  for (int k : shown) {
    GameObject* slot = UIChild(root, "Target" + std::to_string(k), {x, -40}, {110, 110});
    auto* icon = slot->AddComponent<platform::Image>();
    const TARGET_TYPE type = loader->TargetType(k);
    // The score target has one fixed icon; the other types choose theirs by type and colour.
    icon->sprite = platform::Sprite(
        type == TARGET_TYPE::SCORE ? Configure::ScoreTargetIcon()
                                   : Configure::TargetIconTemplate(type, loader->TargetColor(k)));
    icon->preserveAspect = true;
    AddLabel(*UIChild(*slot, "Amount", {0, -80}, {120, 50}),
             std::to_string(loader->TargetAmount(k)), 36);
    x += spacing;
  }
  // A level with no target in its four slots shows the score needed for the first star instead.
  if (loader && shown.empty()) {
    Orvex::LocalizedText::Set(*AddLabel(*UIChild(root, "Score", {0, -40}, {520, 60}), "", 40),
                              "target_popup.score", {std::to_string(loader->score1Star)});
  }
}

// The message is part of the picture, so no label is added.
void BuildPlus5MovesPopup(GameObject& root) {
  auto* rect = root.AddComponent<platform::RectTransform>();
  rect->sizeDelta = {360, 220};
  root.AddComponent<platform::Image>()->sprite = platform::Sprite("Sprites/Popups/plus_five_moves");
  root.AddComponent<Popup>();
}

}  // namespace

// The order of the calls does not set the drawing order; that comes from the sorting order handed
// to each helper.
void RegisterBoardTemplates() {
  // A cell draws nothing itself: its template holds only the Node component, and the visible
  // layers are separate objects under it.
  Resources::RegisterTemplate(Configure::NodePrefab(),
                              [](GameObject& root) { root.AddComponent<Node>(); });
  RegisterLayer<Tile>(Configure::LightTile(), kTileOrder);
  RegisterLayer<Tile>(Configure::DarkTile(), kTileOrder);
  // This kind carries the Tile component like the other two, since every built cell has a tile for
  // Node to ask about.
  RegisterLayer<Tile>(Configure::NoneTile(), kTileOrder);
  const std::pair<std::string, std::string> sides[] = {{"top", Configure::TileBorderTop()},
                                                       {"bottom", Configure::TileBorderBottom()},
                                                       {"left", Configure::TileBorderLeft()},
                                                       {"right", Configure::TileBorderRight()}};
  for (const auto& [side, folder] : sides) {
    for (const std::string& name : BorderNames(side)) {
      // Folder and name are joined without a separator, so the folder value has to end with one.
      RegisterPlain(folder + name, kBorderOrder, {kBorderSize, kBorderSize});
    }
  }
  // Walks the numeric values of the item kinds, so a kind that needs a piece template must lie
  // between these two ends of the enum.
  for (int v = kinds::Value(ITEM_TYPE::COOKIE_RAINBOW);
       v <= kinds::Value(ITEM_TYPE::COLLECTIBLE_20); ++v) {
    const std::string path = Configure::ItemTemplate(kinds::FromValue(v));
    // Values in the range without a template give an empty path and are skipped.
    if (!path.empty()) RegisterPiece(path);
  }
  // Pictures of random kinds and breaker families, used as target icons.
  for (const std::string& path : {Configure::GingerbreadGeneric(), Configure::RockCandyGeneric(),
                                  Configure::ColumnRowBreaker(), Configure::GenericBombBreaker(),
                                  Configure::GenericXBreaker()}) {
    // These get no Item and no collider, so they are pictures only and cannot act as pieces.
    RegisterPlain(path, kPieceOrder);
  }
  RegisterLayer<Waffle>(Configure::Waffle1(), kWaffleOrder);
  RegisterLayer<Waffle>(Configure::Waffle2(), kWaffleOrder);
  RegisterLayer<Waffle>(Configure::Waffle3(), kWaffleOrder);
  RegisterLayer<Cage>(Configure::Cage1(), kCageOrder);
  // The box is as wide as a cell but only 0.576 units high.
  RegisterPlain(Configure::CollectibleBox(), kBoxOrder, {kCell, kCell * 0.6f});
  // The mask only shapes what is visible (the pieces inside the cells); it draws nothing itself.
  Resources::RegisterTemplate(Configure::Mask(), [](GameObject& root) {
    // Pieces are visible only inside such a mask, so a place without one hides any piece passing
    // over it.
    root.AddComponent<platform::SpriteMask>()->size = {kCell, kCell};
  });
  RegisterPlain(Configure::StarGold(), kEffectOrder);
  Resources::RegisterTemplate(Configure::LoadingImage(), [](GameObject& root) {
    root.AddComponent<platform::RectTransform>()->sizeDelta = {420, 420};
    auto* image = root.AddComponent<platform::Image>();
    image->sprite = platform::Sprite(Configure::LoadingImage());
    // The picture takes no touches, so it does not block what lies behind it.
    image->raycastTarget = false;
  });

  // The reference points into the cache held by EffectManifest, so it stays valid through the
  // loop.
  const nlohmann::json& manifest = EffectManifest();
  for (const std::string& path : {Configure::BlueCookieExplosion(),
                                  Configure::GreenCookieExplosion(),
                                  Configure::OrangeCookieExplosion(),
                                  Configure::PurpleCookieExplosion(),
                                  Configure::RedCookieExplosion(),
                                  Configure::YellowCookieExplosion(),
                                  Configure::BreakerExplosion1(),
                                  Configure::BreakerExplosion2(),
                                  Configure::BreakerExplosion3(),
                                  Configure::BreakerExplosion4(),
                                  Configure::BreakerExplosion5(),
                                  Configure::BreakerExplosion6(),
                                  Configure::ColRowBreaker1(),
                                  Configure::ColRowBreaker2(),
                                  Configure::ColRowBreaker3(),
                                  Configure::ColRowBreaker4(),
                                  Configure::ColRowBreaker5(),
                                  Configure::ColRowBreaker6(),
                                  Configure::RainbowExplosion(),
                                  Configure::RingExplosion(),
                                  Configure::MarshmallowExplosion(),
                                  Configure::ChocolateExplosion(),
                                  Configure::BoosterActive(),
                                  Configure::StarExplode(),
                                  Configure::ColumnBreakerAnimation1(),
                                  Configure::ColumnBreakerAnimation2(),
                                  Configure::ColumnBreakerAnimation3(),
                                  Configure::ColumnBreakerAnimation4(),
                                  Configure::ColumnBreakerAnimation5(),
                                  Configure::ColumnBreakerAnimation6(),
                                  Configure::BigColumnBreakerAnimation1(),
                                  Configure::BigColumnBreakerAnimation2(),
                                  Configure::BigColumnBreakerAnimation3(),
                                  Configure::BigColumnBreakerAnimation4(),
                                  Configure::BigColumnBreakerAnimation5(),
                                  Configure::BigColumnBreakerAnimation6()}) {
    // A path the manifest does not list is registered all the same, with the default values.
    RegisterEffect(path, manifest);
  }

  // The two popups are registered under literal names, so whoever opens them has to use exactly
  // these strings.
  Resources::RegisterTemplate("TargetPopup", BuildTargetPopup);
  Resources::RegisterTemplate("Plus5MovesPopup", BuildPlus5MovesPopup);
}

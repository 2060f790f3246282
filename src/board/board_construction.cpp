// Board construction: geometry, the start sequence, every construction step, the recolouring of
// random cookies and the target popup sequence.

#include <algorithm>

#include "board/audio_manager.h"
#include "board/board.h"
#include "board/cage.h"
#include "board/configure.h"
#include "board/item.h"
#include "board/level_loader.h"
#include "board/node.h"
#include "board/tile.h"
#include "board/waffle.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/localization/localized_text.h"
#include "platform/engine_prefs.h"
#include "platform/game_object.h"
#include "platform/invariant.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "progress/analytics_events.h"
#include "progress/game_data.h"
#include "progress/level_lives.h"

using platform::GameObject;
using platform::Resources;
using platform::Vec3;

namespace {

// Recolouring passes after which a start that still has lines is given up (a level whose colours
// cannot be arranged without a line would otherwise recolour for ever).
constexpr int kMaxRecolourPasses = 1000;

// Shifts a collectible box down from the slot of its cell, as y decreases towards the lower rows.
const Vec3 kBoxOffset{0, -0.76f, 0};

// Places a layer object in its cell: made under the cell, at the cell's slot.
GameObject* PlaceInCell(const std::string& path, const std::string& name, Node& cell,
                        Vec3 offset = {}) {
  // The object becomes a child of the cell, so its local position is relative to the cell and it
  // is destroyed along with it. FailConstruction relies on the latter. Callers have to expect null
  // when nothing could be instantiated.
  GameObject* object = Resources::Instantiate(path, cell.gameObject());
  if (!object) return nullptr;
  object->SetName(name);
  object->transform().localPosition = cell.SlotPosition() + offset;
  return object;
}

// The cell's entry of a layer of the loaded level; the loader sized every layer to the grid.
template <typename T>
T LayerAt(const std::vector<T>& layer, const Node& cell) {
  // Layers are flat lists indexed by the cell's order on the board, so a layer of another size
  // would give cells the wrong entries or read past the end.
  const auto order = static_cast<size_t>(cell.OrderOnBoard());
  SUGARFALL_ASSERT(order < layer.size(), "a layer of the level is smaller than its grid");
  return layer[order];
}

}  // namespace

// [SECTION] Geometry and lookup.

Vec3 Board::CalculateFirstNodePosition() const {
  // Centre of the top left cell. Columns are centred on x = 0, and rows on y = -1. With 9 by 9
  // cells of size 1 this gives (-4, 3), and the last cell lies at (4, -5).
  return {-(static_cast<float>(columns_) - 1) * NodeSize() * 0.5f,
          (static_cast<float>(rows_) - 1) * NodeSize() * 0.5f - 1, 0};
}

Vec3 Board::NodeLocalPosition(int i, int j) {
  // Zero stands for "not calculated yet". GenerateBoard resets it, so a grid of another size gets
  // a new origin.
  if (firstNodePosition == Vec3::Zero()) firstNodePosition = CalculateFirstNodePosition();
  // Row i counts downwards and column j to the right, hence the minus for y.
  return {firstNodePosition.x + NodeSize() * static_cast<float>(j),
          firstNodePosition.y - NodeSize() * static_cast<float>(i), 0};
}

Vec3 Board::NodeWorldPosition(int i, int j) {
  return transform().TransformPoint(NodeLocalPosition(i, j));
}

std::vector<platform::Ref<Item>> Board::GetListItems() const {
  std::vector<platform::Ref<Item>> items;
  items.reserve(nodes.size());
  // Cells without a piece give an empty reference instead of being left out, so entry k belongs to
  // nodes[k]. Callers have to test each entry.
  for (const auto& cell : nodes) items.push_back(cell ? cell->item : platform::Ref<Item>());
  return items;
}

// [SECTION] Start.

void Board::Awake() {
  ConnectHints();
  ConnectGingerbread();
  LevelLoader* loader = LevelLoader::instance();
  // Level 0 means that no level has been chosen. Loading happens here, ahead of Start, because
  // StartLevel gives up when there is no level data.
  if (loader && loader->level == 0) loader->LoadLevel(/*debug=*/true);
}

void Board::Start() {
  StartLevel();
}

void Board::StartLevel() {
  LevelLoader* loader = LevelLoader::instance();
  // This check and the next one return before level_lives::Started, so a level that can't be
  // loaded isn't counted as started.
  if (!loader) {
    FailConstruction("no level loader in the scene");
    return;
  }
  if (!loader->HasLevelData()) {
    FailConstruction(loader->loadError().empty()
                         ? "level " + std::to_string(loader->level) + " has not been loaded"
                         : loader->loadError());
    return;
  }
  // Failed attempts are counted per level: playing another level than the one counted restarts
  // the count.
  if (const GameData* data = GameData::instance();
      data && data->openedLevel == loader->level && platform::EnginePrefs::HasKey("TrysL") &&
      platform::EnginePrefs::GetInt("TrysL") != loader->level) {
    platform::EnginePrefs::SetInt("TrysN", 0);
    platform::EnginePrefs::Save();
  }
  // From here the level costs a life unless it is won.
  level_lives::Started(loader->level);
  state = GAME_STATE::PREPARING_LEVEL;
  // The counters must be set before BeginBooster, which adds its extra moves to moveLeft; set
  // later, they would wipe the bonus out.
  moveLeft = loader->moves;
  target1Left = loader->target1Amount;
  target2Left = loader->target2Amount;
  target3Left = loader->target3Amount;
  target4Left = loader->target4Amount;
  // The order matters: the boosters need pieces to change, and recolouring comes last so that it
  // judges the board with its boosters in place.
  GenerateBoard();
  BeginBooster();
  // On failure GenerateNoMatches has already shown the error and removed the board, so neither the
  // event nor the popup may follow.
  if (!GenerateNoMatches()) return;
  // Sent after the boosters, so the reported moves include the bonus: 20 moves with a plusMoves of
  // 5 are reported as 25.
  Orvex::AnalyticsManager::TrackBase(analytics_events::kLevelStarted,
                                     {{"level", loader->level}, {"moves", moveLeft}});
  StartSequence(TargetPopupSequence());
}

void Board::FailConstruction(const std::string& error) {
  constructionError_ = error;
  platform::Log::Error("the level could not be loaded: " + error);
  // No half board: whatever was built goes.
  for (const auto& cell : nodes) {
    // Tiles, waffles, cages, masks and boxes are children of their cell and go with it.
    if (cell) GameObject::Destroy(cell->gameObject());
  }
  nodes.clear();
  state = GAME_STATE::PREPARING_LEVEL;
  GameObject* canvas = GameObject::Find("Canvas");
  // A repeated failure doesn't stack a second label on the first. Without a canvas the error is
  // left to the log and constructionError_.
  if (!canvas || GameObject::Find("LevelErrorLabel")) return;
  GameObject* label = GameObject::Create("LevelErrorLabel", canvas);
  auto* rect = label->AddComponent<platform::RectTransform>();
  rect->sizeDelta = {640, 120};
  rect->SetAnchoredPosition({0, 40});
  auto* text = label->AddComponent<platform::Text>();
  Orvex::LocalizedText::Set(*text, "play.load_failed");
  text->fontSize = 44;
  text->outlineColor = platform::Color::FromHex("#7a3b12");
  // The heading is a localized text, while this child shows the error itself as it was passed in.
  GameObject* detail = GameObject::Create("LevelErrorDetail", label);
  auto* detailRect = detail->AddComponent<platform::RectTransform>();
  detailRect->sizeDelta = {640, 200};
  detailRect->SetAnchoredPosition({0, -140});
  auto* detailText = detail->AddComponent<platform::Text>();
  detailText->text = error;
  detailText->fontSize = 22;
  detailText->bold = false;
}

// [SECTION] Construction steps.

void Board::GenerateBoard() {
  const LevelLoader* loader = LevelLoader::instance();
  // The size comes first, since cell names, the grid origin and the bottom row used for the boxes
  // are derived from it.
  rows_ = loader->row;
  columns_ = loader->column;
  firstNodePosition = Vec3::Zero();
  nodes.clear();
  for (int i = 0; i < rows_; ++i) {
    for (int j = 0; j < columns_; ++j) {
      GameObject* object = Resources::Instantiate(Configure::NodePrefab(), gameObject());
      if (!object) continue;
      // The cell object itself stays at the board's origin. The place in the grid comes from
      // SlotPosition, which PlaceInCell applies to the objects put under the cell.
      object->transform().localPosition = Vec3::Zero();
      object->SetName("Node " + std::to_string(NodeOrder(i, j)));
      Node* cell = object->GetComponent<Node>();
      if (!cell) cell = object->AddComponent<Node>();
      cell->board = this;
      cell->i = i;
      cell->j = j;
      // Cells are stored row by row, the order the level's layers use. With 9 columns, row 2 and
      // column 3 give entry 2 * 9 + 3 = 21.
      nodes.push_back(cell);
    }
  }
  GenerateTileLayer();
  // Borders get a pass of their own after the tiles, so SetBorder runs when the tiles of the whole
  // grid are in place.
  GenerateTileBorder();
  GenerateWaffleLayer();
  GenerateItemLayer();
  GenerateCageLayer();
  GenerateCollectibleBoxByColumn();
  GenerateCollectibleBoxByNode();
}

void Board::GenerateTileLayer() {
  const LevelLoader* loader = LevelLoader::instance();
  for (const auto& ref : nodes) {
    Node* cell = ref.get();
    if (!cell) continue;
    const TILE_TYPE type = LayerAt(loader->tileLayerData, *cell);
    // A type other than light or dark gets the NoneTile object, so such a cell still receives a
    // Tile.
    const std::string path = type == TILE_TYPE::LIGHT_TILE  ? Configure::LightTile()
                             : type == TILE_TYPE::DARD_TILE ? Configure::DarkTile()
                                                            : Configure::NoneTile();
    GameObject* object = PlaceInCell(path, "Tile", *cell);
    if (!object) continue;
    Tile* tile = object->GetComponent<Tile>();
    // The prefab may come without the component. Adding it here means that the cell and its tile
    // can be linked both ways in any case.
    if (!tile) tile = object->AddComponent<Tile>();
    tile->type = type;
    tile->node = cell;
    cell->tile = tile;
  }
}

void Board::GenerateTileBorder() {
  for (const auto& cell : nodes) {
    if (cell && cell->tile) cell->tile->SetBorder();
  }
}

void Board::GenerateWaffleLayer() {
  const LevelLoader* loader = LevelLoader::instance();
  for (const auto& ref : nodes) {
    Node* cell = ref.get();
    if (!cell) continue;
    const WAFFLE_TYPE type = LayerAt(loader->waffleLayerData, *cell);
    const std::string path = Configure::WaffleTemplate(type);
    // An empty path means that this type has no waffle. The cell then gets no object and its
    // waffle reference stays unset.
    if (path.empty()) continue;
    GameObject* object = PlaceInCell(path, "Waffle", *cell);
    if (!object) continue;
    Waffle* waffle = object->GetComponent<Waffle>();
    if (!waffle) waffle = object->AddComponent<Waffle>();
    waffle->type = type;
    waffle->node = cell;
    cell->waffle = waffle;
  }
}

void Board::GenerateItemLayer() {
  const LevelLoader* loader = LevelLoader::instance();
  for (const auto& ref : nodes) {
    Node* cell = ref.get();
    // Cells that can't hold a piece get neither a piece nor a mask, whatever the item layer says
    // about them.
    if (!cell || !cell->CanStoreItem()) continue;
    cell->GenerateItem(LayerAt(loader->itemLayerData, *cell));
    PlaceInCell(Configure::Mask(), "Mask", *cell);
  }
}

void Board::GenerateCageLayer() {
  const LevelLoader* loader = LevelLoader::instance();
  for (const auto& ref : nodes) {
    Node* cell = ref.get();
    if (!cell) continue;
    const CAGE_TYPE type = LayerAt(loader->cageLayerData, *cell);
    const std::string path = Configure::CageTemplate(type);
    // As with waffles, an empty path stands for a cell without a cage.
    if (path.empty()) continue;
    GameObject* object = PlaceInCell(path, "Cage", *cell);
    if (!object) continue;
    Cage* cage = object->GetComponent<Cage>();
    if (!cage) cage = object->AddComponent<Cage>();
    cage->type = type;
    cage->node = cell;
    cell->cage = cage;
  }
}

namespace {

bool HasCollectibleTarget(const LevelLoader& loader) {
  // Targets are numbered from 1 to 4. One collectible target is enough for the boxes to be built;
  // without one, the level's markers are ignored.
  for (int k = 1; k <= 4; ++k) {
    if (loader.TargetType(k) == TARGET_TYPE::COLLECTIBLE) return true;
  }
  return false;
}

}  // namespace

void Board::GenerateCollectibleBoxByColumn() {
  const LevelLoader* loader = LevelLoader::instance();
  if (!HasCollectibleTarget(*loader)) return;
  for (int c : loader->collectibleCollectColumnMarkers) {
    // A column marker names just the column, and the box belongs to its bottom cell: with 9 rows
    // that is row 8. No box is made if that cell is missing or can't hold a piece.
    Node* cell = GetNode(rows_ - 1, c);
    if (cell && cell->CanStoreItem()) {
      PlaceInCell(Configure::CollectibleBox(), "Box", *cell, kBoxOffset);
    }
  }
}

void Board::GenerateCollectibleBoxByNode() {
  const LevelLoader* loader = LevelLoader::instance();
  if (!HasCollectibleTarget(*loader)) return;
  const auto& markers = loader->collectibleCollectNodeMarkers;
  for (const auto& ref : nodes) {
    Node* cell = ref.get();
    // These markers hold positions on the board rather than columns, so a box can sit at a cell in
    // any row.
    if (cell && std::find(markers.begin(), markers.end(), cell->OrderOnBoard()) != markers.end()) {
      PlaceInCell(Configure::CollectibleBox(), "Box", *cell, kBoxOffset);
    }
  }
}

// [SECTION] Recolouring.

bool Board::GenerateNoMatches() {
  // Searches for lines of three or more in both directions, recolours the random cookies in them
  // and searches again, because new colours can form new lines. Returns true once no line is left,
  // and false after it has called FailConstruction.
  auto lists = GetMatches(FIND_DIRECTION::NONE, 3);
  for (int pass = 0; !lists.empty(); ++pass) {
    // Passes 0 to 999 may recolour. If a line is still there after them, the start is given up.
    if (pass >= kMaxRecolourPasses) {
      FailConstruction(
          "the random cookies of this level cannot be coloured without a line of "
          "three (" +
          std::to_string(kMaxRecolourPasses) +
          " attempts); add colours "
          "or break up the fixed pieces");
      return false;
    }
    bool recoloured = false;
    for (const auto& list : lists) {
      // Spreads the colours within one line. Three random cookies of colour 2 call GenerateColor
      // with 2, 3 and 4, so they aren't all asked for the same colour again. Fixed pieces don't
      // advance the count.
      int k = 0;
      for (const auto& ref : list) {
        Item* piece = ref.get();
        // The test uses the type the level gave the piece, not the present one, since a random
        // cookie already has a definite colour by now.
        if (!piece || piece->OriginCookieType() != ITEM_TYPE::COOKIE_RAMDOM) continue;
        // Has to be read before GenerateColor, as the breaker kind is restored from it afterwards.
        const ITEM_TYPE before = piece->type;
        piece->GenerateColor(piece->color + k);
        // A begin booster may have made this random cookie a breaker; it keeps being one, in its
        // new colour.
        if (Item::IsBombBreaker(before)) piece->ChangeToBombBreaker();
        if (Item::IsXBreaker(before)) piece->ChangeToXBreaker();
        if (Item::IsColumnBreaker(before) || Item::IsRowBreaker(before)) {
          // Built from the kind rather than through ChangeToColRowBreaker, which takes no
          // direction: a column breaker has to remain a column breaker.
          const ITEM_TYPE changed = Item::IsColumnBreaker(before)
                                        ? kinds::ColumnBreaker(piece->color)
                                        : kinds::RowBreaker(piece->color);
          // The type changes only if the sprite could be set, so the picture and the behaviour
          // don't drift apart.
          if (piece->SetSpriteFromTemplate(Configure::ItemTemplate(changed))) piece->type = changed;
        }
        ++k;
        recoloured = true;
      }
    }
    // With nothing recoloured the next search would find the same lines, so the remaining passes
    // are pointless. The message names the first piece of the first line, with row and column
    // counted from 0.
    if (!recoloured) {
      const Node* where = lists.front().front() ? lists.front().front()->node.get() : nullptr;
      FailConstruction("a line of three at the start is made only of pieces the level fixes" +
                       (where ? " (row " + std::to_string(where->i) + ", column " +
                                    std::to_string(where->j) + ")"
                              : std::string()) +
                       "; only random cookies can be recoloured");
      return false;
    }
    // The search covers the whole board again, as a new colour may complete a line with neighbours
    // outside the old one.
    lists = GetMatches(FIND_DIRECTION::NONE, 3);
  }
  return true;
}

// [SECTION] Target popup.

void Board::TargetPopup() {
  StartSequence(TargetPopupSequence());
}

platform::Sequence Board::TargetPopupSequence() {
  // Holds the board in OPENING_POPUP for 0.5 + 1.0 + 0.5 = 2 s, until the popup has been closed
  // and swaps are awaited.
  state = GAME_STATE::OPENING_POPUP;
  co_await platform::Wait(0.5f);
  if (AudioManager* audio = AudioManager::instance()) audio->PopupTargetAudio();
  OpenPopup(targetPopup);
  co_await platform::Wait(1.0f);
  ClosePopup("TargetPopup(Clone)");
  co_await platform::Wait(0.5f);
  state = GAME_STATE::WAITING_USER_SWAP;
  StartSequence(CheckHint());
  // BeginBooster leaves this flag set so that it can be seen here. The second popup opens after
  // the state has changed, so it doesn't delay the wait for a swap.
  if (Configure* configure = Configure::instance(); configure && configure->beginFiveMoves) {
    StartSequence(FiveMovesPopupSequence());
  }
}

platform::Sequence Board::FiveMovesPopupSequence() {
  // Cleared before the wait rather than after it, so that another target popup during that second
  // doesn't start this sequence again.
  if (Configure* configure = Configure::instance()) configure->beginFiveMoves = false;
  OpenPopup(plus5MovesPopup);
  co_await platform::Wait(1.0f);
  ClosePopup("Plus5MovesPopup(Clone)");
}

/*
 * Builds the play HUD as objects under the canvas and wires them to the board. A visible part is a
 * set of images and labels whose handles are stored in the fields of one component: UITop,
 * UITarget, Booster or UISettings. While the level runs, the board calls its hooks and these pass
 * the news to the components, so a score change ends up in the target panel and the top bar. Hooks
 * look their component up at call time and skip it when it is null. Those that need the board
 * capture it as a raw pointer, so they must not be called once the board is gone.
 */
#include "app/play_hud.h"

#include <string>

#include "app/map_templates.h"
#include "board/board.h"
#include "board/configure.h"
#include "board/screen/booster.h"
#include "board/screen/ui_target.h"
#include "board/screen/ui_top.h"
#include "map/animated_button.h"
#include "map/popup_opener.h"
#include "map/ui_build.h"
#include "map/ui_settings.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "progress/ui_booster_popup.h"

using platform::Color;
using platform::GameObject;
using platform::Ref;
using platform::Vec2;
using namespace ui_build;

namespace {

const Color kDark = Color::FromHex("#5a2814");

constexpr float kBarFillWidth = 308;

// The opener sits on a child object of its own, so one owner can carry several, as the booster bar
// does with five. Just the template's name is stored here.
PopupOpener* Opener(GameObject& owner, const std::string& name, const std::string& popup) {
  auto* opener = GameObject::Create(name, &owner)->AddComponent<PopupOpener>();
  opener->popupTemplate = popup;
  return opener;
}

// The bars span the canvas, however wide a window makes it; what they hold stays at its place
// from their edges or centre.
void StretchAcross(GameObject& bar) {
  auto* rect = bar.GetComponent<platform::RectTransform>();
  // With the anchors on both side edges and no extra width, the bar is as wide as its parent: 720
  // on a 720 canvas, 900 on a 900 one. The y position is read back and kept, so the bar stays on
  // its own edge.
  rect->anchorMin.x = 0;
  rect->anchorMax.x = 1;
  rect->sizeDelta.x = 0;
  rect->SetAnchoredPosition({0, rect->anchoredPosition().y});
}

void BuildTopBar(GameObject& canvas, Board& board) {
  GameObject* bar = Rect(&canvas, "TopBar", {0, 0}, {720, 220}, kTop, kTop);
  StretchAcross(*bar);
  // The bar's art is decoration and must not catch touches.
  AddImage(bar, "Sprites/UI/top_bar")->raycastTarget = false;
  auto* top = bar->AddComponent<UITop>();

  GameObject* moves =
      ImageObject(bar, "Moves", "Sprites/UI/moves_panel", {100, -104}, {160, 160}, kTopLeft);
  top->movesText = Label(moves, "MovesText", "0", 64, {0, 4}, {140, 90}, kLight, kDark);
  KeyLabel(moves, "Caption", "hud.moves", 22, {0, -46}, {140, 30}, kLight, kDark);

  GameObject* scorePanel =
      ImageObject(bar, "ScorePanel", "Sprites/UI/score_panel", {0, -74}, {300, 80}, kTop);
  top->levelText = Label(scorePanel, "LevelText", "", 26, {-62, 2}, {170, 50}, kCardText);
  top->scoreText = Label(scorePanel, "ScoreText", "0", 30, {88, 2}, {116, 50}, kCardText);

  // The back is created before the fill and the stars, so both are drawn over it. At 320 wide it
  // leaves a rim of 6 units on either side of the 308 wide fill.
  ImageObject(bar, "ProgressBack", "Sprites/UI/progress_bar_back", {0, -150}, {320, 44}, kTop);
  GameObject* fill = ImageObject(bar, "Progress", "Sprites/UI/progress_bar_fill", {0, -147},
                                 {kBarFillWidth, 26}, kTop);
  auto* progress = fill->GetComponent<platform::Image>();
  // A filled image shows the share of its art given by fillAmount, so the bar grows without being
  // resized. It starts empty.
  progress->type = platform::ImageType::Filled;
  progress->fillMethod = platform::FillMethod::Horizontal;
  progress->fillAmount = 0;
  top->progess = progress;
  // The marks come from the UITop just added and are fractions of the fill's width. The second
  // array holds the addresses of the three star fields, in the same order, so that the loop can
  // fill them.
  const float marks[3] = {top->progress1, top->progress2, top->progress3};
  Ref<platform::Image>* stars[3] = {&top->progressStar1, &top->progressStar2, &top->progressStar3};
  for (int k = 0; k < 3; ++k) {
    // The fill is centred on x = 0 and runs from -154 to 154. A mark of 0.5 therefore puts its
    // star at 0 and a mark of 1 at the right end, 154.
    const float x = -kBarFillWidth / 2 + kBarFillWidth * marks[k];
    GameObject* star = ImageObject(bar, "ProgressStar" + std::to_string(k + 1),
                                   "Sprites/UI/progress_star_grey", {x, -150}, {48, 48}, kTop);
    *stars[k] = star->GetComponent<platform::Image>();
  }

  GameObject* frame =
      ImageObject(bar, "CakeFrame", "Sprites/UI/cake_frame", {-100, -104}, {160, 160}, kTopRight);
  GameObject* cake = ImageObject(frame, "Cake", "", {0, 0}, {136, 136});
  cake->GetComponent<platform::Image>()->preserveAspect = true;
  top->cake = cake->GetComponent<platform::Image>();
  board.UITop = top;
  Board* owner = &board;
  // The bar is fetched from the board at each call instead of being captured, so a missing bar
  // makes the hook do nothing.
  board.hooks.decreaseMoves = [owner](bool effect) {
    if (::UITop* shown = owner->UITop.get()) shown->DecreaseMoves(effect);
  };
}

void BuildTargetPanel(GameObject& canvas, Board& board) {
  GameObject* panel =
      ImageObject(&canvas, "TargetPanel", "Sprites/UI/target_panel", {0, -297}, {440, 130}, kTop);
  auto* targets = panel->AddComponent<UITarget>();
  // The component and the board have numbered fields, not arrays. These tables of their addresses
  // let one loop fill all four slots; the entries of every table must stay in the same order, or
  // an icon would get another slot's amount or tick.
  Ref<platform::Image>* icons[4] = {&targets->target1, &targets->target2, &targets->target3,
                                    &targets->target4};
  Ref<platform::Text>* amounts[4] = {&targets->target1Amount, &targets->target2Amount,
                                     &targets->target3Amount, &targets->target4Amount};
  Ref<platform::Image>* ticks[4] = {&targets->target1Tick, &targets->target2Tick,
                                    &targets->target3Tick, &targets->target4Tick};
  Ref<GameObject>* slots[4] = {&board.target1, &board.target2, &board.target3, &board.target4};
  for (int k = 0; k < 4; ++k) {
    // The four slots lie evenly around the panel's centre: their x is -1.5, -0.5, 0.5 and 1.5
    // times the spacing.
    const float x = (static_cast<float>(k) - 1.5f) * UITarget::kSlotSpacing;
    GameObject* slot = ImageObject(panel, "Target" + std::to_string(k + 1),
                                   "Sprites/UI/target_slot", {x, 4}, {100, 100});
    GameObject* icon = ImageObject(slot, "Icon", "", {0, 6}, {72, 72});
    icon->GetComponent<platform::Image>()->preserveAspect = true;
    *icons[k] = icon->GetComponent<platform::Image>();
    *amounts[k] = Label(slot, "Amount", "0", 30, {30, -34}, {70, 40}, kLight, kDark);
    GameObject* tick = ImageObject(slot, "Tick", "Sprites/UI/target_tick", {32, -30}, {52, 52});
    *ticks[k] = tick->GetComponent<platform::Image>();
    *slots[k] = slot;
  }
  board.UITarget = targets;
  Board* owner = &board;
  board.hooks.updateTargetAmount = [owner](int order) {
    if (::UITarget* panel = owner->UITarget.get()) panel->UpdateTargetAmount(order);
  };
}

// The score reaches the score targets first, then the HUD shows both.
void ConnectScore(Board& board) {
  Board* owner = &board;
  // Panel and top bar are looked up separately, so either can be missing without holding up the
  // other. This also makes the hook independent of the order in which the parts are built.
  board.hooks.updateScore = [owner](int newScore) {
    owner->ReachScoreTargets();
    if (::UITarget* panel = owner->UITarget.get()) panel->UpdateScore(newScore);
    if (::UITop* top = owner->UITop.get()) {
      top->UpdateProgressBar(newScore);
      top->UpdateScoreAmount(newScore);
    }
  };
}

// Where one booster's handles go: addresses of fields in Booster, plus the method that its button
// calls. The addresses are used just while the bar is being built; the click handlers keep none of
// them.
struct BoosterButtonParts {
  Ref<GameObject>* button;
  Ref<GameObject>* marker;
  Ref<platform::Text>* amount;
  Ref<PopupOpener>* popup;
  void (Booster::*click)();
};

void BuildBoosterBar(GameObject& canvas, Board& board) {
  GameObject* bar = Rect(&canvas, "BoosterBar", {0, 0}, {720, 160}, kBottom, kBottom);
  StretchAcross(*bar);
  AddImage(bar, "Sprites/UI/booster_bar")->raycastTarget = false;
  auto* booster = bar->AddComponent<Booster>();
  booster->board = &board;
  Board* owner = &board;
  board.hooks.destroyBoosterItems = [owner](Item* touched) { owner->DestroyBoosterItems(touched); };
  // Unlike the other hooks, this one asks for the current Booster instance and does nothing if
  // there is none.
  board.hooks.boosterApplied = [] {
    if (Booster* active = Booster::instance()) active->BoosterComplete();
  };
  Ref<Booster> self = booster;
  // One row per button, from left to right. The art name is used for the pictures, the button's
  // name and the opener's name, so "row" gives "Booster_row" and "rowBoosterPopupOpener". The type
  // picks the purchase popup through UIBoosterPopup::TemplateName, the same call that names the
  // template at registration.
  const struct {
    BOOSTER_TYPE type;
    const char* art;
    BoosterButtonParts parts;
  } entries[] = {
      {BOOSTER_TYPE::SINGLE_BREAKER,
       "single",
       {&booster->singleBooster, &booster->singleActive, &booster->singleAmount,
        &booster->singleBoosterPopup, &Booster::SingleBoosterClick}},
      {BOOSTER_TYPE::ROW_BREAKER,
       "row",
       {&booster->rowBooster, &booster->rowActive, &booster->rowAmount, &booster->rowBoosterPopup,
        &Booster::RowBoosterClick}},
      {BOOSTER_TYPE::COLUMN_BREAKER,
       "column",
       {&booster->columnBooster, &booster->columnActive, &booster->columnAmount,
        &booster->columnBoosterPopup, &Booster::ColumnBoosterClick}},
      {BOOSTER_TYPE::RAINBOW_BREAKER,
       "rainbow",
       {&booster->rainbowBooster, &booster->rainbowActive, &booster->rainbowAmount,
        &booster->rainbowBoosterPopup, &Booster::RainbowBoosterClick}},
      {BOOSTER_TYPE::OVEN_BREAKER,
       "oven",
       {&booster->ovenBooster, &booster->ovenActive, &booster->ovenAmount,
        &booster->ovenBoosterPopup, &Booster::OvenBoosterClick}},
  };
  // Five buttons with a step of 136 have their centres at -272, -136, 0, 136 and 272. Each is 120
  // wide, which leaves gaps of 16 and keeps the row inside a 720 wide canvas.
  float x = -272;
  for (const auto& entry : entries) {
    const std::string art = std::string("Sprites/UI/Boosters/") + entry.art;
    // Copied out of the table because the handler outlives it: the table is local to this
    // function, while the click comes later.
    void (Booster::*click)() = entry.parts.click;
    // The button holds its armed marker, drawn behind the booster's picture.
    AnimatedButton* button = Button(
        bar, std::string("Booster_") + entry.art, "", {x, 90}, {120, 120},
        [self, click] {
          if (Booster* target = self.get()) (target->*click)();
        },
        kBottom);
    GameObject* object = button->gameObject();
    // The button's own image is made clear, so that what shows is the marker and the icon laid
    // over it. Both of these have raycastTarget off, so they do not catch the touch meant for the
    // button.
    object->GetComponent<platform::Image>()->color = Color::Clear();
    GameObject* marker = ImageObject(object, "Active", art + "_active", {0, 0}, {140, 140});
    marker->GetComponent<platform::Image>()->raycastTarget = false;
    marker->SetActive(false);
    ImageObject(object, "Icon", art, {0, 0}, {120, 120})
        ->GetComponent<platform::Image>()
        ->raycastTarget = false;
    GameObject* count =
        ImageObject(object, "Count", "Sprites/UI/Boosters/count_badge", {44, -44}, {48, 48});
    *entry.parts.amount = Label(count, "Amount", "0", 26, {0, 1}, {48, 40}, kLight, kDark);
    GameObject* add =
        ImageObject(object, "Add", "Sprites/UI/Boosters/add_badge", {44, -44}, {48, 48});
    add->SetActive(false);
    *entry.parts.button = object;
    *entry.parts.marker = marker;
    *entry.parts.popup = Opener(*bar, std::string(entry.art) + "BoosterPopupOpener",
                                UIBoosterPopup::TemplateName(entry.type));
    x += 136;
  }
}

void BuildSettingsButton(GameObject& canvas, Board& board) {
  GameObject* holder = Rect(&canvas, "SettingsButton", {-52, -241}, {90, 90}, kTopRight);
  auto* settings = holder->AddComponent<UISettings>();
  settings->board = &board;
  // The settings popup named here is the level screen's one, with map, replay and resume.
  settings->settingsPopup =
      Opener(*holder, "SettingsPopupOpener", map_templates::kInLevelSettingsPopup);
  Ref<UISettings> self = settings;
  Button(holder, "Button", "Sprites/UI/settings_button", {0, 0}, {90, 90}, [self] {
    if (UISettings* target = self.get()) target->SettingsClick();
  });
}

}  // namespace

// Call this once per board and canvas: a second call would add a second set of objects and replace
// the board's handles and hooks. Parts built later are drawn over earlier ones where they overlap.
void BuildPlayHud(GameObject& canvas, Board& board) {
  BuildTopBar(canvas, board);
  BuildTargetPanel(canvas, board);
  ConnectScore(board);
  BuildBoosterBar(canvas, board);
  BuildSettingsButton(canvas, board);
}

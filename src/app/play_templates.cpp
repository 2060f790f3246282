/*
 * Registers the builders of the play screen's popups under the names by which openers ask for
 * them. A builder gets a root object, gives it a size and the Popup component, adds the component
 * with that popup's logic, then creates the art, labels and buttons and stores their handles in
 * that component's fields. Button handlers just forward to its methods, so no prices are charged
 * and no scenes changed here. The two offers with shop buttons share OfferControls and
 * AttachOfferControls, and the booster popups share one builder fed from a table. A name given to
 * an opener must match a registered one exactly.
 */
#include "app/play_templates.h"

#include <functional>
#include <string>

#include "app/map_templates.h"
#include "board/audio_manager.h"
#include "board/board_types.h"
#include "board/configure.h"
#include "board/screen/ui_lose_popup.h"
#include "board/screen/ui_win_popup.h"
#include "map/animated_button.h"
#include "map/popup.h"
#include "map/popup_opener.h"
#include "map/scene_transition.h"
#include "map/ui_build.h"
#include "platform/game_object.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "progress/free_coins_popup.h"
#include "progress/offer_support.h"
#include "progress/out_of_moves_popup.h"
#include "progress/out_of_moves_popup2.h"
#include "progress/skip_level_popup.h"
#include "progress/ui_booster_popup.h"

using platform::Color;
using platform::GameObject;
using platform::Ref;
using platform::Vec2;
using namespace ui_build;

namespace {

// An opacity of 0.65 leaves about a third of the screen behind the popup showing through.
const Color kDim{0.08f, 0.02f, 0.12f, 0.65f};
const Color kRibbonOutline = Color::FromHex("#0e3f7a");
const Color kButtonOutline = Color::FromHex("#1d5a12");

// [SECTION] Shared parts.

Popup* PopupRoot(GameObject& root, Vec2 size) {
  // Builders call this first, as everything else is placed from the centre of this rect. In a 620
  // x 760 popup x runs from -310 to 310 and y from -380 at the bottom to 380 at the top.
  root.AddComponent<platform::RectTransform>()->Anchor(kCentre, kCentre, {0, 0}, size);
  auto* popup = root.AddComponent<Popup>();
  popup->backgroundColor = kDim;
  return popup;
}

// The panel art fills the popup; its ribbon (when it has one) is centred 44 units below the top.
void Panel(GameObject& root, const char* sprite, Vec2 size) {
  ImageObject(&root, "Panel", sprite, {0, 0}, size);
}

// Pass the same size as to PopupRoot, since the title's place is worked out from it. A 620 x 760
// popup gets its title at y = 380 - 44 = 336, with 372 units of width.
platform::Text* RibbonTitle(GameObject& root, const std::string& key, Vec2 size) {
  platform::Text* title = KeyLabel(&root, "Title", key, 40, {0, size.y / 2 - 44},
                                   {size.x * 0.6f, 60}, kLight, kRibbonOutline);
  title->shrinkToFit = true;  // "Lollipop hammer" is longer than the ribbon
  return title;
}

// Silent when there is no AudioManager.
void ClickSound() {
  if (AudioManager* audio = AudioManager::instance()) audio->ButtonClickAudio();
}

// Adds the fade to the popup's root and sets it up without starting it. The caller stores it in
// the popup's component, which decides when to leave for the map.
SceneTransition* FadeToMap(GameObject& root) {
  auto* fade = root.AddComponent<SceneTransition>();
  fade->scene = map_templates::kMapScene;
  fade->duration = map_templates::kFadeDuration;
  fade->color = Color::FromHex(map_templates::kFadeColor);
  return fade;
}

// Each opener gets a child object of its own, so a popup can hold two of them, such as the free
// and the classic shop.
PopupOpener* Opener(GameObject& root, const std::string& name, const std::string& popup) {
  auto* opener = GameObject::Create(name, &root)->AddComponent<PopupOpener>();
  opener->popupTemplate = popup;
  return opener;
}

// A price tag: the amount with a Gem beside it, inside a button; returns the amount label.
platform::Text* PriceTag(GameObject& parent, Vec2 position, float fontSize = 34) {
  // The gem's centre is 40 to the left of the position and the label's 36 to the right. For x = 90
  // the gem covers 27 to 73 and the label begins at 81. Left alignment keeps the first digit
  // beside the gem however long the price is.
  ImageObject(&parent, "Gem", "Sprites/UI/Icons/gems", position + Vec2{-40, 0}, {46, 46});
  platform::Text* amount = Label(&parent, "Price", "0", fontSize, position + Vec2{36, 2}, {90, 50},
                                 kLight, kButtonOutline);
  amount->alignment = platform::TextAnchor::MiddleLeft;
  return amount;
}

// [SECTION] Lettered popups.

void LetteredPopup(GameObject& root, const char* lettering) {
  // For popups that are nothing but a lettered picture: they have no panel, buttons or logic of
  // their own.
  PopupRoot(root, {600, 200});
  LetteredImage(&root, "Lettering", lettering, {0, 0}, {600, 200});
}

void BuildNoMatchesPopup(GameObject& root) {
  PopupRoot(root, {620, 300});
  Panel(root, "Sprites/Popups/no_matches", {620, 300});
  LetteredImage(&root, "Lettering", "Sprites/Popups/no_matches_title", {0, 20}, {540, 180});
  KeyLabel(&root, "Text", "play.shuffling", 28, {0, -90}, {520, 44}, kCardText);
}

// [SECTION] Win and lose.

void BuildWinPopup(GameObject& root) {
  PopupRoot(root, {640, 900});
  Panel(root, "Sprites/Popups/win", {640, 900});
  auto* win = root.AddComponent<UIWinPopup>();
  // The component gets its transition, labels, stars and cake from here. The texts start empty, so
  // they show nothing until they are set.
  win->toMap = FadeToMap(root);
  win->levelText =
      Label(&root, "LevelText", "", 40, {0, 406}, {400, 60}, kLight, Color::FromHex("#7a2746"));
  // The middle star stands 30 higher and is 30 larger than the outer two. The outer ones end at x
  // = -95 and 95 and the middle one at -70 and 70, so they do not touch.
  const Vec2 places[3] = {{-150, 260}, {0, 290}, {150, 260}};
  const float sizes[3] = {110, 140, 110};
  Ref<platform::Image>* stars[3] = {&win->star1, &win->star2, &win->star3};
  for (int k = 0; k < 3; ++k) {
    GameObject* star = ImageObject(&root, "Star" + std::to_string(k + 1), "Sprites/Popups/win_star",
                                   places[k], {sizes[k], sizes[k]});
    *stars[k] = star->GetComponent<platform::Image>();
  }
  GameObject* cake = ImageObject(&root, "Cake", "", {0, 60}, {250, 250});
  // The cake is fitted into the 250 x 250 square without being stretched.
  cake->GetComponent<platform::Image>()->preserveAspect = true;
  win->cake = cake->GetComponent<platform::Image>();
  win->scoreText = Label(&root, "ScoreText", "", 38, {0, -110}, {480, 56}, kCardText);
  win->bonusText = Label(&root, "BonusText", "", 30, {0, -160}, {480, 44}, kCardText);

  // Handlers here and in the other builders capture a Ref and test it at each click, so a click
  // that arrives after the component is gone does nothing. A raw pointer could not be tested that
  // way.
  Ref<UIWinPopup> self = win;
  // Buttons in the row are placed from the row's centre, so y = 0 there is y = -290 in the popup.
  // Replay covers x from -230 to -110 and Next from -70 to 210.
  GameObject* row = Rect(&root, "Buttons", {0, -290}, {560, 130});
  Button(row, "Replay", "Sprites/UI/Buttons/replay", {-170, 0}, {120, 120}, [self] {
    if (self) self->ReplayButtonClick();
  });
  Button(row, "Next", "Sprites/UI/Buttons/green", {70, 0}, {280, 110}, [self] {
    if (self) self->NextButtonClick();
  });
  // The label belongs to the row (it says "Close" on the last level), laid over the button.
  win->buttonText =
      KeyLabel(row, "ButtonText", "win.next", 40, {70, 4}, {240, 80}, kLight, kButtonOutline);
  row->SetActive(false);  // shown once the stars have been lit
  // Close is a child of the root and not of the row, so it can be used while the row is still
  // hidden.
  Button(&root, "Close", "Sprites/UI/Buttons/close", {282, 388}, {90, 90}, [self] {
    if (self) self->CloseButtonClick();
  });
}

void BuildLosePopup(GameObject& root) {
  PopupRoot(root, {640, 820});
  Panel(root, "Sprites/Popups/lose", {640, 820});
  auto* lose = root.AddComponent<UILosePopup>();
  lose->toMap = FadeToMap(root);
  // Holds the name of the play screen's shop, the same one the offers use for their classic shop.
  lose->shopPopup = Opener(root, "ShopOpener", offers::kPlayShop);
  RibbonTitle(root, "lose.title", {640, 820});
  KeyLabel(&root, "Text", "lose.text", 34, {0, 270}, {540, 50}, kCardText);
  // The gem and the amount share a holder, so the balance can be moved as one. The amount is
  // left-aligned to stay next to the gem.
  GameObject* balance = Rect(&root, "Balance", {0, 200}, {300, 60});
  ImageObject(balance, "Gem", "Sprites/UI/Icons/gems", {-60, 0}, {52, 52});
  lose->coinText = Label(balance, "Coins", "0", 36, {44, 2}, {140, 52}, kCardText);
  lose->coinText->alignment = platform::TextAnchor::MiddleLeft;

  Ref<UILosePopup> self = lose;
  AnimatedButton* keep =
      Button(&root, "Keep", "Sprites/UI/Buttons/green", {0, 80}, {420, 120}, [self] {
        if (self) self->KeepButtonClick();
      });
  // The label covers x from -205 to 45, and the gem of the price tag at 110 begins at 47. A wider
  // label would run into the gem; the Skip button below uses the same numbers.
  KeyLabel(keep->gameObject(), "Label", "lose.keep", 32, {-80, 4}, {250, 60}, kLight,
           kButtonOutline);
  lose->keepCost = PriceTag(*keep->gameObject(), {110, 4});
  AnimatedButton* skip =
      Button(&root, "Skip", "Sprites/UI/Buttons/orange", {0, -60}, {420, 120}, [self] {
        if (self) self->SkipButtonClick();
      });
  KeyLabel(skip->gameObject(), "Label", "lose.skip", 32, {-80, 4}, {250, 60}, kLight,
           Color::FromHex("#7a3a0a"));
  lose->skipCost = PriceTag(*skip->gameObject(), {110, 4});

  Ref<AnimatedButton> replayButton, exitButton;
  // Replay and Map are created without a handler because theirs must pass the button itself to the
  // popup, and that pointer exists only after Button has returned. The listeners are added below.
  AnimatedButton* replay =
      Button(&root, "Replay", "Sprites/UI/Buttons/replay", {-110, -240}, {120, 120}, nullptr);
  AnimatedButton* exit =
      Button(&root, "Map", "Sprites/UI/Buttons/home", {110, -240}, {120, 120}, nullptr);
  Ref<AnimatedButton> replayRef = replay, exitRef = exit;
  // The button is held as a Ref too, and is handed on as whatever get() returns at the moment of
  // the click.
  replay->onClick().AddListener([self, replayRef] {
    if (self) self->ReplayButtonClick(replayRef.get());
  });
  exit->onClick().AddListener([self, exitRef] {
    if (self) self->ExitButtonClick(exitRef.get());
  });
  KeyLabel(&root, "ReplayLabel", "common.replay", 26, {-110, -318}, {160, 36}, kCardText);
  KeyLabel(&root, "MapLabel", "common.map", 26, {110, -318}, {160, 36}, kCardText);
}

// [SECTION] Offers.

// The pay button, the shop buttons beside it and the balance line of an offer.
struct OfferParts {
  AnimatedButton* pay;
  platform::Text* price;
  platform::Text* balance;
  GameObject* shopPanel;
  GameObject* freeShop;
  GameObject* classicShop;
};

OfferParts OfferControls(GameObject& root, const std::string& payKey, float y,
                         std::function<void()> pay, std::function<void()> freeShop,
                         std::function<void()> classicShop) {
  // Carries the new objects from here to AttachOfferControls. All of them hang under the popup's
  // root; the struct itself owns nothing.
  OfferParts parts{};
  // The row is laid out around y. The pay button covers x from -280 to 40 and the shop panel from
  // 50 to 290, which fits a 620 wide popup. The balance goes 110 lower, so y = -150 puts it at
  // -260.
  parts.pay =
      Button(&root, "Pay", "Sprites/UI/Buttons/green", {-120, y}, {320, 116}, std::move(pay));
  // The label ends short of the price's gem ("Comprar" ran into it).
  KeyLabel(parts.pay->gameObject(), "Label", payKey, 34, {-64, 4}, {166, 60}, kLight,
           kButtonOutline)
      ->shrinkToFit = true;
  parts.price = PriceTag(*parts.pay->gameObject(), {90, 4}, 32);
  // Both shop buttons sit in one panel, so the popup can show or hide them together through
  // shopButtonsPanel or singly through their own fields.
  parts.shopPanel = Rect(&root, "ShopButtons", {170, y}, {240, 130});
  parts.freeShop = Button(parts.shopPanel, "FreeCoins", "Sprites/Map/button_free_coins", {-58, 0},
                          {110, 110}, std::move(freeShop))
                       ->gameObject();
  parts.classicShop = Button(parts.shopPanel, "Shop", "Sprites/UI/Buttons/shop", {58, 0},
                             {110, 110}, std::move(classicShop))
                          ->gameObject();
  parts.balance = Label(&root, "Balance", "", 30, {0, y - 110}, {520, 44}, Color::White());
  return parts;
}

// An offer popup's pay button, price, balance and shop buttons, with the shops they open.
template <typename Offer>
void AttachOfferControls(Offer& offer, GameObject& root, const OfferParts& parts) {
  // A template because the offers are separate classes that merely share these field names. An
  // offer type that lacks one of them will not compile here.
  offer.payButton = parts.pay;
  offer.costText = parts.price;
  offer.noCoinsText = parts.balance;
  offer.shopButtonsPanel = parts.shopPanel;
  offer.freeShopButton = parts.freeShop;
  offer.classicShopButton = parts.classicShop;
  offer.freeShopPopup = Opener(root, "FreeShopOpener", "FreeCoinsPopup");
  offer.classicShopPopup = Opener(root, "ClassicShopOpener", offers::kPlayShop);
}

void BuildOutOfMovesPopup(GameObject& root) {
  PopupRoot(root, {620, 760});
  Panel(root, "Sprites/Popups/out_of_moves", {620, 760});
  auto* offer = root.AddComponent<OutOfMovesPopup>();
  RibbonTitle(root, "out_of_moves.title", {620, 760});
  LetteredImage(&root, "Lettering", "Sprites/Popups/out_of_moves_title", {0, 230}, {520, 174});
  KeyLabel(&root, "Text", "out_of_moves.text", 30, {0, 130}, {540, 44}, kCardText);
  ImageObject(&root, "PlusFive", "Sprites/Popups/plus_five_moves", {0, 20}, {270, 165});
  Ref<OutOfMovesPopup> self = offer;
  // The three handlers have the same type, so the compiler does not notice a swap. Their order is
  // pay, free shop, classic shop.
  const OfferParts parts = OfferControls(
      root, "offers.buy", -150,
      [self] {
        if (self) self->KeepButtonClick();
      },
      [self] {
        if (self) self->FreeShopButtonClick();
      },
      [self] {
        if (self) self->ClassicShopButtonClick();
      });
  AttachOfferControls(*offer, root, parts);
  Button(&root, "Close", "Sprites/UI/Buttons/close", {268, 318}, {90, 90}, [self] {
    // Played outside the test, so the click is heard even if the component is already gone.
    ClickSound();
    if (self) self->ClosePopUp();
  });
}

void BuildOutOfMovesPopup2(GameObject& root) {
  PopupRoot(root, {620, 760});
  Panel(root, "Sprites/Popups/out_of_moves", {620, 760});
  // This variant has a video button in place of the shop buttons, so it does not use OfferControls
  // and sets its price and its one shop opener itself.
  auto* offer = root.AddComponent<OutOfMovesPopup2>();
  RibbonTitle(root, "out_of_moves.title", {620, 760});
  LetteredImage(&root, "Lettering", "Sprites/Popups/out_of_moves_title", {0, 230}, {520, 174});
  KeyLabel(&root, "Text", "out_of_moves.text", 30, {0, 130}, {540, 44}, kCardText);
  ImageObject(&root, "PlusFive", "Sprites/Popups/plus_five_moves", {0, 20}, {270, 165});
  Ref<OutOfMovesPopup2> self = offer;
  AnimatedButton* keep =
      Button(&root, "Keep", "Sprites/UI/Buttons/green", {0, -120}, {320, 116}, [self] {
        if (self) self->KeepButtonClick();
      });
  KeyLabel(keep->gameObject(), "Label", "offers.buy", 34, {-56, 4}, {180, 60}, kLight,
           kButtonOutline);
  offer->costText = PriceTag(*keep->gameObject(), {90, 4}, 32);
  AnimatedButton* video =
      Button(&root, "Video", "Sprites/UI/Buttons/video", {0, -250}, {320, 116}, [self] {
        if (self) {
          // The sound comes first, before the call that may change or close the popup.
          self->ButtonClickAudio();
          self->ShowVideoButtonClick();
        }
      });
  KeyLabel(video->gameObject(), "Label", "offers.free", 34, {40, 4}, {180, 60}, kLight,
           Color::FromHex("#3a1a5a"));
  // Created after the label, so it covers the whole button when shown. It is left active here, and
  // the popup receives the handle to switch it.
  GameObject* disabled = ImageObject(video->gameObject(), "Disabled", "Sprites/UI/Buttons/disabled",
                                     {0, 0}, {320, 116});
  offer->videoButtonDisabled = disabled;
  offer->classicShopPopup = Opener(root, "ClassicShopOpener", offers::kPlayShop);
  Button(&root, "Close", "Sprites/UI/Buttons/close", {268, 318}, {90, 90}, [self] {
    if (self) {
      self->ButtonClickAudio();
      self->ClosePopUp();
    }
  });
}

void BuildSkipLevelPopup(GameObject& root) {
  PopupRoot(root, {620, 760});
  Panel(root, "Sprites/Popups/skip_level", {620, 760});
  auto* offer = root.AddComponent<SkipLevelPopup>();
  offer->sceneTransition = FadeToMap(root);
  // The skip offer can lead back to the lose popup. The name must stay equal to the one registered
  // for BuildLosePopup.
  offer->losePopup = Opener(root, "LosePopupOpener", "LosePopup");
  RibbonTitle(root, "skip_level.title", {620, 760});
  KeyLabel(&root, "Text", "skip_level.text", 34, {0, 230}, {540, 50}, kCardText);
  KeyLabel(&root, "Text2", "skip_level.text2", 30, {0, 180}, {540, 44}, kCardText);
  ImageObject(&root, "Arrow", "Sprites/UI/Buttons/next", {0, 40}, {170, 170});
  Ref<SkipLevelPopup> self = offer;
  // The same controls at the same height as in the out of moves offer; what differs is the key of
  // the pay label and the methods called.
  const OfferParts parts = OfferControls(
      root, "skip_level.skip", -150,
      [self] {
        if (self) self->SkipLevelButtonClick();
      },
      [self] {
        if (self) self->FreeShopButtonClick();
      },
      [self] {
        if (self) self->ClassicShopButtonClick();
      });
  AttachOfferControls(*offer, root, parts);
  Button(&root, "Close", "Sprites/UI/Buttons/close", {268, 318}, {90, 90}, [self] {
    ClickSound();
    if (self) self->CloseButtonClick();
  });
}

void BuildFreeCoinsPopup(GameObject& root) {
  PopupRoot(root, {600, 640});
  Panel(root, "Sprites/Popups/free_coins", {600, 640});
  auto* popup = root.AddComponent<FreeCoinsPopup>();
  RibbonTitle(root, "free_gems.title", {600, 640});
  ImageObject(&root, "Pack", "Sprites/UI/Icons/gem_pack_3", {0, 140}, {200, 170});
  // One line in every language ("Mira un vídeo para ganar gemas").
  KeyLabel(&root, "Text", "free_gems.text", 30, {0, 20}, {520, 44}, kCardText)->shrinkToFit = true;
  Ref<FreeCoinsPopup> self = popup;
  AnimatedButton* video =
      Button(&root, "Video", "Sprites/UI/Buttons/video", {0, -100}, {320, 116}, [self] {
        ClickSound();
        if (self) self->ShowVideoReward();
      });
  // The popup gets both the button and its label. "+0" is a starting text that stands until the
  // popup writes the reward.
  popup->videoRewardButton = video;
  popup->videoRewardButtonText = Label(video->gameObject(), "Label", "+0", 36, {40, 4}, {180, 60},
                                       kLight, Color::FromHex("#3a1a5a"));
  popup->currentCoins = Label(&root, "Balance", "", 30, {0, -210}, {520, 44}, kCardText);
  Button(&root, "Close", "Sprites/UI/Buttons/close", {258, 258}, {90, 90}, [self] {
    ClickSound();
    if (self) self->Close();
  });
}

// [SECTION] Booster purchase.

struct BoosterLook {
  BOOSTER_TYPE type;
  const char* icon;
  const char* name;  // its texts are "booster.<name>.title" and "booster.<name>.text"
};

void BuildBoosterPopup(GameObject& root, const BoosterLook& look) {
  PopupRoot(root, {600, 760});
  Panel(root, "Sprites/Popups/booster_purchase", {600, 760});
  auto* popup = root.AddComponent<UIBoosterPopup>();
  // The type tells the shared component which booster it sells. It is set directly after the
  // component is added, before any button exists that could act on it.
  popup->booster = look.type;
  RibbonTitle(root, std::string("booster.") + look.name + ".title", {600, 760});
  ImageObject(&root, "Icon", look.icon, {0, 225}, {130, 130});
  KeyLabel(&root, "Text", std::string("booster.") + look.name + ".text", 28, {0, 130}, {520, 44},
           kCardText);
  Ref<UIBoosterPopup> self = popup;
  // Types numbered up to 5 open the play screen's shop, higher ones the map's. The test relies on
  // the numeric order of BOOSTER_TYPE, so a new value placed among the existing ones can change
  // which shop a booster opens.
  const bool inGame = static_cast<int>(look.type) <= 5;
  const Configure* configure = Configure::instance();
  // Packages are counted from 1, as PackageAmount, PackagePrice and BuyButtonClick expect. The
  // first row is at y = 40 and the second at -75, so the 96 high buttons are 19 apart.
  for (int package = 1; package <= 2; ++package) {
    const float y = package == 1 ? 40 : -75;
    const int amount = UIBoosterPopup::PackageAmount(package);
    Label(&root, "Amount" + std::to_string(package), "x" + std::to_string(amount), 40, {-150, y},
          {140, 60}, kCardText);
    // The handler copies the package number, since the loop variable is gone by the time of a
    // click.
    AnimatedButton* buy = Button(&root, "Buy" + std::to_string(package), "Sprites/UI/Buttons/buy",
                                 {80, y}, {240, 96}, [self, package] {
                                   if (self) {
                                     self->ButtonClickAudio();
                                     self->BuyButtonClick(package);
                                   }
                                 });
    platform::Text* price =
        Label(buy->gameObject(), "Price", "0", 34, {30, 4}, {140, 56}, kLight, kButtonOutline);
    // The first package's price label and cover go to the popup, which can change them later. The
    // cover starts hidden and does not catch touches.
    if (package == 1) {
      popup->cost1 = price;
      GameObject* cover = ImageObject(buy->gameObject(), "Disabled", "Sprites/UI/Buttons/disabled",
                                      {0, 0}, {240, 96});
      cover->GetComponent<platform::Image>()->raycastTarget = false;
      cover->SetActive(false);
      popup->disableButtonSprite = cover;
    } else {
      // The second package's price is written once, while the popup is built, and its label is not
      // handed on. With no Configure instance it reads 0 and PackagePrice is not called.
      price->text = std::to_string(configure ? UIBoosterPopup::PackagePrice(look.type, 2) : 0);
    }
  }
  AnimatedButton* video =
      Button(&root, "Video", "Sprites/UI/Buttons/video", {0, -190}, {300, 110}, [self] {
        if (self) {
          self->ButtonClickAudio();
          self->ShowVideoReward();
        }
      });
  KeyLabel(video->gameObject(), "Label", "booster.one_free", 32, {40, 4}, {170, 56}, kLight,
           Color::FromHex("#3a1a5a"));
  popup->currentCoins = Label(&root, "Balance", "", 28, {0, -280}, {520, 44}, kCardText);
  popup->freeShopPopup = Opener(root, "FreeShopOpener", "FreeCoinsPopup");
  // The free shop is the same for all boosters; the classic one depends on the screen from which
  // the booster is bought.
  popup->classicShopPopup =
      Opener(root, "ClassicShopOpener", inGame ? offers::kPlayShop : offers::kMapShop);
  Button(&root, "Close", "Sprites/UI/Buttons/close", {258, 318}, {90, 90}, [self] {
    if (self) self->CloseButtonClick();
  });
}

// Each row becomes one registered popup. The booster bar opens the first five by type, so removing
// one of those rows would leave its opener without a template from here. The last column is the
// middle part of the text keys: "hammer" gives "booster.hammer.title".
const BoosterLook kBoosterLooks[] = {
    {BOOSTER_TYPE::SINGLE_BREAKER, "Sprites/UI/Boosters/single", "hammer"},
    {BOOSTER_TYPE::ROW_BREAKER, "Sprites/UI/Boosters/row", "row"},
    {BOOSTER_TYPE::COLUMN_BREAKER, "Sprites/UI/Boosters/column", "column"},
    {BOOSTER_TYPE::RAINBOW_BREAKER, "Sprites/UI/Boosters/rainbow", "rainbow"},
    {BOOSTER_TYPE::OVEN_BREAKER, "Sprites/UI/Boosters/oven", "oven"},
    {BOOSTER_TYPE::BEGIN_FIVE_MOVES, "Sprites/UI/BeginBoosters/five_moves", "five_moves"},
    {BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER, "Sprites/UI/BeginBoosters/rainbow", "rainbow_start"},
    {BOOSTER_TYPE::BEGIN_BOMB_BREAKER, "Sprites/UI/BeginBoosters/bomb_breaker", "bomb_start"},
};

}  // namespace

// Run this before any of these popups is opened. It builds nothing itself; it just hands over the
// builders.
void RegisterPlayTemplates() {
  using platform::Resources;
  // The lettered popups need a lambda to supply their picture, while builders that take the root
  // alone are passed directly further down.
  Resources::RegisterTemplate(
      "CompletedPopup", [](GameObject& root) { LetteredPopup(root, "Sprites/Popups/completed"); });
  Resources::RegisterTemplate("AmazingPopup", [](GameObject& root) {
    LetteredPopup(root, "Sprites/Popups/praise_amazing");
  });
  Resources::RegisterTemplate("ExcellentPopup", [](GameObject& root) {
    LetteredPopup(root, "Sprites/Popups/praise_excellent");
  });
  Resources::RegisterTemplate(
      "GreatPopup", [](GameObject& root) { LetteredPopup(root, "Sprites/Popups/praise_great"); });
  // The hint checker's popup; another screen may bring its own.
  if (!Resources::HasTemplate("NoMatchesdPopup")) {
    // An earlier registration under this name is kept, so a screen with its own version has to
    // register it before this runs. The other names are registered without such a test.
    Resources::RegisterTemplate("NoMatchesdPopup", BuildNoMatchesPopup);
  }
  Resources::RegisterTemplate("WinPopup", BuildWinPopup);
  Resources::RegisterTemplate("LosePopup", BuildLosePopup);
  Resources::RegisterTemplate("OutOfMovesPopup", BuildOutOfMovesPopup);
  Resources::RegisterTemplate("OutOfMovesPopup2", BuildOutOfMovesPopup2);
  Resources::RegisterTemplate("SkipLevelPopup", BuildSkipLevelPopup);
  Resources::RegisterTemplate("FreeCoinsPopup", BuildFreeCoinsPopup);
  for (const BoosterLook& look : kBoosterLooks) {
    // The row is copied into the lambda. Its icon and name point to string literals, which last as
    // long as the program, so the copy stays valid.
    Resources::RegisterTemplate(UIBoosterPopup::TemplateName(look.type),
                                [look](GameObject& root) { BuildBoosterPopup(root, look); });
  }
}

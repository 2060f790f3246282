/*
 * Builds the lucky wheel, the prize popup, the daily rewards popup and its day tile in code, with
 * one builder function per template. RegisterRewardTemplates ties each builder to its resource
 * path. A builder fills the root it is given with pictures, labels and buttons and stores pointers
 * to the changing parts in the logic component it adds. Button actions only play the click and
 * then call that component or close the popup. In a popup builder Card comes first, because the
 * closing buttons look up the Popup on the root.
 */
#include "map/reward_templates.h"

#include <cmath>
#include <string>

#include "map/animated_button.h"
#include "map/click_sound.h"
#include "map/popup.h"
#include "map/popup_opener.h"
#include "map/ui_build.h"
#include "platform/game_object.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "progress/daily_reward_ui.h"
#include "progress/daily_rewards_interface.h"
#include "progress/fortune_wheel_manager.h"
#include "progress/spin_price_popup.h"

using platform::Color;
using platform::GameObject;
using platform::Ref;
using platform::Vec2;
using namespace ui_build;

namespace reward_templates {
namespace {

const Color kRibbonOutline = Color::FromHex("#7a2746");
const Color kGreenOutline = Color::FromHex("#2f6b1f");
const Color kPinkOutline = Color::FromHex("#7a1f4a");
const Color kBlueOutline = Color::FromHex("#0e3f7a");
const Color kPurpleOutline = Color::FromHex("#3a1a5a");

// A popup card with its panel art; its ribbon title sits 44 units below the top.
Popup* Card(GameObject& root, const char* sprite, Vec2 size, const std::string& titleKey) {
  Popup* popup = PopupRoot(root, size);
  ImageObject(&root, "Panel", sprite, {0, 0}, size);
  // The title gets 60% of the card's width, 408 units on a card 680 wide, and a longer translation
  // shrinks to fit.
  KeyLabel(&root, "Title", titleKey, 42, {0, size.y / 2 - 44}, {size.x * 0.6f, 60}, kLight,
           kRibbonOutline)
      ->shrinkToFit = true;
  return popup;
}

// Callers place the button level with the title, at half the card's height less 44: 506 for a
// height of 1100, 236 for 560 and 476 for 1040. A changed card size needs a new position here too.
void CloseButton(GameObject& root, Vec2 position) {
  // The action keeps its own Ref, so a click after the popup is gone plays the sound and does
  // nothing else.
  Ref<Popup> popup = root.GetComponent<Popup>();
  Button(&root, "Close", "Sprites/UI/Buttons/close", position, {90, 90}, [popup] {
    click_sound::Play();
    if (popup) popup->Close();
  });
}

// A wide button with a label on it.
AnimatedButton* LabelButton(GameObject* parent, const std::string& name, const char* sprite,
                            const std::string& key, Vec2 position, Vec2 size, Color outline,
                            std::function<void()> action, float fontSize = 40) {
  AnimatedButton* button = Button(parent, name, sprite, position, size, std::move(action));
  // The label's box is 30 narrower and 20 lower than the button and sits 4 above its centre: 290
  // by 96 on a button of 320 by 116.
  KeyLabel(button->gameObject(), "Label", key, fontSize, {0, 4}, {size.x - 30, size.y - 20}, kLight,
           outline);
  return button;
}

// [SECTION] The lucky wheel.

void BuildLuckySpinPopup(GameObject& root) {
  constexpr Vec2 kSize{680, 1100};
  Card(root, "Sprites/Popups/lucky_wheel", kSize, "wheel.title");
  auto* wheel = root.AddComponent<FortuneWheelManager>();
  // The turn buttons capture this Ref instead of the raw pointer, so their actions can tell
  // whether the component still exists.
  Ref<FortuneWheelManager> self = wheel;

  GameObject* balance = Rect(&root, "Balance", {0, 418}, {400, 70});
  ImageObject(balance, "Gems", "Sprites/UI/Icons/gems", {-70, 0}, {60, 60});
  wheel->CurrentCoinsText = Label(balance, "Amount", "0", 40, {20, 2}, {130, 60}, kCardText);
  wheel->CurrentCoinsText->alignment = platform::TextAnchor::MiddleLeft;
  wheel->DeltaCoinsText =
      Label(balance, "Delta", "", 38, {160, 2}, {110, 60}, kLight, kRibbonOutline);

  constexpr float kWheelY = 70;
  // The sector labels become children of this object and turn with it, while the hub and the
  // pointer hang on the root and stay still.
  GameObject* circle = ImageObject(&root, "Circle", "Sprites/Popups/LuckyWheel/wheel", {0, kWheelY},
                                   {kWheelSize, kWheelSize});
  wheel->Circle = circle;
  // Sector k is centred (k - 1) x 30 degrees clockwise from the top; its label reads outward.
  for (int k = 0; k < 12; ++k) {
    // k counts from zero here: k = 3 builds Sector4Text at 90 degrees, which is the point
    // (kPrizeLabelRadius, 0) right of the centre, and stores it in sectorTexts[3].
    const float degrees = static_cast<float>(k) * 30;
    const float radians = degrees * 3.14159265f / 180;
    platform::Text* label =
        Label(circle, "Sector" + std::to_string(k + 1) + "Text", "0", 40,
              {kPrizeLabelRadius * std::sin(radians), kPrizeLabelRadius * std::cos(radians)},
              {110, 56}, kLight, kPurpleOutline);
    // Sectors run clockwise but positive rotation runs counterclockwise, hence the minus sign.
    label->transform().localRotation = -degrees;
    wheel->sectorTexts[static_cast<size_t>(k)] = label;
  }
  ImageObject(&root, "Hub", "Sprites/Popups/LuckyWheel/hub", {0, kWheelY}, {120, 120});
  // The pointer's centre lies 12 below the wheel's upper rim; being 96 high, it reaches 60 into
  // the wheel and stands 36 above it.
  ImageObject(&root, "Pointer", "Sprites/Popups/LuckyWheel/pointer",
              {0, kWheelY + kWheelSize / 2 - 12}, {72, 96});

  // The free and the paid button cover the same rectangle, so they must not be shown together; the
  // wheel component holds pointers to both.
  wheel->FreeTurnButton =
      LabelButton(&root, "FreeTurn", "Sprites/UI/Buttons/green", "wheel.free_spin", {0, -300},
                  {320, 116}, kGreenOutline, [self] {
                    if (!self) return;
                    self->ButtonClickAudio();
                    self->TurnWheelButtonClick();
                  });
  // Built with Button, not LabelButton, because the text shares the width with the gem and the
  // cost: their centres lie at -56, 38 and 98.
  AnimatedButton* paid =
      Button(&root, "PaidTurn", "Sprites/UI/Buttons/pink", {0, -300}, {320, 116}, [self] {
        if (!self) return;
        self->ButtonClickAudio();
        self->TurnWheelForCoins();
      });
  KeyLabel(paid->gameObject(), "Label", "wheel.spin", 40, {-56, 4}, {150, 80}, kLight,
           kPinkOutline);
  ImageObject(paid->gameObject(), "Gem", "Sprites/UI/Icons/gems", {38, 2}, {50, 50});
  // The cost is written once, from SpinCost as it stands while the popup is built, and no pointer
  // to this label is kept.
  Label(paid->gameObject(), "Cost", std::to_string(wheel->SpinCost), 40, {98, 4}, {80, 80}, kLight,
        kPinkOutline);
  wheel->PaidTurnButton = paid;

  GameObject* timer = Rect(&root, "NextTurnTimer", {0, -410}, {560, 60});
  wheel->NextTurnTimerWrapper = timer;
  wheel->nextTurnText =
      KeyLabel(timer, "NextTurnText", "wheel.next_free_spin", 30, {-90, 0}, {320, 50}, kCardText);
  wheel->nextTurnText->shrinkToFit = true;  // "Próximo giro gratis en" is longer
  wheel->NextFreeTurnTimerText =
      Label(timer, "Time", "00:00:00", 34, {160, 0}, {220, 50}, kCardText);

  // A PopupOpener puts its copy under the object named "Canvas", so the prize popup is no child of
  // this one and is not removed along with it.
  auto* opener = GameObject::Create("PrizeOpener", &root)->AddComponent<PopupOpener>();
  opener->popupTemplate = kSpinPricePopup;
  wheel->spinPricePopup = opener;
  CloseButton(root, {290, 506});
}

// [SECTION] The prize popup.

void BuildSpinPricePopup(GameObject& root) {
  constexpr Vec2 kSize{600, 560};
  Card(root, "Sprites/Popups/spin_prize", kSize, "prize.title");
  auto* prize = root.AddComponent<SpinPricePopup>();
  Ref<SpinPricePopup> self = prize;
  ImageObject(&root, "Pack", "Sprites/UI/Icons/gem_pack_3", {0, 120}, {170, 146});
  prize->priceText = Label(&root, "Price", "+0", 64, {0, 8}, {300, 80}, kLight, kRibbonOutline);

  // The text, the watch button and its overlay share this parent, so switching one object hides
  // the whole offer. Their positions count from its centre.
  GameObject* video = Rect(&root, "Video", {0, -140}, {560, 200});
  prize->videoButton = video;
  // One line in every language ("Mira un vídeo para ganarlo otra vez").
  KeyLabel(video, "Text", "prize.video", 28, {0, 62}, {520, 44}, kCardText)->shrinkToFit = true;
  AnimatedButton* watch =
      Button(video, "Watch", "Sprites/UI/Buttons/video", {0, -22}, {300, 110}, [self] {
        if (!self) return;
        self->ButtonClickAudio();
        self->ShowVideoButtonClick();
      });
  // The video sign takes the button's left end.
  KeyLabel(watch->gameObject(), "Label", "prize.again", 40, {40, 4}, {190, 80}, kLight,
           kPurpleOutline);
  // Created after the watch button with the same position and size, so it covers that button
  // exactly once it is activated.
  GameObject* overlay =
      ImageObject(video, "Disabled", "Sprites/UI/Buttons/disabled", {0, -22}, {300, 110});
  overlay->SetActive(false);
  prize->disableVideoButton = overlay;

  Ref<Popup> popup = root.GetComponent<Popup>();
  // This lies over the watch button, whose centre is at -140 - 22 = -162 on the card, so the video
  // offer and this button must not be visible together.
  prize->collectButton = LabelButton(&root, "Collect", "Sprites/UI/Buttons/green", "common.ok",
                                     {0, -150}, {300, 110}, kGreenOutline,
                                     [popup] {
                                       click_sound::Play();
                                       if (popup) popup->Close();
                                     })
                             ->gameObject();
  CloseButton(root, {258, 236});
}

// [SECTION] Daily rewards.

void BuildDailyRewardTile(GameObject& root) {
  // A tile is no popup and gets no Card. Each copy starts at its parent's centre, so several
  // overlap until they are given places.
  root.AddComponent<platform::RectTransform>()->Anchor(kCentre, kCentre, {0, 0}, {176, 206});
  auto* tile = root.AddComponent<DailyRewardUI>();
  tile->imgBackground = AddImage(&root, "Sprites/Popups/DailyRewards/tile");
  tile->txtDay = Label(&root, "Day", "", 30, {0, 70}, {160, 44}, kCardText);
  tile->txtReward = Label(&root, "Reward", "0", 36, {0, -70}, {160, 50}, kLight, kRibbonOutline);
  GameObject* tick =
      ImageObject(&root, "Claimed", "Sprites/Popups/DailyRewards/claimed", {0, -2}, {96, 96});
  tick->SetActive(false);
  tile->claimedMark = tick;
}

void BuildDailyRewardsPopup(GameObject& root) {
  constexpr Vec2 kSize{680, 1040};
  Card(root, "Sprites/Popups/daily_rewards", kSize, "daily.title");
  auto* panel = root.AddComponent<DailyRewardsInterface>();
  Ref<DailyRewardsInterface> self = panel;
  // The panel receives a resource path, not an object, so the tile template must be registered
  // under this same constant.
  panel->dailyRewardTemplate = kDailyRewardTile;
  panel->dailyRewardsGroup = Rect(&root, "Days", {0, 300}, {600, 660});

  panel->btnClaim = LabelButton(&root, "Claim", "Sprites/UI/Buttons/green", "daily.claim",
                                {0, -330}, {300, 110}, kGreenOutline,
                                [self] {
                                  if (!self) return;
                                  self->ButtonClickAudio();
                                  self->OnClaimClick();
                                })
                        ->gameObject();
  // The waiting text takes the claim button's place at y -330, so only one of the two should be
  // visible at a time.
  panel->txtTimeDue = Label(&root, "TimeDue", "", 28, {0, -330}, {600, 90}, kCardText);

  GameObject* controls = Rect(&root, "TestControls", {0, -440}, {600, 70});
  // The test buttons differ only in these values. At 170 wide and 190 apart they leave gaps of 20
  // and span 550 of the row's 600.
  const struct {
    const char* name;
    const char* text;
    void (DailyRewardsInterface::*action)();
    float x;
  } tests[] = {{"Reset", "daily.test_reset", &DailyRewardsInterface::OnResetClick, -190},
               {"NextDay", "daily.test_day", &DailyRewardsInterface::OnAdvanceDayClick, 0},
               {"NextHour", "daily.test_hour", &DailyRewardsInterface::OnAdvanceHourClick, 190}};
  for (const auto& test : tests) {
    // The action outlives this local table, so it captures a copy of the member pointer and not
    // the table entry.
    auto action = test.action;
    LabelButton(
        controls, test.name, "Sprites/UI/Buttons/blue", test.text, {test.x, 0}, {170, 64},
        kBlueOutline,
        [self, action] {
          if (!self) return;
          self->ButtonClickAudio();
          (self.get()->*action)();
        },
        26);
  }
  panel->testControls = controls;

  CloseButton(root, {290, 476});

  // The claim message over the whole panel.
  GameObject* message = Rect(&root, "Reward", {0, 40}, {720, 1280});
  AddImage(message, "", Color(0.08f, 0.02f, 0.12f, 0.55f));
  GameObject* card = ImageObject(message, "Card", "Sprites/Popups/update", {0, 0}, {520, 450});
  KeyLabel(card, "Title", "daily.well_done", 38, {0, 181}, {340, 56}, kLight, kRibbonOutline)
      ->shrinkToFit = true;
  ImageObject(card, "Gems", "Sprites/UI/Icons/gem_pack_2", {0, 60}, {140, 120});
  panel->txtReward = Label(card, "Text", "", 34, {0, -40}, {460, 60}, kCardText);
  panel->txtReward->shrinkToFit = true;  // a three-figure reward in Spanish is longer
  LabelButton(card, "OK", "Sprites/UI/Buttons/green", "common.ok", {0, -140}, {240, 96},
              kGreenOutline, [self] {
                if (!self) return;
                self->ButtonClickAudio();
                self->OnCloseRewardsClick();
              });
  panel->panelReward = message;
}

}  // namespace

// Must run before any of these paths is instantiated. Two of the templates serve the others: the
// wheel's opener names the prize popup and the rewards panel names the tile, so removing either
// registration breaks the popup that uses it.
void RegisterRewardTemplates() {
  using platform::Resources;
  Resources::RegisterTemplate(kLuckySpinPopup, BuildLuckySpinPopup);
  Resources::RegisterTemplate(kSpinPricePopup, BuildSpinPricePopup);
  Resources::RegisterTemplate(kDailyRewardsPopup, BuildDailyRewardsPopup);
  Resources::RegisterTemplate(kDailyRewardTile, BuildDailyRewardTile);
}

}  // namespace reward_templates

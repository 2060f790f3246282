/*
 * Builds the object trees of the map's level buttons, friend avatars, loading picture and popups
 * in code, and registers each builder under its template name. A builder receives the root object,
 * adds the component that drives it, creates the children and stores them in that component's
 * fields, which is how the component later reaches its labels and pictures. Button listeners hold
 * Ref handles and test them before use, so a click does nothing once the target is gone. Popup
 * builders call MakePopupRoot first, because the closing buttons look up the Popup it adds to the
 * root.
 */
#include "app/map_templates.h"

#include "board/configure.h"
#include "framework/core/version.h"
#include "map/animated_button.h"
#include "map/click_sound.h"
#include "map/fb_top_player_ui.h"
#include "map/language_switch.h"
#include "map/loading_text_animation.h"
#include "map/map_scene.h"
#include "map/popup.h"
#include "map/popup_opener.h"
#include "map/reward_templates.h"
#include "map/rt_rotator.h"
#include "map/scene_transition.h"
#include "map/sound_button.h"
#include "map/sound_popup.h"
#include "map/sprite_swapper.h"
#include "map/ui_animator.h"
#include "map/ui_build.h"
#include "map/ui_level.h"
#include "map/ui_level_popup.h"
#include "map/ui_player.h"
#include "map/ui_settings_popup.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "progress/life_popup.h"

using platform::Color;
using platform::GameObject;
using platform::Ref;
using platform::Vec2;
using namespace ui_build;

namespace map_templates {
namespace {

// [SECTION] Shared pieces of the popups.

Popup* MakePopupRoot(GameObject& root, Vec2 size) {
  // Centres the root in its parent at the given size and adds the Popup. It has to run before
  // CloseButton or any other code that calls GetComponent<Popup> on the root.
  root.AddComponent<platform::RectTransform>()->Anchor(kCentre, kCentre, {0, 0}, size);
  auto* popup = root.AddComponent<Popup>();
  popup->backgroundColor = Color(0.08f, 0.02f, 0.12f, 0.65f);
  return popup;
}

// The text comes from a translation key and its length varies with the language, so it may shrink
// to stay inside the 460-wide box.
void Title(GameObject* root, const std::string& key, float top) {
  KeyLabel(root, "Title", key, 44, {0, top}, {460, 70}, kLight, kOutline)->shrinkToFit = true;
}

void CloseButton(GameObject* root, Vec2 position, std::function<void()> extra = {}) {
  // Looked up once, while building. If the root had no Popup yet, the Ref would stay empty and the
  // button would only make its click sound.
  Ref<Popup> popup = root->GetComponent<Popup>();
  Button(root, "Close", "Sprites/UI/Buttons/close", position, {90, 90}, [popup, extra] {
    click_sound::Play();
    // Runs before Close, while the popup is still open.
    if (extra) extra();
    if (popup) popup->Close();
  });
}

// A sound or music switch with its label under it.
template <typename Switch>
void SwitchButton(GameObject* root, const char* name, const char* label, const char* on,
                  const char* off, Vec2 position) {
  // Switch can be any component with a Click() method; here it is SoundButton or MusicButton. The
  // object first shows the "on" picture, and the swapper is given both names so that the picture
  // can change.
  GameObject* object = ImageObject(root, name, on, position, {110, 110});
  UiAnimator::AddButtonAnimator(*object);
  auto* swapper = object->AddComponent<SpriteSwapper>();
  swapper->enabledSprite = on;
  swapper->disabledSprite = off;
  auto* switcher = object->AddComponent<Switch>();
  auto* button = object->AddComponent<AnimatedButton>();
  Ref<Switch> target = switcher;
  button->onClick().AddListener([target] {
    click_sound::Play();
    if (target) target->Click();
  });
  // A child of the root, not of the button, so its place is worked out from the button's: a switch
  // at {-170, 110} gets its label at {-170, 30}.
  KeyLabel(root, std::string(name) + "Label", label, 26, position + Vec2{0, -80}, {180, 40},
           kCardText);
}

// [SECTION] The loading picture of the scene fade.

void BuildLoadingImage(GameObject& root) {
  // The root sits 40 above the centre, and the children's positions are relative to it: the sweet
  // at y 40 ends up 80 above the screen's centre.
  root.AddComponent<platform::RectTransform>()->Anchor(kCentre, kCentre, {0, 40}, {720, 520});
  root.AddComponent<platform::CanvasGroup>();
  GameObject* sweet = ImageObject(&root, "Sweet", kLoadingImage, {0, 40}, {300, 300});
  sweet->AddComponent<RT_Rotator>()->speed = -3;
  // Left-aligned, so the word stays still while the dots grow after it.
  platform::Text* text =
      KeyLabel(&root, "LoadingText", "loading.text", 40, {100, -170}, {400, 60}, kLight, kOutline);
  text->alignment = platform::TextAnchor::MiddleLeft;
  text->gameObject()->AddComponent<LoadingTextAnimation>();
}

// [SECTION] A friend's avatar: a frame (gold once placed) around the friend's picture.

void BuildFriendAvatar(GameObject& root) {
  // Anchored at the bottom like the level buttons, so under the same parent both are placed from
  // the same origin.
  root.AddComponent<platform::RectTransform>()->Anchor(kBottom, kBottom, {0, 0}, {60, 60});
  auto* player = root.AddComponent<UI_Player>();
  player->guestSprite = "Sprites/Map/person";
  // Two frames of the same size share this place, and only one is active at a time. They are 68
  // wide and the picture is 60, which leaves a rim of 4 on each side; the picture is created after
  // them so that it lies on top.
  player->marco0 = ImageObject(&root, "Marco0", "", {0, 0}, {68, 68});
  player->marco0->GetComponent<platform::Image>()->color = Color::FromHex("#fff4e0");
  player->marco1 = ImageObject(&root, "Marco1", "", {0, 0}, {68, 68});
  player->marco1->GetComponent<platform::Image>()->color = Color::FromHex("#f2b632");
  player->marco1->SetActive(false);
  GameObject* picture = ImageObject(&root, "Image", player->guestSprite, {0, 0}, {60, 60});
  player->image = picture->GetComponent<platform::Image>();
  // The argument true includes inactive children; without it the gold frame, switched off just
  // above, would be left out. With raycastTarget off, the avatar does not catch touches meant for
  // a button beneath it.
  for (auto* image : root.GetComponentsInChildren<platform::Image>(true)) {
    image->raycastTarget = false;
  }
}

// [SECTION] A level button of the map.

void BuildLevelButton(GameObject& root) {
  // The background image, the animator and the AnimatedButton all go on the root itself, so the
  // whole 120 x 120 picture is the touch area, and UILevel's button field points back at the root.
  root.AddComponent<platform::RectTransform>()->Anchor(kBottom, kBottom, {0, 0}, {120, 120});
  auto* level = root.AddComponent<UILevel>();
  level->openedBackgroundSprite = "Sprites/Map/level_opened";
  level->currentBackgroundSprite = "Sprites/Map/level_current";
  level->lockedBackgroundSprite = "Sprites/Map/level_locked";
  level->starGoldSprite = "Sprites/Map/star_gold";
  level->starGreySprite = "Sprites/Map/star_grey";
  // Starts with the locked picture and grey stars, so a button not yet given its state does not
  // look playable.
  level->background = AddImage(&root, level->lockedBackgroundSprite);
  level->number = Label(&root, "Number", "", 42, {0, -4}, {110, 70}, kLight, kOutline);
  // A crown of stars on the button's top rim, clear of the buttons next along the path.
  const Vec2 starPlaces[3] = {{-36, 44}, {0, 54}, {36, 44}};
  // The outer stars lean by 18 degrees in opposite directions and the middle one stands upright.
  const float starTilt[3] = {18, 0, -18};
  // Pointers to UILevel's separate star fields, so that the loop can fill them by index. The order
  // must match starPlaces and starTilt: index 0 is star1, the left one at {-36, 44}.
  Ref<platform::Image>* stars[3] = {&level->star1, &level->star2, &level->star3};
  for (int i = 0; i < 3; ++i) {
    GameObject* star = ImageObject(&root, "Star" + std::to_string(i + 1), level->starGreySprite,
                                   starPlaces[i], {38, 38});
    star->transform().localRotation = starTilt[i];
    *stars[i] = star->GetComponent<platform::Image>();
  }
  UiAnimator::AddButtonAnimator(root);
  auto* button = root.AddComponent<AnimatedButton>();
  button->pressOnRelease = true;
  Ref<UILevel> self = level;
  button->onClick().AddListener([self] {
    if (self) self->LevelClick();
  });
  level->button = &root;
}

// [SECTION] The level popup.

// The level's best scores, in the cake's place; shown only when a scores server answers.
void BuildBestScores(GameObject& root, UILevelPopup& popup) {
  // Overlaps the cake's area on purpose: the panel covers y 24 to 224 and the cake y 45 to 235, so
  // only one of them should be visible at a time.
  GameObject* panel = Rect(&root, "FBLeaderboard", {0, 124}, {500, 200});
  AddImage(panel, "", Color::FromHex("#f6dcc4"));
  KeyLabel(panel, "Caption", "level_popup.best_scores", 28, {0, 80}, {460, 40}, kCardText);
  constexpr float kRowHeight = 32;
  for (int i = 0; i < 5; ++i) {
    // Rows go down from y 46 in steps of 32: 46, 14, -18, -50, -82. The last one ends at -98, just
    // inside the panel's lower edge at -100, so a sixth row would not fit.
    const float y = 46 - kRowHeight * static_cast<float>(i);
    GameObject* row = Rect(panel, "Row" + std::to_string(i + 1), {0, y}, {470, kRowHeight});
    auto* top = row->AddComponent<FBTopPlayerUI>();
    top->rankText = Label(row, "Rank", "", 24, {-200, 0}, {60, kRowHeight}, kCardText);
    top->playerNameText = Label(row, "Name", "", 24, {-20, 0}, {280, kRowHeight}, kCardText);
    top->playerNameText->alignment = platform::TextAnchor::MiddleLeft;
    top->scoreText = Label(row, "Score", "", 24, {170, 0}, {130, kRowHeight}, kCardText);
    top->scoreText->alignment = platform::TextAnchor::MiddleRight;
    // Pushed from the top row down, so topPlayers[0] is the uppermost row.
    popup.topPlayers.push_back(top);
  }
  // Lies across the middle of the rows and starts empty, so it is meant for moments when the rows
  // hold no text.
  popup.bestScoresStatus = Label(panel, "Status", "", 26, {0, -10}, {460, 40}, kCardText);
  popup.FBLeaderboard = panel;
  panel->SetActive(false);
}

// Builds the popup shown before a level starts. Everything UILevelPopup fills in later, such as
// the title, stars, target text, booster slots and best scores, is created empty or with a
// starting picture and stored in its fields.
void BuildLevelPopup(GameObject& root) {
  MakePopupRoot(root, {640, 940});
  auto* popup = root.AddComponent<UILevelPopup>();
  // Carries the target scene and the look of the fade; the popup reaches it through its transition
  // field.
  auto* fade = root.AddComponent<SceneTransition>();
  fade->scene = kPlayScene;
  fade->duration = kFadeDuration;
  fade->color = Color::FromHex(kFadeColor);
  popup->transition = fade;
  ImageObject(&root, "Panel", "Sprites/Popups/level", {0, 0}, {640, 940});
  popup->levelText = Label(&root, "Title", "", 46, {0, 428}, {460, 70}, kLight, kOutline);
  popup->levelText->shrinkToFit = true;

  // The middle star is larger (112 against 92) and 32 higher than its neighbours. As on the level
  // button, the pointer array fills star1 to star3 in the same order as the places.
  const Vec2 starPlaces[3] = {{-150, 283}, {0, 315}, {150, 283}};
  const float starSizes[3] = {92, 112, 92};
  Ref<platform::Image>* stars[3] = {&popup->star1, &popup->star2, &popup->star3};
  for (int i = 0; i < 3; ++i) {
    GameObject* star = ImageObject(&root, "Star" + std::to_string(i + 1), "Sprites/Popups/win_star",
                                   starPlaces[i], {starSizes[i], starSizes[i]});
    *stars[i] = star->GetComponent<platform::Image>();
  }
  GameObject* cake = ImageObject(&root, "Cake", "Cakes/cake_1_4", {0, 140}, {190, 190});
  // Cake pictures need not be square; this keeps them from being stretched to fill the 190 x 190
  // box.
  cake->GetComponent<platform::Image>()->preserveAspect = true;
  popup->cake = cake->GetComponent<platform::Image>();
  popup->targetText = Label(&root, "TargetText", "", 30, {0, -2}, {540, 90}, kCardText);
  BuildBestScores(root, *popup);
  KeyLabel(&root, "BoostersCaption", "level_popup.boosters", 28, {0, -80}, {400, 44}, kCardText);

  // The order follows the booster numbers, as does that of kBeginBoosterPopup; both are read with
  // n - 1, so changing one order means changing the other.
  const char* icons[3] = {"Sprites/UI/BeginBoosters/five_moves", "Sprites/UI/BeginBoosters/rainbow",
                          "Sprites/UI/BeginBoosters/bomb_breaker"};
  Ref<UILevelPopup> self = popup;
  for (int n = 1; n <= 3; ++n) {
    // Centres the three slots in the popup: n = 1, 2, 3 gives x = -180, 0, 180.
    const Vec2 place{static_cast<float>(n - 2) * 180, -170};
    const std::string slotName = "Booster" + std::to_string(n);
    // n is captured by value, because the loop variable is long gone when the player clicks.
    AnimatedButton* slotButton = Button(&root, slotName, "", place, {130, 130}, [self, n] {
      if (self) self->BeginBoosterClick(n);
    });
    GameObject* slot = slotButton->gameObject();
    slot->GetComponent<platform::Image>()->color = Color::Clear();  // the touch area only
    GameObject* icon = ImageObject(slot, "Icon", icons[n - 1], {0, 0}, {110, 110});
    // The count badge and the add badge below have the same place, {42, -40}, so showing both
    // would hide one behind the other.
    GameObject* count =
        ImageObject(slot, "Count", "Sprites/UI/Boosters/count_badge", {42, -40}, {50, 50});
    platform::Text* number = Label(count, "Number", "0", 26, {0, 0}, {50, 50});
    GameObject* add =
        ImageObject(slot, "Add", "Sprites/UI/Boosters/add_badge", {42, -40}, {50, 50});
    GameObject* tick =
        ImageObject(slot, "Tick", "Sprites/UI/BeginBoosters/selected", {42, 40}, {50, 50});
    GameObject* locked =
        ImageObject(slot, "Locked", "Sprites/UI/BeginBoosters/locked", {0, 0}, {110, 110});
    platform::Text* lockText = Label(locked, "LockedText", "", 22, {0, -84}, {150, 56}, kCardText);
    // Sits on the slot and knows the popup of this booster; UILevelPopup gets it as
    // beginBooster1Popup to beginBooster3Popup and so can open the matching one.
    auto* opener = slot->AddComponent<PopupOpener>();
    opener->popupTemplate = kBeginBoosterPopup[n - 1];
    // UILevelPopup has separate numbered fields rather than arrays, hence one case per slot. The
    // third slot is handled by default, so a fourth would overwrite its fields unless it got a
    // case of its own.
    switch (n) {
      case 1:
        popup->booster1 = icon, popup->number1 = number, popup->add1 = add, popup->tick1 = tick;
        popup->locked1 = locked, popup->lockedText1 = lockText, popup->beginBooster1Popup = opener;
        break;
      case 2:
        popup->booster2 = icon, popup->number2 = number, popup->add2 = add, popup->tick2 = tick;
        popup->locked2 = locked, popup->lockedText2 = lockText, popup->beginBooster2Popup = opener;
        break;
      default:
        popup->booster3 = icon, popup->number3 = number, popup->add3 = add, popup->tick3 = tick;
        popup->locked3 = locked, popup->lockedText3 = lockText, popup->beginBooster3Popup = opener;
        break;
    }
  }

  // Created without a callback because the listener needs a Ref to this very button, which exists
  // only after Button returns. The map and replay buttons of the level's settings popup are made
  // in the same two steps.
  AnimatedButton* play =
      Button(&root, "Play", "Sprites/UI/Buttons/play", {0, -372}, {320, 120}, {});
  Ref<AnimatedButton> playRef = play;
  play->onClick().AddListener([self, playRef] {
    if (self) self->PlayButtonClick(playRef.get());
  });
  popup->playButton = play;
  CloseButton(&root, {288, 432});
}

// [SECTION] The map's settings popup.

// English / Espanol: each button names its language in that language.
void LanguageButtons(GameObject& root) {
  auto* languages = root.AddComponent<LanguageSwitch>();
  Ref<LanguageSwitch> self = languages;
  // One entry per language: its code, the key of its name and the button's x. A new language needs
  // an entry here and room beside the 230-wide buttons, which now leave a gap of 20 between them.
  const struct {
    const char* language;
    const char* name;
    float x;
  } buttons[] = {{"en", "settings.language_en", -125}, {"es", "settings.language_es", 125}};
  for (const auto& entry : buttons) {
    // Copied into a string so that the listener owns its own text.
    const std::string language = entry.language;
    AnimatedButton* button =
        Button(&root, std::string("Language_") + entry.language, "Sprites/UI/Buttons/blue",
               {entry.x, -72}, {230, 84}, [self, language] {
                 click_sound::Play();
                 if (self) self->Choose(language);
               });
    KeyLabel(button->gameObject(), "Label", entry.name, 32, {0, 4}, {210, 70}, kLight,
             Color::FromHex("#0e3f7a"));
    // Pairs the language's code with the button's own image, which lets LanguageSwitch reach the
    // picture of each choice.
    languages->choices.push_back({language, button->gameObject()->GetComponent<platform::Image>()});
  }
}

void BuildSettingsPopup(GameObject& root) {
  MakePopupRoot(root, {600, 720});
  ImageObject(&root, "Panel", "Sprites/Popups/settings", {0, 0}, {600, 720});
  Title(&root, "settings.title", 318);
  auto* settings = root.AddComponent<SoundPopup>();
  settings->enableNotificationsSprite = "Sprites/UI/Icons/notifications_on";
  settings->disableNotificationsSprite = "Sprites/UI/Icons/notifications_off";
  SwitchButton<SoundButton>(&root, "Sound", "settings.sound", "Sprites/UI/Icons/sound_on",
                            "Sprites/UI/Icons/sound_off", {-170, 110});
  SwitchButton<MusicButton>(&root, "Music", "settings.music", "Sprites/UI/Icons/music_on",
                            "Sprites/UI/Icons/music_off", {0, 110});
  Ref<SoundPopup> self = settings;
  // Not made with SwitchButton: there is no separate switch component or swapper here. SoundPopup
  // handles the click itself and gets the image below, together with the two sprite names set
  // above.
  AnimatedButton* notifications = Button(
      &root, "Notifications", settings->enableNotificationsSprite, {170, 110}, {110, 110}, [self] {
        if (!self) return;
        self->ButtonClickAudio();
        self->ButtonNotificationsClick();
      });
  settings->notificationsImage = notifications->gameObject()->GetComponent<platform::Image>();
  KeyLabel(&root, "NotificationsLabel", "settings.reminders", 26, {170, 30}, {180, 40}, kCardText);
  LanguageButtons(root);
  // Valid only because MakePopupRoot has already put a Popup on this root.
  Ref<Popup> popup = root.GetComponent<Popup>();
  AnimatedButton* done =
      Button(&root, "Done", "Sprites/UI/Buttons/green", {0, -200}, {300, 110}, [popup] {
        click_sound::Play();
        if (popup) popup->Close();
      });
  KeyLabel(done->gameObject(), "Label", "common.ok", 44, {0, 4}, {280, 90}, kLight,
           Color::FromHex("#2f6b1f"));
  // The label is created empty and the Version component is added to the same object as the Text.
  Label(&root, "Version", "", 22, {0, -330}, {240, 34}, kCardText)
      ->gameObject()
      ->AddComponent<Orvex::Version>();
  CloseButton(&root, {262, 318});
}

// [SECTION] The level screen's settings popup.

void BuildInLevelSettingsPopup(GameObject& root) {
  // Shares the sound and music switches with the map's settings, but also lets the player leave or
  // restart the level, so it is driven by UISettingsPopup instead of SoundPopup.
  MakePopupRoot(root, {600, 640});
  ImageObject(&root, "Panel", "Sprites/Popups/in_game_settings", {0, 0}, {600, 640});
  Title(&root, "pause.title", 280);
  auto* settings = root.AddComponent<UISettingsPopup>();
  auto* fade = root.AddComponent<SceneTransition>();
  // Leads back to the map; UISettingsPopup holds this transition as toMap.
  fade->scene = kMapScene;
  fade->duration = kFadeDuration;
  fade->color = Color::FromHex(kFadeColor);
  settings->toMap = fade;
  SwitchButton<SoundButton>(&root, "Sound", "settings.sound", "Sprites/UI/Icons/sound_on",
                            "Sprites/UI/Icons/sound_off", {-90, 120});
  SwitchButton<MusicButton>(&root, "Music", "settings.music", "Sprites/UI/Icons/music_on",
                            "Sprites/UI/Icons/music_off", {90, 120});
  Ref<UISettingsPopup> self = settings;
  AnimatedButton* map =
      Button(&root, "Map", "Sprites/UI/Buttons/home", {-150, -130}, {120, 120}, {});
  Ref<AnimatedButton> mapRef = map;
  map->onClick().AddListener([self, mapRef] {
    if (self) self->GoToMap(mapRef.get());
  });
  KeyLabel(&root, "MapLabel", "common.map", 26, {-150, -215}, {160, 40}, kCardText);
  AnimatedButton* replay =
      Button(&root, "Replay", "Sprites/UI/Buttons/replay", {0, -130}, {120, 120}, {});
  Ref<AnimatedButton> replayRef = replay;
  replay->onClick().AddListener([self, replayRef] {
    if (self) self->Replay(replayRef.get());
  });
  KeyLabel(&root, "ReplayLabel", "common.replay", 26, {0, -215}, {160, 40}, kCardText);
  Ref<Popup> popup = root.GetComponent<Popup>();

  // Resume and the Close button below do the same thing: UISettingsPopup is told first, while the
  // popup is still open, and then the popup closes. A change to one belongs in the other too.
  Button(&root, "Resume", "Sprites/UI/Buttons/next", {150, -130}, {120, 120}, [self, popup] {
    if (self) self->CloseButtonClick();
    if (popup) popup->Close();
  });
  KeyLabel(&root, "ResumeLabel", "pause.resume", 26, {150, -215}, {160, 40}, kCardText);
  Ref<UISettingsPopup> closer = settings;
  Button(&root, "Close", "Sprites/UI/Buttons/close", {262, 282}, {90, 90}, [closer, popup] {
    if (closer) closer->CloseButtonClick();
    if (popup) popup->Close();
  });
}

// [SECTION] The lives popup.

void BuildLifePopup(GameObject& root) {
  // LifePopup gets its surroundings as callbacks (openShop, playCoinPay, refreshCoins, close), so
  // the link to the map scene is made here and not in that class.
  MakePopupRoot(root, {600, 640});
  ImageObject(&root, "Panel", "Sprites/Popups/lives", {0, 0}, {600, 640});
  Title(&root, "lives.title", 280);
  ImageObject(&root, "Heart", "Sprites/UI/Icons/life", {0, 130}, {140, 140});
  auto* lives = root.AddComponent<LifePopup>();
  lives->lifeRemain = Label(&root, "LifeRemain", "", 40, {0, 10}, {500, 60}, kCardText);
  KeyLabel(&root, "Offer", "lives.refill", 28, {0, -55}, {500, 44}, kCardText);
  Ref<LifePopup> self = lives;
  AnimatedButton* refill =
      Button(&root, "Refill", "Sprites/UI/Buttons/green", {0, -170}, {300, 110}, [self] {
        click_sound::Play();
        if (self) self->OnRecoveryButton();
      });
  // Groups the gem icon and the cost as children of the button, so the price moves with it.
  GameObject* price = Rect(refill->gameObject(), "Price", {0, 4}, {280, 90});
  ImageObject(price, "Gems", "Sprites/UI/Icons/gems", {-60, 0}, {60, 60});
  lives->recoveryCost =
      Label(price, "Cost", "", 44, {30, 0}, {160, 90}, kLight, Color::FromHex("#2f6b1f"));
  lives->recoveryButton = refill->gameObject();
  Ref<Popup> popup = root.GetComponent<Popup>();
  lives->openShop = [] {
    // Asked at the time of the click, not while building, so it does not matter whether the shop
    // is registered before or after this popup. Without a shop, the click is only logged.
    if (!platform::Resources::HasTemplate(kShopPopup)) {
      platform::Log::Info("lives: not enough Gems for the refill; the shop is not in this build");
      return;
    }
    // The instance can be null when no map scene is there; the request is then dropped.
    if (MapScene* map = MapScene::instance()) map->CoinButtonClick();
  };
  lives->playCoinPay = click_sound::PlayCoinPay;
  // Updates the amount shown on the map, if there is a map; otherwise there is no label to
  // refresh.
  lives->refreshCoins = [] {
    if (MapScene* map = MapScene::instance()) map->UpdateCoinAmountLabel();
  };
  lives->close = [popup] {
    if (popup) popup->Close();
  };
  CloseButton(&root, {262, 282});
}

}  // namespace

// Has to run before any of these templates is asked for by name. kLoadingImage does double duty:
// it is the template's name here and the picture's name in BuildLoadingImage, so changing its
// value affects both.
void RegisterMapTemplates() {
  platform::Resources::RegisterTemplate(kLoadingImage, BuildLoadingImage);
  platform::Resources::RegisterTemplate(kLevelButton, BuildLevelButton);
  platform::Resources::RegisterTemplate(kFriendAvatar, BuildFriendAvatar);
  platform::Resources::RegisterTemplate(kLevelPopup, BuildLevelPopup);
  platform::Resources::RegisterTemplate(kSettingsPopup, BuildSettingsPopup);
  platform::Resources::RegisterTemplate(kInLevelSettingsPopup, BuildInLevelSettingsPopup);
  platform::Resources::RegisterTemplate(kLifePopup, BuildLifePopup);
  // The reward popups have their own builders and are registered along with these, so callers need
  // only this one call.
  reward_templates::RegisterRewardTemplates();
}

}  // namespace map_templates

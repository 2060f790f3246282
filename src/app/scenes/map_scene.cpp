/*
 * Assembles the map screen from code. BuildMap first makes sure the persistent objects exist, then
 * creates the MapScene with its popup openers, then the canvas with the scrolling map, the top bar
 * and the side buttons. Control runs from a button through a Ref to a MapScene member function,
 * and MapScene reaches the screen through the texts, views and openers assigned to it during the
 * build. Buttons to optional screens appear when their popup template is registered, so the
 * templates have to be registered before the scene is built, which RegisterMapScene sees to.
 */
#include "app/scenes/map_scene.h"

#include "app/scenes/framework_managers.h"

#include "app/map_templates.h"
#include "board/audio_manager.h"
#include "board/configure.h"
#include "board/level_loader.h"
#include "framework/ads/ad_button.h"
#include "framework/ads/pause_music.h"
#include "framework/analytics/analytic_behaviour.h"
#include "map/animated_button.h"
#include "map/back_end_manager.h"
#include "map/background_music.h"
#include "map/banner_strip.h"
#include "map/camera_scroll_view_controller.h"
#include "map/friends_map_controller.h"
#include "map/map_path.h"
#include "map/map_scene.h"
#include "map/map_scroll_view.h"
#include "map/obj_loader.h"
#include "map/popup_opener.h"
#include "map/sound_button.h"
#include "map/ui_animator.h"
#include "map/ui_build.h"
#include "map/ui_scroll_content.h"
#include "platform/camera.h"
#include "platform/resources.h"
#include "platform/scene_manager.h"
#include "progress/analytics_events.h"
#include "progress/fortune_wheel_manager.h"
#include "progress/game_data.h"
#include "progress/initial_player_prefs.h"
#include "progress/lifes_add_counter2.h"
#include "progress/spin_cd_controller.h"

using platform::Color;
using platform::GameObject;
using platform::Ref;
using platform::Vec2;
using namespace ui_build;

namespace {

constexpr const char* kSkyColour = "#e8dcff";  // the top of the highest picture

// Each keeps itself across scenes when it awakes.
template <typename T>
void EnsureSingleton(const char* name) {
  // On a return to the map the kept instance is found and nothing is made. T must offer a
  // lowercase instance(); BackEndManager and BackgroundMusic spell it Instance(), which is why
  // they are handled separately below.
  if (T::instance()) return;
  GameObject::Create(name)->AddComponent<T>();
}

void EnsurePersistentObjects() {
  EnsureFrameworkManagers();
  // Comes before the singletons are created, so that whatever they read from the preferences is
  // read after the initial values are applied.
  InitialPlayerPrefs::Apply();
  EnsureSingleton<Configure>("Configure");
  EnsureSingleton<LevelLoader>("LevelLoader");
  EnsureSingleton<AudioManager>("AudioManager");
  EnsureSingleton<GameData>("GameData");
  // The scores client's replies reach the main thread through the managers' dispatcher.
  if (!BackEndManager::Instance())
    GameObject::Create("BackEndManager")->AddComponent<BackEndManager>();
  if (!BackgroundMusic::Instance()) {
    // The object takes its name from MusicButton's constant, so a lookup through that constant
    // finds it. PauseMusic goes on the same object as the music.
    GameObject* music = GameObject::Create(MusicButton::kMusicObject);
    music->AddComponent<BackgroundMusic>();
    music->AddComponent<Orvex::PauseMusic>();
  }
}

PopupOpener* Opener(GameObject* owner, const char* templatePath) {
  // One object may carry many openers, as the scene object does, so callers must keep the returned
  // pointer: a lookup by component type could not tell them apart.
  auto* opener = owner->AddComponent<PopupOpener>();
  opener->popupTemplate = templatePath;
  return opener;
}

// A button that runs a MapScene action; the scene object outlives the click.
AnimatedButton* MapButton(GameObject* parent, const char* name, const char* sprite, Vec2 position,
                          Vec2 size, Ref<MapScene> map, void (MapScene::*action)(), Vec2 anchor) {
  return Button(
      parent, name, sprite, position, size,
      [map, action] {
        // The action is a member pointer, so one helper serves all the map's buttons; if the scene
        // is gone, the click does nothing.
        if (auto* scene = map.get()) (scene->*action)();
      },
      anchor);
}

// The spin button's countdown to the next free turn, under it, and its ready and waiting looks.
void AddSpinTimer(GameObject& button) {
  auto* timer = button.AddComponent<SpinCDController>();
  // Taken from the button itself, which must therefore already have its Image.
  timer->image = button.GetComponent<platform::Image>();
  timer->spinReadySprite = "Sprites/Map/button_spin_ready";
  timer->spinNotReadySprite = "Sprites/Map/button_spin_wait";
  // The label is centred 72 below the middle of a 120-unit button, so it reaches down to -92, 32
  // units past the button's edge. BuildMap leaves a larger step after this button for that reason.
  timer->NextFreeTurnTimerText =
      Label(&button, "Timer", "", 26, {0, -72}, {150, 40}, kLight, kOutline);
}

GameObject* BuildScroll(GameObject* canvas, MapPath*& path) {
  // Returns the viewport and hands the MapPath back through the reference, since BuildMap has to
  // wire both. Viewport, content and levels are all anchored and pivoted at the bottom centre, so
  // heights are measured upwards from the start of the map.
  GameObject* viewport = GameObject::Create("Map", canvas);
  viewport->AddComponent<platform::RectTransform>()->Anchor({0.5f, 0}, {0.5f, 0}, {0, 0},
                                                            {720, 1280}, {0.5f, 0});
  viewport->AddComponent<UIScrollViewport>();
  auto* scroll = viewport->AddComponent<MapScrollView>();

  GameObject* content = Rect(viewport, "Content", {0, 0}, {720, 10000}, kBottom, {0.5f, 0});
  scroll->content = content->GetComponent<platform::RectTransform>();
  content->AddComponent<UIScrollContent>();
  GameObject* sky = Fill(content, "Sky");
  // Has the camera's background colour, so no edge shows where the sky ends. It takes no touches,
  // and neither does the person, so they do not block the levels or the drag.
  AddImage(sky, "", Color::FromHex(kSkyColour))->raycastTarget = false;
  GameObject* backgrounds = Fill(content, "Backgrounds");
  GameObject* levels = Rect(content, "Levels", {0, 0}, {720, 9600}, kBottom, {0.5f, 0});
  // Created after the backgrounds and the levels so that it is drawn over them.
  GameObject* person =
      ImageObject(content, "Person", "Sprites/Map/person", {0, 0}, {100, 130}, kBottom);
  person->GetComponent<platform::Image>()->raycastTarget = false;

  // Placed on the content object, which lets BuildMap use path->gameObject() as the scroll
  // content.
  path = content->AddComponent<MapPath>();
  path->backgrounds = backgrounds;
  path->levels = levels;
  return viewport;
}

// Takes the scene twice for two lifetimes: the Ref goes into click listeners that run later, the
// plain pointer is used just to fill in fields during the build.
void BuildTopBar(GameObject* canvas, Ref<MapScene> map, MapScene* scene) {
  GameObject* bar = ImageObject(canvas, "TopBar", "Sprites/Map/top_bar", {0, 0}, {720, 150}, kTop);
  // Anchored a second time to move the pivot to the top edge, so the 150-unit bar hangs down from
  // the top of the screen.
  bar->GetComponent<platform::RectTransform>()->Anchor(kTop, kTop, {0, 0}, {720, 150}, kTop);

  // The three panels are 230 wide and centred at -235, 0 and 235, leaving 5 units between them and
  // 10 at each side of the 720-unit bar.
  GameObject* gems =
      ImageObject(bar, "Gems", "Sprites/Map/panel_gems", {-235, -62}, {230, 76}, kTop);
  scene->coinText = Label(gems, "Amount", "0", 34, {12, 2}, {140, 60}, kCardText);
  // Without a shop template the plus is left out, by the same test that drops the shop's side
  // button in BuildMap.
  if (platform::Resources::HasTemplate(map_templates::kShopPopup)) {
    MapButton(gems, "Add", "Sprites/UI/Icons/plus", {92, 0}, {54, 54}, map,
              &MapScene::CoinButtonClick, kCentre);
  }

  GameObject* stars =
      ImageObject(bar, "Stars", "Sprites/Map/panel_stars", {0, -62}, {230, 76}, kTop);
  scene->starText = Label(stars, "Amount", "0/0", 34, {14, 2}, {170, 60}, kCardText);

  GameObject* lives =
      ImageObject(bar, "Lives", "Sprites/Map/panel_lives", {235, -62}, {230, 76}, kTop);
  auto* counter = lives->AddComponent<LIFESAddCounter2>();
  counter->lifesText = Label(lives, "Count", "5", 30, {-88, 2}, {60, 60}, kLight, kOutline);
  counter->timeText = KeyLabel(lives, "Time", "lives.full", 30, {18, 2}, {150, 60}, kCardText);
  // The whole panel acts as the button, so the parts are added to the existing picture by hand;
  // MapButton would make a new object.
  UiAnimator::AddButtonAnimator(*lives);
  auto* livesButton = lives->AddComponent<AnimatedButton>();
  livesButton->onClick().AddListener([map] {
    if (auto* s = map.get()) s->LifeButtonClick();
  });
}

void BuildMap() {
  // Has to come first: the objects built below may report to or look up these managers.
  EnsurePersistentObjects();

  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->AddComponent<platform::Camera>()->backgroundColor = Color::FromHex(kSkyColour);

  GameObject* sceneObject = GameObject::Create("MapScene");
  auto* scene = sceneObject->AddComponent<MapScene>();
  sceneObject->AddComponent<Orvex::AnalyticBehaviour>()->screenName = analytics_events::kScreenMap;
  Ref<MapScene> map = scene;
  // Every opener is made whether or not its template is registered; that check is made where the
  // buttons are created.
  scene->levelPopup = Opener(sceneObject, map_templates::kLevelPopup);
  scene->shopPopup = Opener(sceneObject, map_templates::kShopPopup);
  scene->lifePopup = Opener(sceneObject, map_templates::kLifePopup);
  scene->settingPopup = Opener(sceneObject, map_templates::kSettingsPopup);
  scene->freeCoinsPopup = Opener(sceneObject, map_templates::kFreeCoinsPopup);
  scene->luckySpinPopup = Opener(sceneObject, map_templates::kLuckySpinPopup);
  scene->genericPricePopup = Opener(sceneObject, map_templates::kGenericPricePopup);
  scene->dailyRewardsPopup = Opener(sceneObject, map_templates::kDailyRewardsPopup);

  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<platform::Canvas>();
  MapPath* path = nullptr;
  GameObject* viewport = BuildScroll(canvas, path);
  // The path shares the scene's opener, so a level opened from the map and one opened by the scene
  // use the same template.
  path->levelPopup = scene->levelPopup;
  scene->scrollView = viewport->GetComponent<MapScrollView>();
  scene->scrollContent = path->gameObject();
  scene->levels = path->levels;

  BuildTopBar(canvas, map, scene);
  MapButton(canvas, "Settings", "Sprites/UI/settings_button", {-60, -200}, {90, 90}, map,
            &MapScene::SettingsButtonClick, kTopRight);
  GameObject* found = MapButton(canvas, "FoundTarget", "Sprites/Map/found_target", {-80, 110},
                                {110, 110}, map, &MapScene::FoundTargetButtonClick, kBottomRight)
                          ->gameObject();
  scene->foundTarget = found;
  auto* strip = canvas->AddComponent<BannerStrip>();
  // The viewport and the target button are the parts anchored to the bottom of the screen, where a
  // banner strip would cover them; the rest hangs from the top.
  strip->Lift(viewport->GetComponent<platform::RectTransform>());
  strip->Lift(found->GetComponent<platform::RectTransform>());

  // The map's other screens, once they exist.
  struct Side {
    const char* templatePath;
    const char* name;
    const char* sprite;
    void (MapScene::*action)();
  };
  // The order here is the order down the left edge, and the action doubles as the mark by which
  // the loop recognises the spin and free coins rows. With all four registered, the buttons stand
  // at y -200, -335, -500 and -635.
  const Side sides[] = {
      {map_templates::kShopPopup, "Shop", "Sprites/Map/button_shop", &MapScene::CoinButtonClick},
      {map_templates::kLuckySpinPopup, FortuneWheelManager::kSpinButtonName,
       "Sprites/Map/button_spin_ready", &MapScene::LuckySpinButtonClick},
      {map_templates::kDailyRewardsPopup, "DailyRewards", "Sprites/Map/button_daily_rewards",
       &MapScene::DailyRewardsButtonClick},
      {map_templates::kFreeCoinsPopup, "FreeCoins", "Sprites/Map/button_free_coins",
       &MapScene::FreeCoinsButtonClick},
  };
  float y = -200;
  for (const Side& side : sides) {
    // Skipped before y moves, so a missing screen leaves no gap in the column.
    if (!platform::Resources::HasTemplate(side.templatePath)) continue;
    if (side.action == &MapScene::FreeCoinsButtonClick) {
      // Free Gems come from a video: the button is there only while one is ready.
      GameObject* holder = Rect(canvas, "FreeCoinsHolder", {75, y}, {120, 120}, kTopLeft);
      holder->AddComponent<Orvex::AdButton>();
      MapButton(holder, side.name, side.sprite, {0, 0}, {120, 120}, map, side.action, kCentre);
      // The slot is used up even while the button is hidden; as the last row it leaves no visible
      // hole, but a row added after it would show one.
      y -= 135;
      continue;
    }
    AnimatedButton* button =
        MapButton(canvas, side.name, side.sprite, {75, y}, {120, 120}, map, side.action, kTopLeft);
    if (side.action == &MapScene::LuckySpinButtonClick) AddSpinTimer(*button->gameObject());
    y -= side.action == &MapScene::LuckySpinButtonClick ? 165 : 135;  // room for the timer
  }

  GameObject* keeper = GameObject::Create("CameraScrollViewController");
  keeper->AddComponent<CameraScrollViewController>()->mapScene = map;

  // Friends on the map, at the levels they reached, once a social login lists them (the game
  // offers none, so none are shown). The placer is kept; this scene's loader points it here.
  GameObject::Create("FriendsMapController")->AddComponent<FriendsMapController>();
  GameObject::Create("OBJLoader")->AddComponent<OBJLoader>();
}

}  // namespace

void RegisterMapScene() {
  // Registered ahead of the scene so that the HasTemplate checks in BuildMap see the templates
  // whenever the scene is opened.
  map_templates::RegisterMapTemplates();
  platform::SceneManager::Register(kMapSceneName, BuildMap);
}

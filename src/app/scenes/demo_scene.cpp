/*
 * Builds a small scene entirely from code: the registered builder makes the world objects first,
 * then the canvas over them. Pictures go through Picture, which falls back to a flat colour, and
 * words go with an English fallback, so neither the art nor a text table is required. Motion comes
 * from endless tweens started during the build and needs no update code here. The one thing that
 * reacts later is DemoButtonReaction, which BuildCanvas gives the label to rewrite and which keeps
 * the click count.
 */
#include "app/scenes/demo_scene.h"

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/resources.h"
#include "platform/scene_manager.h"
#include "platform/sprite.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "platform/ui_texts.h"

using namespace platform;

namespace {

// Read by the same index as kStandIns, in a loop in BuildWorld with a fixed bound of 6, so both
// arrays and that bound must change together. Each word is also an object name and the end of a
// sprite path.
constexpr const char* kColours[] = {"blue", "green", "orange", "purple", "red", "yellow"};
// Stand-ins for the cookie pictures when the art is not there.
constexpr const char* kStandIns[] = {"#3fa4ff", "#5fd23a", "#ff9a2e",
                                     "#a46bff", "#ff4d5e", "#ffd23a"};
constexpr float kCell = 0.96f;

// The sprite when its file exists, else nothing (a plain rectangle in the given colour).
void Picture(SpriteRenderer* renderer, const std::string& path, const char* standIn) {
  if (Resources::SpriteFile(path)) {
    renderer->sprite = path;
  } else {
    renderer->color = Color::FromHex(standIn);
  }
}

void Picture(Image* image, const std::string& path, const char* standIn) {
  if (Resources::SpriteFile(path)) {
    image->sprite = path;
  } else {
    image->color = Color::FromHex(standIn);
  }
}

// The label in the player's language; the English words when no text table is loaded.
void ShowDemoLabel(Text& label, int clicks) {
  // The choice of key follows the same split as DemoLabelText: 0 gives the prompt, 1 gives
  // "demo.tapped.one", and 3 gives "demo.tapped.other" with the argument "3" and the fallback
  // "Tapped 3 times".
  if (clicks <= 0) {
    ShowText(label, "demo.tap_the_button", DemoLabelText(clicks));
  } else {
    ShowText(label, clicks == 1 ? "demo.tapped.one" : "demo.tapped.other", DemoLabelText(clicks),
             {std::to_string(clicks)});
  }
}

// Answers the button: counts clicks, says so on the label, punches the button.
class DemoButtonReaction : public Component {
 public:
  // Set by BuildCanvas after the component is added, so Awake must not count on it; OnClick looks
  // it up afresh each time.
  Ref<Text> label;

 protected:
  void Awake() override {
    // Expects the Button on the same object and does nothing without one. The listener holds a
    // bare this, so button and reaction have to live and die together.
    if (auto* button = GetComponent<Button>()) button->AddListener([this] { OnClick(); });
  }

 private:
  void OnClick() {
    // Raised before the label is written, so the first click reads "Tapped 1 time". If the label
    // is gone, the click still counts and the punch still plays.
    ++clicks_;
    if (Text* text = label.get()) ShowDemoLabel(*text, clicks_);
    // A punch that starts mid-punch would take the swollen scale as its rest scale.
    Tweens::Kill(gameObject(), /*complete=*/true);
    Tweens::PunchScale(gameObject(), {0.25f, 0.25f, 0}, 0.4f, 6);
  }
  int clicks_ = 0;
};

void BuildWorld() {
  auto* cameraObject = GameObject::Create("Main Camera");
  cameraObject->transform().localPosition = {0, 0, -10};
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->SetOrthographicSize(6.4f);
  camera->backgroundColor = Color::FromHex("#2b1836");

  auto* panel = GameObject::Create("Panel");
  panel->transform().localPosition = {0, 1.5f, 0};
  auto* panelRenderer = panel->AddComponent<SpriteRenderer>();
  panelRenderer->color = Color::FromHex("#f7c6d9");
  panelRenderer->size = {6.6f, 2.6f};
  panelRenderer->sortingOrder = 0;

  auto* cookies = GameObject::Create("Cookies");
  cookies->transform().localPosition = {0, 1.5f, 0};
  for (int i = 0; i < 6; ++i) {
    auto* cookie = GameObject::Create(kColours[i], cookies);
    // 2.5 is the middle of the indices 0 to 5, which centres the row on its parent: the first
    // cookie sits at -2.4 and the last at 2.4. Spacing equals size, so neighbours just touch.
    cookie->transform().localPosition = {(static_cast<float>(i) - 2.5f) * kCell, 0, 0};
    auto* renderer = cookie->AddComponent<SpriteRenderer>();
    renderer->size = {kCell, kCell};
    // One above the panel's order, because the row and the panel share the same centre and the
    // cookies must be drawn on top.
    renderer->sortingOrder = 1;
    Picture(renderer, std::string("Prefabs/Cookies/") + kColours[i], kStandIns[i]);
  }

  auto* bobbing = GameObject::Create("Bobbing Cookie");
  bobbing->transform().localPosition = {-1.5f, 3.5f, 0};
  bobbing->transform().localScale = {1.4f, 1.4f, 1};
  auto* bobbingRenderer = bobbing->AddComponent<SpriteRenderer>();
  bobbingRenderer->size = {kCell, kCell};
  Picture(bobbingRenderer, "Prefabs/Cookies/rainbow", "#ffffff");
  // Yoyo runs the move back the way it came, so the cookie swings between 3.5 and 4.0 and one full
  // cycle takes 1.8 seconds.
  Tweens::MoveLocal(bobbing, {-1.5f, 4.0f, 0}, 0.9f)
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, LoopType::Yoyo)
      .SetId("DemoBob");

  auto* spinning = GameObject::Create("Spinning Cookie");
  spinning->transform().localPosition = {1.5f, 3.7f, 0};
  spinning->transform().localScale = {1.4f, 1.4f, 1};
  auto* spinningRenderer = spinning->AddComponent<SpriteRenderer>();
  spinningRenderer->size = {kCell, kCell};
  Picture(spinningRenderer, "Prefabs/Cookies/red_bomb_breaker", "#ff4d5e");
  // A full turn ends at the angle it began with, so Restart shows no jump. The linear ease matters
  // too: a curve would slow the cookie down at the end of every turn.
  Tweens::Rotate(spinning, -360, 3.0f)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Restart)
      .SetId("DemoSpin");
}

void BuildCanvas() {
  auto* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<Canvas>();

  auto* title = GameObject::Create("Title", canvasObject);
  // The anchors span the full width, so the width of -40 is taken off the canvas width instead of
  // being a size of its own.
  title->AddComponent<RectTransform>()->Anchor({0, 1}, {1, 1}, {0, -110}, {-40, 120});
  auto* titleText = title->AddComponent<Text>();
  ShowText(*titleText, "demo.title", "Sugarfall");
  titleText->fontSize = 84;
  titleText->color = Color::FromHex("#ffe27a");
  titleText->outlineColor = Color::FromHex("#7a2a58");

  auto* label = GameObject::Create("Label", canvasObject);
  label->AddComponent<RectTransform>()->Anchor({0, 0.5f}, {1, 0.5f}, {0, -170}, {-80, 140});
  auto* labelText = label->AddComponent<Text>();
  ShowDemoLabel(*labelText, 0);
  labelText->fontSize = 40;
  labelText->color = Color::White();

  auto* track = GameObject::Create("Bar Track", canvasObject);
  // Made before the bar and 8 units larger each way, so it shows as a 4-unit rim around it.
  track->AddComponent<RectTransform>()->Anchor({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -300}, {488, 36});
  auto* trackImage = track->AddComponent<Image>();
  trackImage->color = Color::FromHex("#4a2a5c");
  trackImage->raycastTarget = false;

  auto* bar = GameObject::Create("Bar", canvasObject);
  bar->AddComponent<RectTransform>()->Anchor({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -300}, {480, 28});
  auto* barImage = bar->AddComponent<Image>();
  barImage->color = Color::FromHex("#ff7ab8");
  barImage->type = ImageType::Filled;
  barImage->fillMethod = FillMethod::Horizontal;
  barImage->fillAmount = 0;
  barImage->raycastTarget = false;
  // The endless tween keeps calling these lambdas, so they hold a Ref and not the raw pointer:
  // once the image is gone, the getter gives 0 and the setter does nothing.
  Ref<Image> barRef = barImage;
  Tweens::Float(
      bar, [barRef] { return barRef ? barRef->fillAmount : 0.0f; },
      [barRef](float value) {
        if (barRef) barRef->fillAmount = value;
      },
      1.0f, 2.5f)
      .SetEase(Ease::InOutQuad)
      .SetLoops(-1, LoopType::Yoyo)
      .SetId("DemoBar");

  auto* buttonObject = GameObject::Create("Button", canvasObject);
  buttonObject->AddComponent<RectTransform>()->Anchor({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -440},
                                                      {300, 110});
  Picture(buttonObject->AddComponent<Image>(), "Sprites/UI/Buttons/green", "#5fd23a");
  buttonObject->AddComponent<Button>();
  buttonObject->AddComponent<DemoButtonReaction>()->label = labelText;

  auto* caption = GameObject::Create("Caption", buttonObject);
  caption->AddComponent<RectTransform>()->Stretch(0, 6, 0, 0);
  auto* captionText = caption->AddComponent<Text>();
  ShowText(*captionText, "demo.tap_me", "Tap me");
  captionText->fontSize = 40;
  captionText->outlineColor = Color::FromHex("#1d6b12");
}

}  // namespace

// Negative counts are treated like zero. ShowDemoLabel passes this text as its fallback, so a new
// plural case has to be added in both places.
std::string DemoLabelText(int clicks) {
  if (clicks <= 0) return "Tap the button";
  return "Tapped " + std::to_string(clicks) + (clicks == 1 ? " time" : " times");
}

void RegisterDemoScene() {
  SceneManager::Register(kDemoSceneName, [] {
    BuildWorld();
    BuildCanvas();
  });
}

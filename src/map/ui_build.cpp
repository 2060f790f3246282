/*
 * Builds UI objects in layers. Rect creates and places an object, ImageObject and Label add a
 * graphic to it, and KeyLabel, LetteredImage and Button extend those with localization or a press
 * action. PopupRoot differs in that it dresses an object the caller already has. The builders
 * return the new object or its main component, so callers can go on adjusting it.
 */
#include "map/ui_build.h"

#include "framework/localization/localized_image.h"
#include "framework/localization/localized_text.h"
#include "map/animated_button.h"
#include "map/popup.h"
#include "map/ui_animator.h"

using platform::GameObject;
using platform::Vec2;

namespace ui_build {

GameObject* Rect(GameObject* parent, std::string name, Vec2 position, Vec2 size, Vec2 anchor,
                 Vec2 pivot) {
  GameObject* object = GameObject::Create(std::move(name), parent);
  // The same point serves as both anchor corners, so the size stays fixed when the parent is
  // resized. With anchor kTop and position {0, -40}, the pivot sits 40 units below the middle of
  // the parent's top edge.
  object->AddComponent<platform::RectTransform>()->Anchor(anchor, anchor, position, size, pivot);
  return object;
}

GameObject* Fill(GameObject* parent, std::string name) {
  GameObject* object = GameObject::Create(std::move(name), parent);
  // Stretching ties the rectangle to its parent's edges, so it needs no size and follows the
  // parent.
  object->AddComponent<platform::RectTransform>()->Stretch();
  return object;
}

platform::Image* AddImage(GameObject* object, const platform::Sprite& sprite,
                          platform::Color color) {
  auto* image = object->AddComponent<platform::Image>();
  image->sprite = sprite;
  image->color = color;
  return image;
}

GameObject* ImageObject(GameObject* parent, std::string name, const platform::Sprite& sprite,
                        Vec2 position, Vec2 size, Vec2 anchor) {
  GameObject* object = Rect(parent, std::move(name), position, size, anchor);
  AddImage(object, sprite);
  return object;
}

platform::Text* Label(GameObject* parent, std::string name, std::string text, float fontSize,
                      Vec2 position, Vec2 size, platform::Color color, platform::Color outline,
                      Vec2 anchor) {
  GameObject* object = Rect(parent, std::move(name), position, size, anchor);
  auto* label = object->AddComponent<platform::Text>();
  label->text = std::move(text);
  label->fontSize = fontSize;
  label->color = color;
  label->outlineColor = outline;
  return label;
}

platform::Text* KeyLabel(GameObject* parent, std::string name, std::string key, float fontSize,
                         Vec2 position, Vec2 size, platform::Color color, platform::Color outline,
                         Vec2 anchor) {
  // The text starts empty because the localization call below supplies it from the key.
  platform::Text* label =
      Label(parent, std::move(name), "", fontSize, position, size, color, outline, anchor);
  Orvex::LocalizedText::Set(*label, std::move(key));
  return label;
}

GameObject* LetteredImage(GameObject* parent, std::string name, const platform::Sprite& sprite,
                          Vec2 position, Vec2 size, Vec2 anchor) {
  GameObject* object = ImageObject(parent, std::move(name), sprite, position, size, anchor);
  // The plain sprite is passed again as the base that the language versions are looked up from,
  // and as the fallback.
  Orvex::LocalizedImage::Set(*object->GetComponent<platform::Image>(), sprite);
  return object;
}

AnimatedButton* Button(GameObject* parent, std::string name, const platform::Sprite& sprite,
                       Vec2 position, Vec2 size, std::function<void()> action, Vec2 anchor) {
  GameObject* object = ImageObject(parent, std::move(name), sprite, position, size, anchor);
  // Supplies the "Pressed" trigger and the states behind it.
  UiAnimator::AddButtonAnimator(*object);
  auto* button = object->AddComponent<AnimatedButton>();
  // An empty std::function throws when called, so a button without an action gets no listener.
  if (action) button->onClick().AddListener(std::move(action));
  return button;
}

Popup* PopupRoot(GameObject& root, Vec2 size) {
  // Adds the RectTransform itself, so root should not have one yet.
  root.AddComponent<platform::RectTransform>()->Anchor(kCentre, kCentre, {0, 0}, size);
  auto* popup = root.AddComponent<Popup>();
  // An alpha of 0.65 lets 35 percent of the screen behind show through.
  popup->backgroundColor = platform::Color(0.08f, 0.02f, 0.12f, 0.65f);
  return popup;
}

}  // namespace ui_build

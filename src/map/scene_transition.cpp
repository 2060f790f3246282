/*
 * Runs a scene change under a full-screen cover. LoadLevel creates a Transition, whose Awake
 * builds the canvas, and then starts the Fade sequence, which raises the opacity, loads the scene
 * and lowers it again. The static m_canvas is both the parent of everything shown and the running
 * flag, so destroying it ends the fade and lets the next request in.
 */
#include "map/scene_transition.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/scene_manager.h"
#include "platform/ui.h"

using platform::Color;
using platform::GameObject;

platform::Ref<GameObject> Transition::m_canvas;

void SceneTransition::PerformTransition() {
  Transition::LoadLevel(scene, duration, color);
}

bool Transition::IsRunning() {
  return static_cast<bool>(m_canvas);
}

void Transition::LoadLevel(const std::string& level, float duration, Color color) {
  if (IsRunning()) {
    platform::Log::Warning("Transition: a fade is already running; \"" + level +
                           "\" is not loaded");
    return;
  }
  GameObject* object = GameObject::Create("Transition");
  // Adding the component runs Awake, which fills m_canvas; the SetParent below relies on that. As
  // a child of the kept canvas, this object and its sequence outlive the scene load.
  auto* transition = object->AddComponent<Transition>();
  object->SetParent(m_canvas.get());
  transition->StartSequence(transition->Fade(level, duration, color));
}

void Transition::Awake() {
  GameObject* canvas = GameObject::Create("TransitionCanvas");
  canvas->AddComponent<platform::Canvas>()->sortingOrder = kSortingOrder;
  GameObject::DontDestroyOnLoad(canvas);
  m_canvas = canvas;
}

void Transition::SetOpacity(float alpha) {
  // A long frame can carry the caller's ratio past either end, so it is limited here.
  alpha = platform::Clamp01(alpha);
  if (auto* overlay = m_overlay.get()) {
    if (auto* image = overlay->GetComponent<platform::Image>()) image->color.a = alpha;
  }
  if (auto* loading = loading_.get()) {
    if (auto* group = loading->GetComponent<platform::CanvasGroup>()) {
      group->alpha = alpha;
    } else if (auto* image = loading->GetComponent<platform::Image>()) {
      image->color.a = alpha;
    }
  }
}

// level is taken by value because the sequence goes on after LoadLevel has returned.
platform::Sequence Transition::Fade(std::string level, float duration, Color color) {
  GameObject* canvas = m_canvas.get();
  GameObject* overlay = GameObject::Create("Background Layer", canvas);
  auto* rect = overlay->AddComponent<platform::RectTransform>();
  rect->Stretch();
  overlay->transform().localScale = platform::Vec3::One();
  auto* image = overlay->AddComponent<platform::Image>();
  image->color = color.WithAlpha(0);
  overlay->transform().SetAsFirstSibling();
  m_overlay = overlay;
  loading_ = platform::Resources::Instantiate(kLoadingImage, canvas);
  SetOpacity(0);

  // A duration of 1 gives half = 0.5, so 0.25 seconds in the opacity is 0.5. A duration of zero or
  // less skips both loops and cuts straight to the full cover.
  const float half = std::max(0.0f, duration * 0.5f);
  float elapsed = 0;
  while (elapsed < half) {
    elapsed += platform::Time::deltaTime();
    SetOpacity(half > 0 ? elapsed / half : 1);
    co_await platform::EndOfFrame();
  }
  SetOpacity(1);
  platform::SceneManager::LoadScene(level);
  // The first frame of the new scene is drawn under the full cover.
  co_await platform::EndOfFrame();

  elapsed = 0;
  while (elapsed < half) {
    elapsed += platform::Time::deltaTime();
    SetOpacity(half > 0 ? 1 - elapsed / half : 0);
    co_await platform::EndOfFrame();
  }
  SetOpacity(0);
  co_await platform::EndOfFrame();
  // Takes the overlay, the loading picture and this component's own object with it, so it has to
  // be the last step.
  GameObject::Destroy(m_canvas.get());
}

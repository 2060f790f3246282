#pragma once
// Scene fades. SceneTransition holds the settings of one fade (the scene to load, how long, which
// colour) and starts it; Transition runs it: the screen fades to the colour with the loading
// picture over it, the scene loads at the darkest moment, and the picture fades away again on the
// new scene. The fade lives on "TransitionCanvas", a canvas above every other that is kept across
// scene changes and destroyed when the fade is over.

#include <string>

#include "platform/component.h"

class SceneTransition : public platform::Component {
 public:
  std::string scene;
  float duration = 1.0f;
  platform::Color color = platform::Color::Black();

  void PerformTransition();
};

class Transition : public platform::Component {
 public:
  static constexpr const char* kLoadingImage = "Prefabs/MapScene/Loading Image";
  static constexpr int kSortingOrder = 10000;  // above every canvas of the game

  // Fades to scene level over duration seconds (half out, half in) through color. While a fade
  // runs, another request is refused (logged), so one tap cannot load a scene twice.
  static void LoadLevel(const std::string& level, float duration, platform::Color color);
  // True from the start of a fade until its canvas is gone.
  static bool IsRunning();

  platform::Ref<platform::GameObject> m_overlay;        // "Background Layer", the colour cover
  static platform::Ref<platform::GameObject> m_canvas;  // "TransitionCanvas" while a fade runs

 protected:
  void Awake() override;

 private:
  platform::Sequence Fade(std::string level, float duration, platform::Color color);
  void SetOpacity(float alpha);

  platform::Ref<platform::GameObject> loading_;  // the loading picture; may be empty
};

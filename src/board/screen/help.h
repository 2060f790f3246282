#pragma once
// The tutorial of the play scene. Help is the single holder of the tutorial step on screen; its
// show and hide operations have no effect (no code path shows a first step: a scene that shows a
// tutorial popup does it itself). HelpPopup is the component of a tutorial popup: its arrow bobs
// on the tutorial levels, its buttons and mask hold the board's touches while pressed, and Next
// on the first step of level 1 or 13 replaces the popup with the second step.

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object.h"

class Help : public platform::Component {
 public:
  static Help* instance();

  int step = 0;                                 // step of the popup on screen; 0 = none
  platform::Ref<platform::GameObject> current;  // that popup; may be empty
  bool help = false;
  bool onMap = false;

  void Show() {}
  void ShowOnMap() {}
  void Hide() {}
  void HideOnSwapBack() {}
  void SelfDisactive() {}

 protected:
  // The first Help takes the role; a later copy removes its object.
  void Awake() override;
  void OnDestroy() override;
};

class HelpPopup : public platform::Component {
 public:
  static constexpr float kArrowSeconds = 1.5f;

  platform::Ref<platform::Image> arrow;  // may be empty

  void NextButtonDown();
  void NextButtonUp();
  void SkipButtonDown();
  void SkipButtonUp();
  void MaskDown();
  void MaskUp();

  // The levels whose tutorial arrow bobs.
  static bool ArrowLevel(int level);

 protected:
  void Start() override;

 private:
  static void SwallowTouch(bool swallowed);
  static void Bob(platform::GameObject& object);
};

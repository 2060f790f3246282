/*
 * Shows the tutorial steps of a level: an arrow that moves in a loop, and buttons that lead from
 * the first step to the second or end the help. The popups share the step number and current popup
 * through the single Help object. Pressing a button or the mask sets a flag on Configure that
 * marks the touch as swallowed, and the release clears it.
 */
#include "board/screen/help.h"

#include <algorithm>
#include <string>

#include "board/configure.h"
#include "board/level_loader.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/resources.h"
#include "platform/single_instance.h"
#include "platform/tween.h"
#include "platform/ui.h"

using platform::GameObject;

namespace {

int CurrentLevel() {
  const LevelLoader* loader = LevelLoader::instance();
  // Level 0 stands for no loader and matches none of the levels tested here.
  return loader ? loader->level : 0;
}

}  // namespace

// [SECTION] Help.

Help* Help::instance() {
  return platform::SingleInstance<Help>::Get();
}

void Help::Awake() {
  platform::SingleInstance<Help>::Claim(this);
}

void Help::OnDestroy() {
  platform::SingleInstance<Help>::Release(this);
}

// [SECTION] HelpPopup.

bool HelpPopup::ArrowLevel(int level) {
  static constexpr int kLevels[] = {1, 2, 3, 4, 5, 6, 7, 10, 12, 15, 18, 20, 23, 25};
  return std::find(std::begin(kLevels), std::end(kLevels), level) != std::end(kLevels);
}

void HelpPopup::Bob(GameObject& object) {
  // One world unit down; under a canvas that is the canvas length the camera shows for one unit.
  float distance = 1;
  if (object.GetComponentInParent<platform::Canvas>()) {
    const platform::Camera* camera = platform::Camera::main();
    if (camera && camera->orthographicSize() > 0) {
      // Twice the half height times the aspect is the visible width in world units. With a half
      // height of 5 and an aspect of 0.5 that is 5 units, so one unit is a fifth of the reference
      // width.
      distance = platform::Canvas::kReferenceWidth /
                 (2 * camera->orthographicSize() * std::max(0.01f, camera->aspect()));
    }
  }
  platform::Vec3 end = object.transform().localPosition;
  end.y -= distance;
  // Restart jumps back to the start after each run, so the arrow moves only downwards, without
  // end.
  platform::Tweens::MoveLocal(&object, end, kArrowSeconds)
      .SetEase(platform::Ease::Linear)
      .SetLoops(-1, platform::LoopType::Restart);
}

void HelpPopup::Start() {
  platform::Image* pointer = arrow.get();
  if (!pointer) return;
  const int level = CurrentLevel();
  if (!ArrowLevel(level)) return;
  GameObject* object = pointer->gameObject();
  Bob(*object);
  const Help* help = Help::instance();
  // This step has a second pointer, expected as the next sibling of the arrow; the index check
  // covers an arrow that is the last child.
  if (level == 25 && help && help->step == 2) {
    GameObject* parent = object->parent();
    const int index = object->transform().GetSiblingIndex();
    if (parent && index + 1 < static_cast<int>(parent->children().size())) {
      Bob(*parent->children()[static_cast<size_t>(index + 1)]);
    }
  }
}

void HelpPopup::SwallowTouch(bool swallowed) {
  if (Configure* configure = Configure::instance()) configure->touchIsSwallowed = swallowed;
}

void HelpPopup::NextButtonDown() {
  SwallowTouch(true);
}

void HelpPopup::SkipButtonDown() {
  SwallowTouch(true);
}

void HelpPopup::MaskDown() {
  SwallowTouch(true);
}

void HelpPopup::MaskUp() {
  SwallowTouch(false);
}

void HelpPopup::SkipButtonUp() {
  SwallowTouch(false);
  // Step 0 also makes a later NextButtonUp return early.
  if (Help* help = Help::instance()) help->step = 0;
}

void HelpPopup::NextButtonUp() {
  SwallowTouch(false);
  Help* help = Help::instance();
  // Only the first step can advance, so a repeated release does not create the second step twice.
  if (!help || help->step != 1) return;
  const int level = CurrentLevel();
  std::string path, name;
  if (level == 1) {
    path = Configure::Level1Step2();
    name = "Level 1 Step 2";
  } else if (level == 13) {
    path = Configure::Level13Step2();
    name = "Level 13 Step 2";
  } else {
    return;
  }
  GameObject* next = platform::Resources::Instantiate(path, gameObject()->parent());
  // Without the second step's template the first step stays on screen.
  if (!next) return;
  next->SetName(name);
  next->transform().localScale = platform::Vec3::One();
  help->step = 2;
  help->current = next;
  gameObject()->SetActive(false);
}

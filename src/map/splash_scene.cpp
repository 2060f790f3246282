/*
 * A tap does nothing when the object has no SceneTransition.
 */
#include "map/splash_scene.h"

#include "map/scene_transition.h"

void SplashScene::TouchStartClick() {
  if (auto* transition = GetComponent<SceneTransition>()) transition->PerformTransition();
}

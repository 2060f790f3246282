/*
 * Calls each scene's own registration in turn, which makes the scenes available by name.
 */
#include "app/scenes/game_scenes.h"

#include "app/scenes/demo_scene.h"
#include "app/scenes/map_scene.h"
#include "app/scenes/play_scene.h"
#include "app/scenes/startup_scene.h"

void RegisterGameScenes() {
  RegisterDemoScene();
  RegisterPlayScene();
  RegisterMapScene();
  RegisterStartupScene();
}

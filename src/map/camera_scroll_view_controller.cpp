/*
 * Keeps one controller across scene changes. Awake settles which copy holds the instance and which
 * map it uses; Start then acts for the holder alone.
 */
#include "map/camera_scroll_view_controller.h"

#include "map/map_scene.h"
#include "platform/single_instance.h"
#include "progress/game_data.h"

using Single = platform::SingleInstance<CameraScrollViewController>;

CameraScrollViewController* CameraScrollViewController::instance() {
  return Single::Get();
}

void CameraScrollViewController::Awake() {
  // The handover comes before Claim because a later copy leaves at the failed claim.
  if (CameraScrollViewController* first = Single::Get(); first && first != this) {
    if (mapScene) first->mapScene = mapScene;
  }
  if (!Single::Claim(this, /*keepAcrossScenes=*/true)) return;
  if (!mapScene) mapScene = MapScene::instance();
}

void CameraScrollViewController::Start() {
  if (Single::Get() != this) return;  // a later copy, on its way out
  GameData* data = GameData::instance();
  currentLevel = data ? data->GetOpendedLevel() : 1;
  // Strictly above: opened level 7 stays put, 8 jumps.
  if (currentLevel > kJumpAfterLevel) {
    if (auto* map = mapScene.get()) map->FoundTargetButtonClick2();
  }
}

void CameraScrollViewController::OnDestroy() {
  Single::Release(this);
}

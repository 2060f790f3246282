#include "board/screen/play_camera.h"

#include <algorithm>

#include "board/level_loader.h"
#include "platform/camera.h"
#include "platform/game_object.h"

float PlayCamera::SizeFor(float aspect) const {
  if (aspect <= 0) return halfHeight;
  return std::max(halfHeight, halfWidth / aspect);
}

float PlayCamera::ZoomFor(int columns, int rows) const {
  if (fittedCells <= 0) return 1;
  return std::max(1.0f,
                  static_cast<float>(std::max(columns, rows)) / static_cast<float>(fittedCells));
}

void PlayCamera::LateUpdate() {
  // Fitted until the screen, the camera's size or the level changes (each says so).
  if (Fit()) PauseLateUpdates();
}

bool PlayCamera::Fit() {
  auto* camera = GetComponent<platform::Camera>();
  if (!camera) return false;
  const LevelLoader* loader = LevelLoader::instance();
  const float zoom = loader && loader->HasLevelData() ? ZoomFor(loader->column, loader->row) : 1.0f;
  camera->SetOrthographicSize(SizeFor(camera->aspect()) * zoom);
  if (zoom > 1) {
    // The board's centre stays at the same fraction of the screen as on a base-size board.
    camera->transform().localPosition.y = boardCentreY * (1 - zoom);
  }
  return true;
}

/*
 * Sizes an orthographic camera so that both the set half height and half width fit, whatever the
 * aspect.
 */
#include "board/play_camera.h"

#include <algorithm>

#include "platform/camera.h"
#include "platform/game_object.h"

float PlayCamera::SizeFor(float aspect) const {
  if (aspect <= 0) return halfHeight;
  return std::max(halfHeight, halfWidth / aspect);
}

void PlayCamera::Fit() {
  if (auto* camera = GetComponent<platform::Camera>()) {
    camera->orthographicSize = SizeFor(camera->aspect());
  }
}

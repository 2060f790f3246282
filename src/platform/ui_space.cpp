/*
 * Scales a canvas object's position to screen pixels, then has the main camera map that pixel to a
 * world point flattened to z 0.
 */
#include "platform/ui_space.h"

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/ui.h"

platform::Vec3 platform::WorldPositionOfUI(const platform::GameObject& object,
                                           platform::Vec3 fallback) {
  const platform::Vec3 position = object.transform().position();
  const auto* canvas = object.GetComponentInParent<platform::Canvas>();
  if (!canvas) return position;
  platform::Camera* camera = platform::Camera::main();
  if (!camera) return fallback;
  // Canvases are centred on the screen.
  const float scale = canvas->PixelsPerUnit();
  // Half the screen moves the origin from centre to corner: at 2 pixels per unit on a
  // 1440-pixel-wide screen, x -360 gives -720 + 720 = 0.
  const platform::Vec3 screen(position.x * scale + platform::Screen::width() / 2.0f,
                              position.y * scale + platform::Screen::height() / 2.0f, 0);
  platform::Vec3 world = camera->ScreenToWorldPoint(screen);
  world.z = 0;
  return world;
}

#pragma once
// What a frame shows, as a flat list in drawing order, in screen pixels (origin top left, y
// down). Backends only draw the list; building it is shared and testable headless.

#include <string>
#include <vector>

#include "platform/sprite.h"
#include "platform/ui.h"

namespace platform {

struct DrawCommand {
  enum class Kind { Sprite, Text } kind = Kind::Sprite;
  std::string sprite;  // resource path; empty draws a plain coloured rectangle
  std::string text;
  Vec2 center;         // pixels
  Vec2 size;           // pixels, before rotation
  float rotation = 0;  // degrees, clockwise on screen
  Color color;         // alpha already includes the opacity groups
  bool flipX = false, flipY = false;
  bool filled = false;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;
  bool preserveAspect = false;
  float fontSize = 0;  // pixels
  TextAnchor alignment = TextAnchor::MiddleCenter;
  Color outlineColor = Color::Clear();
  bool bold = false;
};

// The world as the main camera sees it, then every canvas in sorting order, then the world's
// sprites of the "On Top UI" layer (SpriteRenderer::onTopUI).
std::vector<DrawCommand> BuildDrawList(int screenWidth, int screenHeight);

}  // namespace platform

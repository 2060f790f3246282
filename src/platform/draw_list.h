#pragma once
// What a frame shows, as a flat list in drawing order, in screen pixels (origin top left, y
// down). Backends only draw the list; building it is shared and testable headless.

#include <string>
#include <vector>

#include "platform/sprite.h"
#include "platform/ui.h"

namespace platform {

// A rectangle of the screen in pixels (top left corner and size).
struct ClipRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ClipRect&) const = default;
};

// The union of rectangles as disjoint rectangles covering the same pixels (horizontal bands,
// merged down where consecutive bands match). Empty rectangles are dropped.
std::vector<ClipRect> DisjointUnion(const std::vector<ClipRect>& rects);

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
  bool shrinkToFit = false;  // text: one line, made smaller until it fits size
  std::string font;          // a DejaVu family name ("DejaVuSansCondensed"); empty: DejaVu Sans
  // Empty: drawn whole. Otherwise only the parts inside these disjoint rectangles are drawn.
  std::vector<ClipRect> clip;
  bool operator==(const DrawCommand&) const = default;
};

// The world as the main camera sees it, then every canvas in sorting order, then the world's
// sprites of the "On Top UI" layer (SpriteRenderer::onTopUI). World sprites that are visible
// inside masks carry the mask rectangles they overlap; one that overlaps none is left out.
std::vector<DrawCommand> BuildDrawList(int screenWidth, int screenHeight);

}  // namespace platform

/*
 * Flattens the tree of game objects into draw commands in three groups: world sprites and texts,
 * canvas contents, then the world sprites lifted above the UI. CollectWorld gathers entries and
 * mask rectangles in one walk, so clipping and sorting have to wait until that walk is over.
 * CollectCanvases picks the canvases, and CollectUI emits their contents directly in tree order.
 * Both sides turn y-up coordinates into y-down pixels, and nothing is kept between calls.
 */
#include "platform/draw_list.h"

#include <algorithm>
#include <cmath>

#include "platform/app.h"
#include "platform/camera.h"

namespace platform {
namespace {

// The first three fields are the sort keys of BuildDrawList, most significant first. Entries are
// built by position, so the field order matters; texts leave out the last two and are therefore
// neither lifted above the UI nor clipped.
struct WorldEntry {
  int order;
  float z;
  uint64_t id;
  DrawCommand command;
  bool onTopUI = false;
  bool masked = false;
};

constexpr float kEdgeTolerance = 0.01f;  // pixels: edges this close are one edge

// An inactive object hides its whole subtree. A Canvas ends the descent too, even a disabled one,
// because canvas contents are left to CollectUI and must not show up as world sprites as well.
void CollectWorld(GameObject* object, const Camera& camera, int height,
                  std::vector<WorldEntry>& out, std::vector<ClipRect>& masks) {
  if (!object->activeSelf() || object->GetComponent<Canvas>()) return;
  const Transform& t = object->transform();
  const float ppu = camera.PixelsPerUnit();
  if (auto* mask = object->GetComponent<SpriteMask>(); mask && mask->enabled()) {
    const Vec3 screen = camera.WorldToScreenPoint(t.position());
    const Vec3 scale = t.lossyScale();
    // A mirrored object has a negative scale, which must not give a negative size: size 2, scale
    // -1.5 and 100 pixels per unit make w = 300, and with screen.x = 400 the left edge lies at
    // 250.
    const float w = std::fabs(mask->size.x * scale.x) * ppu;
    const float h = std::fabs(mask->size.y * scale.y) * ppu;
    masks.push_back({screen.x - w / 2, static_cast<float>(height) - screen.y - h / 2, w, h});
  }
  if (auto* renderer = object->GetComponent<SpriteRenderer>();
      renderer && renderer->enabled() && renderer->color.a > 0) {
    const Vec3 position = t.position();
    const Vec3 screen = camera.WorldToScreenPoint(position);
    const Vec3 scale = t.lossyScale();
    DrawCommand command;
    command.sprite = renderer->sprite.path();
    command.center = {screen.x, static_cast<float>(height) - screen.y};
    command.size = {std::fabs(renderer->size.x * scale.x) * ppu,
                    std::fabs(renderer->size.y * scale.y) * ppu};
    // Turning the y axis over reverses the sense of a rotation, hence the sign.
    command.rotation = -t.rotation();
    command.color = renderer->color;
    // A flip flag and a negative scale cancel each other, so only one of the two mirrors the
    // sprite.
    command.flipX = renderer->flipX != (scale.x < 0);
    command.flipY = renderer->flipY != (scale.y < 0);
    // A sprite lifted above the UI ignores masks, whatever its maskInteraction says.
    const bool masked =
        !renderer->onTopUI && renderer->maskInteraction == SpriteMaskInteraction::VisibleInsideMask;
    out.push_back(
        {renderer->sortingOrder, position.z, object->id(), command, renderer->onTopUI, masked});
  }
  if (auto* text = object->GetComponent<WorldText>();
      text && text->enabled() && !text->text.empty()) {
    const Vec3 position = t.position();
    const Vec3 screen = camera.WorldToScreenPoint(position);
    DrawCommand command;
    command.kind = DrawCommand::Kind::Text;
    command.text = text->text;
    command.center = {screen.x, static_cast<float>(height) - screen.y};
    command.fontSize = text->fontSize * t.lossyScale().y * ppu;
    // The width is only an estimate of one font size per byte of text: five ASCII letters at 20
    // pixels get a box of 100 by 28.
    command.size = {command.fontSize * static_cast<float>(text->text.size()),
                    command.fontSize * 1.4f};
    command.color = text->color;
    command.outlineColor = text->outlineColor;
    command.alignment = text->alignment;
    command.bold = true;
    out.push_back({text->sortingOrder, position.z, object->id(), command});
  }
  for (const auto& child : object->children()) {
    CollectWorld(child.get(), camera, height, out, masks);
  }
}

// The screen rectangle a command can touch: its size turned by its rotation.
ClipRect BoundsOf(const DrawCommand& command) {
  const float radians = command.rotation * 3.14159265f / 180.0f;
  // The absolute values make one formula serve all quadrants: 100 by 20 turned by 90 degrees gives
  // about 20 by 100.
  const float c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
  const float w = command.size.x * c + command.size.y * s;
  const float h = command.size.x * s + command.size.y * c;
  return {command.center.x - w / 2, command.center.y - h / 2, w, h};
}

std::vector<ClipRect> Overlapping(const std::vector<ClipRect>& rects, const ClipRect& bounds) {
  std::vector<ClipRect> out;
  for (const ClipRect& r : rects) {
    // The comparisons are strict, so rectangles that merely share an edge do not overlap.
    if (r.x < bounds.x + bounds.width && bounds.x < r.x + r.width &&
        r.y < bounds.y + bounds.height && bounds.y < r.y + r.height) {
      out.push_back(r);
    }
  }
  return out;
}

// Emits an object before its children and earlier siblings before later ones, so later ones are
// drawn on top. The alpha is passed by value: nested groups of 0.5 and 0.5 give 0.25 below them
// without affecting siblings.
void CollectUI(GameObject* object, float alpha, float pixelsPerUnit, Vec2 screenCenter,
               std::vector<DrawCommand>& out) {
  if (!object->activeSelf()) return;
  if (auto* group = object->GetComponent<CanvasGroup>(); group && group->enabled())
    alpha *= group->alpha;
  if (alpha <= 0.001f) return;
  auto* rect = object->GetComponent<RectTransform>();
  const Transform& t = object->transform();
  auto place = [&](DrawCommand& command) {
    const Vec2 size = rect ? rect->rectSize() : Vec2{0, 0};
    const Vec2 pivot = rect ? rect->pivot : Vec2{0.5f, 0.5f};
    // The object's position is its pivot, while commands want the centre. With pivot (0, 1) and
    // size 200 by 100 the centre is at (100, -50) from the pivot, before scale and rotation are
    // applied by TransformPoint.
    const Vec3 localCenter{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0};
    const Vec3 center = t.TransformPoint(localCenter);
    const Vec3 scale = t.lossyScale();
    command.center = {screenCenter.x + center.x * pixelsPerUnit,
                      screenCenter.y - center.y * pixelsPerUnit};
    command.size = {std::fabs(size.x * scale.x) * pixelsPerUnit,
                    std::fabs(size.y * scale.y) * pixelsPerUnit};
    command.rotation = -t.rotation();
    command.flipX = scale.x < 0;
    command.flipY = scale.y < 0;
  };
  if (auto* image = object->GetComponent<Image>();
      image && image->enabled() && image->color.a > 0) {
    DrawCommand command;
    command.sprite = image->sprite.path();
    place(command);
    command.color = image->color.WithAlpha(image->color.a * alpha);
    command.filled = image->type == ImageType::Filled;
    command.fillMethod = image->fillMethod;
    command.fillAmount = image->fillAmount;
    command.preserveAspect = image->preserveAspect;
    out.push_back(command);
  }
  if (auto* text = object->GetComponent<Text>(); text && text->enabled() && !text->text.empty()) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::Text;
    command.text = text->text;
    place(command);
    command.fontSize = text->fontSize * t.lossyScale().y * pixelsPerUnit;
    command.color = text->color.WithAlpha(text->color.a * alpha);
    command.outlineColor = text->outlineColor.WithAlpha(text->outlineColor.a * alpha);
    command.alignment = text->alignment;
    command.bold = text->bold;
    command.shrinkToFit = text->shrinkToFit;
    command.font = text->font;
    out.push_back(command);
  }
  for (const auto& child : object->children()) {
    CollectUI(child.get(), alpha, pixelsPerUnit, screenCenter, out);
  }
}

// Stops at the first enabled canvas on each branch: a canvas nested in it is drawn by CollectUI as
// part of the outer one, and its own sortingOrder plays no part. A disabled canvas is passed
// through, so enabled ones below it are still found.
void CollectCanvases(GameObject* object, std::vector<Canvas*>& out) {
  if (!object->activeSelf()) return;
  if (auto* canvas = object->GetComponent<Canvas>(); canvas && canvas->enabled()) {
    out.push_back(canvas);
    return;
  }
  for (const auto& child : object->children()) CollectCanvases(child.get(), out);
}

}  // namespace

// Cuts the plane into horizontal bands at every top and bottom edge, then merges the spans within
// each band. {0,0,10,10} and {5,5,10,10} give edges 0, 5, 10, 15 and the rectangles {0,0,10,5},
// {0,5,15,5} and {5,10,10,5}.
std::vector<ClipRect> DisjointUnion(const std::vector<ClipRect>& rects) {
  std::vector<float> edges;
  for (const ClipRect& r : rects) {
    if (r.width <= 0 || r.height <= 0) continue;
    edges.push_back(r.y);
    edges.push_back(r.y + r.height);
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end(),
                          [](float a, float b) { return b - a < kEdgeTolerance; }),
              edges.end());
  struct Span {
    float x0, x1;
  };
  std::vector<ClipRect> out;
  std::vector<Span> previous;  // the spans of the band above, whose rectangles may grow down
  std::vector<size_t> previousRects;
  // Written as band + 1 because size() - 1 would wrap around when there are no edges.
  for (size_t band = 0; band + 1 < edges.size(); ++band) {
    const float top = edges[band], bottom = edges[band + 1];
    std::vector<Span> spans;
    for (const ClipRect& r : rects) {
      if (r.width <= 0 || r.height <= 0) continue;
      // The bands are cut at the rectangles' own edges, so a rectangle either spans a band or
      // misses it. The tolerance is needed because its edge may have been dropped in favour of a
      // close neighbour.
      if (r.y <= top + kEdgeTolerance && r.y + r.height >= bottom - kEdgeTolerance) {
        spans.push_back({r.x, r.x + r.width});
      }
    }
    std::sort(spans.begin(), spans.end(), [](Span a, Span b) { return a.x0 < b.x0; });
    std::vector<Span> merged;
    for (Span span : spans) {
      if (!merged.empty() && span.x0 <= merged.back().x1 + kEdgeTolerance) {
        // The maximum matters when a span lies inside the one before: [0,10] followed by [2,5]
        // must stay [0,10].
        merged.back().x1 = std::max(merged.back().x1, span.x1);
      } else {
        merged.push_back(span);
      }
    }
    // A band without spans leaves previous empty, so nothing grows across a gap, and
    // previousRects.front() below is reached only when there is a rectangle.
    const bool sameAsAbove =
        !previous.empty() && previous.size() == merged.size() &&
        std::equal(merged.begin(), merged.end(), previous.begin(), [](Span a, Span b) {
          return std::fabs(a.x0 - b.x0) < kEdgeTolerance && std::fabs(a.x1 - b.x1) < kEdgeTolerance;
        });
    if (sameAsAbove &&
        out[previousRects.front()].y + out[previousRects.front()].height >= top - kEdgeTolerance) {
      for (size_t index : previousRects) out[index].height = bottom - out[index].y;
      continue;
    }
    // Indices are kept rather than pointers, since out may reallocate as it grows.
    previousRects.clear();
    for (Span span : merged) {
      previousRects.push_back(out.size());
      out.push_back({span.x0, top, span.x1 - span.x0, bottom - top});
    }
    previous = std::move(merged);
  }
  return out;
}

std::vector<DrawCommand> BuildDrawList(int screenWidth, int screenHeight) {
  std::vector<DrawCommand> commands;
  if (!App::HasCurrent()) return commands;
  const auto& roots = App::Current().world().roots();
  std::vector<DrawCommand> overUI;  // world sprites of the "On Top UI" layer
  if (Camera* camera = Camera::main()) {
    std::vector<WorldEntry> world;
    std::vector<ClipRect> masks;
    for (const auto& root : roots) CollectWorld(root.get(), *camera, screenHeight, world, masks);
    const std::vector<ClipRect> visible = DisjointUnion(masks);
    // A masked entry with no overlap has to go, because an empty clip means "drawn whole" to the
    // backends. Without any mask in the scene, all masked sprites disappear here.
    std::erase_if(world, [&visible](WorldEntry& entry) {
      if (!entry.masked) return false;
      entry.command.clip = Overlapping(visible, BoundsOf(entry.command));
      return entry.command.clip.empty();
    });
    // A sprite and a text on the same object tie on all three keys; the stable sort keeps the
    // sprite first, as CollectWorld pushed it, so the text stays on top.
    std::stable_sort(world.begin(), world.end(), [](const WorldEntry& a, const WorldEntry& b) {
      if (a.order != b.order) return a.order < b.order;
      if (a.z != b.z) return a.z > b.z;  // farther first
      return a.id < b.id;
    });
    for (auto& entry : world) {
      (entry.onTopUI ? overUI : commands).push_back(std::move(entry.command));
    }
  }
  std::vector<Canvas*> canvases;
  for (const auto& root : roots) CollectCanvases(root.get(), canvases);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (Canvas* canvas : canvases) {
    // The canvas width is fitted to the screen width, and the same factor serves the height: a
    // canvas 1920 units wide on a 1280 pixel screen gives about 0.667 pixels per unit.
    const float ppu = static_cast<float>(screenWidth) / canvas->size().x;
    CollectUI(canvas->gameObject(), 1, ppu, {screenWidth / 2.0f, screenHeight / 2.0f}, commands);
  }
  for (auto& command : overUI) commands.push_back(std::move(command));
  return commands;
}

}  // namespace platform

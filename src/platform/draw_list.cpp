#include "platform/draw_list.h"

#include <algorithm>

#include "platform/app.h"
#include "platform/camera.h"

namespace platform {
namespace {

struct WorldEntry {
  int order;
  float z;
  uint64_t id;
  DrawCommand command;
  bool onTopUI = false;
};

void CollectWorld(GameObject* object, const Camera& camera, int height,
                  std::vector<WorldEntry>& out) {
  if (!object->activeSelf() || object->GetComponent<Canvas>()) return;
  const Transform& t = object->transform();
  const float ppu = camera.PixelsPerUnit();
  if (auto* renderer = object->GetComponent<SpriteRenderer>();
      renderer && renderer->enabled() && renderer->color.a > 0) {
    const Vec3 position = t.position();
    const Vec3 screen = camera.WorldToScreenPoint(position);
    const Vec3 scale = t.lossyScale();
    DrawCommand command;
    command.sprite = renderer->sprite.path;
    command.center = {screen.x, static_cast<float>(height) - screen.y};
    command.size = {std::fabs(renderer->size.x * scale.x) * ppu,
                    std::fabs(renderer->size.y * scale.y) * ppu};
    command.rotation = -t.rotation();
    command.color = renderer->color;
    command.flipX = renderer->flipX != (scale.x < 0);
    command.flipY = renderer->flipY != (scale.y < 0);
    out.push_back({renderer->sortingOrder, position.z, object->id(), command, renderer->onTopUI});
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
    command.size = {command.fontSize * static_cast<float>(text->text.size()),
                    command.fontSize * 1.4f};
    command.color = text->color;
    command.outlineColor = text->outlineColor;
    command.alignment = text->alignment;
    command.bold = true;
    out.push_back({text->sortingOrder, position.z, object->id(), command});
  }
  for (const auto& child : object->children()) CollectWorld(child.get(), camera, height, out);
}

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
    command.sprite = image->sprite.path;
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
    out.push_back(command);
  }
  for (const auto& child : object->children()) {
    CollectUI(child.get(), alpha, pixelsPerUnit, screenCenter, out);
  }
}

void CollectCanvases(GameObject* object, std::vector<Canvas*>& out) {
  if (!object->activeSelf()) return;
  if (auto* canvas = object->GetComponent<Canvas>(); canvas && canvas->enabled()) {
    out.push_back(canvas);
    return;
  }
  for (const auto& child : object->children()) CollectCanvases(child.get(), out);
}

}  // namespace

std::vector<DrawCommand> BuildDrawList(int screenWidth, int screenHeight) {
  std::vector<DrawCommand> commands;
  if (!App::HasCurrent()) return commands;
  const auto& roots = App::Current().world().roots();
  std::vector<DrawCommand> overUI;  // world sprites of the "On Top UI" layer
  if (Camera* camera = Camera::main()) {
    std::vector<WorldEntry> world;
    for (const auto& root : roots) CollectWorld(root.get(), *camera, screenHeight, world);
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
    const float ppu = static_cast<float>(screenWidth) / canvas->size().x;
    CollectUI(canvas->gameObject(), 1, ppu, {screenWidth / 2.0f, screenHeight / 2.0f}, commands);
  }
  for (auto& command : overUI) commands.push_back(std::move(command));
  return commands;
}

}  // namespace platform

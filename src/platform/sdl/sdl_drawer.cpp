// Index of this file:
//   Small conversions               colours, flips, scale buckets, font sizes, text anchors
//   SVG sizes                       SvgTagPixelSize: a picture's size from its <svg> tag
//   SdlDrawer                       construction, caches, EndFrame, DrawFrame (the kept layer),
//                                   Draw: commands outside the target and its clip are skipped
//   Sprites                         Source, raster buckets, the disk cache key, Rasterise,
//                                   KeepWarm/TakeWarmed (worker rasters), DrawSprite and its
//                                   fills, DrawTexturePart, DrawPlainRect
//   Text                            Font, TextFor (rendered lines), DrawText

#include "platform/sdl/sdl_drawer.h"

#include <optional>
#include <utility>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string_view>
#include <tuple>

#include "platform/atomic_file.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/pictures.h"
#include "platform/resources.h"

namespace platform {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr size_t kMaxFonts = 24;  // open font sizes; more are closed and reopened on demand

Uint8 ToByte(float channel) {
  return static_cast<Uint8>(std::lround(Clamp01(channel) * 255.0f));
}

SDL_Color ToSdl(Color color) {
  return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

// Logs a problem with a sprite or font once per process, not once per frame.
void WarnOnce(const std::string& key, const std::string& message) {
  static std::mutex mutex;
  static std::set<std::string> warned;
  std::lock_guard lock(mutex);
  if (warned.insert(key).second) Log::Warning(message);
}

SDL_RendererFlip FlipOf(bool flipX, bool flipY) {
  int flip = SDL_FLIP_NONE;
  if (flipX) flip |= SDL_FLIP_HORIZONTAL;
  if (flipY) flip |= SDL_FLIP_VERTICAL;
  return static_cast<SDL_RendererFlip>(flip);
}

// Rasterising at a quarter-octave of the wanted scale keeps a punching or growing sprite from
// being rasterised again every frame, at a sharpness loss of at most 19 %.
int ScaleBucket(float scale) {
  return static_cast<int>(std::ceil(std::log2(std::max(scale, 1e-4f)) * 4.0f - 1e-3f));
}
float BucketScale(int bucket) {
  return std::exp2(static_cast<float>(bucket) / 4.0f);
}

// Text is rendered at whole pixel sizes, larger ones in steps of 4, then scaled the rest.
int FontPixelSize(float fontSize) {
  const int size = std::max(1, static_cast<int>(std::lround(fontSize)));
  return size < 40 ? size : (size + 2) / 4 * 4;
}

int WrappedAlign(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft:
      return TTF_WRAPPED_ALIGN_LEFT;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return TTF_WRAPPED_ALIGN_RIGHT;
    default:
      return TTF_WRAPPED_ALIGN_CENTER;
  }
}

// 0 top, 1 middle, 2 bottom.
int VerticalPlace(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight:
      return 0;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
      return 2;
    default:
      return 1;
  }
}

// A DejaVu family's file ("DejaVuSansCondensed" -> DejaVuSansCondensed-Bold.ttf); only names of
// that family are looked up, so a setting cannot point the drawer at another path.
std::optional<std::filesystem::path> FontFile(const std::string& family, bool bold) {
  const bool known = family.starts_with("DejaVu") &&
                     std::all_of(family.begin(), family.end(),
                                 [](unsigned char c) { return std::isalnum(c) != 0; });
  if (!known) return std::nullopt;
  const std::string name = family + (bold ? "-Bold.ttf" : ".ttf");
  const std::filesystem::path candidates[] = {
      std::filesystem::path("/usr/share/fonts/truetype/dejavu") / name,
      std::filesystem::path("/usr/share/fonts/TTF") / name,
      std::filesystem::path("/usr/share/fonts/dejavu") / name,
      Paths::ReadOnlyDataPath() / "Fonts" / name,
  };
  std::error_code error;
  for (const auto& candidate : candidates) {
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return std::nullopt;
}

// The numbers an attribute of the tag holds ("120", "120px", '0 0 100 50'); none when absent.
std::vector<float> AttributeNumbers(std::string_view tag, std::string_view name) {
  std::vector<float> numbers;
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    const bool wordStart = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
    size_t p = at + name.size();
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    if (!wordStart || p >= tag.size() || tag[p] != '=') continue;
    ++p;
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
    const size_t end = tag.find(tag[p], p + 1);
    if (end == std::string_view::npos) continue;
    std::string value(tag.substr(p + 1, end - p - 1));
    for (char& c : value) c = c == ',' ? ' ' : c;
    const char* cursor = value.c_str();
    for (;;) {
      char* next = nullptr;
      const float number = std::strtof(cursor, &next);
      if (next == cursor) break;
      numbers.push_back(number);
      cursor = next;
      while (*cursor && !std::isspace(static_cast<unsigned char>(*cursor))) ++cursor;
    }
    break;
  }
  return numbers;
}

// True when the document's root <svg> tag is complete and gives a size (width and height, or a
// viewBox). SDL_image reports other documents as unreadable, but leaks a little doing so.
bool SvgDeclaresSize(std::string_view bytes) {
  size_t open = bytes.find("<svg");
  while (open != std::string_view::npos && open + 4 < bytes.size() &&
         !std::isspace(static_cast<unsigned char>(bytes[open + 4])) && bytes[open + 4] != '>') {
    open = bytes.find("<svg", open + 4);
  }
  if (open == std::string_view::npos) return false;
  const size_t close = bytes.find('>', open);
  if (close == std::string_view::npos) return false;
  const std::string_view tag = bytes.substr(open, close - open);
  const auto width = AttributeNumbers(tag, "width"), height = AttributeNumbers(tag, "height");
  if (!width.empty() && !height.empty() && width[0] > 0 && height[0] > 0) return true;
  const auto box = AttributeNumbers(tag, "viewBox");
  return box.size() == 4 && box[2] > 0 && box[3] > 0;
}

// A whole number of pixels ("120", "120px"); none for other units or fractions.
std::optional<int> WholePixels(std::string_view tag, std::string_view name) {
  const auto numbers = AttributeNumbers(tag, name);
  if (numbers.size() != 1) return std::nullopt;
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
    size_t p = tag.find_first_of("\"'", at + name.size());
    if (p == std::string_view::npos) return std::nullopt;
    const size_t end = tag.find(tag[p], p + 1);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view value = tag.substr(p + 1, end - p - 1);
    if (value.size() > 2 && value.substr(value.size() - 2) == "px") value.remove_suffix(2);
    if (value.empty() || value.size() > 6) return std::nullopt;
    int number = 0;
    for (char c : value) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
      number = number * 10 + (c - '0');
    }
    return number > 0 ? std::optional<int>(number) : std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::pair<int, int>> SvgTagPixelSize(std::string_view bytes) {
  size_t open = bytes.find("<svg");
  while (open != std::string_view::npos && open + 4 < bytes.size() &&
         !std::isspace(static_cast<unsigned char>(bytes[open + 4])) && bytes[open + 4] != '>') {
    open = bytes.find("<svg", open + 4);
  }
  if (open == std::string_view::npos) return std::nullopt;
  const size_t close = bytes.find('>', open);
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view tag = bytes.substr(open, close - open);
  const auto width = WholePixels(tag, "width"), height = WholePixels(tag, "height");
  if (!width || !height) return std::nullopt;
  return std::pair<int, int>{*width, *height};
}

namespace {

SdlTexturePtr TextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
  SdlTexturePtr texture(SDL_CreateTextureFromSurface(renderer, surface));
  if (texture) {
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  }
  return texture;
}

// Rotates p about c by degrees, clockwise on a y-down screen.
SDL_FPoint Rotate(SDL_FPoint p, SDL_FPoint c, float degrees) {
  const float radians = degrees * kPi / 180.0f;
  const float cs = std::cos(radians), sn = std::sin(radians);
  const float dx = p.x - c.x, dy = p.y - c.y;
  return {c.x + dx * cs - dy * sn, c.y + dx * sn + dy * cs};
}

// Edges rounded to whole pixels: renderers that cut the position and the size separately would
// otherwise leave a pixel gap between sprites that touch (a board of tiles).
SDL_FRect Snapped(SDL_FRect rect) {
  const float left = std::round(rect.x), top = std::round(rect.y);
  const float right = std::max(left + 1, std::round(rect.x + rect.w));
  const float bottom = std::max(top + 1, std::round(rect.y + rect.h));
  return {left, top, right - left, bottom - top};
}

bool IsUpright(float degrees) {
  const float turned = std::fmod(std::fabs(degrees), 360.0f);
  return turned < 0.01f || turned > 359.99f;
}

// The least texture coordinate whose product with the texture's side reaches the pixel edge: the
// software renderer turns an upright quad back into a copy of the whole pixels of that product.
// (Often no float gives the edge exactly: 1 / 55 * 55 is just below 1.)
float EdgeCoordinate(int pixel, int side) {
  const float edge = static_cast<float>(pixel), length = static_cast<float>(side);
  float u = edge / length;
  for (int step = 0; step < 8 && u * length < edge; ++step) u = std::nextafter(u, 2.0f);
  return u;
}

}  // namespace

Color FrameBackground() {
  if (Camera* camera = Camera::main()) return camera->backgroundColor;
  return Color::Black();
}

void SdlTextureDeleter::operator()(SDL_Texture* texture) const {
  if (texture) SDL_DestroyTexture(texture);
}

SdlDrawer::SdlDrawer(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info{};
  softwareRenderer_ =
      SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_)
    Log::Error(std::string("text cannot be drawn: TTF_Init failed: ") + TTF_GetError());
  IMG_Init(IMG_INIT_PNG);
}

SdlDrawer::~SdlDrawer() {
  texts_.Clear();
  sprites_.Clear();
  sources_.clear();
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  fonts_.clear();
  if (ttfReady_) TTF_Quit();
}

void SdlDrawer::SetBatching(bool on) {
  Flush();
  batching_ = on;
}

void SdlDrawer::ClearCaches() {
  Flush();
  warmer_.reset();  // what it made belongs to the old textures' time; a new one starts below
  if (warmNearby_) warmer_ = std::make_unique<RasterWarmer>();
  layer_.reset();
  layerCommands_.clear();
  texts_.Clear();
  sprites_.Clear();
  sources_.clear();
}

void SdlDrawer::EndFrame() {
  Flush();
  TakeWarmed();
  ++frame_;
  if (frame_ % 30 != 0) return;
  sprites_.EraseIf([this](const auto&, const Raster& raster) {
    return raster.width * raster.height >= kReleasePixels &&
           frame_ - raster.lastDrawn > kReleaseAfterFrames;
  });
}

void SdlDrawer::DrawBackdropAndCommands(const FrameArea& area,
                                        const std::vector<DrawCommand>& commands, size_t count) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  Clear(Color::Black());
  const SDL_Rect clip{area.x, area.y, area.width, area.height};
  SDL_RenderSetClipRect(renderer_, &clip);
  const Vec2 origin{static_cast<float>(area.x), static_cast<float>(area.y)};
  FillRect(origin, {static_cast<float>(area.width), static_cast<float>(area.height)},
           area.background);
  DrawList(commands.data(), commands.data() + count, 1, origin);
}

void SdlDrawer::DrawFrame(const FrameArea& area, std::vector<DrawCommand> commands) {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const auto samePrefix = [](const std::vector<DrawCommand>& a, const std::vector<DrawCommand>& b) {
    return static_cast<size_t>(
        std::mismatch(a.begin(), a.begin() + static_cast<ptrdiff_t>(std::min(a.size(), b.size())),
                      b.begin())
            .first -
        a.begin());
  };
  // A window being resized moves the area every frame: nothing stays then.
  const size_t steady = area == previousArea_ ? samePrefix(commands, previousFrame_) : 0;
  const bool layerFits = layer_ && layerArea_ == area && layerWidth_ == width &&
                         layerHeight_ == height && layerCommands_.size() <= commands.size() &&
                         samePrefix(layerCommands_, commands) == layerCommands_.size();
  size_t used = layerFits ? layerCommands_.size() : 0;
  // A run that stayed the same for two frames and is clearly longer than the kept one is drawn
  // into the layer; one too short to pay for the copy is drawn directly.
  if (steady >= kMinLayerCommands && steady >= used + kMinLayerCommands / 2) {
    if (!layer_ || layerWidth_ != width || layerHeight_ != height) {
      layer_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     width, height));
      layerWidth_ = width;
      layerHeight_ = height;
    }
    if (layer_ && SDL_SetRenderTarget(renderer_, layer_.get()) == 0) {
      SDL_SetTextureBlendMode(layer_.get(), SDL_BLENDMODE_NONE);
      DrawBackdropAndCommands(area, commands, steady);
      SDL_SetRenderTarget(renderer_, nullptr);
      layerCommands_.assign(commands.begin(), commands.begin() + static_cast<ptrdiff_t>(steady));
      layerArea_ = area;
      used = steady;
      ++layerDraws_;
    } else {
      layer_.reset();  // no render targets here: every frame is drawn whole
      layerCommands_.clear();
      used = 0;
    }
  }
  layerUsed_ = used;
  if (used == 0) {
    DrawBackdropAndCommands(area, commands, commands.size());
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, layer_.get(), nullptr, nullptr);
    const SDL_Rect clip{area.x, area.y, area.width, area.height};
    SDL_RenderSetClipRect(renderer_, &clip);
    const Vec2 origin{static_cast<float>(area.x), static_cast<float>(area.y)};
    DrawList(commands.data() + used, commands.data() + commands.size(), 1, origin);
  }
  previousFrame_ = std::move(commands);
  previousArea_ = area;
}

void SdlDrawer::Clear(Color color) {
  Flush();
  const SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  SDL_RenderClear(renderer_);
}

void SdlDrawer::FillRect(Vec2 topLeft, Vec2 size, Color color) {
  Flush();
  const SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  const SDL_FRect rect{topLeft.x, topLeft.y, size.x, size.y};
  SDL_RenderFillRectF(renderer_, &rect);
}

void SdlDrawer::Draw(const std::vector<DrawCommand>& commands, float scale, Vec2 offset) {
  DrawList(commands.data(), commands.data() + commands.size(), scale, offset);
}

void SdlDrawer::Draw(const DrawCommand& command, float scale, Vec2 offset) {
  DrawList(&command, &command + 1, scale, offset);
}

void SdlDrawer::DrawList(const DrawCommand* first, const DrawCommand* last, float scale,
                         Vec2 offset) {
  SDL_Rect outer{};
  clipOn_ = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
  if (clipOn_) SDL_RenderGetClipRect(renderer_, &outer);
  std::tie(clipX_, clipY_, clipW_, clipH_) = std::tuple(outer.x, outer.y, outer.w, outer.h);
  SDL_Rect visible{0, 0, 0, 0};
  SDL_GetRendererOutputSize(renderer_, &visible.w, &visible.h);
  const SDL_Rect* outerClip = clipOn_ ? &outer : nullptr;
  if (outerClip && !SDL_IntersectRect(&visible, &outer, &visible)) visible = {0, 0, 0, 0};
  for (const DrawCommand* command = first; command != last; ++command) {
    DrawOne(*command, scale, offset, outerClip, visible);
  }
  ApplyClip(outerClip);
  Flush();
}

void SdlDrawer::ApplyClip(const SDL_Rect* clip) {
  if (!clip && !clipOn_) return;
  if (clip && clipOn_ && clip->x == clipX_ && clip->y == clipY_ && clip->w == clipW_ &&
      clip->h == clipH_) {
    return;
  }
  Flush();
  SDL_RenderSetClipRect(renderer_, clip);
  clipOn_ = clip != nullptr;
  if (clip)
    std::tie(clipX_, clipY_, clipW_, clipH_) = std::tuple(clip->x, clip->y, clip->w, clip->h);
}

void SdlDrawer::Queue(SDL_Texture* texture, const SDL_FPoint (&corners)[4],
                      const SDL_FPoint (&uv)[4], SDL_Color color) {
  const SDL_FRect box = BoxOf(corners);
  Run* run = nullptr;
  for (size_t i = runCount_; i-- > 0;) {
    if (runs_[i].texture == texture) {
      run = &runs_[i];
      break;
    }
    if (runs_[i].Overlaps(box)) break;
  }
  if (!run) {
    if (runCount_ == kMaxRuns) Flush();
    if (runs_.size() == runCount_) runs_.emplace_back();
    run = &runs_[runCount_++];
    run->texture = texture;
  }
  const int first = static_cast<int>(run->vertices.size());
  for (int i = 0; i < 4; ++i) run->vertices.push_back({corners[i], color, uv[i]});
  // Two triangles on the diagonal from the top left, four vertices of its own per quad: the
  // software renderer takes such a pair for a rectangle and copies it as it would a sprite.
  run->indices.insert(run->indices.end(),
                      {first, first + 1, first + 2, first, first + 2, first + 3});
  run->boxes.push_back(box);
  ++batchedSprites_;
  if (++queuedQuads_ >= kMaxQueuedQuads) Flush();
}

bool SdlDrawer::Run::Overlaps(const SDL_FRect& box) const {
  return std::any_of(boxes.begin(), boxes.end(), [&box](const SDL_FRect& other) {
    return box.x < other.x + other.w && other.x < box.x + box.w && box.y < other.y + other.h &&
           other.y < box.y + box.h;
  });
}

SDL_FRect SdlDrawer::BoxOf(const SDL_FPoint (&corners)[4]) {
  float left = corners[0].x, right = left, top = corners[0].y, bottom = top;
  for (const SDL_FPoint& corner : corners) {
    left = std::min(left, corner.x), right = std::max(right, corner.x);
    top = std::min(top, corner.y), bottom = std::max(bottom, corner.y);
  }
  // Upright quads cover whole pixels inside their edges; a turned one is given a pixel more.
  const float margin = corners[0].y == corners[1].y && corners[1].x == corners[2].x ? 0.0f : 1.0f;
  return {left - margin, top - margin, right - left + 2 * margin, bottom - top + 2 * margin};
}

void SdlDrawer::FlushUnder(const SDL_FPoint (&corners)[4]) {
  const SDL_FRect box = BoxOf(corners);
  for (size_t i = runCount_; i-- > 0;) {
    if (runs_[i].Overlaps(box)) {
      DrawRuns(i + 1);
      return;
    }
  }
}

void SdlDrawer::Flush() {
  DrawRuns(runCount_);
}

void SdlDrawer::DrawRuns(size_t count) {
  for (size_t i = 0; i < count; ++i) {
    Run& run = runs_[i];
    if (run.texture) {
      // The vertices carry the tint; a tint left on the texture by an earlier draw must not.
      SDL_SetTextureColorMod(run.texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(run.texture, 255);
    } else {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(renderer_, run.texture, run.vertices.data(),
                       static_cast<int>(run.vertices.size()), run.indices.data(),
                       static_cast<int>(run.indices.size()));
    ++batchCount_;
    queuedQuads_ -= run.boxes.size();
    run.vertices.clear();
    run.indices.clear();
    run.boxes.clear();
  }
  // The runs left are drawn later, in their order (their memory is kept for reuse).
  std::rotate(runs_.begin(), runs_.begin() + static_cast<ptrdiff_t>(count),
              runs_.begin() + static_cast<ptrdiff_t>(runCount_));
  runCount_ -= count;
}

// The rectangle a command can touch on the target, generously: a turned sprite may reach its
// half diagonal in any direction, and text may spill out of its rectangle by its own length.
SDL_FRect SdlDrawer::Reach(const DrawCommand& command, Vec2 center, Vec2 size, float fontSize) {
  float halfW = std::fabs(size.x) / 2, halfH = std::fabs(size.y) / 2;
  if (command.kind == DrawCommand::Kind::Text) {
    // Bytes bound the characters; no DejaVu glyph is wider than 1.5 em, no line taller.
    const float spill = static_cast<float>(command.text.size()) * std::fabs(fontSize) * 1.5f;
    halfW += spill;
    halfH += spill;
  }
  if (!IsUpright(command.rotation)) halfW = halfH = std::hypot(halfW, halfH);
  return {center.x - halfW, center.y - halfH, 2 * halfW, 2 * halfH};
}

bool SdlDrawer::Touches(const SDL_FRect& reach, const SDL_Rect& area) {
  return reach.x < static_cast<float>(area.x + area.w) && reach.x + reach.w > area.x &&
         reach.y < static_cast<float>(area.y + area.h) && reach.y + reach.h > area.y;
}

void SdlDrawer::DrawOne(const DrawCommand& command, float scale, Vec2 offset, const SDL_Rect* outer,
                        const SDL_Rect& visible) {
  const Vec2 center = command.center * scale + offset;
  const Vec2 size = command.size * scale;
  // What cannot show is skipped before any picture is rasterised or any text rendered for it.
  const SDL_FRect reach = Reach(command, center, size, command.fontSize * scale);
  if (!Touches(reach, visible)) {
    ++skippedCount_;
    // Within a screen of the visible part: rasterised ahead on the worker, and kept.
    const SDL_Rect near{visible.x - visible.w, visible.y - visible.h, 3 * visible.w, 3 * visible.h};
    if (command.clip.empty() && Touches(reach, near)) KeepWarm(command, size);
    return;
  }
  auto draw = [&] {
    if (command.kind == DrawCommand::Kind::Text) {
      DrawText(command, center, size, command.fontSize * scale);
    } else {
      DrawSprite(command, center, size);
    }
  };
  if (command.clip.empty()) {
    ApplyClip(outer);
    draw();
    return;
  }
  // Once per clip rectangle, each cut to the clip the caller set (a letterboxed play area).
  bool drawn = false;
  for (const ClipRect& rect : command.clip) {
    // Edges are rounded, not the sizes, so rectangles that touch still touch on the target.
    const int x0 = static_cast<int>(std::lround(rect.x * scale + offset.x));
    const int y0 = static_cast<int>(std::lround(rect.y * scale + offset.y));
    const int x1 = static_cast<int>(std::lround((rect.x + rect.width) * scale + offset.x));
    const int y1 = static_cast<int>(std::lround((rect.y + rect.height) * scale + offset.y));
    SDL_Rect clip{x0, y0, x1 - x0, y1 - y0};
    if (outer && !SDL_IntersectRect(&clip, outer, &clip)) continue;
    if (clip.w <= 0 || clip.h <= 0 || !Touches(reach, clip)) continue;
    ApplyClip(&clip);
    draw();
    drawn = true;
  }
  if (!drawn) ++skippedCount_;
}

// ---------------------------------------------------------------- sprites

SdlDrawer::SpriteSource* SdlDrawer::Source(const std::string& path) {
  if (auto found = sources_.find(path); found != sources_.end()) {
    return found->second.missing ? nullptr : &found->second;
  }
  SpriteSource& source = sources_[path];
  source.missing = true;
  if (const std::string* picture = Pictures::Bytes(path)) {
    // A downloaded picture held in memory.
    SDL_RWops* rw = SDL_RWFromConstMem(picture->data(), static_cast<int>(picture->size()));
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, /*freesrc=*/1) : nullptr;
    if (!surface) {
      WarnOnce("sprite:" + path, "picture " + path + " could not be decoded: " + IMG_GetError());
      return nullptr;
    }
    source.width = surface->w;
    source.height = surface->h;
    source.png = TextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!source.png) return nullptr;
    source.missing = false;
    return &source;
  }
  const auto file = Resources::SpriteFile(path);
  if (!file) {
    WarnOnce("sprite:" + path, "no sprite file for \"" + path + "\" (looked for " +
                                   (Paths::ReadOnlyDataPath() / path).string() +
                                   ".svg and .png); it is not drawn");
    return nullptr;
  }
  auto unreadable = [&](const std::string& why) {
    WarnOnce("sprite:" + path,
             "sprite file " + file->string() + " could not be read (" + why + "); it is not drawn");
    return nullptr;
  };
  if (file->extension() == ".svg") {
    auto bytes = ReadFile(*file);
    if (!bytes || bytes->empty()) return unreadable("empty or unreadable file");
    if (!SvgDeclaresSize(*bytes))
      return unreadable("no <svg> tag with a width and height or a viewBox");
    // The natural size: whole-pixel width and height straight from the tag (every shipped
    // picture has them); anything else (units, only a viewBox) as the rasteriser measures it.
    if (const auto size = SvgTagPixelSize(*bytes)) {
      source.width = size->first;
      source.height = size->second;
    } else {
      SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
      SDL_Surface* natural = rw ? IMG_LoadSizedSVG_RW(rw, 0, 0) : nullptr;
      if (rw) SDL_RWclose(rw);
      if (!natural) return unreadable(IMG_GetError());
      source.width = natural->w;
      source.height = natural->h;
      SDL_FreeSurface(natural);
    }
    if (source.width <= 0 || source.height <= 0) return unreadable("it has no size");
    source.svg = true;
    source.svgBytes = std::move(*bytes);
  } else {
    SDL_Surface* surface = IMG_Load(file->c_str());
    if (!surface) return unreadable(IMG_GetError());
    source.width = surface->w;
    source.height = surface->h;
    source.png = TextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!source.png) return unreadable(SDL_GetError());
  }
  source.missing = false;
  return &source;
}

int SdlDrawer::BucketFor(const SpriteSource& source, Vec2 drawSize) {
  const float width = static_cast<float>(source.width);
  const float height = static_cast<float>(source.height);
  // Covers the drawn rectangle, so a stretched sprite is never blown up from a small raster.
  int bucket = ScaleBucket(std::max(drawSize.x / width, drawSize.y / height));
  while (std::max(width, height) * BucketScale(bucket) > kMaxRasterSide) --bucket;
  return bucket;
}

int SdlDrawer::RasterWidthOf(const SpriteSource& source, int bucket) {
  return std::max(
      1,
      static_cast<int>(std::ceil(static_cast<float>(source.width) * BucketScale(bucket) - 1e-3f)));
}

std::string SdlDrawer::DiskKey(SpriteSource& source, int width) {
  if (!rasterCache_) return {};
  if (source.digest.empty()) source.digest = RasterCache::Digest(source.svgBytes);
  return RasterCache::Key(source.digest, width);
}

std::optional<SdlDrawer::SpriteTexture> SdlDrawer::Keep(const std::string& path,
                                                        const SpriteSource& source, int bucket,
                                                        int rasterWidth, SDL_Surface* surface) {
  // SDL_image may round the surface up a pixel past the picture (an empty last column or row);
  // only the picture's own pixels are drawn from.
  const float width = static_cast<float>(source.width);
  const float height = static_cast<float>(source.height);
  const int rasterHeight = static_cast<int>(std::lround(height * rasterWidth / width));
  if (sprites_.size() >= sprites_.capacity()) Flush();  // the texture dropped may be queued
  Raster raster{TextureFromSurface(renderer_, surface), std::clamp(rasterWidth, 1, surface->w),
                std::clamp(rasterHeight, 1, surface->h), frame_};
  if (!raster.texture) return std::nullopt;
  const SpriteTexture result{raster.texture.get(), raster.width, raster.height};
  sprites_.Insert({path, bucket}, std::move(raster));
  return result;
}

std::optional<SdlDrawer::SpriteTexture> SdlDrawer::TextureFor(const std::string& path,
                                                              Vec2 drawSize) {
  SpriteSource* source = Source(path);
  if (!source) return std::nullopt;
  if (!source->svg) return SpriteTexture{source->png.get(), source->width, source->height};
  const int bucket = BucketFor(*source, drawSize);
  if (Raster* cached = sprites_.Find({path, bucket})) {
    cached->lastDrawn = frame_;
    return SpriteTexture{cached->texture.get(), cached->width, cached->height};
  }
  const int rasterWidth = RasterWidthOf(*source, bucket);
  SDL_Surface* surface = Rasterise(*source, path, rasterWidth);
  if (!surface) return std::nullopt;
  auto kept = Keep(path, *source, bucket, rasterWidth, surface);
  SDL_FreeSurface(surface);
  return kept;
}

SDL_Surface* SdlDrawer::Rasterise(SpriteSource& source, const std::string& path, int width) {
  const std::string key = DiskKey(source, width);
  if (rasterCache_) {
    if (SDL_Surface* cached = rasterCache_->Load(key)) return cached;
  }
  SDL_RWops* rw =
      SDL_RWFromConstMem(source.svgBytes.data(), static_cast<int>(source.svgBytes.size()));
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, 0) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!surface) {
    WarnOnce("raster:" + path, "sprite \"" + path + "\" could not be rasterised at " +
                                   std::to_string(width) + " px: " + IMG_GetError());
    return nullptr;
  }
  ++rasterCount_;
  if (rasterCache_) rasterCache_->Store(key, surface);
  return surface;
}

Vec2 SdlDrawer::FittedBox(const DrawCommand& command, const SpriteSource& source, Vec2 size) {
  if (!command.preserveAspect) return size;
  const float aspect = static_cast<float>(source.width) / static_cast<float>(source.height);
  return size.x / size.y > aspect ? Vec2{size.y * aspect, size.y} : Vec2{size.x, size.x / aspect};
}

void SdlDrawer::KeepWarm(const DrawCommand& command, Vec2 size) {
  if (command.kind != DrawCommand::Kind::Sprite || command.sprite.empty() || command.color.a <= 0 ||
      size.x < 0.25f || size.y < 0.25f) {
    return;
  }
  SpriteSource* source = Source(command.sprite);
  if (!source || !source->svg) return;
  const int bucket = BucketFor(*source, FittedBox(command, *source, size));
  if (Raster* cached = sprites_.Find({command.sprite, bucket})) {
    cached->lastDrawn = frame_;  // about to come into view: not released
    return;
  }
  if (!warmer_ || warmer_->Waiting(command.sprite, bucket)) return;
  const int width = RasterWidthOf(*source, bucket);
  warmer_->Ask({command.sprite, bucket, width, source->svgBytes, DiskKey(*source, width),
                rasterCache_.get()});
}

void SdlDrawer::TakeWarmed() {
  if (!warmer_) return;
  for (const RasterWarmer::Finished& done : warmer_->TakeFinished()) {
    const auto found = sources_.find(done.path);
    if (done.surface && found != sources_.end() && !sprites_.Find({done.path, done.bucket})) {
      if (!done.fromDisk && rasterCache_) rasterCache_->Store(done.diskKey, done.surface);
      if (Keep(done.path, found->second, done.bucket, done.width, done.surface)) ++warmedCount_;
    }
    SDL_FreeSurface(done.surface);
  }
}

void SdlDrawer::DrawSprite(const DrawCommand& command, Vec2 center, Vec2 size) {
  if (command.color.a <= 0 || size.x < 0.25f || size.y < 0.25f) return;
  const float fill = command.filled ? std::min(command.fillAmount, 1.0f) : 1.0f;
  if (fill <= 0) return;

  Vec2 box = size;
  std::optional<SpriteTexture> texture;
  if (!command.sprite.empty()) {
    const SpriteSource* source = Source(command.sprite);
    if (!source) return;
    box = FittedBox(command, *source, size);
    texture = TextureFor(command.sprite, box);
    if (!texture) return;
  }
  const SDL_FRect full{center.x - box.x / 2, center.y - box.y / 2, box.x, box.y};
  const SDL_Color color = ToSdl(command.color);

  if (command.filled && command.fillMethod == FillMethod::Radial360 && fill < 1) {
    DrawRadialFill(command, texture ? &*texture : nullptr, full, center, fill, color);
    return;
  }

  // The kept part of the picture (u right, v down): horizontal fills keep the left, vertical
  // fills the bottom. Flips mirror where that part lands inside the box.
  SpritePart part;
  if (command.filled && fill < 1) {
    if (command.fillMethod == FillMethod::Horizontal) part.u1 = fill;
    if (command.fillMethod == FillMethod::Vertical) part.v0 = 1 - fill;
  }
  const float x0 = command.flipX ? 1 - part.u1 : part.u0;
  const float x1 = command.flipX ? 1 - part.u0 : part.u1;
  const float y0 = command.flipY ? 1 - part.v1 : part.v0;
  const float y1 = command.flipY ? 1 - part.v0 : part.v1;
  const SDL_FRect dst{full.x + x0 * full.w, full.y + y0 * full.h, (x1 - x0) * full.w,
                      (y1 - y0) * full.h};
  if (texture) {
    DrawTexturePart(command, *texture, dst, part, center, color);
  } else {
    DrawPlainRect(command, dst, center, color);
  }
}

void SdlDrawer::DrawRadialFill(const DrawCommand& command, const SpriteTexture* texture,
                               const SDL_FRect& full, Vec2 center, float fill, SDL_Color color) {
  // A clockwise sweep from twelve o'clock, as a fan of triangles over the picture.
  const float end = fill * 2 * kPi;
  std::vector<float> angles{0};
  for (float corner : {0.25f, 0.75f, 1.25f, 1.75f}) {
    if (corner * kPi < end) angles.push_back(corner * kPi);
  }
  angles.push_back(end);
  std::vector<SDL_FPoint> uv{{0.5f, 0.5f}};
  for (const float angle : angles) {
    const float dx = std::sin(angle), dy = -std::cos(angle);
    const float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    uv.push_back({std::clamp(0.5f + dx * t, 0.0f, 1.0f), std::clamp(0.5f + dy * t, 0.0f, 1.0f)});
  }
  const SDL_FPoint pivot{center.x, center.y};
  // Texture coordinates of the picture's own part of the texture.
  float uScale = 1, vScale = 1;
  if (texture) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture->texture, nullptr, nullptr, &w, &h);
    if (w > 0 && h > 0) {
      uScale = static_cast<float>(texture->width) / static_cast<float>(w);
      vScale = static_cast<float>(texture->height) / static_cast<float>(h);
    }
  }
  std::vector<SDL_Vertex> vertices;
  for (const SDL_FPoint& p : uv) {
    const float x = command.flipX ? 1 - p.x : p.x;
    const float y = command.flipY ? 1 - p.y : p.y;
    const SDL_FPoint position =
        Rotate({full.x + x * full.w, full.y + y * full.h}, pivot, command.rotation);
    vertices.push_back({position, color, {p.x * uScale, p.y * vScale}});
  }
  std::vector<int> indices;
  for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
    indices.insert(indices.end(), {0, i, i + 1});
  }
  SDL_FPoint corners[4] = {{full.x, full.y},
                           {full.x + full.w, full.y},
                           {full.x + full.w, full.y + full.h},
                           {full.x, full.y + full.h}};
  for (SDL_FPoint& corner : corners) corner = Rotate(corner, pivot, command.rotation);
  FlushUnder(corners);
  if (texture) {
    // The vertices carry the tint; a tint left on the texture by an earlier draw must not.
    SDL_SetTextureColorMod(texture->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture->texture, 255);
  }
  SDL_RenderGeometry(renderer_, texture ? texture->texture : nullptr, vertices.data(),
                     static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

void SdlDrawer::DrawTexturePart(const DrawCommand& command, const SpriteTexture& picture,
                                const SDL_FRect& dst, const SpritePart& part, Vec2 center,
                                SDL_Color color) {
  const SpriteTexture* texture = &picture;
  const float u0 = part.u0, u1 = part.u1, v0 = part.v0, v1 = part.v1;
  SDL_FRect shown = dst;
  float su0 = u0, su1 = u1, sv0 = v0, sv1 = v1;
  if (IsUpright(command.rotation)) {
    // Only the part on the target is drawn: a software renderer would otherwise scale the whole
    // picture first, and a huge close-up would not be drawn at all.
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const float left = std::max(dst.x, 0.0f),
                right = std::min(dst.x + dst.w, static_cast<float>(outW));
    const float top = std::max(dst.y, 0.0f),
                bottom = std::min(dst.y + dst.h, static_cast<float>(outH));
    if (right <= left || bottom <= top) return;
    const bool clipped =
        left > dst.x || top > dst.y || right < dst.x + dst.w || bottom < dst.y + dst.h;
    if (clipped) {
      // Shown fractions of dst, then the matching fractions of the picture (mirrored by
      // flips), widened to whole texture pixels so nothing shifts.
      float fx0 = (left - dst.x) / dst.w, fx1 = (right - dst.x) / dst.w;
      float fy0 = (top - dst.y) / dst.h, fy1 = (bottom - dst.y) / dst.h;
      if (command.flipX) std::tie(fx0, fx1) = std::pair(1 - fx1, 1 - fx0);
      if (command.flipY) std::tie(fy0, fy1) = std::pair(1 - fy1, 1 - fy0);
      const float tw = static_cast<float>(texture->width);
      const float th = static_cast<float>(texture->height);
      auto widen = [](float from, float to, float pixels, float low, float high) {
        return std::pair(std::max(low, std::floor(from * pixels + 1e-3f) / pixels),
                         std::min(high, std::ceil(to * pixels - 1e-3f) / pixels));
      };
      std::tie(su0, su1) = widen(u0 + fx0 * (u1 - u0), u0 + fx1 * (u1 - u0), tw, u0, u1);
      std::tie(sv0, sv1) = widen(v0 + fy0 * (v1 - v0), v0 + fy1 * (v1 - v0), th, v0, v1);
      float gx0 = (su0 - u0) / (u1 - u0), gx1 = (su1 - u0) / (u1 - u0);
      float gy0 = (sv0 - v0) / (v1 - v0), gy1 = (sv1 - v0) / (v1 - v0);
      if (command.flipX) std::tie(gx0, gx1) = std::pair(1 - gx1, 1 - gx0);
      if (command.flipY) std::tie(gy0, gy1) = std::pair(1 - gy1, 1 - gy0);
      shown = {dst.x + gx0 * dst.w, dst.y + gy0 * dst.h, (gx1 - gx0) * dst.w, (gy1 - gy0) * dst.h};
    }
    shown = Snapped(shown);
  }
  const SDL_Rect src{static_cast<int>(std::lround(su0 * texture->width)),
                     static_cast<int>(std::lround(sv0 * texture->height)),
                     std::max(1, static_cast<int>(std::lround((su1 - su0) * texture->width))),
                     std::max(1, static_cast<int>(std::lround((sv1 - sv0) * texture->height)))};
  Copy(texture->texture, &src, shown, command, center, color);
}

void SdlDrawer::Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst,
                     const DrawCommand& command, Vec2 center, SDL_Color color) {
  // Turned by SDL's own rule for a copy: only a whole number of turns is none.
  const bool turned = std::fmod(command.rotation, 360.0f) != 0;
  SDL_FPoint corners[4] = {{dst.x, dst.y},
                           {dst.x + dst.w, dst.y},
                           {dst.x + dst.w, dst.y + dst.h},
                           {dst.x, dst.y + dst.h}};
  if (turned) {
    for (SDL_FPoint& corner : corners)
      corner = Rotate(corner, {center.x, center.y}, command.rotation);
  }
  // The software renderer copies a quad to the whole pixels of its corners' difference: the same
  // copy when that comes to the pixels of the rectangle's own size, cut or rounded.
  auto samePixels = [](float start, float length) {
    const float back = (start + length) - start;
    return static_cast<int>(back) == static_cast<int>(length) &&
           std::lround(back) == std::lround(length);
  };
  if (batching_ &&
      (!softwareRenderer_ || (!turned && samePixels(dst.x, dst.w) && samePixels(dst.y, dst.h)))) {
    // A copy takes the part of its source rectangle inside the texture, stretched over dst.
    SDL_Rect whole{0, 0, 0, 0}, part{};
    SDL_QueryTexture(texture, nullptr, nullptr, &whole.w, &whole.h);
    if (!SDL_IntersectRect(src ? src : &whole, &whole, &part)) return;
    float left = EdgeCoordinate(part.x, whole.w), right = EdgeCoordinate(part.x + part.w, whole.w);
    float top = EdgeCoordinate(part.y, whole.h), bottom = EdgeCoordinate(part.y + part.h, whole.h);
    if (command.flipX) std::swap(left, right);
    if (command.flipY) std::swap(top, bottom);
    Queue(texture, corners, {{left, top}, {right, top}, {right, bottom}, {left, bottom}}, color);
    return;
  }
  FlushUnder(corners);
  const SDL_FPoint pivot{center.x - dst.x, center.y - dst.y};
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
  SDL_RenderCopyExF(renderer_, texture, src, &dst, command.rotation, &pivot,
                    FlipOf(command.flipX, command.flipY));
}

void SdlDrawer::DrawPlainRect(const DrawCommand& command, const SDL_FRect& dst, Vec2 center,
                              SDL_Color color) {
  if (batching_) {
    const SDL_FRect box = IsUpright(command.rotation) ? Snapped(dst) : dst;
    SDL_FPoint corners[4] = {{box.x, box.y},
                             {box.x + box.w, box.y},
                             {box.x + box.w, box.y + box.h},
                             {box.x, box.y + box.h}};
    if (!IsUpright(command.rotation)) {
      for (SDL_FPoint& corner : corners)
        corner = Rotate(corner, {center.x, center.y}, command.rotation);
    }
    Queue(nullptr, corners, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, color);
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (IsUpright(command.rotation)) {
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    const SDL_FRect snapped = Snapped(dst);
    SDL_RenderFillRectF(renderer_, &snapped);
    return;
  }
  const SDL_FPoint around{center.x, center.y};
  const SDL_FPoint corners[] = {{dst.x, dst.y},
                                {dst.x + dst.w, dst.y},
                                {dst.x + dst.w, dst.y + dst.h},
                                {dst.x, dst.y + dst.h}};
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    vertices[i] = {Rotate(corners[i], around, command.rotation), color, {0, 0}};
  }
  const int indices[] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, nullptr, vertices, 4, indices, 6);
}

// ---------------------------------------------------------------- text

TTF_Font* SdlDrawer::Font(const std::string& family, bool bold, int pixelSize) {
  if (!ttfReady_) return nullptr;
  const auto key = std::make_tuple(family, bold, pixelSize);
  if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
  auto file = family.empty() ? std::nullopt : FontFile(family, bold);
  if (!family.empty() && !file) {
    WarnOnce("font:" + family, "font " + family + " not found; DejaVu Sans is used");
  }
  if (!file) file = FontFile("DejaVuSans", bold);
  if (!file) {
    WarnOnce(bold ? "font:bold" : "font:regular",
             std::string("no DejaVu Sans font found (") +
                 (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf") +
                 "; install fonts-dejavu-core); text is not drawn");
    return nullptr;
  }
  if (fonts_.size() >= kMaxFonts) {
    for (auto& [unused, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
  }
  TTF_Font* font = TTF_OpenFont(file->c_str(), pixelSize);
  if (!font) {
    WarnOnce("font:" + file->string(),
             "font " + file->string() + " could not be opened: " + TTF_GetError());
    return nullptr;
  }
  fonts_[key] = font;
  return font;
}

const SdlDrawer::TextTextures* SdlDrawer::TextFor(const TextKey& key) {
  if (TextTextures* cached = texts_.Find(key)) return cached->fill ? cached : nullptr;
  TTF_Font* font = Font(key.font, key.bold, key.pixelSize);
  if (!font) return nullptr;
  const SDL_Color white{255, 255, 255, 255};
  TextTextures textures;
  TTF_SetFontWrappedAlign(font, key.align);
  TTF_SetFontOutline(font, 0);
  if (SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), white,
                                                            static_cast<Uint32>(key.wrapWidth))) {
    textures.fill = TextureFromSurface(renderer_, surface);
    textures.width = surface->w;
    textures.height = surface->h;
    SDL_FreeSurface(surface);
  }
  if (textures.fill && key.outline > 0) {
    // The outline glyphs are wider by the thickness on each side; widen the wrap to match.
    TTF_SetFontOutline(font, key.outline);
    const Uint32 wrap =
        key.wrapWidth > 0 ? static_cast<Uint32>(key.wrapWidth + 2 * key.outline) : 0;
    if (SDL_Surface* surface =
            TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), white, wrap)) {
      textures.outline = TextureFromSurface(renderer_, surface);
      textures.outlineWidth = key.outline;
      SDL_FreeSurface(surface);
    }
    TTF_SetFontOutline(font, 0);
  }
  // Text that renders to nothing (only spaces) is remembered too, so it is not retried each frame.
  if (texts_.size() >= texts_.capacity()) Flush();  // the texture dropped may be queued
  TextTextures& stored = texts_.Insert(key, std::move(textures));
  return stored.fill ? &stored : nullptr;
}

void SdlDrawer::DrawText(const DrawCommand& command, Vec2 center, Vec2 size, float fontSize) {
  if (fontSize < 1 || (command.color.a <= 0 && command.outlineColor.a <= 0)) return;
  const bool outlined = command.outlineColor.a > 0;
  const int align = WrappedAlign(command.alignment);
  const bool shrink = command.shrinkToFit && size.x >= 1 && size.y >= 1;
  auto render = [&](float at, bool wrapped) {
    const int pixels = FontPixelSize(at);
    const float scale = at / static_cast<float>(pixels);
    const int outlinePixels =
        outlined ? std::max(1, static_cast<int>(std::lround(pixels * 0.06f))) : 0;
    const int wrapPixels = wrapped ? std::max(1, static_cast<int>(size.x / scale)) : 0;
    return std::pair{TextFor({command.text, pixels, command.bold, wrapPixels, align, outlinePixels,
                              command.font}),
                     scale};
  };
  auto [text, k] = render(fontSize, !shrink && size.x >= 1);
  if (!text) return;
  if (shrink) {
    // Measured on one line at the asked size, then made as much smaller as the rectangle needs.
    const float fit = std::min({1.0f, size.x / (static_cast<float>(text->width) * k),
                                size.y / (static_cast<float>(text->height) * k)});
    if (fit < 1) {
      fontSize *= fit;
      if (fontSize < 1) return;
      std::tie(text, k) = render(fontSize, false);
      if (!text) return;
    }
  }

  const float w = static_cast<float>(text->width) * k;
  const float h = static_cast<float>(text->height) * k;
  const float left = center.x - size.x / 2, top = center.y - size.y / 2;
  float x = center.x - w / 2;
  if (align == TTF_WRAPPED_ALIGN_LEFT) x = left;
  if (align == TTF_WRAPPED_ALIGN_RIGHT) x = left + size.x - w;
  float y = center.y - h / 2;
  if (VerticalPlace(command.alignment) == 0) y = top;
  if (VerticalPlace(command.alignment) == 2) y = top + size.y - h;
  // Whole pixels keep the letters crisp.
  x = std::round(x);
  y = std::round(y);
  if (text->outline) {
    int ow = 0, oh = 0;
    SDL_QueryTexture(text->outline.get(), nullptr, nullptr, &ow, &oh);
    const float grow = static_cast<float>(text->outlineWidth) * k;
    const SDL_FRect dst{x - grow, y - grow, static_cast<float>(ow) * k, static_cast<float>(oh) * k};
    Copy(text->outline.get(), nullptr, dst, command, center, ToSdl(command.outlineColor));
  }
  if (command.color.a > 0) {
    Copy(text->fill.get(), nullptr, {x, y, w, h}, command, center, ToSdl(command.color));
  }
}

}  // namespace platform

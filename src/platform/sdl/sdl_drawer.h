#pragma once
// Draws a frame's draw list (BuildDrawList) on any SDL_Renderer: a window's or a software renderer
// on a surface. Sprites come from SVG files (rasterised at the size they are shown, cached by path
// and size bucket) or PNG files; an empty sprite path is a plain coloured rectangle. Text goes
// through SDL2_ttf with DejaVu Sans; rendered text is cached (least recently used goes first).
//
// One drawer per renderer: its textures belong to that renderer, so destroy the drawer first.
// A sprite file that is missing or unreadable is logged once per path and draws nothing.
//
// Sprites, text and plain rectangles that use the same texture (and clip) are drawn by one
// SDL_RenderGeometry call: consecutive ones, and later ones that overlap nothing drawn in between
// (so every two that share a pixel keep their order). Drawn on their own, as before: radial fills,
// and on the software renderer turned sprites (its triangle path puts other pixels at the edges
// than its rotating blitter) and text whose rectangle does not end on the float it starts from
// plus its size.

#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/draw_list.h"
#include "platform/sdl/raster_cache.h"
#include "platform/sdl/raster_warmer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_FRect;
struct SDL_FPoint;
struct SDL_Rect;
struct SDL_Color;
struct SDL_Vertex;
typedef struct _TTF_Font TTF_Font;

namespace platform {

// The colour behind everything: the main camera's background, black when there is no camera.
Color FrameBackground();

// The width and height of an SVG document's <svg> tag when both are whole pixels ("120" or
// "120px"): its size without rasterising it. None for other units, fractions or a viewBox only.
std::optional<std::pair<int, int>> SvgTagPixelSize(std::string_view bytes);

struct SdlTextureDeleter {
  void operator()(SDL_Texture* texture) const;
};
using SdlTexturePtr = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;

// A bounded cache: the least recently used entry is dropped when a new one would exceed capacity.
template <typename Key, typename Value>
class LruCache {
 public:
  explicit LruCache(size_t capacity) : capacity_(capacity) {}
  Value* Find(const Key& key) {
    auto found = index_.find(key);
    if (found == index_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, found->second);
    return &found->second->second;
  }
  Value& Insert(const Key& key, Value value) {
    if (auto found = index_.find(key); found != index_.end()) {
      entries_.erase(found->second);
      index_.erase(found);
    }
    while (!entries_.empty() && entries_.size() >= capacity_) {
      index_.erase(entries_.back().first);
      entries_.pop_back();
    }
    entries_.emplace_front(key, std::move(value));
    index_[key] = entries_.begin();
    return entries_.front().second;
  }
  size_t size() const { return entries_.size(); }
  size_t capacity() const { return capacity_; }
  // Drops every entry the predicate picks; returns how many went.
  template <typename Pick>
  size_t EraseIf(Pick pick) {
    size_t erased = 0;
    for (auto at = entries_.begin(); at != entries_.end();) {
      if (pick(at->first, at->second)) {
        index_.erase(at->first);
        at = entries_.erase(at);
        ++erased;
      } else {
        ++at;
      }
    }
    return erased;
  }
  void Clear() {
    index_.clear();
    entries_.clear();
  }

 private:
  size_t capacity_;
  std::list<std::pair<Key, Value>> entries_;  // most recently used first
  std::map<Key, typename std::list<std::pair<Key, Value>>::iterator> index_;
};

class SdlDrawer {
 public:
  static constexpr size_t kSpriteCacheSize = 512;  // rasterised sprite textures kept
  static constexpr size_t kTextCacheSize = 256;    // rendered text textures kept
  static constexpr int kMaxRasterSide = 4096;      // an SVG is never rasterised larger than this

  // renderer is borrowed and must outlive the drawer.
  explicit SdlDrawer(SDL_Renderer* renderer);
  ~SdlDrawer();
  SdlDrawer(const SdlDrawer&) = delete;
  SdlDrawer& operator=(const SdlDrawer&) = delete;

  // Merging sprites of one texture into one geometry call (on by default); off, each sprite is
  // its own copy call, as the renderer would draw them one by one.
  void SetBatching(bool on);
  bool batching() const { return batching_; }
  // Geometry calls made for merged sprites, and the sprites they drew.
  int64_t batchCount() const { return batchCount_; }
  int64_t batchedSpriteCount() const { return batchedSprites_; }

  // Fills the renderer's whole target.
  void Clear(Color color);
  // Fills a rectangle (pixels, top left origin).
  void FillRect(Vec2 topLeft, Vec2 size, Color color);
  // Draws every command in order, each scaled by scale and then moved by offset (pixels): the
  // list is built for the app's screen, the target may be larger, smaller or letterboxed.
  void Draw(const std::vector<DrawCommand>& commands, float scale = 1, Vec2 offset = {});
  void Draw(const DrawCommand& command, float scale = 1, Vec2 offset = {});

  // Where a whole frame goes on the target: the rest of the target is black, the area is filled
  // with the background colour and holds the commands (moved to its top left corner).
  struct FrameArea {
    int x = 0, y = 0, width = 0, height = 0;
    Color background;
    bool operator==(const FrameArea&) const = default;
  };
  static constexpr size_t kMinLayerCommands = 8;
  // Draws a whole frame. The longest run of leading commands that was the same in the previous
  // frame (a play screen's background, tiles, borders and waffles; a map at rest) is drawn once
  // into a layer texture and copied from there while it stays the same, the same pixels as
  // drawing it again.
  void DrawFrame(const FrameArea& area, std::vector<DrawCommand> commands);
  // Commands the last DrawFrame took from the layer, and how often the layer was drawn.
  size_t layerCommandCount() const { return layerUsed_; }
  int layerDrawCount() const { return layerDraws_; }

  // The frame is over: large rasters not drawn for a while (a map background scrolled away)
  // give their memory back; they come back from the disk cache when shown again.
  void EndFrame();
  static constexpr int kReleaseAfterFrames = 90;
  static constexpr int kReleasePixels = 256 * 256;  // smaller rasters stay until the LRU drops them

  size_t spriteTextureCount() const { return sprites_.size(); }
  size_t textTextureCount() const { return texts_.size(); }
  // Number of times an SVG was rasterised (to see that the size buckets are shared).
  int rasterCount() const { return rasterCount_; }
  // Commands left out because nothing of them could show on the target or inside their clip.
  int64_t skippedCount() const { return skippedCount_; }
  // Forgets every cached texture and sprite file (after the assets folder changed).
  void ClearCaches();
  // Keeps rasterised SVGs on disk too, read back instead of rasterised again (none by default).
  void UseRasterCache(std::unique_ptr<RasterCache> cache) {
    warmer_.reset();  // its jobs may read the old cache
    rasterCache_ = std::move(cache);
    if (warmNearby_) warmer_ = std::make_unique<RasterWarmer>();
  }
  RasterCache* rasterCache() const { return rasterCache_.get(); }
  // Pictures just off the target (within a screen of it) are rasterised ahead on a worker
  // thread; EndFrame makes their textures. Off by default.
  void WarmNearbyPictures(bool on) {
    warmNearby_ = on;
    warmer_ = on ? std::make_unique<RasterWarmer>() : nullptr;
  }
  RasterWarmer* warmer() const { return warmer_.get(); }
  // Textures made from pictures rasterised ahead.
  int warmedCount() const { return warmedCount_; }

 private:
  // What is known about a sprite file: missing, a PNG texture, or SVG bytes to rasterise.
  struct SpriteSource {
    bool missing = false;
    bool svg = false;
    int width = 0, height = 0;  // natural size in pixels
    std::string svgBytes;
    std::string digest;  // of svgBytes, once the disk cache asked for it
    SdlTexturePtr png;
  };
  struct TextKey {
    std::string text;
    int pixelSize;
    bool bold;
    int wrapWidth;  // 0: only explicit line breaks
    int align;      // TTF wrapped alignment
    int outline;    // outline thickness in pixels, 0 for none
    std::string font;
    auto operator<=>(const TextKey&) const = default;
  };
  struct TextTextures {
    SdlTexturePtr fill, outline;  // white; tinted when drawn. outline may be null
    int width = 0, height = 0;    // the fill's size
    int outlineWidth = 0;         // thickness the outline texture adds on each side
  };
  // A rasterised SVG: the texture and the part of it (from the top left) the picture fills.
  struct Raster {
    SdlTexturePtr texture;
    int width = 0, height = 0;
    int64_t lastDrawn = 0;  // the frame it was last asked for
  };
  // A sprite's texture with the part of it the picture occupies.
  struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };

  static SDL_FRect Reach(const DrawCommand& command, Vec2 center, Vec2 size, float fontSize);
  static bool Touches(const SDL_FRect& reach, const SDL_Rect& area);
  void DrawSprite(const DrawCommand& command, Vec2 center, Vec2 size);
  // The steps of a sprite draw: a radial fill as a fan of triangles, the kept part of a picture
  // (clipped to the target when upright), or a plain rectangle.
  struct SpritePart {
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;  // the kept part of the picture, u right, v down
  };
  void DrawRadialFill(const DrawCommand& command, const SpriteTexture* texture,
                      const SDL_FRect& full, Vec2 center, float fill, SDL_Color color);
  void DrawTexturePart(const DrawCommand& command, const SpriteTexture& picture,
                       const SDL_FRect& dst, const SpritePart& part, Vec2 center, SDL_Color color);
  void DrawPlainRect(const DrawCommand& command, const SDL_FRect& dst, Vec2 center,
                     SDL_Color color);
  // Copies src (null: the whole texture) over dst, turned about center and flipped as the
  // command says: queued as a quad where that gives the same pixels, else copied at once.
  void Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst,
            const DrawCommand& command, Vec2 center, SDL_Color color);
  // Adds a quad (corners clockwise from the top left, texture coordinates to match) to the
  // pending geometry.
  void Queue(SDL_Texture* texture, const SDL_FPoint (&corners)[4], const SDL_FPoint (&uv)[4],
             SDL_Color color);
  // Draws the pending geometry; a clip or target change comes after it.
  void Flush();
  // Draws the pending runs up to the last one that a direct draw inside corners would cover;
  // the others do not touch it and may come after it.
  void FlushUnder(const SDL_FPoint (&corners)[4]);
  void DrawRuns(size_t count);
  // Sets the renderer's clip (none for null) when it differs from the one in force.
  void ApplyClip(const SDL_Rect* clip);
  // Draws [first, last) inside the clip the caller set, which is in force again afterwards.
  void DrawList(const DrawCommand* first, const DrawCommand* last, float scale, Vec2 offset);
  void DrawOne(const DrawCommand& command, float scale, Vec2 offset, const SDL_Rect* outer,
               const SDL_Rect& visible);
  void DrawText(const DrawCommand& command, Vec2 center, Vec2 size, float fontSize);
  SpriteSource* Source(const std::string& path);
  static int BucketFor(const SpriteSource& source, Vec2 drawSize);
  static int RasterWidthOf(const SpriteSource& source, int bucket);
  static Vec2 FittedBox(const DrawCommand& command, const SpriteSource& source, Vec2 size);
  // The disk cache's key for the picture at a width; empty without a disk cache.
  std::string DiskKey(SpriteSource& source, int width);
  // Makes the texture of a rasterised picture and keeps it under (path, bucket).
  std::optional<SpriteTexture> Keep(const std::string& path, const SpriteSource& source, int bucket,
                                    int rasterWidth, SDL_Surface* surface);
  void KeepWarm(const DrawCommand& command, Vec2 size);
  void TakeWarmed();
  // The SVG rasterised at a width: from the disk cache when it has it, else by SDL_image.
  SDL_Surface* Rasterise(SpriteSource& source, const std::string& path, int width);
  std::optional<SpriteTexture> TextureFor(const std::string& path, Vec2 drawSize);
  TTF_Font* Font(const std::string& family, bool bold, int pixelSize);
  const TextTextures* TextFor(const TextKey& key);

  // Clears the target, fills the area and draws commands [0, count) into it.
  void DrawBackdropAndCommands(const FrameArea& area, const std::vector<DrawCommand>& commands,
                               size_t count);

  SDL_Renderer* renderer_;
  bool softwareRenderer_ = false;
  bool batching_ = true;
  // Geometry waiting to be drawn, in runs of one texture (null: plain colour), drawn in order.
  // A quad joins the last run of its texture when it overlaps nothing queued after that run, so
  // every two quads that share a pixel keep their order.
  struct Run {
    SDL_Texture* texture = nullptr;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<SDL_FRect> boxes;  // of each quad, for the overlap test
    bool Overlaps(const SDL_FRect& box) const;
  };
  // The pixels a quad can touch.
  static SDL_FRect BoxOf(const SDL_FPoint (&corners)[4]);
  static constexpr size_t kMaxRuns = 16;
  static constexpr size_t kMaxQueuedQuads = 1024;
  std::vector<Run> runs_;  // [0, runCount_) are in use; the rest keep their memory
  size_t runCount_ = 0, queuedQuads_ = 0;
  int64_t batchCount_ = 0, batchedSprites_ = 0;
  // The clip in force on the renderer, as the drawer set it.
  bool clipOn_ = false;
  int clipX_ = 0, clipY_ = 0, clipW_ = 0, clipH_ = 0;
  // The kept layer: its texture, what was drawn into it, for which area and target size.
  SdlTexturePtr layer_;
  std::vector<DrawCommand> layerCommands_;
  FrameArea layerArea_;
  int layerWidth_ = 0, layerHeight_ = 0;
  std::vector<DrawCommand> previousFrame_;
  FrameArea previousArea_;
  size_t layerUsed_ = 0;
  int layerDraws_ = 0;
  std::unordered_map<std::string, SpriteSource> sources_;
  LruCache<std::pair<std::string, int>, Raster> sprites_{kSpriteCacheSize};
  LruCache<TextKey, TextTextures> texts_{kTextCacheSize};
  std::map<std::tuple<std::string, bool, int>, TTF_Font*> fonts_;
  std::unique_ptr<RasterCache> rasterCache_;
  std::unique_ptr<RasterWarmer> warmer_;  // after the cache: it reads the cache while it runs
  bool warmNearby_ = false;
  int warmedCount_ = 0;
  int rasterCount_ = 0;
  int64_t skippedCount_ = 0;
  int64_t frame_ = 0;
  bool ttfReady_ = false;
};

}  // namespace platform

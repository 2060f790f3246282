/*
 * Checks the SDL drawer by drawing command lists into small pictures and judging the pixels, along
 * with its counts of rasters, textures, batches, skipped commands and layer use. The usual path is
 * that sprite files are written to a TempAssets directory, Rect or Label builds a DrawCommand, a
 * Picture's drawer draws it, and At, Count or ExtentOf reads the result. Caches and counters are
 * read from a drawer, so a test that needs them fresh makes a new Picture. Where two ways of
 * drawing must agree, the same list is drawn both ways and compared pixel by pixel. The tests at
 * the end leave drawing aside and check the size read from an SVG tag, against written cases and
 * against SDL_image's own rasters.
 */
#include "platform/sdl/sdl_drawer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <tuple>
#include <utility>

#include "platform/atomic_file.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "sdl_test_support.h"

using namespace platform;
using sdl_test::Lit;
using sdl_test::Near;
using sdl_test::Picture;
using sdl_test::Rgba;
using sdl_test::TempAssets;

namespace {

// The position is the centre, not a corner: Rect({30, 50}, {40, 20}) spans x 10..50 and y 40..60.
// The other fields keep their defaults, so a caller turns the result into a sprite, a fill or a
// turned rectangle by setting them afterwards.
DrawCommand Rect(Vec2 center, Vec2 size, Color color = Color::White()) {
  DrawCommand command;
  command.center = center;
  command.size = size;
  command.color = color;
  return command;
}

// Size is the box the text is set in, not the size of its ink. A width of 0 means there is no box
// width to wrap to, which the single-line tests rely on.
DrawCommand Label(std::string text, Vec2 center, Vec2 size, float fontSize = 32) {
  DrawCommand command;
  command.kind = DrawCommand::Kind::Text;
  command.text = std::move(text);
  command.center = center;
  command.size = size;
  command.fontSize = fontSize;
  command.bold = true;
  return command;
}

// A rounded, half transparent board tile.
constexpr const char* kTileSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='30' height='30'><rect x='2' y='2' width='26' "
    "height='26' rx='6' fill='#c08040' fill-opacity='0.7'/></svg>";

// The attributes go into the tag exactly as given, beside a viewBox made from w and h, so a caller
// can state a pixel size that differs from the viewBox or state none. The one rectangle fills the
// whole viewBox, so wherever the sprite is drawn its pixels have the given colour.
std::string SolidSvg(const char* colour, const char* sizeAttributes, int w, int h) {
  return std::string("<svg xmlns='http://www.w3.org/2000/svg' ") + sizeAttributes +
         " viewBox='0 0 " + std::to_string(w) + " " + std::to_string(h) + "'><rect width='" +
         std::to_string(w) + "' height='" + std::to_string(h) + "' fill='" + colour + "'/></svg>";
}

TEST(SdlDrawer, PlainRectanglesTakeTheirColourAndAlpha) {
  Picture picture(100, 100);
  picture.drawer().Draw(Rect({30, 50}, {40, 20}, Color(1, 0, 0, 1)));
  // Does not touch the first rectangle: this one spans x 65..85, the first x 10..50. Their pixel
  // counts can therefore be added up below.
  picture.drawer().Draw(Rect({75, 50}, {20, 20}, Color(0, 1, 0, 0.5f)));
  EXPECT_TRUE(Near(picture.At(30, 50), 255, 0, 0));
  EXPECT_TRUE(Near(picture.At(75, 50), 0, 128, 0, 3)) << "half green over black";
  EXPECT_TRUE(Near(picture.At(30, 65), 0, 0, 0)) << "nothing outside the rectangle";
  // The edges lie on whole pixels, so the count can be exact: 800 + 400 = 1200.
  EXPECT_EQ(picture.Count({0, 0, 100, 100}, Lit), 40 * 20 + 20 * 20);
}

TEST(SdlDrawer, ScaleAndOffsetMoveTheWholeList) {
  Picture picture(100, 100);
  // The scale applies first and the offset is added in target pixels. The rectangle spans 5..15,
  // which doubles to 10..30 and then moves to x 30..50 and y 40..60. Adding the offset before
  // scaling would put the left edge at 50 instead.
  picture.drawer().Draw({Rect({10, 10}, {10, 10})}, 2, {20, 30});
  EXPECT_EQ(picture.ExtentOf(Lit).x, 30);
  EXPECT_EQ(picture.ExtentOf(Lit).y, 40);
  EXPECT_EQ(picture.ExtentOf(Lit).w, 20);
  EXPECT_EQ(picture.ExtentOf(Lit).h, 20);
}

// A filled image shows only the filled part of its rectangle: the left of a horizontal fill, the
// bottom of a vertical one, a clockwise sweep from twelve o'clock for a radial one.
TEST(SdlDrawer, FilledImagesCoverTheirShareOfTheRectangle) {
  struct Case {
    FillMethod method;
    float amount;
    bool flipX, flipY;
    SDL_Rect covered;  // of the 100 x 100 rectangle; empty for none
  };
  // A flip mirrors the filled part as well as the picture: a quarter sweep covers the upper right
  // quadrant, and with flipX the upper left one. An amount below zero behaves like an empty fill.
  const Case cases[] = {
      {FillMethod::Horizontal, 0.5f, false, false, {0, 0, 50, 100}},
      {FillMethod::Horizontal, 0.5f, true, false, {50, 0, 50, 100}},
      {FillMethod::Horizontal, 0.25f, false, false, {0, 0, 25, 100}},
      {FillMethod::Vertical, 0.5f, false, false, {0, 50, 100, 50}},
      {FillMethod::Vertical, 0.25f, false, true, {0, 0, 100, 25}},
      {FillMethod::Radial360, 0.5f, false, false, {50, 0, 50, 100}},
      {FillMethod::Radial360, 0.25f, false, false, {50, 0, 50, 50}},
      {FillMethod::Radial360, 0.25f, true, false, {0, 0, 50, 50}},
      {FillMethod::Horizontal, 1.0f, false, false, {0, 0, 100, 100}},
      {FillMethod::Radial360, 1.0f, false, false, {0, 0, 100, 100}},
      {FillMethod::Vertical, 0.0f, false, false, {0, 0, 0, 0}},
      {FillMethod::Radial360, -0.5f, false, false, {0, 0, 0, 0}},
  };
  TempAssets assets;
  // Sprites are named without their extension: "white" finds white.svg here, and "pair" finds
  // pair.png in a later test.
  assets.Write("white.svg", SolidSvg("#ffffff", "width='40' height='40'", 40, 40));
  // A fill must cover the same area whether it is cut from a plain colour or from a texture, so
  // each case runs both ways.
  for (const bool textured : {false, true}) {
    for (const Case& c : cases) {
      Picture picture(100, 100);
      DrawCommand command = Rect({50, 50}, {100, 100});
      if (textured) command.sprite = "white";
      command.filled = true;
      command.fillMethod = c.method;
      command.fillAmount = c.amount;
      command.flipX = c.flipX;
      command.flipY = c.flipY;
      picture.drawer().Draw(command);
      const int lit = picture.Count({0, 0, 100, 100}, Lit);
      const int inside = picture.Count(c.covered, Lit);
      const int area = c.covered.w * c.covered.h;
      SCOPED_TRACE(testing::Message()
                   << "method " << static_cast<int>(c.method) << " amount " << c.amount << " flipX "
                   << c.flipX << " flipY " << c.flipY << (textured ? " textured" : " plain"));
      // A slanted or rounded edge may cost a few pixels: a quarter of the picture is 2500 pixels,
      // of which 2425 must be lit. For an empty share this check asks nothing, and the next one
      // alone limits what may be lit.
      EXPECT_GE(inside, area * 97 / 100);
      EXPECT_LE(lit - inside, 150) << "only edge pixels may spill outside the filled part";
    }
  }
}

TEST(SdlDrawer, SvgWithoutWidthAndHeightUsesItsViewBoxAndKeepsItsAspectWhenAsked) {
  TempAssets assets;
  // The viewBox is 2:1. Fitted into the 100 x 100 rectangle it becomes 100 x 50, centred, so it
  // starts at y = (100 - 50) / 2 = 25.
  assets.Write("wide.svg", SolidSvg("#ff0000", "", 200, 100));
  Picture picture(100, 100);
  DrawCommand command = Rect({50, 50}, {100, 100});
  command.sprite = "wide";
  command.preserveAspect = true;
  picture.drawer().Draw(command);
  const SDL_Rect kept = picture.ExtentOf(Lit);
  EXPECT_EQ(kept.w, 100);
  EXPECT_NEAR(kept.h, 50, 1) << "2:1 inside a square leaves bars above and below";
  EXPECT_NEAR(kept.y, 25, 1);
  EXPECT_TRUE(Near(picture.At(50, 50), 255, 0, 0));

  picture.Clear();
  command.preserveAspect = false;
  picture.drawer().Draw(command);
  EXPECT_EQ(picture.Count({0, 0, 100, 100}, Lit), 100 * 100) << "stretched to the rectangle";
}

TEST(SdlDrawer, MissingOrBrokenSpriteFilesDrawNothingAndAreReportedOnce) {
  TempAssets assets;
  assets.Write("broken.svg", "<svg this is not");
  assets.Write("sizeless.svg", "<svg xmlns='http://www.w3.org/2000/svg'></svg>");
  assets.Write("zero.svg", SolidSvg("#ffffff", "width='0' height='0'", 0, 0));
  assets.Write("empty.png", "");
  Picture picture(64, 64);
  // The test counts log lines that name a file, so lines left by earlier tests must go first.
  Log::Clear();
  // Asking three times for the same sprites shows that a failure is remembered: a drawer that
  // tried again each frame would log each name three times.
  for (int frame = 0; frame < 3; ++frame) {
    for (const char* path : {"Nowhere/ghost", "broken", "empty", "sizeless", "zero"}) {
      DrawCommand command = Rect({32, 32}, {64, 64});
      command.sprite = path;
      // The middle frame asks for a radial fill, so a failed sprite meets the filled path as well
      // as the ordinary one. Neither may fall back to a plain white rectangle, which the pixel
      // count would reveal.
      command.filled = frame == 1;
      command.fillMethod = FillMethod::Radial360;
      command.fillAmount = 0.5f;
      picture.drawer().Draw(command);
    }
  }
  EXPECT_EQ(picture.Count({0, 0, 64, 64}, Lit), 0);
  // A sprite with no file at all is reported by its quoted name, the others by the file that
  // failed.
  for (const char* named :
       {"\"Nowhere/ghost\"", "broken.svg", "empty.png", "sizeless.svg", "zero.svg"}) {
    int lines = 0;
    // The comparison adds 1 for a line that contains the name and 0 for one that does not.
    for (const auto& line : Log::Lines()) lines += line.text.find(named) != std::string::npos;
    EXPECT_EQ(lines, 1) << named;
  }
}

TEST(SdlDrawer, PngSpritesDrawWithFlipsAndTint) {
  TempAssets assets;
  // RGBA32 is the format whose bytes lie in the order red, green, blue, alpha on either
  // endianness, and SDL_MapRGBA packs the colours for it. The left half becomes green and the
  // right half blue, so a flip swaps the colours.
  sdl_test::SurfacePtr png(SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32));
  SDL_Rect left{0, 0, 2, 2}, right{2, 0, 2, 2};
  SDL_FillRect(png.get(), &left, SDL_MapRGBA(png->format, 0, 255, 0, 255));
  SDL_FillRect(png.get(), &right, SDL_MapRGBA(png->format, 0, 0, 255, 255));
  // IMG_SavePNG returns 0 on success. The test stops here on failure, since without the file the
  // pixel checks below would mean nothing.
  ASSERT_EQ(IMG_SavePNG(png.get(), (assets.dir() / "pair.png").c_str()), 0);

  Picture picture(80, 40);
  DrawCommand command = Rect({40, 20}, {80, 40});
  command.sprite = "pair";
  picture.drawer().Draw(command);
  EXPECT_TRUE(Near(picture.At(10, 20), 0, 255, 0));
  EXPECT_TRUE(Near(picture.At(70, 20), 0, 0, 255));

  // The flip and the tint are set together, so the checks show that the half alpha acts on the
  // mirrored picture: blue at the left, at half strength over black.
  command.flipX = true;
  command.color = Color(1, 1, 1, 0.5f);
  picture.Clear();
  picture.drawer().Draw(command);
  EXPECT_TRUE(Near(picture.At(10, 20), 0, 0, 128, 3)) << "mirrored and half transparent";
  EXPECT_TRUE(Near(picture.At(70, 20), 0, 128, 0, 3));

  // Mostly off the picture: only the part on it is drawn, and it is the right part.
  command.color = Color::White();
  command.center = {100, 20};
  command.size = {400, 40};  // spans x -100..300; x 0..80 shows a quarter to 45 % of it
  // The halves meet at x 100, beyond the target, so the visible part has a single colour: green as
  // drawn, blue when flipped. If the cut to the target ignored the flip, the wrong half would
  // show.
  for (const bool flip : {false, true}) {
    command.flipX = flip;
    picture.Clear();
    picture.drawer().Draw(command);
    EXPECT_TRUE(flip ? Near(picture.At(40, 20), 0, 0, 255) : Near(picture.At(40, 20), 0, 255, 0));
    EXPECT_EQ(picture.Count({0, 0, 80, 40}, sdl_test::Lit), 80 * 40);
  }
}

TEST(SdlDrawer, TouchingSpritesAtFractionalPositionsLeaveNoGap) {
  TempAssets assets;
  assets.Write("tile.svg", SolidSvg("#ffffff", "width='100' height='100'", 100, 100));
  for (const char* sprite : {"", "tile"}) {
    Picture picture(200, 40);
    for (int i = 0; i < 12; ++i) {
      // The step equals the width, so each tile ends where the next begins: the first spans x
      // 3.45..17.15 and the second starts at 17.15. Rounding a position and a width separately
      // could leave an uncovered column between them.
      DrawCommand tile = Rect({10.3f + i * 13.7f, 20.6f}, {13.7f, 13.7f});
      tile.sprite = sprite;
      picture.drawer().Draw(tile);
    }
    SCOPED_TRACE(sprite);
    // The row spans x 3.45 .. 167.85; every whole pixel inside it is covered.
    EXPECT_EQ(picture.Count({4, 20, 163, 1}, sdl_test::Lit), 163);
  }
}

TEST(SdlDrawer, RotationTurnsPlainAndTexturedRectanglesAboutTheirCentre) {
  TempAssets assets;
  assets.Write("white.svg", SolidSvg("#ffffff", "width='60' height='20'", 60, 20));
  for (const char* sprite : {"", "white"}) {
    Picture picture(100, 100);
    DrawCommand command = Rect({50, 40}, {60, 20});
    command.sprite = sprite;
    // A quarter turn swaps width and height about the centre: x 20..80 and y 30..50 become x
    // 40..60 and y 10..70. Turning about a corner would keep the extent's size but move its
    // centre, which is why the centre is checked too.
    command.rotation = 90;
    picture.drawer().Draw(command);
    const SDL_Rect extent = picture.ExtentOf(Lit);
    SCOPED_TRACE(sprite);
    EXPECT_NEAR(extent.w, 20, 2);
    EXPECT_NEAR(extent.h, 60, 2);
    EXPECT_NEAR(extent.x + extent.w / 2.0, 50, 1.5);
    EXPECT_NEAR(extent.y + extent.h / 2.0, 40, 1.5);
  }
}

// Sprites of one texture drawn by one geometry call have the pixels of sprites drawn one by one:
// tints, flips, partial fills, stretched and fractional rectangles, close-ups cut to the target,
// clip rectangles, turned sprites and plain rectangles, with text and a radial fill in between.
TEST(SdlDrawer, SpritesMergedByTextureHaveThePixelsOfSpritesDrawnOneByOne) {
  TempAssets assets;
  // Odd sizes (x / 55 * 55 is not always x in floats) and a distinct colour per pixel: a source
  // rectangle one pixel off would show.
  sdl_test::SurfacePtr png(SDL_CreateRGBSurfaceWithFormat(0, 55, 5, 32, SDL_PIXELFORMAT_RGBA32));
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 55; ++x) {
      SDL_Rect pixel{x, y, 1, 1};
      // No channel wraps in its cast: at x 54 and y 4 red is 216, green 200, blue 93 and alpha
      // 235. Wrapping could give two pixels the same colour and hide a shift.
      SDL_FillRect(png.get(), &pixel,
                   SDL_MapRGBA(png->format, static_cast<Uint8>(4 * x), static_cast<Uint8>(50 * y),
                               static_cast<Uint8>(255 - 3 * x), static_cast<Uint8>(155 + 20 * y)));
    }
  }
  ASSERT_EQ(IMG_SavePNG(png.get(), (assets.dir() / "grid.png").c_str()), 0);
  assets.Write("tile.svg", kTileSvg);

  std::vector<DrawCommand> list;
  // An opaque backdrop under the half transparent sprites makes the drawing order and the blending
  // show in the final pixels.
  list.push_back(Rect({100, 80}, {200, 160}, Color(0.2f, 0.3f, 0.5f, 1)));
  for (int i = 0; i < 24; ++i) {
    // Eight tiles to a row and three rows, touching at fractional positions. A seam that one path
    // rounds differently from the other would show as differing pixels.
    DrawCommand tile = Rect({15.3f + 23.7f * (i % 8), 14.6f + 23.7f * (i / 8)}, {23.7f, 23.7f});
    tile.sprite = "tile";
    tile.color = Color(1, 1 - 0.03f * i, 1, 0.6f + 0.01f * i);
    if (i % 6 == 3) {  // a fill whose rounded source rectangle runs past the raster
      tile.filled = true;
      // Of the filled tiles 3, 9, 15 and 21, numbers 3 and 15 fill vertically and 9 and 21
      // horizontally.
      tile.fillMethod = i % 12 == 3 ? FillMethod::Vertical : FillMethod::Horizontal;
      tile.fillAmount = 0.25f;
      tile.flipX = tile.flipY = true;
    }
    list.push_back(tile);
  }
  for (int i = 0; i < 16; ++i) {
    DrawCommand piece = Rect({12.5f + 12.1f * i, 100.4f}, {9.0f + i, 11.0f + (i % 3) * 7.3f});
    piece.sprite = "grid";
    // The two flips run through their four combinations every four pieces: none, X, Y, both.
    piece.flipX = i % 2 == 1;
    piece.flipY = i % 4 >= 2;
    piece.color = Color(1, 0.8f, 0.9f, 0.4f + 0.035f * i);
    if (i % 5 == 0) {
      piece.filled = true;
      piece.fillMethod = i % 10 == 0 ? FillMethod::Horizontal : FillMethod::Vertical;
      piece.fillAmount = 0.55f;
    }
    if (i == 7) piece.rotation = 360;  // a whole turn is upright
    if (i == 9) piece.rotation = 33;
    // The piece spans about x 136..156 and y 88..113, so both rectangles touch it: the first keeps
    // part of its upper left, the second part of its lower right. Drawing one clip alone would
    // lose pixels.
    if (i == 11) piece.clip = {{60, 90, 90, 12}, {150, 104, 60, 20}};
    list.push_back(piece);
    // Text and a plain rectangle fall between pieces of one texture. A merge must not carry later
    // pieces across them, since the order decides what covers what.
    if (i == 5) list.push_back(Label("7", {80, 120}, {40, 20}, 14));
    if (i == 12) list.push_back(Rect({90, 130}, {30, 6}, Color(1, 1, 0, 0.5f)));
  }
  DrawCommand border = Rect({25.63f, 60}, {53.74f, 20});  // a little past the left edge
  border.sprite = "grid";
  list.push_back(border);
  DrawCommand closeUp = Rect({40, 150}, {700, 300});  // far past the target on every side
  closeUp.sprite = "grid";
  closeUp.color = Color(1, 1, 1, 0.3f);
  list.push_back(closeUp);
  DrawCommand turnedRect = Rect({150, 40}, {40, 10}, Color(0, 1, 0, 0.7f));
  turnedRect.rotation = 20;
  list.push_back(turnedRect);
  DrawCommand radial = Rect({170, 140}, {30, 30});
  radial.sprite = "grid";
  radial.filled = true;
  radial.fillMethod = FillMethod::Radial360;
  radial.fillAmount = 0.6f;
  list.push_back(radial);
  // The same close-up follows the radial fill, so sprite drawing has to resume correctly after it.
  list.push_back(closeUp);

  // Each run gets a Picture of its own, so neither its pixels nor its counters carry over from the
  // other run. The counters are read after Draw, and the Picture is returned because the pixels
  // are compared later.
  auto draw = [&](bool batching, int64_t& batches, int64_t& merged) {
    auto picture = std::make_unique<Picture>(200, 160);
    picture->drawer().SetBatching(batching);
    // The fractional offset puts even whole-numbered commands between pixels, where rounding
    // differences would appear.
    picture->drawer().Draw(list, 1, {0.25f, -0.5f});
    batches = picture->drawer().batchCount();
    merged = picture->drawer().batchedSpriteCount();
    return picture;
  };
  int64_t batches = 0, merged = 0, unbatched = 0, unmerged = 0;
  auto oneByOne = draw(false, unbatched, unmerged);
  auto byTexture = draw(true, batches, merged);
  EXPECT_EQ(unbatched, 0);
  // The tiles and pieces alone make 24 + 16 = 40. This guards the pixel comparison, which would
  // pass without testing anything if batching merged nothing.
  EXPECT_GE(merged, 40) << "tiles, pieces and rectangles go through geometry";
  EXPECT_LE(batches, 14) << "runs of one texture share a call";
  int differing = 0;
  for (int y = 0; y < 160; ++y) {
    for (int x = 0; x < 200; ++x) {
      const Rgba a = oneByOne->At(x, y), b = byTexture->At(x, y);
      // Exact equality, alpha included. A tolerance could hide a source rectangle that is slightly
      // off.
      differing += (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) ? 1 : 0;
    }
  }
  EXPECT_EQ(differing, 0);
  if (differing) {
    // The two pictures are saved on a mismatch, beside the asset directory and not in it, so they
    // can be compared by eye.
    oneByOne->Save(assets.dir().parent_path() / "sugarfall-one-by-one.png");
    byTexture->Save(assets.dir().parent_path() / "sugarfall-by-texture.png");
  }
}

TEST(SdlDrawer, SvgRastersAreSharedAcrossNearbySizes) {
  TempAssets assets;
  assets.Write("dot.svg", SolidSvg("#ffffff", "width='100' height='100'", 100, 100));
  Picture picture(300, 300);
  DrawCommand command = Rect({150, 150}, {100, 100});
  command.sprite = "dot";
  // Four draws at three distinct sizes, the last returning to the first. The count expected below
  // leaves no room for a raster per size, which a sprite growing in an animation would otherwise
  // cause.
  for (float size : {100.0f, 101.0f, 104.0f, 100.0f}) {
    command.size = {size, size};
    picture.drawer().Draw(command);
  }
  EXPECT_EQ(picture.drawer().rasterCount(), 2) << "the natural-size read and one shared raster";
  command.size = {250, 250};
  picture.drawer().Draw(command);
  EXPECT_EQ(picture.drawer().rasterCount(), 3) << "a much larger size gets its own raster";
  command.size = {1e6f, 1e6f};
  picture.drawer().Draw(command);
  EXPECT_EQ(picture.drawer().rasterCount(), 4)
      << "a huge size is rasterised at the cap, not refused";
  // The huge rectangle covers the target completely, so each pixel has to be lit even though the
  // raster is far smaller than the size asked for.
  EXPECT_EQ(picture.Count({0, 0, 300, 300}, Lit), 300 * 300);
}

// A command that cannot show anywhere on the target, or inside any of its clip rectangles, is
// skipped before its picture is rasterised or its text rendered; one that reaches in is drawn.
TEST(SdlDrawer, CommandsWhollyOffTheTargetAreSkippedBeforeAnyTextureIsMade) {
  TempAssets assets;
  assets.Write("dot.svg", SolidSvg("#ffffff", "width='40' height='40'", 40, 40));
  struct Case {
    const char* what;
    Vec2 center;
    float rotation;
    bool text;
    std::vector<ClipRect> clip;
    bool shows;
  };
  // The sprite is 40 x 40, so its edges lie 20 from the centre: at y -21 it ends at -1, just above
  // the target. Turned by 45 degrees its corners reach about 28.3: from y 134 the top corner stops
  // at 105.7, while from y 120 it reaches 91.7 and shows, although the unturned square would start
  // at 100.
  const std::vector<Case> cases = {
      {"left of the target", {-30, 50}, 0, false, {}, false},
      {"right of the target", {131, 50}, 0, false, {}, false},
      {"above the target", {50, -21}, 0, false, {}, false},
      {"below the target", {50, 121}, 0, false, {}, false},
      {"turned, its corner still outside", {50, 134}, 45, false, {}, false},
      {"turned, its corner reaching in", {50, 120}, 45, false, {}, true},
      {"overlapping the left edge", {-15, 50}, 0, false, {}, true},
      {"inside, but its clip is elsewhere", {30, 30}, 0, false, {{60, 60, 40, 40}}, false},
      {"inside, one clip of two touches it",
       {30, 30},
       0,
       false,
       {{60, 60, 40, 40}, {0, 0, 20, 20}},
       true},
      {"text far away", {50, 2000}, 0, true, {}, false},
      {"text whose rectangle is outside but may spill in", {50, 115}, 0, true, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new Picture for each case starts the skip and texture counts at zero.
    Picture picture(100, 100);
    DrawCommand command =
        c.text ? Label("Wide words", c.center, {40, 20}, 24) : Rect(c.center, {40, 40});
    if (!c.text) command.sprite = "dot";
    command.rotation = c.rotation;
    command.clip = c.clip;
    picture.drawer().Draw(command);
    // The two counts are added because a case makes either a sprite texture or a text texture. A
    // skipped command must have made neither.
    const size_t textures =
        picture.drawer().spriteTextureCount() + picture.drawer().textTextureCount();
    EXPECT_EQ(picture.drawer().skippedCount(), c.shows ? 0 : 1);
    EXPECT_EQ(textures, c.shows ? 1u : 0u);
    const int lit = picture.Count({0, 0, 100, 100}, Lit);
    // Text that counts as showing gets no pixel check: its box at y 105..125 lies below the
    // target, so its letters may or may not reach in. Drawing it is required, leaving ink is not.
    if (!c.shows) {
      EXPECT_EQ(lit, 0);
    } else if (!c.text) {
      EXPECT_GT(lit, 0);
    }
  }
}

// A large raster not drawn for a while (a background scrolled off) is released; one drawn every
// frame and small ones stay.
TEST(SdlDrawer, LargeRastersNotDrawnForAWhileAreReleased) {
  TempAssets assets;
  assets.Write("big.svg", SolidSvg("#ffffff", "width='400' height='400'", 400, 400));
  assets.Write("shown.svg", SolidSvg("#ff0000", "width='400' height='400'", 400, 400));
  assets.Write("small.svg", SolidSvg("#00ff00", "width='20' height='20'", 20, 20));
  Picture picture(400, 400);
  DrawCommand big = Rect({200, 200}, {400, 400});
  big.sprite = "big";
  DrawCommand shown = big;
  shown.sprite = "shown";
  DrawCommand small = Rect({10, 10}, {20, 20});
  small.sprite = "small";
  picture.drawer().Draw({big, shown, small});
  EXPECT_EQ(picture.drawer().spriteTextureCount(), 3u);
  // The loop runs 31 frames past the release age, so the test does not depend on the exact frame
  // that drops the raster. Big and small both go undrawn in it, which leaves their size as the
  // reason that one goes and the other stays.
  for (int frame = 0; frame <= SdlDrawer::kReleaseAfterFrames + 30; ++frame) {
    picture.drawer().Draw(shown);
    picture.drawer().EndFrame();
  }
  EXPECT_EQ(picture.drawer().spriteTextureCount(), 2u) << "only the big one left unseen goes";
  picture.drawer().Draw({big, small});
  // The count grows with each raster made and does not fall on a release: three for the first draw
  // and one for making big again.
  EXPECT_EQ(picture.drawer().rasterCount(), 4) << "shown again, it is made again; small stayed";
}

// Frames drawn through the kept layer have exactly the pixels of frames drawn whole, on the
// window surface's format and on one with alpha, while the leading commands stay, when a moving
// sprite after them changes, when one of them changes, and when the area moves.
TEST(SdlDrawer, FramesDrawnFromTheKeptLayerHaveThePixelsOfFramesDrawnWhole) {
  TempAssets assets;
  assets.Write("tile.svg", kTileSvg);
  assets.Write("piece.svg",
               "<svg xmlns='http://www.w3.org/2000/svg' width='24' height='24'><circle cx='12' "
               "cy='12' r='10' fill='#ff3366'/></svg>");
  std::vector<DrawCommand> frame;
  frame.push_back(Rect({60, 70}, {120, 140}, Color(0.2f, 0.3f, 0.5f, 1)));
  for (int i = 0; i < 12; ++i) {
    DrawCommand tile = Rect({15.0f + 30 * (i % 4), 15.5f + 30 * (i / 4)}, {30, 30});
    tile.sprite = "tile";
    tile.color = Color(1, 1, 1, 0.8f);
    frame.push_back(tile);
  }
  frame.push_back(Label("Moves", {60, 110}, {100, 30}, 18));
  DrawCommand piece = Rect({40.3f, 40.7f}, {24, 24});
  piece.sprite = "piece";
  piece.rotation = 20;
  // The moving piece comes last, behind 14 commands that stay. The layer can hold just a leading
  // run of the list, so a moving command near the front would leave little to keep.
  frame.push_back(piece);

  for (const Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
    SCOPED_TRACE(SDL_GetPixelFormatName(format));
    auto surfaceOf = [format] {
      return sdl_test::SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, 140, 160, 32, format));
    };
    auto kept = surfaceOf();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(kept.get());
    // The drawer keeps its layer from frame to frame, so this one instance lives through the steps
    // below, and the counts expected at each step depend on the steps before it.
    auto drawer = std::make_unique<SdlDrawer>(renderer);
    // The same frame drawn whole, by a drawer of its own.
    auto expectSameAsWhole = [&](const SdlDrawer::FrameArea& area,
                                 const std::vector<DrawCommand>& commands) {
      auto whole = surfaceOf();
      SDL_Renderer* wholeRenderer = SDL_CreateSoftwareRenderer(whole.get());
      {
        // The drawer lives in an inner block so that it ends before its renderer is destroyed, as
        // destroying an SDL renderer also frees its textures.
        SdlDrawer wholeDrawer(wholeRenderer);
        wholeDrawer.DrawFrame(area, commands);
        // A drawer with no earlier frame has nothing to reuse, which proves that the reference
        // really was drawn whole.
        EXPECT_EQ(wholeDrawer.layerCommandCount(), 0u);
        SDL_RenderFlush(wholeRenderer);
      }
      SDL_DestroyRenderer(wholeRenderer);
      // SDL may queue draw calls, and the pixels are read straight from the surface. Without the
      // flush the comparison could see an unfinished frame.
      SDL_RenderFlush(renderer);
      int differing = 0;
      for (int y = 0; y < 160; ++y) {
        for (int x = 0; x < 140; ++x) {
          const auto a = sdl_test::PixelOf(kept.get(), x, y);
          const auto b = sdl_test::PixelOf(whole.get(), x, y);
          // Colour alone is compared, since the RGB888 surface stores no alpha.
          differing += (a.r != b.r || a.g != b.g || a.b != b.b) ? 1 : 0;
        }
      }
      EXPECT_EQ(differing, 0);
    };
    const SdlDrawer::FrameArea area{10, 5, 120, 140, Color(0.1f, 0.1f, 0.1f, 1)};
    drawer->DrawFrame(area, frame);
    EXPECT_EQ(drawer->layerCommandCount(), 0u) << "nothing is known to stay yet";
    // The second identical frame shows that the 15 commands stay, so the layer takes them all. The
    // third has only to copy it.
    drawer->DrawFrame(area, frame);
    EXPECT_EQ(drawer->layerCommandCount(), frame.size());
    drawer->DrawFrame(area, frame);
    EXPECT_EQ(drawer->layerDrawCount(), 1) << "drawn into the layer once, then copied";
    expectSameAsWhole(area, frame);

    std::vector<DrawCommand> moved = frame;
    // Each position differs from the frame before in the last command alone. The layer is redrawn
    // once, when it shrinks from 15 commands to 14, and then serves the three positions, so its
    // draw count stays at 2.
    for (const float x : {80.6f, 82.1f, 90.0f}) {
      moved.back().center = {x, 90.2f};
      drawer->DrawFrame(area, moved);
      EXPECT_EQ(drawer->layerCommandCount(), frame.size() - 1) << "only the piece is drawn again";
      EXPECT_EQ(drawer->layerDrawCount(), 2) << "the layer without the piece, drawn once";
      expectSameAsWhole(area, moved);
    }

    std::vector<DrawCommand> broken = moved;
    // Index 5 is the first tile of the second row, as the backdrop has index 0. It lies inside the
    // kept layer, so the very next frame must already show the new colour and not the stale copy.
    broken[5].color = Color(1, 0, 0, 0.5f);  // a waffle breaks
    drawer->DrawFrame(area, broken);
    expectSameAsWhole(area, broken);
    // Repeating the changed list lets it count as staying again, until the layer holds the whole
    // list.
    drawer->DrawFrame(area, broken);
    drawer->DrawFrame(area, broken);
    EXPECT_EQ(drawer->layerCommandCount(), broken.size()) << "the layer is drawn again";
    expectSameAsWhole(area, broken);

    // The commands and the background stay as they were, so the changed position alone has to rule
    // the old layer out.
    const SdlDrawer::FrameArea movedArea{0, 10, 120, 140, area.background};
    drawer->DrawFrame(movedArea, broken);
    EXPECT_EQ(drawer->layerCommandCount(), 0u) << "a layer of another area is not used";
    expectSameAsWhole(movedArea, broken);

    // The drawer goes before the renderer, for the same reason as the reference drawer above.
    drawer.reset();
    SDL_DestroyRenderer(renderer);
  }
}

// A picture just off the target is rasterised ahead on the worker and its texture made at the
// end of the frame, so it shows without a rasterisation when it comes into view; one far away is
// left alone, and the one kept ahead is not released while it stays near.
TEST(SdlDrawer, PicturesJustOffTheTargetAreRasterisedAheadOnTheWorker) {
  TempAssets assets;
  assets.Write("next.svg", SolidSvg("#ff0000", "width='400' height='300'", 400, 300));
  assets.Write("far.svg", SolidSvg("#00ff00", "width='400' height='300'", 400, 300));
  Picture picture(400, 300);
  picture.drawer().WarmNearbyPictures(true);
  // The picture spans y 300..600 and the target ends at 300, so it lies directly below the edge.
  // The far one starts at y 3000, ten target heights down.
  DrawCommand next = Rect({200, 150 + 300}, {400, 300});
  next.sprite = "next";
  DrawCommand far = Rect({200, 150 + 3000}, {400, 300});
  far.sprite = "far";
  picture.drawer().Draw({next, far});
  // The wait makes the result certain: EndFrame turns finished rasters into textures, and without
  // it the counts below would depend on how fast the worker ran.
  picture.drawer().warmer()->WaitIdle();
  picture.drawer().EndFrame();
  EXPECT_EQ(picture.drawer().warmedCount(), 1);
  EXPECT_EQ(picture.drawer().spriteTextureCount(), 1u) << "only the near one";
  // Still below the target, the picture is large and goes unseen for longer than the release age.
  // Being asked for nearby has to be enough to keep it.
  for (int frame = 0; frame <= SdlDrawer::kReleaseAfterFrames + 30; ++frame) {
    picture.drawer().Draw(next);
    picture.drawer().EndFrame();
  }
  EXPECT_EQ(picture.drawer().spriteTextureCount(), 1u) << "kept while it is near";
  next.center = {200, 150};  // scrolled into view
  picture.drawer().Draw(next);
  // The count leaves out rasters made by the worker, so zero means that this thread did not have
  // to make one when the picture came into view.
  EXPECT_EQ(picture.drawer().rasterCount(), 0) << "nothing rasterised on this thread";
  EXPECT_TRUE(Near(picture.At(200, 150), 255, 0, 0));
}

TEST(SdlDrawer, LruCacheDropsTheLeastRecentlyUsed) {
  LruCache<int, std::string> cache(2);
  cache.Insert(1, "one");
  cache.Insert(2, "two");
  // Find is also a use: it makes 1 the more recent entry, so the next insertion drops 2. Without
  // this call 1 would be dropped as the older entry.
  ASSERT_NE(cache.Find(1), nullptr);
  cache.Insert(3, "three");
  EXPECT_EQ(cache.Find(2), nullptr) << "2 was used least recently";
  ASSERT_NE(cache.Find(1), nullptr);
  EXPECT_EQ(*cache.Find(1), "one");
  EXPECT_EQ(*cache.Find(3), "three");
  // Inserting a key that is present replaces its value and neither adds an entry nor drops
  // another.
  cache.Insert(3, "again");
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(*cache.Find(3), "again");
}

TEST(SdlDrawer, TextIsAlignedInsideItsRectangle) {
  struct Case {
    TextAnchor anchor;
    int horizontal;  // -1 left, 0 centre, 1 right
    int vertical;    // -1 top, 0 middle, 1 bottom
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, -1, -1},  {TextAnchor::UpperCenter, 0, -1},
      {TextAnchor::UpperRight, 1, -1},  {TextAnchor::MiddleLeft, -1, 0},
      {TextAnchor::MiddleCenter, 0, 0}, {TextAnchor::MiddleRight, 1, 0},
      {TextAnchor::LowerLeft, -1, 1},   {TextAnchor::LowerCenter, 0, 1},
      {TextAnchor::LowerRight, 1, 1},
  };
  // The same box as the label's, written from its corner: centre 200, 100 and size 360 x 160 give
  // x 20..380 and y 20..180.
  const SDL_Rect rect{20, 20, 360, 160};
  for (const Case& c : cases) {
    Picture picture(400, 200);
    DrawCommand label = Label("Sweet", {200, 100}, {360, 160});
    label.alignment = c.anchor;
    picture.drawer().Draw(label);
    const SDL_Rect ink = picture.ExtentOf(Lit);
    SCOPED_TRACE(static_cast<int>(c.anchor));
    // Without a minimum of ink, an empty or nearly empty picture would make the gaps below
    // meaningless.
    ASSERT_GT(ink.w, 40);
    ASSERT_GT(ink.h, 15);
    // The gap between the box and the ink on each side. The vertical limits are looser because a
    // line of text is taller than its ink: "Sweet" has no letter that reaches below the baseline.
    const int leftGap = ink.x - rect.x, rightGap = rect.x + rect.w - (ink.x + ink.w);
    const int topGap = ink.y - rect.y, bottomGap = rect.y + rect.h - (ink.y + ink.h);
    if (c.horizontal < 0) {
      EXPECT_LT(leftGap, 8);
    }
    if (c.horizontal > 0) {
      EXPECT_LT(rightGap, 8);
    }
    if (c.horizontal == 0) {
      EXPECT_NEAR(leftGap, rightGap, 4);
    }
    if (c.vertical < 0) {
      EXPECT_LT(topGap, 14);
    }
    if (c.vertical > 0) {
      EXPECT_LT(bottomGap, 14);
    }
    if (c.vertical == 0) {
      EXPECT_NEAR(topGap, bottomGap, 8);
    }
  }
}

TEST(SdlDrawer, TextWrapsToTheRectangleWidthOnlyWhenItHasOne) {
  const std::string sentence = "Match three sweets in a row to clear them";
  Picture wrapped(400, 400);
  wrapped.drawer().Draw(Label(sentence, {200, 200}, {180, 300}, 24));
  const SDL_Rect narrow = wrapped.ExtentOf(Lit);
  EXPECT_LE(narrow.w, 180);
  // At size 24 the ink must be at least 72 pixels high, more than one line can reach.
  EXPECT_GE(narrow.h, 24 * 3) << "several lines";

  Picture single(800, 100);
  // The zero width turns wrapping off, and the picture is 800 wide so that the long line is not
  // cut at its edge.
  single.drawer().Draw(Label(sentence, {400, 50}, {0, 40}, 24));
  const SDL_Rect line = single.ExtentOf(Lit);
  EXPECT_GT(line.w, 400);
  EXPECT_LT(line.h, 40);
}

// A ribbon's title: too long for its rectangle, it is made smaller on one line instead of
// wrapping out of it; a title that fits keeps its size.
TEST(SdlDrawer, ShrinkToFitTextStaysOnOneLineInsideItsRectangle) {
  Picture ribbon(400, 200);
  DrawCommand title = Label("Lollipop hammer", {200, 100}, {160, 50}, 40);
  title.shrinkToFit = true;
  ribbon.drawer().Draw(title);
  const SDL_Rect shrunk = ribbon.ExtentOf(Lit);
  // The box spans x 120..280 and y 75..125. The upper limit catches text left at its full size and
  // the lower one text shrunk further than needed. The height limit catches a title that wrapped.
  EXPECT_LE(shrunk.w, 160);
  EXPECT_GE(shrunk.w, 140) << "as large as the rectangle allows";
  EXPECT_LE(shrunk.h, 30) << "one line";
  EXPECT_GE(shrunk.y, 75);

  Picture roomy(400, 200);
  DrawCommand shortTitle = Label("Shop", {200, 100}, {300, 60}, 40);
  // Copied before the flag is set, so the two labels differ in shrinkToFit alone.
  DrawCommand plain = shortTitle;
  shortTitle.shrinkToFit = true;
  roomy.drawer().Draw(shortTitle);
  Picture reference(400, 200);
  reference.drawer().Draw(plain);
  const SDL_Rect kept = roomy.ExtentOf(Lit), asked = reference.ExtentOf(Lit);
  EXPECT_EQ(std::tie(kept.w, kept.h), std::tie(asked.w, asked.h));
}

TEST(SdlDrawer, TextIsSetInItsDejaVuFamilyAndAnUnknownFamilyFallsBack) {
  // The ink width tells the faces apart. With no box width the word is not wrapped, so the width
  // depends on the face and not on the layout.
  const auto widthIn = [](const std::string& font) {
    Picture picture(800, 100);
    DrawCommand label = Label("Potenciadores", {400, 50}, {0, 60}, 40);
    label.font = font;
    picture.drawer().Draw(label);
    return picture.ExtentOf(Lit).w;
  };
  const int sans = widthIn("");
  ASSERT_GT(sans, 100);
  EXPECT_LT(widthIn("DejaVuSansCondensed"), sans - 20) << "the condensed face is narrower";
  EXPECT_EQ(widthIn("DejaVuSans"), sans);
  // Only names of the family are looked up: anything else is the default face.
  EXPECT_EQ(widthIn("NoSuchFont"), sans);
  // A name written as a path gives the default width as well, even though it ends in a family
  // name.
  EXPECT_EQ(widthIn("../../../etc/DejaVuSans"), sans);
}

TEST(SdlDrawer, TextTakesItsColourAndAnOutlineWhenOneIsSet) {
  // Each test wants one strong channel and the other two weak, so no pixel counts as both. Blended
  // pixels at the border of letter and outline, such as 128, 128, 0, count as neither.
  auto red = [](Rgba p) { return p.r > 150 && p.g < 80 && p.b < 80; };
  auto green = [](Rgba p) { return p.g > 150 && p.r < 80 && p.b < 80; };
  Picture picture(300, 100);
  DrawCommand label = Label("Gems", {150, 50}, {300, 100}, 48);
  label.color = Color(0, 1, 0, 1);
  picture.drawer().Draw(label);
  EXPECT_GT(picture.Count({0, 0, 300, 100}, green), 300);
  EXPECT_EQ(picture.Count({0, 0, 300, 100}, red), 0);

  picture.Clear();
  label.outlineColor = Color(1, 0, 0, 1);
  picture.drawer().Draw(label);
  EXPECT_GT(picture.Count({0, 0, 300, 100}, green), 200);
  EXPECT_GT(picture.Count({0, 0, 300, 100}, red), 200) << "the outline rings the letters";
}

TEST(SdlDrawer, RenderedTextIsCachedAndBounded) {
  Picture picture(200, 50);
  picture.drawer().Draw(Label("Score", {100, 25}, {200, 50}, 20));
  // The same text with the same settings must reuse the first texture, so the count stays at 1.
  picture.drawer().Draw(Label("Score", {100, 25}, {200, 50}, 20));
  EXPECT_EQ(picture.drawer().textTextureCount(), 1u);
  // The distinct numbers overfill the cache, which then has to sit at its limit exactly: above it
  // the cache would be unbounded, below it entries would go too early.
  for (int i = 0; i < 300; ++i) {
    picture.drawer().Draw(Label(std::to_string(i), {100, 25}, {200, 50}, 20));
  }
  EXPECT_EQ(picture.drawer().textTextureCount(), SdlDrawer::kTextCacheSize);
  // Blank text and a font size below one pixel have no expected picture. The test asks just that
  // drawing them returns normally.
  picture.drawer().Draw(Label("   ", {100, 25}, {200, 50}, 20));
  picture.drawer().Draw(Label("Tiny", {100, 25}, {200, 50}, 0.2f));
}

}  // namespace

TEST(SdlDrawer, SvgSizeComesFromWholePixelWidthAndHeightOnly) {
  struct Case {
    const char* document;
    std::optional<std::pair<int, int>> size;
  };
  // Single or double quotes and a px suffix are accepted, and stroke-width must not be taken for
  // width. Fractions, other units, a zero, a missing size, another element name and an unclosed
  // tag give no size. The tag alone is read, so a document without a closing element still counts.
  const Case cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80"></svg>)", {{120, 80}}},
      {R"(<?xml version="1.0"?><svg width='64px' height='32px' viewBox="0 0 8 4"/>)", {{64, 32}}},
      {R"(<svg stroke-width="3" width="10" height="20">)", {{10, 20}}},
      {R"(<svg width="10.5" height="20">)", std::nullopt},
      {R"(<svg width="10mm" height="20mm">)", std::nullopt},
      {R"(<svg viewBox="0 0 200 100">)", std::nullopt},
      {R"(<svg width="0" height="20">)", std::nullopt},
      {R"(<svgx width="10" height="20">)", std::nullopt},
      {R"(<svg width="10" height="20")", std::nullopt},
  };
  // Comparing optionals checks both whether a size was found and its value.
  for (const Case& c : cases) EXPECT_EQ(SvgTagPixelSize(c.document), c.size) << c.document;
}

TEST(SdlDrawer, ShippedSvgSizesFromTheTagMatchTheRasterisersNaturalSize) {
  // Every seventh shipped picture, rasterised at its natural size as the drawer used to measure.
  int compared = 0, index = 0;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(Paths::ReadOnlyDataPath())) {
    // The index advances just for SVG files, because the extension is tested first and ends the
    // condition for others. Directory order is unspecified, so which files are picked can differ
    // between systems.
    if (entry.path().extension() != ".svg" || index++ % 7 != 0) continue;
    const auto bytes = ReadFile(entry.path());
    ASSERT_TRUE(bytes) << entry.path();
    const auto size = SvgTagPixelSize(*bytes);
    // A file whose tag gives no whole pixel size has nothing to compare. The final count makes
    // sure that not too many are passed over.
    if (!size) continue;
    // SDL reads from this memory without copying it, so the bytes must outlive the stream.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SDL_Surface* natural = IMG_LoadSizedSVG_RW(rw, 0, 0);
    // Closed before the assertion below, which leaves the function on failure and would otherwise
    // leak the stream.
    SDL_RWclose(rw);
    ASSERT_NE(natural, nullptr) << entry.path();
    EXPECT_EQ(*size, std::make_pair(natural->w, natural->h)) << entry.path();
    SDL_FreeSurface(natural);
    ++compared;
  }
  // Without this the test would pass even if no pictures were found or no sizes could be read.
  EXPECT_GT(compared, 50);
}

/*
 * Checks that rasterised sprites are stored on disk and reused by later drawers, and that a bad,
 * outdated or unreachable store changes only the work done, not the picture. Each DrawOnce builds
 * a new drawer and a new RasterCache over the same folder, so the files there are the only thing
 * passed from one call to the next. The tests alter the cache files or the SVG between calls, then
 * compare the raster, hit and damage counts and two sampled pixels.
 */
#include "platform/sdl/raster_cache.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/atomic_file.h"
#include "platform/log.h"
#include "platform/sdl/sdl_drawer.h"
#include "sdl_test_support.h"

using namespace platform;
using sdl_test::Near;
using sdl_test::Picture;
using sdl_test::TempAssets;

namespace {

// Two halves of different colours, so a picture that is flipped, shifted or cut short shows up in
// the samples.
std::string StripedSvg(const char* top, const char* bottom) {
  return std::string(
             "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40' viewBox='0 0 40 40'>"
             "<rect width='40' height='20' fill='") +
         top + "'/><rect y='20' width='40' height='20' fill='" + bottom + "'/></svg>";
}

// An 80 x 80 sprite centred at (50, 50) covers 10 to 90 on both axes, and its stripes meet at y =
// 50. The samples at y = 25 and y = 75 therefore lie well inside one stripe each.
DrawCommand Sprite(const char* name) {
  DrawCommand command;
  command.center = {50, 50};
  command.size = {80, 80};
  command.color = Color::White();
  command.sprite = name;
  return command;
}

class RasterCacheTest : public testing::Test {
 protected:
  void SetUp() override {
    // Only the path is set here; one test puts a plain file at this place instead of a folder.
    folder_ = assets_.dir() / "cache";
    assets_.Write("stripes.svg", StripedSvg("#ff0000", "#0000ff"));
  }
  // Draws the sprite once on a fresh drawer with the cache folder, as a new run would.
  struct Run {
    int rasterised = 0, hits = 0, damaged = 0;
    sdl_test::Rgba top, bottom;
  };
  Run DrawOnce(const char* sprite = "stripes") {
    Picture picture(100, 100);
    picture.drawer().UseRasterCache(std::make_unique<RasterCache>(folder_));
    picture.drawer().Draw(Sprite(sprite));
    Run run{picture.drawer().rasterCount(), picture.drawer().rasterCache()->hits(),
            picture.drawer().rasterCache()->damaged(), picture.At(50, 25), picture.At(50, 75)};
    // Flushed before returning, so the entry is on disk for the next run or for OnlyEntry to find.
    picture.drawer().rasterCache()->Flush();
    return run;
  }
  // Fits tests that draw one picture at one width. With no entry the check fails and the path
  // comes back empty.
  std::filesystem::path OnlyEntry() const {
    std::filesystem::path found;
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      if (entry.path().extension() == ".raster") {
        found = entry.path();
        ++count;
      }
    }
    EXPECT_EQ(count, 1);
    return found;
  }

  // The cache folder lies inside this one, so TempAssets removes both when the test ends.
  TempAssets assets_;
  std::filesystem::path folder_;
};

TEST_F(RasterCacheTest, ASecondRunReadsThePixelsInsteadOfRasterising) {
  const Run first = DrawOnce();
  EXPECT_EQ(first.rasterised, 1);
  EXPECT_EQ(first.hits, 0);
  EXPECT_TRUE(Near(first.top, 255, 0, 0));
  EXPECT_TRUE(Near(first.bottom, 0, 0, 255));

  const Run second = DrawOnce();
  EXPECT_EQ(second.rasterised, 0) << "read back from the cache";
  EXPECT_EQ(second.hits, 1);
  // Tolerance 0: the pixels read back must equal the rasterised ones exactly.
  EXPECT_TRUE(Near(second.top, first.top.r, first.top.g, first.top.b, 0)) << "the same pixels";
  EXPECT_TRUE(Near(second.bottom, first.bottom.r, first.bottom.g, first.bottom.b, 0));
}

// Any damage is noticed, reported with the file's name, and the entry is rasterised and written
// again; the picture drawn is always the right one.
TEST_F(RasterCacheTest, ADamagedEntryIsIgnoredAndRebuilt) {
  struct Damage {
    const char* what;
    void (*apply)(std::string& bytes);
  };
  // The XOR mask is not zero, so the flipped byte differs from the old one whatever its value was.
  const Damage damages[] = {
      {"one pixel byte flipped", [](std::string& b) { b[b.size() / 2] ^= 0x5a; }},
      {"cut short", [](std::string& b) { b.resize(b.size() - 7); }},
      {"cut inside the header", [](std::string& b) { b.resize(10); }},
      {"empty", [](std::string& b) { b.clear(); }},
      {"a longer tail", [](std::string& b) { b += "more"; }},
      {"another file's magic", [](std::string& b) { b[0] = 'X'; }},
      {"a huge size in the header", [](std::string& b) { b[11] = '\x7f'; }},
  };
  // Writes the first good entry. Each round then ends with a rebuilt one, so the damages are tried
  // one at a time and do not add up.
  DrawOnce();
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    // Also shows that the previous rebuild replaced the entry instead of adding a second file.
    const auto entry = OnlyEntry();
    std::string bytes = ReadFile(entry).value_or("");
    damage.apply(bytes);
    std::ofstream(entry, std::ios::binary | std::ios::trunc) << bytes;
    // Cleared in every round, so a warning from an earlier one cannot satisfy the check below.
    Log::Clear();
    const Run run = DrawOnce();
    EXPECT_EQ(run.rasterised, 1);
    EXPECT_EQ(run.damaged, 1);
    EXPECT_TRUE(Log::Contains(entry.filename().string())) << "the warning names the file";
    EXPECT_TRUE(Near(run.top, 255, 0, 0));
    EXPECT_TRUE(Near(run.bottom, 0, 0, 255));
    const Run after = DrawOnce();
    EXPECT_EQ(after.rasterised, 0) << "the rebuilt entry is good";
    EXPECT_EQ(after.hits, 1);
  }
}

TEST_F(RasterCacheTest, AChangedPictureOrAnotherWidthIsANewEntry) {
  const std::string red = StripedSvg("#ff0000", "#0000ff");
  const std::string green = StripedSvg("#00ff00", "#0000ff");
  // Equal content and width give equal keys, while a change in either gives another key, even for
  // one pixel of width (80 against 81).
  EXPECT_EQ(RasterCache::Key(RasterCache::Digest(red), 80),
            RasterCache::Key(RasterCache::Digest(red), 80));
  EXPECT_NE(RasterCache::Key(RasterCache::Digest(red), 80),
            RasterCache::Key(RasterCache::Digest(green), 80));
  EXPECT_NE(RasterCache::Key(RasterCache::Digest(red), 80),
            RasterCache::Key(RasterCache::Digest(red), 81));
  EXPECT_EQ(RasterCache::Digest(red).size(), 64u);

  DrawOnce();
  // The file name stays the same and only the content changes, so a cache that went by name would
  // wrongly draw red here.
  assets_.Write("stripes.svg", green);
  const Run changed = DrawOnce();
  EXPECT_EQ(changed.rasterised, 1) << "the old entry does not answer for the new picture";
  EXPECT_EQ(changed.hits, 0);
  EXPECT_TRUE(Near(changed.top, 0, 255, 0));
}

TEST_F(RasterCacheTest, AMissingOrUnwritableFolderOnlyCostsARasterisation) {
  // Puts a plain file at the cache folder's path, so entries can be neither stored nor found there
  // and the second run has to rasterise again.
  assets_.Write("cache", "a file where the folder should be");
  Log::Clear();
  const Run first = DrawOnce();
  const Run second = DrawOnce();
  EXPECT_EQ(first.rasterised, 1);
  EXPECT_EQ(second.rasterised, 1);
  EXPECT_TRUE(Near(second.top, 255, 0, 0));
}

}  // namespace

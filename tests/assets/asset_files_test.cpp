// Links only GTest and SDL2_image: checks that every resource path the game loads resolves to a
// readable asset file (sprites render non-empty through nanosvg, sounds parse as RIFF PCM).
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The build can fix the folder through SUGARFALL_ASSETS_DIR; otherwise the tests must run from the
// directory that holds assets.
fs::path AssetsDir() {
#ifdef SUGARFALL_ASSETS_DIR
  return fs::path(SUGARFALL_ASSETS_DIR);
#else
  return fs::path("assets");
#endif
}

// One usable line of required_paths.txt. For an effect, file names a folder of numbered frames;
// for the other kinds it names a single file.
struct Entry {
  std::string kind;      // sprite, effect, sound, music
  std::string resource;  // the path the game asks for
  std::string file;      // file or folder under assets/
  // Optional fourth column, searched for "frames=" with a number and for "transparent"; left empty
  // when the column is absent.
  std::string flags;
  // Counted from 1, for failure messages.
  int line = 0;
};

// Keeps empty fields, so "a", tab, "b", tab gives three fields with the last one empty. Carriage
// returns are dropped, which lets a list with Windows line ends yield clean file names.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : line) {
    if (c == '\t') {
      out.push_back(cur);
      cur.clear();
    } else if (c != '\r') {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}

// Stops at the first malformed line and returns an empty list with the reason in error, so a
// half-read list is not checked as if it were complete. On success error is left untouched, so the
// caller has to pass in an empty string.
std::vector<Entry> ReadRequired(const fs::path& file, std::string* error) {
  std::vector<Entry> out;
  std::ifstream in(file);
  if (!in) {
    *error = "cannot open " + file.string();
    return out;
  }
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    // Counted before comments and blank lines are skipped, so the number matches what an editor
    // shows.
    ++n;
    if (line.empty() || line[0] == '#') continue;
    auto f = SplitTabs(line);
    if (f.size() < 3 || f[0].empty() || f[1].empty() || f[2].empty()) {
      *error = file.string() + ":" + std::to_string(n) +
               ": expected kind, resource and file separated by tabs";
      return {};
    }
    out.push_back({f[0], f[1], f[2], f.size() > 3 ? f[3] : "", n});
  }
  return out;
}

// Reads the digits right behind the seven characters of "frames=", so "frames=12 transparent"
// gives 12. A missing or unparsable number makes stoi throw and ends as nullopt, the same as no
// flag at all.
std::optional<int> FramesFlag(const std::string& flags) {
  auto pos = flags.find("frames=");
  if (pos == std::string::npos) return std::nullopt;
  try {
    return std::stoi(flags.substr(pos + 7));
  } catch (...) {
    return std::nullopt;
  }
}

// Renders an SVG at 64 x 64 and reports what is wrong with it, or an empty string.
std::string CheckSvg(const fs::path& path, bool may_be_transparent) {
  {
    // SDL_image leaks what it parsed of a file that is no SVG at all, so refuse those first.
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot open";
    // Only the first 256 bytes are searched, so the opening svg tag must come within them; a long
    // comment ahead of it would get the file refused.
    std::string head(256, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than the buffer ends the read early, and gcount tells how many bytes really
    // came in.
    head.resize(static_cast<size_t>(in.gcount()));
    if (head.find("<svg") == std::string::npos) return "is not an SVG file";
  }
  SDL_RWops* rw = SDL_RWFromFile(path.string().c_str(), "rb");
  if (!rw) return "cannot open";
  SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, 64, 64);
  // The SVG loader does not close the stream it is given, so it is closed here, before the result
  // is tested, on success and failure alike.
  SDL_RWclose(rw);
  if (!raw) return std::string("does not load: ") + IMG_GetError();
  // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, which is what lets
  // the loop below find alpha at offset 3.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) return "cannot convert";
  if (s->w <= 0 || s->h <= 0) {
    SDL_FreeSurface(s);
    return "renders to an empty surface";
  }
  // A pixel counts as ink when its alpha is above 8 of 255, so a nearly invisible haze does not
  // pass for a picture. Rows are reached through the pitch, because a row may be longer in memory
  // than width times 4; pixel 2 of a row has its alpha at byte 11. The first hit ends both loops.
  bool ink = false;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h && !ink; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x)
      if (row[x * 4 + 3] > 8) {
        ink = true;
        break;
      }
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  // The exemption covers transparency alone; a file that does not open, load or convert is
  // reported whatever the flag says.
  if (!ink && !may_be_transparent) return "renders fully transparent";
  return {};
}

// Filled by ParseWav. A frame is one sample for each channel, so frames divided by rate is the
// length in seconds.
struct WavInfo {
  int channels = 0;
  int rate = 0;
  int bits = 0;
  std::uint32_t frames = 0;
};

// Puts the value together byte by byte, so it does not depend on the host's byte order or on
// alignment: 0x22, 0x56, 0, 0 gives 0x5622, which is 22050. Each byte is widened to unsigned
// first, as shifting a high byte by 24 in a signed int could overflow.
std::uint32_t Le32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}
std::uint16_t Le16(const unsigned char* p) {
  return std::uint16_t(p[0] | p[1] << 8);
}

// Parses a RIFF WAVE file; returns an error text or fills info.
std::string ParseWav(const fs::path& path, WavInfo* info) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot open";
  std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
  // The size test comes first, since the two comparisons read up to byte 11. The length stored in
  // bytes 4 to 7 is not compared with the file.
  if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 ||
      std::memcmp(d.data() + 8, "WAVE", 4) != 0)
    return "not a RIFF WAVE file";
  bool have_fmt = false;
  std::size_t pos = 12;
  // Walks the chunks, each with a four byte name and a four byte size before its body. Unknown
  // chunks are stepped over, and fewer than 8 bytes left at the end are ignored.
  while (pos + 8 <= d.size()) {
    std::uint32_t size = Le32(d.data() + pos + 4);
    const unsigned char* body = d.data() + pos + 8;
    // Must come before any read of the body, because the size is taken from the file and could
    // point past the buffer.
    if (pos + 8 + size > d.size()) return "chunk runs past the end of the file";
    if (std::memcmp(d.data() + pos, "fmt ", 4) == 0) {
      // The fields read below reach byte 15 of the body, so a shorter chunk would be read beyond
      // its end.
      if (size < 16) return "fmt chunk too short";
      if (Le16(body) != 1) return "not PCM";
      info->channels = Le16(body + 2);
      info->rate = int(Le32(body + 4));
      info->bits = Le16(body + 14);
      have_fmt = true;
    } else if (std::memcmp(d.data() + pos, "data", 4) == 0) {
      // The frame size is worked out from the fmt values, so data that comes first cannot be
      // measured.
      if (!have_fmt) return "data before fmt";
      if (info->channels <= 0 || info->bits <= 0) return "bad format";
      // Stereo at 16 bits makes 2 * 16 / 8 = 4 bytes a frame; 6 bytes of data would leave 2 over
      // and are refused below.
      std::uint32_t frame_bytes = std::uint32_t(info->channels * info->bits / 8);
      if (size == 0 || size % frame_bytes != 0) return "data size is not a whole number of frames";
      info->frames = size / frame_bytes;
      return {};
    }
    // RIFF pads a chunk of odd size with one byte that its size does not count: a size of 5 moves
    // on by 8 + 5 + 1 = 14.
    pos += 8 + size + (size & 1);
  }
  // Reached only when the walk ends without a data chunk, since finding one returns from inside
  // the loop.
  return have_fmt ? "no data chunk" : "no fmt chunk";
}

// Reads the list afresh for each test and checks it in SetUp. A fatal failure there keeps the test
// body from running, so the loops over entries_ cannot pass merely because the list was unreadable
// or had no entries.
class AssetFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }
  static void TearDownTestSuite() { IMG_Quit(); }

  void SetUp() override {
    std::string error;
    entries_ = ReadRequired(AssetsDir() / "required_paths.txt", &error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_FALSE(entries_.empty()) << "assets/required_paths.txt lists nothing";
  }

  // Kind and resource must both match exactly; the same path listed under another kind does not
  // count.
  bool Lists(const std::string& kind, const std::string& resource) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.kind == kind && e.resource == resource; });
  }

  std::vector<Entry> entries_;
};

// The lower-case names build sprite paths and the capitalised ones effect names. Both hold the
// same six colours, so a new colour has to go into both.
const std::array<const char*, 6> kColours = {"blue", "green", "orange", "purple", "red", "yellow"};
const std::array<const char*, 6> kTitles = {"Blue", "Green", "Orange", "Purple", "Red", "Yellow"};

// The resource catalogue rebuilt from its naming rules, so the list file cannot silently drop one.
std::vector<std::string> CatalogueSprites() {
  // The fifteen paths that follow no pattern; the loops below add the numbered, coloured and tile
  // border ones, for 162 in all.
  std::vector<std::string> out = {"Prefabs/PlayScene/TileLayer/LightTile",
                                  "Prefabs/PlayScene/TileLayer/DarkTile",
                                  "Prefabs/PlayScene/TileLayer/NoneTile",
                                  "Prefabs/Cookies/rainbow",
                                  "Prefabs/Items/marshmallow",
                                  "Prefabs/Items/gingerbread_generic",
                                  "Prefabs/Items/rock_candy_generic",
                                  "Prefabs/Items/collectible_box",
                                  "Prefabs/Items/cage_1",
                                  "Prefabs/Items/column_row_breaker",
                                  "Prefabs/Items/generic_bomb_breaker",
                                  "Prefabs/Items/generic_x_breaker",
                                  "Prefabs/PlayScene/Mask",
                                  "Prefabs/PlayScene/UI/StarGold",
                                  "Prefabs/MapScene/Loading Image"};
  // Six colours with five endings each give 30 paths, such as "Prefabs/Cookies/blue_row_breaker".
  for (const char* c : kColours) {
    std::string base = std::string("Prefabs/Cookies/") + c;
    for (const char* suffix :
         {"", "_column_breaker", "_row_breaker", "_bomb_breaker", "_x_breaker"})
      out.push_back(base + suffix);
  }
  for (int n = 1; n <= 6; ++n) {
    out.push_back("Prefabs/Items/gingerbread_" + std::to_string(n));
    out.push_back("Prefabs/Items/chocolate_" + std::to_string(n));
    out.push_back("Prefabs/Items/rock_candy_" + std::to_string(n));
  }
  for (int n = 1; n <= 20; ++n) out.push_back("Prefabs/Items/collectible_" + std::to_string(n));
  for (int n = 1; n <= 3; ++n) out.push_back("Prefabs/Items/waffle_" + std::to_string(n));
  // The parts of one border's names: a folder, a fixed beginning, and three choices each for the
  // middle and the end.
  struct Side {
    const char *folder, *first;
    std::array<const char*, 3> second, third;
  };
  const std::array<Side, 4> sides = {{
      {"Top",
       "top_",
       {"left_bevel_", "top_", "left_corner_"},
       {"right_bevel", "top", "right_corner"}},
      {"Bottom",
       "bottom_",
       {"left_bevel_", "bottom_", "left_corner_"},
       {"right_bevel", "bottom", "right_corner"}},
      {"Left",
       "left_",
       {"top_bevel_", "left_", "top_corner_"},
       {"bottom_bevel", "left", "bottom_corner"}},
      {"Right",
       "right_",
       {"top_bevel_", "right_", "top_corner_"},
       {"bottom_bevel", "right", "bottom_corner"}},
  }};
  // Each side joins every middle with every end, so 4 * 3 * 3 = 36 paths. The first of them is
  // "Prefabs/PlayScene/TileLayer/Top/top_left_bevel_right_bevel". The underscores belong to the
  // parts, so none is added here.
  for (const auto& s : sides)
    for (const char* a : s.second)
      for (const char* b : s.third)
        out.push_back(std::string("Prefabs/PlayScene/TileLayer/") + s.folder + "/" + s.first + a +
                      b);
  // Ten cakes in four stages make 40 paths, for example "Cakes/cake_3_2".
  for (int n = 1; n <= 10; ++n)
    for (int stage = 1; stage <= 4; ++stage)
      out.push_back("Cakes/cake_" + std::to_string(n) + "_" + std::to_string(stage));
  return out;
}

// Six fixed names, three for each of six colours and two for each number from 1 to 6 make 36.
// Spaces and brackets are part of the names.
std::vector<std::string> CatalogueEffects() {
  std::vector<std::string> out = {"Effects/Rainbow",
                                  "Effects/Moves Ring",
                                  "Effects/Marshmallow Explosion",
                                  "Effects/Chocolate Explosion",
                                  "Effects/Booster Active",
                                  "Effects/StarExplode"};
  for (const char* t : kTitles) {
    out.push_back(std::string("Effects/Cookie Explosion (") + t + ")");
    out.push_back(std::string("Effects/Explosion (") + t + ")");
    out.push_back(std::string("Effects/Striped (") + t + ")");
  }
  for (int n = 1; n <= 6; ++n) {
    out.push_back("StripeAnim/StripeAnim" + std::to_string(n));
    out.push_back("StripeAnim/BigStripeAnim" + std::to_string(n));
  }
  return out;
}

// Compared letter for letter with the list, so a spelling corrected on one side only makes the
// test fail.
const std::vector<std::string> kClips = {"swap",
                                         "swapBack",
                                         "cookieCrush",
                                         "bomb",
                                         "bombExplode",
                                         "colRowBreaker",
                                         "colRowBreakerExplode",
                                         "rainbow",
                                         "rainbowExplode",
                                         "drop",
                                         "coinPay",
                                         "coinAdd",
                                         "UIPopupLevelSkipped",
                                         "waffleExplode",
                                         "collectTarget",
                                         "cageExplode",
                                         "gingerbreadExplode",
                                         "gingerbread",
                                         "marshmallowExplode",
                                         "collectibleExplode",
                                         "chocolateExplode",
                                         "rockCandyExplode",
                                         "amazing",
                                         "exellent",
                                         "great",
                                         "star1",
                                         "star2",
                                         "star3",
                                         "buttonClick",
                                         "UIPopupTarget",
                                         "UIPopupCompleted",
                                         "UIPopupWin",
                                         "UIPopupLose",
                                         "UIPopupNoMatches",
                                         "singleBooster",
                                         "rowBooster",
                                         "columnBooster",
                                         "rainbowBooster",
                                         "ovenBooster"};

// Checks one direction only: whatever the catalogue needs must be listed, while extra entries in
// the list are not reported here.
TEST_F(AssetFiles, ListNamesEveryCataloguePathAndClip) {
  std::vector<std::string> missing;
  for (const auto& p : CatalogueSprites())
    if (!Lists("sprite", p)) missing.push_back("sprite " + p);
  for (const auto& p : CatalogueEffects())
    if (!Lists("effect", p)) missing.push_back("effect " + p);
  for (const auto& c : kClips)
    if (!Lists("sound", c)) missing.push_back("sound " + c);
  for (const char* m : {"map", "play"})
    if (!Lists("music", m)) missing.push_back(std::string("music ") + m);
  // The message is built only when the expectation fails, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(missing.empty()) << "required_paths.txt lacks " << missing.size()
                               << ", first: " << missing.front();
}

// Collects the faults and reports them all at the end, so one run shows every bad picture.
TEST_F(AssetFiles, EverySpriteRendersNonEmpty) {
  std::vector<std::string> bad;
  for (const auto& e : entries_) {
    if (e.kind != "sprite") continue;
    std::string why =
        CheckSvg(AssetsDir() / e.file, e.flags.find("transparent") != std::string::npos);
    if (!why.empty()) bad.push_back(e.resource + " (" + e.file + "): " + why);
  }
  for (const auto& b : bad) ADD_FAILURE() << b;
}

// With frames=3 the folder must hold frame_00.svg to frame_02.svg and must not hold frame_03.svg.
// Only that next number is probed for surplus frames, and frames get no exemption for being
// transparent.
TEST_F(AssetFiles, EveryEffectHasAllItsFramesAndNoMore) {
  for (const auto& e : entries_) {
    if (e.kind != "effect") continue;
    auto frames = FramesFlag(e.flags);
    // Fatal, because without a positive count the loop below would check nothing or read an empty
    // optional.
    ASSERT_TRUE(frames.has_value() && *frames > 0)
        << "line " << e.line << ": effect without frames=<n>";
    fs::path dir = AssetsDir() / e.file;
    for (int k = 0; k < *frames; ++k) {
      char name[32];
      std::snprintf(name, sizeof name, "frame_%02d.svg", k);
      std::string why = CheckSvg(dir / name, false);
      EXPECT_TRUE(why.empty()) << e.resource << "/" << name << ": " << why;
    }
    char extra[32];
    std::snprintf(extra, sizeof extra, "frame_%02d.svg", *frames);
    EXPECT_FALSE(fs::exists(dir / extra)) << e.resource << " has more frames than listed";
  }
}

TEST_F(AssetFiles, EverySoundIsMono16BitPcmAt22050) {
  for (const auto& e : entries_) {
    if (e.kind != "sound") continue;
    WavInfo info;
    std::string why = ParseWav(AssetsDir() / e.file, &info);
    EXPECT_TRUE(why.empty()) << e.resource << " (" << e.file << "): " << why;
    // After a failed parse info may hold only defaults, and checking it would bury the real reason
    // under further failures.
    if (!why.empty()) continue;
    EXPECT_EQ(info.channels, 1) << e.resource;
    EXPECT_EQ(info.bits, 16) << e.resource;
    EXPECT_EQ(info.rate, 22050) << e.resource;
    // The whole-number division gives 220, so a clip needs at least 221 frames.
    EXPECT_GT(info.frames, 22050u / 100) << e.resource << " is shorter than 10 ms";
  }
}

// The length follows from the frame count: 661500 frames at 22050 a second last 30 seconds. Unlike
// the short sounds, music may be mono or stereo.
TEST_F(AssetFiles, MusicLoopsLastTwentyToFortySeconds) {
  for (const auto& e : entries_) {
    if (e.kind != "music") continue;
    WavInfo info;
    std::string why = ParseWav(AssetsDir() / e.file, &info);
    ASSERT_TRUE(why.empty()) << e.resource << ": " << why;
    EXPECT_TRUE(info.channels == 1 || info.channels == 2) << e.resource;
    EXPECT_EQ(info.bits, 16) << e.resource;
    EXPECT_EQ(info.rate, 22050) << e.resource;
    double seconds = double(info.frames) / info.rate;
    EXPECT_GE(seconds, 20.0) << e.resource;
    EXPECT_LE(seconds, 40.0) << e.resource;
  }
}

// Counts every regular file below the folder, listed or not, and the sum must be below 20971520
// bytes.
TEST(AssetBudget, AllAssetsTogetherStayUnderTwentyMegabytes) {
  std::uintmax_t total = 0;
  for (const auto& f : fs::recursive_directory_iterator(AssetsDir()))
    if (f.is_regular_file()) total += f.file_size();
  EXPECT_LT(total, 20u * 1024 * 1024) << "assets/ holds " << total << " bytes";
}

// The checkers themselves must reject damaged files, or the tests above would pass on them.
class AssetCheckers : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps test processes that run at the same time out of each other's files.
    dir_ = fs::temp_directory_path() / ("sugarfall_asset_checkers_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // SDL keeps the text of the last error in a per-thread buffer that only SDL_Quit frees.
  static void TearDownTestSuite() {
    IMG_Quit();
    SDL_Quit();
  }
  // The stream is a temporary, so it is flushed and closed at the end of its statement and the
  // file is complete before the path is returned.
  fs::path Write(const std::string& name, const std::string& bytes) {
    fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  fs::path dir_;
};

// Builds a 16 bit file at 22050 Hz whose data chunk states claimed bytes but carries data_size
// zero bytes; making the two differ imitates a file that was cut off.
std::string WavBytes(std::uint16_t format, std::uint16_t channels, std::uint32_t data_size,
                     std::uint32_t claimed) {
  auto le32 = [](std::uint32_t v) {
    return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
  };
  auto le16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  // The last values follow from the channel count: mono gives 44100 bytes a second and 2 bytes a
  // frame, stereo twice as much.
  std::string fmt = le16(format) + le16(channels) + le32(22050) + le32(22050 * 2 * channels) +
                    le16(2 * channels) + le16(16);
  std::string body = "WAVE" + std::string("fmt ") + le32(16) + fmt + "data" + le32(claimed) +
                     std::string(data_size, '\0');
  return "RIFF" + le32(std::uint32_t(body.size())) + body;
}

TEST_F(AssetCheckers, WavParserRejectsDamagedFiles) {
  struct Case {
    const char* name;
    std::string bytes;
    bool ok;
  };
  // Each damaged case is meant for another check in ParseWav. "truncated" claims 400 bytes but has
  // 100, "half_frame" has 6 bytes where a stereo frame takes 4, "float" carries format 3 instead
  // of 1, and "tiny" ends before the twelve byte header does.
  const std::vector<Case> cases = {
      {"good", WavBytes(1, 1, 400, 400), true},
      {"float", WavBytes(3, 1, 400, 400), false},
      {"truncated", WavBytes(1, 1, 100, 400), false},
      {"half_frame", WavBytes(1, 2, 6, 6), false},
      {"empty_data", WavBytes(1, 1, 0, 0), false},
      {"not_riff", "OggS this is not a wave file at all", false},
      {"tiny", "RIFF", false},
  };
  for (const auto& c : cases) {
    WavInfo info;
    std::string why = ParseWav(Write(std::string(c.name) + ".wav", c.bytes), &info);
    EXPECT_EQ(why.empty(), c.ok) << c.name << ": " << why;
  }
}

TEST_F(AssetCheckers, SvgCheckRejectsEmptyAndBrokenPictures) {
  // This fixture has no suite set-up of its own, and AssetFiles shuts SDL_image down after its
  // tests, so it is started here.
  IMG_Init(IMG_INIT_PNG);
  const std::string ok =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" viewBox=\"0 0 10 10\">"
      "<circle cx=\"5\" cy=\"5\" r=\"4\" fill=\"#ff0000\"/></svg>";
  const std::string empty =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" viewBox=\"0 0 10 "
      "10\"></svg>";
  EXPECT_EQ(CheckSvg(Write("ok.svg", ok), false), "");
  // The same blank picture is refused without the exemption and accepted with it on the next line,
  // which ties the result to the flag alone.
  EXPECT_NE(CheckSvg(Write("empty.svg", empty), false), "");
  EXPECT_EQ(CheckSvg(Write("empty_allowed.svg", empty), true), "");
  // Refused by the search for the svg tag, before SDL_image gets to see the bytes.
  EXPECT_NE(CheckSvg(Write("garbage.svg", "\x01\x02 not xml"), false), "");
  EXPECT_NE(CheckSvg(dir_ / "missing.svg", false), "");
}

TEST_F(AssetCheckers, ListReaderNamesTheBadLine) {
  std::string error;
  ReadRequired(Write("list.txt", "# comment\nsprite\tA\tA.svg\t\nsprite only-two-columns\n"),
               &error);
  EXPECT_NE(error.find("list.txt:3"), std::string::npos) << error;
}

}  // namespace

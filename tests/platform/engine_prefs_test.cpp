// The engine's preference store on damaged and unreadable files: every entry that still reads is
// kept, and a file that cannot be read is never written over. A save that would write the same
// text again writes nothing.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/atomic_file.h"
#include "platform/engine_prefs.h"
#include "platform/headless/headless_app.h"
#include "platform/log.h"

using namespace platform;

namespace {

class EnginePrefsFiles : public ::testing::Test {
 protected:
  HeadlessApp app_{1};
  std::filesystem::path file_ = app_.dataDir() / "engine_prefs.json";

  void Write(const std::string& text) {
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << text;
    EnginePrefs::Reload();
    Log::Clear();
  }
};

TEST_F(EnginePrefsFiles, DamagedFilesKeepEveryEntryThatReads) {
  const std::string lives = R"("lives": {"int": 4}, "music": {"string": "on"})";
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  struct Case {
    const char* what;
    std::string text;
    bool lives, music;  // which of the two good entries survive
  } cases[] = {
      {"one bad entry", "{" + lives + R"(, "bad": {"int": "x"}})", true, true},
      {"an int too large", "{" + lives + R"(, "big": {"int": 3000000000}})", true, true},
      {"flipped byte", R"({"lives": {"int": 4}, "tries: {"int": 2}, "music": {"string": "on"}})",
       true, true},
      {"cut off", R"({"lives": {"int": 4}, "music": {"string": "on"}, "x": {"fl)", true, true},
      {"deep unused member", "{" + lives + R"(, "deep": )" + deep + "}", true, true},
      {"deep used member", R"({"lives": )" + deep + R"(, "music": {"string": "on"}})", false, true},
      {"not an object", "[1, 2]", false, false},
  };
  for (const auto& c : cases) {
    Write(c.text);
    EXPECT_EQ(EnginePrefs::GetInt("lives", -1), c.lives ? 4 : -1) << c.what;
    EXPECT_EQ(EnginePrefs::GetString("music"), c.music ? "on" : "") << c.what;
    EXPECT_TRUE(Log::Contains("are damaged")) << c.what;
    EXPECT_TRUE(std::filesystem::exists(file_.string() + ".damaged")) << c.what;
    ASSERT_TRUE(EnginePrefs::Save()) << c.what;
    EnginePrefs::Reload();
    EXPECT_EQ(EnginePrefs::GetInt("lives", -1), c.lives ? 4 : -1) << c.what << ": after a save";
    for (const auto& entry : std::filesystem::directory_iterator(app_.dataDir())) {
      if (entry.path().string().find(".damaged") != std::string::npos) {
        std::filesystem::remove(entry.path());
      }
    }
  }
}

// A file that exists but cannot be read is no damage: it stays as it is and this run's saves
// refuse to replace it (as root, permissions do not stop a read; a folder and a pipe do).
TEST_F(EnginePrefsFiles, UnreadableFilesAreLeftAlone) {
  for (const char* kind : {"folder", "pipe"}) {
    std::filesystem::remove_all(file_);
    if (std::string(kind) == "folder") {
      std::filesystem::create_directory(file_);
    } else {
      ASSERT_EQ(::mkfifo(file_.c_str(), 0644), 0);
    }
    EnginePrefs::Reload();
    Log::Clear();
    EXPECT_FALSE(EnginePrefs::HasKey("lives")) << kind << ": the start does not wait on it";
    EXPECT_TRUE(Log::Contains("cannot be read")) << kind;
    EnginePrefs::SetInt("lives", 2);
    EXPECT_FALSE(EnginePrefs::Save()) << kind;
    EXPECT_TRUE(Log::Contains("not saved")) << kind;
    EXPECT_FALSE(std::filesystem::is_regular_file(file_)) << kind << ": still what it was";
    EXPECT_FALSE(std::filesystem::exists(file_.string() + ".damaged")) << kind;
  }
  std::filesystem::remove_all(file_);
  EnginePrefs::Reload();
}

ino_t InodeOf(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Each write renames a new file into place, so an unchanged inode is a save that wrote nothing.
TEST_F(EnginePrefsFiles, AnUnchangedStoreIsNotRewrittenAndAChangeIsSavedForTheNextRun) {
  EnginePrefs::SetInt("lives", 3);
  ASSERT_TRUE(EnginePrefs::Save());
  const ino_t written = InodeOf(file_);
  ASSERT_NE(written, 0u);
  EnginePrefs::SetInt("lives", 3);  // set to what it was
  ASSERT_TRUE(EnginePrefs::Save());
  EXPECT_EQ(InodeOf(file_), written);

  EnginePrefs::SetInt("lives", 4);
  ASSERT_TRUE(EnginePrefs::Save());
  EXPECT_NE(InodeOf(file_), written);
  EnginePrefs::Reload();
  EXPECT_EQ(EnginePrefs::GetInt("lives"), 4);

  // The file gone behind the store's back: the same text is written again.
  std::filesystem::remove(file_);
  EnginePrefs::SetInt("lives", 4);
  ASSERT_TRUE(EnginePrefs::Save());
  EnginePrefs::Reload();
  EXPECT_EQ(EnginePrefs::GetInt("lives"), 4);
  EnginePrefs::DeleteAll();
  ASSERT_TRUE(EnginePrefs::Save());
}

}  // namespace

// A file one object keeps saving: the same bytes again are not rewritten while the file is still
// the one it wrote; anything else about the file makes the save write again.

#include "platform/atomic_file.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace platform {
namespace {

ino_t InodeOf(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

class SavedFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/sugarfall-saved-file-XXXXXX";
    dir_ = ::mkdtemp(pattern);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

// Every write is a new file renamed into place, so a new inode tells a save that wrote.
TEST_F(SavedFileTest, TheSameBytesAreWrittenAgainOnlyWhenTheFileIsNoLongerTheOneWritten) {
  const std::filesystem::path path = dir_ / "prefs.json";
  const std::filesystem::path other = dir_ / "other.json";
  struct Case {
    const char* what;
    std::function<void()> between;  // done to the file between two saves of "A"
    bool writesAgain;
  } cases[] = {
      {"nothing happened to it", [] {}, false},
      {"removed", [&] { std::filesystem::remove(path); }, true},
      {"replaced by another writer", [&] { ASSERT_TRUE(WriteFileAtomically(path, "B")); }, true},
      {"rewritten in place", [&] { std::ofstream(path, std::ios::trunc) << "longer"; }, true},
      {"moved aside as damaged", [&] { ASSERT_FALSE(KeepAside(path).empty()); }, true},
  };
  for (const Case& c : cases) {
    SavedFile file;
    ASSERT_TRUE(file.Write(path, "A")) << c.what;
    c.between();
    const ino_t before = InodeOf(path);
    ASSERT_TRUE(file.Write(path, "A")) << c.what;
    EXPECT_EQ(ReadFile(path).value_or("<missing>"), "A") << c.what;
    EXPECT_EQ(InodeOf(path) != before, c.writesAgain) << c.what;
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  // Other bytes, another path, or a forgotten save always write.
  SavedFile file;
  ASSERT_TRUE(file.Write(path, "A"));
  ino_t last = InodeOf(path);
  ASSERT_TRUE(file.Write(path, "A2"));
  EXPECT_NE(InodeOf(path), last);
  EXPECT_EQ(ReadFile(path).value_or(""), "A2");
  ASSERT_TRUE(file.Write(other, "A2"));
  EXPECT_EQ(ReadFile(other).value_or(""), "A2");
  last = InodeOf(other);
  file.Forget();
  ASSERT_TRUE(file.Write(other, "A2"));
  EXPECT_NE(InodeOf(other), last);
}

TEST_F(SavedFileTest, ASaveMakesTheFoldersItsFileNeeds) {
  const std::filesystem::path path = dir_ / "data" / "more" / "cookie.dat";
  ASSERT_TRUE(WriteFileAtomically(path, "A"));
  EXPECT_EQ(ReadFile(path).value_or(""), "A");
}

// A failed write is not remembered as written: the next save of the same bytes tries again.
TEST_F(SavedFileTest, AFailedWriteIsTriedAgain) {
  const std::filesystem::path blocked = dir_ / "blocked";
  std::filesystem::create_directory(blocked);  // a folder where the file should be
  SavedFile file;
  EXPECT_FALSE(file.Write(blocked, "A"));
  std::filesystem::remove(blocked);
  ASSERT_TRUE(file.Write(blocked, "A"));
  EXPECT_EQ(ReadFile(blocked).value_or(""), "A");
}

// On disk and in a folder kept in memory only (where nothing is flushed) a save replaces the file
// whole and leaves no temporary behind.
TEST(AtomicFile, ASaveReplacesTheFileWholeOnDiskAndInMemory) {
  for (const char* base : {"/tmp", "/dev/shm"}) {
    if (!std::filesystem::is_directory(base)) continue;
    std::string pattern = std::string(base) + "/sugarfall-atomic-XXXXXX";
    const std::filesystem::path dir = ::mkdtemp(pattern.data());
    const std::filesystem::path path = dir / "prefs.json";
    ASSERT_TRUE(WriteFileAtomically(path, "first, longer text")) << base;
    ASSERT_TRUE(WriteFileAtomically(path, "second")) << base;
    EXPECT_EQ(ReadFile(path).value_or("<missing>"), "second") << base;
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      ++entries;
      EXPECT_EQ(entry.path().filename(), "prefs.json") << base;
    }
    EXPECT_EQ(entries, 1) << base;
    std::filesystem::remove_all(dir);
  }
}

// The id that names temporaries is the child's own after a fork, not the parent's kept one.
TEST(AtomicFile, AForkedChildNamesItsTemporariesWithItsOwnId) {
  ASSERT_EQ(ProcessId(), static_cast<int>(::getpid()));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(ProcessId() == static_cast<int>(::getpid()) ? 0 : 1);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(ProcessId(), static_cast<int>(::getpid()));
}

}  // namespace
}  // namespace platform

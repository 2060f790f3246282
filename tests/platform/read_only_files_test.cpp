// The run-long answers about the read-only data: reused only while the file or its folder is as
// it was, so every change to them is seen; what changed a moment ago is looked at afresh.

#include "platform/read_only_files.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/atomic_file.h"

namespace platform {
namespace {

class ReadOnlyFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/sugarfall-read-only-XXXXXX";
    dir_ = ::mkdtemp(pattern);
    read_only_files::Forget();
  }
  void TearDown() override {
    read_only_files::SetSettledSeconds(2);
    read_only_files::Forget();
    std::filesystem::remove_all(dir_);
  }
  void Put(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::trunc) << bytes;
  }
  std::filesystem::path dir_;
};

// With every change counted as settled the answers are kept at once: each change below must still
// be seen through the kept answer.
TEST_F(ReadOnlyFilesTest, AKeptTextFollowsEveryChangeOfTheFile) {
  read_only_files::SetSettledSeconds(0);
  const auto path = dir_ / "level.json";
  struct Case {
    const char* what;
    std::function<void()> change;
    std::optional<std::string> after;
  } cases[] = {
      {"rewritten in place, other length", [&] { Put("level.json", "longer text"); },
       "longer text"},
      {"replaced by a rename", [&] { ASSERT_TRUE(WriteFileAtomically(path, "renamed")); },
       "renamed"},
      {"removed", [&] { std::filesystem::remove(path); }, std::nullopt},
  };
  for (const Case& c : cases) {
    Put("level.json", "first");
    EXPECT_EQ(read_only_files::Read(path), "first") << c.what;
    EXPECT_EQ(read_only_files::Read(path), "first") << c.what << ": kept";
    c.change();
    EXPECT_EQ(read_only_files::Read(path), c.after) << c.what;
  }
}

// Each step adds or removes one entry, which on a memory file system changes the folder's size
// as well as its times: the steps stay apart even within one tick of the file times.
TEST_F(ReadOnlyFilesTest, AKeptLookupFollowsEveryChangeOfTheFolder) {
  char pattern[] = "/dev/shm/sugarfall-read-only-XXXXXX";
  if (!std::filesystem::is_directory("/dev/shm") || !::mkdtemp(pattern)) {
    GTEST_SKIP() << "no memory file system here";
  }
  const std::filesystem::path folder = pattern;
  read_only_files::SetSettledSeconds(0);
  const auto base = folder / "praise";
  const auto lookup = [&] {
    auto found = read_only_files::FirstRegularFile(base, {".svg", ".png"});
    return found ? found->filename().string() : std::string("none");
  };
  const auto put = [&](const char* name) { std::ofstream(folder / name) << "picture"; };
  EXPECT_EQ(lookup(), "none");
  EXPECT_EQ(lookup(), "none");
  put("praise.png");
  EXPECT_EQ(lookup(), "praise.png");
  put("praise.svg");
  EXPECT_EQ(lookup(), "praise.svg") << "the first form wins";
  std::filesystem::remove(folder / "praise.svg");
  EXPECT_EQ(lookup(), "praise.png");
  std::filesystem::create_directory(folder / "praise.svg");
  EXPECT_EQ(lookup(), "praise.png") << "a folder is no picture";
  std::filesystem::remove(folder / "praise.png");
  EXPECT_EQ(lookup(), "none");
  std::filesystem::remove_all(folder);
}

// A file written a moment ago is not kept: a second write in the same tick of the file times,
// of the same length, is still seen.
TEST_F(ReadOnlyFilesTest, AFreshFileIsReadAfreshEveryTime) {
  const auto path = dir_ / "texts.json";
  Put("texts.json", "AAAA");
  EXPECT_EQ(read_only_files::Read(path), "AAAA");
  Put("texts.json", "BBBB");
  EXPECT_EQ(read_only_files::Read(path), "BBBB");
  EXPECT_FALSE(read_only_files::FirstRegularFile(dir_ / "new", {".svg"}));
  Put("new.svg", "s");
  EXPECT_TRUE(read_only_files::FirstRegularFile(dir_ / "new", {".svg"}));
}

}  // namespace
}  // namespace platform

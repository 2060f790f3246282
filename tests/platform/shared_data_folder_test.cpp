// Two processes on one data folder: saves never share a temporary file, so none fails and no read
// sees a torn file; and the folder lock lets only one game in at a time.

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/atomic_file.h"
#include "platform/data_folder_lock.h"
#include "platform/log.h"

namespace {

std::filesystem::path NewFolder(const char* name) {
  auto folder = std::filesystem::temp_directory_path() /
                (std::string(name) + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// Writer w's n-th content: its length depends on n, so a torn file cannot pass for a whole one.
std::string Content(int writer, int n) {
  return std::to_string(writer) + ":" + std::to_string(n) + ":" +
         std::string(static_cast<size_t>(1000 + (n * 37) % 5000), static_cast<char>('a' + writer)) +
         "|";
}

bool Whole(const std::string& bytes) {
  const size_t first = bytes.find(':'), second = bytes.find(':', first + 1);
  if (first == std::string::npos || second == std::string::npos) return false;
  const int writer = std::stoi(bytes.substr(0, first));
  const int n = std::stoi(bytes.substr(first + 1, second - first - 1));
  return bytes == Content(writer, n);
}

TEST(SharedDataFolder, TwoProcessesSavingAtOnceNeverFailOrTear) {
  const auto folder = NewFolder("sugarfall-two-writers");
  const auto file = folder / "cookie.dat";
  ASSERT_TRUE(platform::WriteFileAtomically(file, Content(0, 0)));
  constexpr int kSaves = 300;
  pid_t children[2];
  for (int writer = 0; writer < 2; ++writer) {
    children[writer] = ::fork();
    ASSERT_GE(children[writer], 0);
    if (children[writer] == 0) {
      platform::Log::SetEchoLevel(platform::LogLevel::Error);
      for (int n = 1; n <= kSaves; ++n) {
        if (!platform::WriteFileAtomically(file, Content(writer, n))) ::_exit(3);
      }
      ::_exit(0);
    }
  }
  int reads = 0, torn = 0;
  for (bool running = true; running;) {
    auto bytes = platform::ReadFile(file);
    ASSERT_TRUE(bytes) << "the file was missing between two saves";
    ++reads;
    torn += !Whole(*bytes);
    running = false;
    for (pid_t child : children) running |= ::waitpid(child, nullptr, WNOHANG) == 0;
  }
  for (pid_t child : children) {
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
  }
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
  // The last acknowledged save of one of the two is what stays.
  const auto last = platform::ReadFile(file).value_or("");
  EXPECT_TRUE(last == Content(0, kSaves) || last == Content(1, kSaves)) << last.substr(0, 20);
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    EXPECT_EQ(entry.path().filename(), "cookie.dat") << "left behind";
  }
  std::filesystem::remove_all(folder);
}

TEST(SharedDataFolder, OnlyOneHolderOfTheLockAtATime) {
  const auto folder = NewFolder("sugarfall-lock");
  {
    platform::DataFolderLock first(folder);
    ASSERT_TRUE(first.held()) << first.error();
    // Another process finds it taken, and gets it once the holder has gone.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      platform::DataFolderLock second(folder);
      ::_exit(!second.held() && second.heldByAnother() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second holder got in";
  }
  platform::DataFolderLock after(folder);
  EXPECT_TRUE(after.held()) << after.error();
  std::filesystem::remove_all(folder);
}

}  // namespace

#include "platform/read_only_files.h"

#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>

#include "platform/atomic_file.h"

namespace platform::read_only_files {
namespace {

std::atomic<int> settledSeconds{2};

// The identity of what path names now; none when it does not exist or changed too recently to
// be told apart from a change still to come in the same tick of the file times.
std::optional<FileIdentity> SettledIdentityOf(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  // The file times are real time: so is the clock they are compared with.
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const time_t latest = std::max(info.st_mtime, info.st_ctime);
  if (now.tv_sec - latest < settledSeconds.load()) return std::nullopt;
  return FileIdentity::Of(info);
}

struct KeptKind {
  FileIdentity folder;
  int found = -1;  // the suffix that made a regular file; -1 for none
};
struct KeptText {
  FileIdentity file;
  std::string bytes;
};

struct Kept {
  std::mutex lock;
  std::unordered_map<std::string, KeptKind> kinds;  // by base and suffixes
  std::unordered_map<std::string, KeptText> texts;  // by path
};

Kept& TheKept() {
  static Kept kept;
  return kept;
}

}  // namespace

std::optional<std::filesystem::path> FirstRegularFile(const std::filesystem::path& base,
                                                      std::initializer_list<const char*> suffixes) {
  std::string key = base.native();
  for (const char* suffix : suffixes) (key += '\0') += suffix;
  const std::optional<FileIdentity> folder = SettledIdentityOf(base.parent_path());
  Kept& kept = TheKept();
  auto candidate = [&](int index) {
    return std::filesystem::path(base.native() + suffixes.begin()[index]);
  };
  if (folder) {
    std::lock_guard guard(kept.lock);
    auto found = kept.kinds.find(key);
    if (found != kept.kinds.end() && found->second.folder == *folder) {
      if (found->second.found < 0) return std::nullopt;
      return candidate(found->second.found);
    }
  }
  int index = -1;
  std::error_code error;
  for (int k = 0; k < static_cast<int>(suffixes.size()) && index < 0; ++k) {
    if (std::filesystem::is_regular_file(candidate(k), error)) index = k;
  }
  {
    std::lock_guard guard(kept.lock);
    if (folder) {
      kept.kinds[key] = {*folder, index};
    } else {
      kept.kinds.erase(key);
    }
  }
  if (index < 0) return std::nullopt;
  return candidate(index);
}

std::optional<std::string> Read(const std::filesystem::path& path) {
  const std::optional<FileIdentity> file = SettledIdentityOf(path);
  Kept& kept = TheKept();
  if (file) {
    std::lock_guard guard(kept.lock);
    auto found = kept.texts.find(path.native());
    if (found != kept.texts.end() && found->second.file == *file) return found->second.bytes;
  }
  std::optional<std::string> bytes = ReadFile(path);
  std::lock_guard guard(kept.lock);
  // Kept only when the file is still the one looked at before the read.
  if (bytes && file && SettledIdentityOf(path) == file) {
    kept.texts[path.native()] = {*file, *bytes};
  } else {
    kept.texts.erase(path.native());
  }
  return bytes;
}

void SetSettledSeconds(int seconds) {
  settledSeconds = seconds;
}

void Forget() {
  Kept& kept = TheKept();
  std::lock_guard guard(kept.lock);
  kept.kinds.clear();
  kept.texts.clear();
}

}  // namespace platform::read_only_files

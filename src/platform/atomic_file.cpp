#include "platform/atomic_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__)
#include <linux/magic.h>
#include <sys/vfs.h>
#endif

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/log.h"

namespace platform {
namespace {

bool FailWith(const std::filesystem::path& path, const char* step) {
  Log::Error(std::string("cannot save ") + path.string() + ": " + step + " failed (" +
             std::strerror(errno) + ")");
  return false;
}

// Whether the open file lives in memory only (tmpfs, ramfs, as /dev/shm): nothing there outlasts
// a power cut, so fsync has nothing to make durable, and the rename alone still leaves the old or
// the new content.
bool InMemoryOnly(int fd) {
#if defined(__linux__)
  struct statfs info {};
  return ::fstatfs(fd, &info) == 0 && (info.f_type == TMPFS_MAGIC || info.f_type == RAMFS_MAGIC);
#else
  (void)fd;
  return false;
#endif
}

// Makes the rename itself durable; a failure here is not worth failing the save for.
void SyncDirectory(const std::filesystem::path& directory) {
  int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

int ProcessId() {
  static std::atomic<pid_t> known{0};
  static const bool forgottenInForks = [] {
    ::pthread_atfork(nullptr, nullptr, [] { known = 0; });
    return true;
  }();
  (void)forgottenInForks;
  pid_t id = known.load();
  if (id == 0) {
    id = ::getpid();
    known = id;
  }
  return static_cast<int>(id);
}

FileIdentity FileIdentity::Of(const struct stat& info) {
#if defined(__APPLE__)
  return {info.st_dev, info.st_ino, info.st_size, info.st_mtimespec};
#else
  return {info.st_dev, info.st_ino, info.st_size, info.st_mtim};
#endif
}

bool FileIdentity::operator==(const FileIdentity& other) const {
  return device == other.device && inode == other.inode && size == other.size &&
         modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

FileRead ReadDataFile(const std::filesystem::path& path) {
  FileRead result;
  // Non-blocking so that a pipe in the file's place cannot stall the open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    result.status = errno == ENOENT || errno == ENOTDIR ? FileRead::Status::Missing
                                                        : FileRead::Status::Unreadable;
    result.error = std::strerror(errno);
    return result;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    result.status = FileRead::Status::Unreadable;
    result.error = "not a regular file";
    ::close(fd);
    return result;
  }
  std::string bytes;
  bytes.reserve(static_cast<size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      result.status = FileRead::Status::Unreadable;
      result.error = std::strerror(errno);
      ::close(fd);
      return result;
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  result.status = FileRead::Status::Read;
  result.bytes = std::move(bytes);
  return result;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  FileRead file = ReadDataFile(path);
  if (!file.read()) return std::nullopt;
  return std::move(file.bytes);
}

namespace {

// The atomic write; identity (when given) receives the new file's.
bool WriteAtomically(const std::filesystem::path& path, std::string_view bytes,
                     std::optional<FileIdentity>* identity) {
  // Past the file-size limit a write must fail with EFBIG, not end the game by the signal.
  static const bool fileSizeSignalIgnored = [] {
    std::signal(SIGXFSZ, SIG_IGN);
    return true;
  }();
  (void)fileSizeSignalIgnored;
  static std::atomic<unsigned> saves{0};
  std::filesystem::path temporary;
  int fd = -1;
  bool folderMade = false;
  // A name of this process and this save; a leftover of an earlier process with the same id is
  // stepped over. The folder is made only when it is missing (the open says so), not looked at
  // before every save.
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = path.string() + ".tmp-" + std::to_string(ProcessId()) + "-" +
                std::to_string(saves.fetch_add(1));
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno == ENOENT && !folderMade && path.has_parent_path()) {
      std::error_code ignored;
      std::filesystem::create_directories(path.parent_path(), ignored);
      folderMade = true;
      continue;
    }
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return FailWith(path, "open");
  size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      ::unlink(temporary.c_str());
      return FailWith(path, "write");
    }
    written += static_cast<size_t>(n);
  }
  const bool inMemory = InMemoryOnly(fd);
  if (!inMemory && ::fsync(fd) != 0) {
    ::close(fd);
    ::unlink(temporary.c_str());
    return FailWith(path, "fsync");
  }
  // Taken once the bytes are down: the rename keeps the inode and its modification time.
  if (identity) {
    struct stat info {};
    identity->reset();
    if (::fstat(fd, &info) == 0) *identity = FileIdentity::Of(info);
  }
  if (::close(fd) != 0) {
    ::unlink(temporary.c_str());
    return FailWith(path, "close");
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return FailWith(path, "rename");
  }
  if (!inMemory) SyncDirectory(path.parent_path());
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  return WriteAtomically(path, bytes, nullptr);
}

bool SavedFile::StillAsWritten(const std::filesystem::path& path, std::string_view bytes) const {
  if (!written_ || path != path_ || bytes != bytes_) return false;
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         FileIdentity::Of(info) == *written_;
}

bool SavedFile::Write(const std::filesystem::path& path, std::string_view bytes) {
  if (StillAsWritten(path, bytes)) return true;
  Forget();
  std::optional<FileIdentity> written;
  if (!WriteAtomically(path, bytes, &written)) return false;
  if (written) {
    written_ = written;
    path_ = path;
    bytes_.assign(bytes);
  }
  return true;
}

void SavedFile::Forget() {
  written_.reset();
  path_.clear();
  bytes_.clear();
}

std::filesystem::path KeepAside(const std::filesystem::path& path) {
  std::error_code error;
  for (int n = 1; n < 1000; ++n) {
    std::filesystem::path aside =
        path.string() + (n == 1 ? std::string(".damaged") : ".damaged-" + std::to_string(n));
    if (std::filesystem::exists(aside, error)) continue;
    std::filesystem::rename(path, aside, error);
    if (error) {
      Log::Error("cannot keep damaged file " + path.string() + " aside: " + error.message());
      return {};
    }
    return aside;
  }
  return {};
}

}  // namespace platform

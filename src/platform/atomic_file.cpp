/*
 * Reads and writes whole files through the store that FileStoreFor picks for a path. SavedFile
 * adds a memory of the last write, so that saving unchanged bytes can skip the disk. KeepAside
 * renames a damaged file so that its contents are kept.
 */
#include "platform/atomic_file.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>

#include "platform/file_store.h"
#include "platform/log.h"

namespace platform {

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
    // Threads that race here store the same id, so no lock is needed.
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
  return FileStoreFor(path).Read(path);
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  FileRead file = ReadDataFile(path);
  if (!file.read()) return std::nullopt;
  return std::move(file.bytes);
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  return FileStoreFor(path).Write(path, bytes, nullptr);
}

bool SavedFile::StillAsWritten(const std::filesystem::path& path, std::string_view bytes) const {
  if (!written_ || path != path_ || bytes != bytes_) return false;
  // The bytes are compared first, but the file may have been changed by others since, so its
  // identity must match too.
  return FileStoreFor(path).IdentityOf(path) == *written_;
}

bool SavedFile::Write(const std::filesystem::path& path, std::string_view bytes) {
  if (StillAsWritten(path, bytes)) return true;
  // Forgotten before writing, so a failed write cannot leave a record that makes a later save look
  // done.
  Forget();
  std::optional<FileIdentity> written;
  if (!FileStoreFor(path).Write(path, bytes, &written)) return false;
  // Without an identity from the store nothing is remembered, and the next save writes again.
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
  FileStore& store = FileStoreFor(path);
  for (int n = 1; n < 1000; ++n) {
    // The first free name is taken: "a.dat" becomes "a.dat.damaged", then "a.dat.damaged-2", up to
    // 999.
    std::filesystem::path aside =
        path.string() + (n == 1 ? std::string(".damaged") : ".damaged-" + std::to_string(n));
    if (store.Exists(aside)) continue;
    if (std::string error; !store.Rename(path, aside, error)) {
      Log::Error("cannot keep damaged file " + path.string() + " aside: " + error);
      return {};
    }
    return aside;
  }
  // An empty path means the file was not moved, here because all the names are taken.
  return {};
}

}  // namespace platform

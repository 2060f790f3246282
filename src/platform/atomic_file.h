#pragma once
// Whole-file reads and crash-safe writes. A write goes to a temporary file of its own
// ("<path>.tmp-<process>-<n>"), is flushed to disk, and only then renamed over the old file, so a
// crash at any moment leaves the old or the new content, and two writers never share a temporary.
// On a filesystem kept in memory only (tmpfs) there is no disk to flush to. A folder kept in the
// process's memory (file_store.h) is read and written there instead, with the same guarantees.

#include <sys/stat.h>
#include <sys/types.h>

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A read that tells a missing file from one that exists but cannot be read: only the first may
// be replaced by a fresh file.
struct FileRead {
  enum class Status { Read, Missing, Unreadable };
  Status status = Status::Missing;
  std::string bytes;  // the whole file when Read
  std::string error;  // why it could not be read ("Permission denied", "not a regular file")
  bool read() const { return status == Status::Read; }
  bool missing() const { return status == Status::Missing; }
  bool unreadable() const { return status == Status::Unreadable; }
};

// This process's id, asked of the system once (and again in a forked child): it names the
// temporary files and folders of this process.
int ProcessId();

// Reads a regular file only: a pipe or device in its place is unreadable, never waited on.
FileRead ReadDataFile(const std::filesystem::path& path);

// The whole file as bytes, or nothing when it does not exist or cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Writes atomically; false (and a logged error naming the file) when any step fails, in which case
// the old file is untouched. A write beyond the file-size limit fails here instead of ending the
// process.
[[nodiscard]] bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Which file a path names and whether it was changed: a write in place changes its size or
// modification time, a replacement its inode.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  static FileIdentity Of(const struct stat& info);
  bool operator==(const FileIdentity& other) const;
};

// A file one object keeps saving (a preference store, a progress record). A save of the very bytes
// this object last wrote to the same path, while that file is still the one it wrote (same inode,
// size and modification time), is skipped: nothing new would reach the disk. Every other save is
// an atomic write as above.
class SavedFile {
 public:
  [[nodiscard]] bool Write(const std::filesystem::path& path, std::string_view bytes);
  // The next Write writes whatever it is given (a reload, a file moved aside).
  void Forget();

 private:
  bool StillAsWritten(const std::filesystem::path& path, std::string_view bytes) const;

  std::optional<FileIdentity> written_;  // the file as this object last wrote it; none when unknown
  std::filesystem::path path_;
  std::string bytes_;
};

// Moves a damaged file aside as "<path>.damaged" (or ".damaged-2", ...) so a later save cannot
// overwrite what might still be recovered by hand. Returns the new path, empty on failure.
std::filesystem::path KeepAside(const std::filesystem::path& path);

}  // namespace platform

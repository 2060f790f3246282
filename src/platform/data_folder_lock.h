#pragma once
// One game per data folder: an exclusive lock on "<folder>/sugarfall.lock", held while the object
// lives and released by the system when the process ends in any way, so a crash never leaves the
// folder locked. A second game on the same folder would write the same files with older data.
// A folder kept in memory (file_store.h) is locked in the process, the only one that sees it.

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

class FolderLock;

class DataFolderLock {
 public:
  static constexpr const char* kFileName = "sugarfall.lock";

  // Tries once, without waiting; held() tells whether the lock was taken.
  explicit DataFolderLock(const std::filesystem::path& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  bool held() const { return lock_ != nullptr; }
  // Why the lock is not held: another process has it, or the lock file cannot be opened.
  bool heldByAnother() const { return heldByAnother_; }
  const std::string& error() const { return error_; }

 private:
  std::unique_ptr<FolderLock> lock_;
  bool heldByAnother_ = false;
  std::string error_;
};

}  // namespace platform

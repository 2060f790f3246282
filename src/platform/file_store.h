#pragma once
// Where a data folder's files live. On disk (every folder the player or a caller gives) the store
// is the system's files, saved crash-safe as atomic_file.h says. A headless game's own folder,
// which nobody else will ever open, can be kept in memory instead: the game reads back exactly
// what it wrote, without a system call. The free functions of atomic_file.h choose the store by
// path (FileStoreFor), so the game's code is the same for both.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/atomic_file.h"

namespace platform {

// A file open for appending at its end (a log); dropped, it is closed.
class AppendFile {
 public:
  virtual ~AppendFile() = default;
  // The file's size when opened (bytes already in it).
  virtual std::uintmax_t size() const = 0;
  // The last of those bytes, or nothing when there were none or it cannot be read.
  virtual std::optional<char> LastByte() = 0;
  // Writes every byte at the end; false (error set) when they could not be written.
  virtual bool Write(std::string_view bytes, std::string& error) = 0;
};

// An exclusive hold on a folder, released when dropped (and by the system when the process ends).
class FolderLock {
 public:
  virtual ~FolderLock() = default;
};

class FileStore {
 public:
  virtual ~FileStore() = default;
  // A regular file whole; a folder or a device in its place is unreadable, not missing.
  virtual FileRead Read(const std::filesystem::path& path) = 0;
  // Old or new bytes, whatever happens; the folders it needs are made. false (logged) when the
  // write failed, and then the old file is untouched. identity (when given) receives the new
  // file's.
  virtual bool Write(const std::filesystem::path& path, std::string_view bytes,
                     std::optional<FileIdentity>* identity) = 0;
  // The regular file a path names, as it is now; nothing when there is none.
  virtual std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) = 0;
  // A file or a folder.
  virtual bool Exists(const std::filesystem::path& path) = 0;
  // Replaces a file at to; false with the reason when from cannot be moved.
  virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                      std::string& error) = 0;
  // A file or an empty folder; true when it is gone (or was not there).
  virtual bool Remove(const std::filesystem::path& path, std::string& error) = 0;
  virtual bool MakeFolders(const std::filesystem::path& folder) = 0;
  // Creates the file when missing; nothing (error set) when it cannot be opened.
  virtual std::unique_ptr<AppendFile> OpenForAppend(const std::filesystem::path& path,
                                                    std::string& error) = 0;
  // Takes the folder's lock through lockFile without waiting; nothing when another holder has it
  // (heldByAnother) or the lock cannot be taken (error).
  virtual std::unique_ptr<FolderLock> Lock(const std::filesystem::path& lockFile,
                                           bool& heldByAnother, std::string& error) = 0;
};

// The store holding path: the memory store for a path inside a folder kept in memory, else the
// disk. Both live as long as the process.
FileStore& FileStoreFor(const std::filesystem::path& path);

// Folders kept in memory. A kept folder starts empty and exists only for this process; nothing
// of it reaches the disk. Dropping it forgets every file in it.
void KeepFolderInMemory(const std::filesystem::path& folder);
void DropFolderInMemory(const std::filesystem::path& folder);

}  // namespace platform

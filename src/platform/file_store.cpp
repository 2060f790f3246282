#include "platform/file_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__)
#include <linux/magic.h>
#include <sys/vfs.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "platform/log.h"

namespace platform {
namespace {

bool FailWith(const std::filesystem::path& path, const char* step) {
  Log::Error(std::string("cannot save ") + path.string() + ": " + step + " failed (" +
             std::strerror(errno) + ")");
  return false;
}

// [SECTION] On disk.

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

class DiskAppendFile final : public AppendFile {
 public:
  DiskAppendFile(int fd, std::uintmax_t size) : fd_(fd), size_(size) {}
  ~DiskAppendFile() override { ::close(fd_); }
  std::uintmax_t size() const override { return size_; }
  std::optional<char> LastByte() override {
    char last = 0;
    if (size_ == 0 || ::pread(fd_, &last, 1, static_cast<off_t>(size_ - 1)) != 1) return {};
    return last;
  }
  bool Write(std::string_view bytes, std::string& error) override {
    while (!bytes.empty()) {
      const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
      if (written < 0) {
        if (errno == EINTR) continue;
        error = std::strerror(errno);
        return false;
      }
      bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
  }

 private:
  int fd_;
  std::uintmax_t size_;
};

// An exclusive flock on the lock file, which holds the holder's process id for whoever looks at
// the folder; the lock itself is what counts.
class DiskFolderLock final : public FolderLock {
 public:
  explicit DiskFolderLock(int fd) : fd_(fd) {}
  ~DiskFolderLock() override { ::close(fd_); }

 private:
  int fd_;
};

class DiskFileStore final : public FileStore {
 public:
  FileRead Read(const std::filesystem::path& path) override {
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

  bool Write(const std::filesystem::path& path, std::string_view bytes,
             std::optional<FileIdentity>* identity) override {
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

  std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) override {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
    return FileIdentity::Of(info);
  }

  bool Exists(const std::filesystem::path& path) override {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
  }

  bool Rename(const std::filesystem::path& from, const std::filesystem::path& to,
              std::string& error) override {
    std::error_code failure;
    std::filesystem::rename(from, to, failure);
    if (failure) error = failure.message();
    return !failure;
  }

  bool Remove(const std::filesystem::path& path, std::string& error) override {
    std::error_code failure;
    std::filesystem::remove(path, failure);
    if (failure) error = failure.message();
    return !failure;
  }

  bool MakeFolders(const std::filesystem::path& folder) override {
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    return !failure;
  }

  std::unique_ptr<AppendFile> OpenForAppend(const std::filesystem::path& path,
                                            std::string& error) override {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
      error = std::strerror(errno);
      return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
      error = std::strerror(errno);
      ::close(fd);
      return nullptr;
    }
    return std::make_unique<DiskAppendFile>(fd, static_cast<std::uintmax_t>(info.st_size));
  }

  std::unique_ptr<FolderLock> Lock(const std::filesystem::path& lockFile, bool& heldByAnother,
                                   std::string& error) override {
    heldByAnother = false;
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
      error = "cannot open " + lockFile.string() + " (" + std::strerror(errno) + ")";
      return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      heldByAnother = errno == EWOULDBLOCK;
      error = heldByAnother
                  ? lockFile.string() + " is held by another process"
                  : "cannot lock " + lockFile.string() + " (" + std::strerror(errno) + ")";
      ::close(fd);
      return nullptr;
    }
    const std::string pid = std::to_string(ProcessId()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
      [[maybe_unused]] const ssize_t written = ::write(fd, pid.data(), pid.size());
    }
    return std::make_unique<DiskFolderLock>(fd);
  }
};

// [SECTION] In memory.

// Every kept folder's entries in one table, by their full path. A write makes a new file with a
// new number (as a rename over the old file does on disk), so identities taken before it differ.
class MemoryFileStore final : public FileStore {
 public:
  // Told apart from any disk's files by a device number no mounted filesystem has.
  static constexpr dev_t kDevice = static_cast<dev_t>(-1);

  bool Holds(const std::filesystem::path& path) {
    if (kept_.load(std::memory_order_acquire) == 0) return false;
    std::lock_guard guard(lock_);
    return RootOf(path.native()) != nullptr;
  }

  void Keep(const std::filesystem::path& folder) {
    std::lock_guard guard(lock_);
    const std::string root = Key(folder);
    DropLocked(root);
    roots_.push_back(root);
    entries_[root].folder = true;
    kept_.store(static_cast<int>(roots_.size()), std::memory_order_release);
  }

  void Drop(const std::filesystem::path& folder) {
    std::lock_guard guard(lock_);
    DropLocked(Key(folder));
    kept_.store(static_cast<int>(roots_.size()), std::memory_order_release);
  }

  FileRead Read(const std::filesystem::path& path) override {
    std::lock_guard guard(lock_);
    FileRead result;
    const auto found = entries_.find(Key(path));
    if (found == entries_.end()) {
      result.error = std::strerror(ENOENT);
    } else if (found->second.folder) {
      result.status = FileRead::Status::Unreadable;
      result.error = "not a regular file";
    } else {
      result.status = FileRead::Status::Read;
      result.bytes = found->second.bytes;
    }
    return result;
  }

  bool Write(const std::filesystem::path& path, std::string_view bytes,
             std::optional<FileIdentity>* identity) override {
    std::lock_guard guard(lock_);
    const std::string key = Key(path);
    if (identity) identity->reset();
    if (const int failure = MakeParentsLocked(key); failure != 0) {
      errno = failure;
      return FailWith(path, "open");
    }
    auto found = entries_.find(key);
    if (found != entries_.end() && found->second.folder) {
      errno = EISDIR;
      return FailWith(path, "rename");
    }
    Entry& entry = entries_[key];
    entry.bytes.assign(bytes);
    entry.inode = ++files_;
    entry.changed = ++changes_;
    if (identity) *identity = IdentityLocked(entry);
    return true;
  }

  std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) override {
    std::lock_guard guard(lock_);
    const auto found = entries_.find(Key(path));
    if (found == entries_.end() || found->second.folder) return {};
    return IdentityLocked(found->second);
  }

  bool Exists(const std::filesystem::path& path) override {
    std::lock_guard guard(lock_);
    return entries_.count(Key(path)) != 0;
  }

  bool Rename(const std::filesystem::path& from, const std::filesystem::path& to,
              std::string& error) override {
    std::lock_guard guard(lock_);
    const std::string target = Key(to);
    const auto source = entries_.find(Key(from));
    const auto parent = entries_.find(Parent(target));
    const auto replaced = entries_.find(target);
    int failure = 0;
    if (source == entries_.end() || parent == entries_.end()) {
      failure = ENOENT;
    } else if (!parent->second.folder) {
      failure = ENOTDIR;
    } else if (source->second.folder || (replaced != entries_.end() && replaced->second.folder)) {
      failure = EISDIR;  // folders are not moved here
    }
    if (failure != 0) {
      error = std::strerror(failure);
      return false;
    }
    if (source->first == target) return true;
    Entry moved = std::move(source->second);  // keeps its number, as a rename keeps the inode
    entries_.erase(source);
    entries_[target] = std::move(moved);
    return true;
  }

  bool Remove(const std::filesystem::path& path, std::string& error) override {
    std::lock_guard guard(lock_);
    const std::string key = Key(path);
    const auto found = entries_.find(key);
    if (found == entries_.end()) return true;
    if (found->second.folder) {
      const auto child = entries_.lower_bound(key + '/');
      if (child != entries_.end() && child->first.compare(0, key.size() + 1, key + '/') == 0) {
        error = std::strerror(ENOTEMPTY);
        return false;
      }
    }
    entries_.erase(found);
    return true;
  }

  bool MakeFolders(const std::filesystem::path& folder) override {
    std::lock_guard guard(lock_);
    const std::string key = Key(folder);
    if (MakeParentsLocked(key) != 0) return false;
    Entry& entry = entries_[key];
    if (!entry.folder && entry.inode != 0) return false;  // a file has the name
    entry.folder = true;
    return true;
  }

  std::unique_ptr<AppendFile> OpenForAppend(const std::filesystem::path& path,
                                            std::string& error) override;
  std::unique_ptr<FolderLock> Lock(const std::filesystem::path& lockFile, bool& heldByAnother,
                                   std::string& error) override;

 private:
  friend class MemoryAppendFile;
  friend class MemoryFolderLock;

  struct Entry {
    bool folder = false;
    std::string bytes;
    ino_t inode = 0;      // the file's number, new with every write
    int64_t changed = 0;  // its modification, counted
  };

  static std::string Key(const std::filesystem::path& path) {
    std::string key = path.native();
    while (key.size() > 1 && key.back() == '/') key.pop_back();
    return key;
  }

  static std::string Parent(const std::string& key) {
    const size_t slash = key.rfind('/');
    return slash == std::string::npos || slash == 0 ? std::string("/") : key.substr(0, slash);
  }

  const std::string* RootOf(const std::string& path) const {
    for (const std::string& root : roots_) {
      if (path.compare(0, root.size(), root) == 0 &&
          (path.size() == root.size() || path[root.size()] == '/')) {
        return &root;
      }
    }
    return nullptr;
  }

  // The folders from the kept root down to key's parent, made where missing; an errno value when
  // a file stands in the way or key is outside every kept folder.
  int MakeParentsLocked(const std::string& key) {
    const std::string* root = RootOf(key);
    if (!root) return ENOENT;
    for (size_t end = root->size(); end < key.size(); end = key.find('/', end + 1)) {
      Entry& folder = entries_[key.substr(0, end)];
      if (!folder.folder && folder.inode != 0) return ENOTDIR;
      folder.folder = true;
    }
    return 0;
  }

  void DropLocked(const std::string& root) {
    std::erase(roots_, root);
    entries_.erase(root);
    // Everything under root sorts between "root/" and "root0" ('0' follows '/').
    entries_.erase(entries_.lower_bound(root + '/'), entries_.lower_bound(root + '0'));
  }

  static FileIdentity IdentityLocked(const Entry& entry) {
    return {kDevice, entry.inode, static_cast<off_t>(entry.bytes.size()),
            timespec{static_cast<time_t>(entry.changed), 0}};
  }

  std::mutex lock_;             // the test store's answers read and write from another thread
  std::set<std::string> held_;  // the lock files held
  std::atomic<int> kept_{0};
  std::vector<std::string> roots_;
  std::map<std::string, Entry> entries_;
  ino_t files_ = 0;
  int64_t changes_ = 0;
};

// Appends to the file that was opened, as a descriptor does: after a rename to the file under its
// new name, once the file is removed or replaced by another, nowhere.
class MemoryAppendFile final : public AppendFile {
 public:
  MemoryAppendFile(MemoryFileStore& store, std::string key, const MemoryFileStore::Entry& opened)
      : store_(store),
        key_(std::move(key)),
        inode_(opened.inode),
        size_(opened.bytes.size()),
        last_(opened.bytes.empty() ? std::nullopt : std::optional<char>(opened.bytes.back())) {}
  std::uintmax_t size() const override { return size_; }
  std::optional<char> LastByte() override { return last_; }
  bool Write(std::string_view bytes, std::string& error) override {
    (void)error;
    std::lock_guard guard(store_.lock_);
    if (MemoryFileStore::Entry* entry = Opened()) {
      entry->bytes.append(bytes);
      entry->changed = ++store_.changes_;
    }
    return true;
  }

 private:
  MemoryFileStore::Entry* Opened() {
    auto found = store_.entries_.find(key_);
    if (found == store_.entries_.end() || found->second.inode != inode_) {
      // Renamed (a log's rotation closes first, so this is rare): looked for by its number.
      found = std::find_if(store_.entries_.begin(), store_.entries_.end(),
                           [this](const auto& entry) { return entry.second.inode == inode_; });
      if (found == store_.entries_.end()) return nullptr;
      key_ = found->first;
    }
    return &found->second;
  }

  MemoryFileStore& store_;
  std::string key_;
  ino_t inode_;
  std::uintmax_t size_;
  std::optional<char> last_;
};

std::unique_ptr<AppendFile> MemoryFileStore::OpenForAppend(const std::filesystem::path& path,
                                                           std::string& error) {
  std::lock_guard guard(lock_);
  const std::string key = Key(path);
  const auto parent = entries_.find(Parent(key));
  if (parent == entries_.end() || !parent->second.folder) {
    error = std::strerror(parent == entries_.end() ? ENOENT : ENOTDIR);
    return nullptr;
  }
  Entry& entry = entries_[key];
  if (entry.folder) {
    error = std::strerror(EISDIR);
    return nullptr;
  }
  if (entry.inode == 0) {
    entry.inode = ++files_;
    entry.changed = ++changes_;
  }
  return std::make_unique<MemoryAppendFile>(*this, key, entry);
}

// Held while it lives; the one holder of its lock file in this process, which is the only one
// that can see a folder kept in memory.
class MemoryFolderLock final : public FolderLock {
 public:
  MemoryFolderLock(MemoryFileStore& store, std::string key) : store_(store), key_(std::move(key)) {}
  ~MemoryFolderLock() override {
    std::lock_guard guard(store_.lock_);
    store_.held_.erase(key_);
  }

 private:
  MemoryFileStore& store_;
  std::string key_;
};

std::unique_ptr<FolderLock> MemoryFileStore::Lock(const std::filesystem::path& lockFile,
                                                  bool& heldByAnother, std::string& error) {
  std::lock_guard guard(lock_);
  const std::string key = Key(lockFile);
  heldByAnother = held_.count(key) != 0;
  const auto folder = entries_.find(Parent(key));
  if (heldByAnother) {
    error = lockFile.string() + " is held by another holder";
  } else if (folder == entries_.end() || !folder->second.folder) {
    error = "cannot open " + lockFile.string() + " (" + std::strerror(ENOENT) + ")";
  } else {
    held_.insert(key);
    return std::make_unique<MemoryFolderLock>(*this, key);
  }
  return nullptr;
}

DiskFileStore& Disk() {
  static DiskFileStore* store = new DiskFileStore;  // never destroyed: saves may run at exit
  return *store;
}

MemoryFileStore& Memory() {
  static MemoryFileStore* store = new MemoryFileStore;
  return *store;
}

}  // namespace

FileStore& FileStoreFor(const std::filesystem::path& path) {
  if (Memory().Holds(path)) return Memory();
  return Disk();
}

void KeepFolderInMemory(const std::filesystem::path& folder) {
  Memory().Keep(folder);
}

void DropFolderInMemory(const std::filesystem::path& folder) {
  Memory().Drop(folder);
}

}  // namespace platform

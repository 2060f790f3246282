#include "platform/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/log.h"

namespace platform {
namespace {

bool FailWith(const std::filesystem::path& path, const char* step) {
  Log::Error(std::string("cannot save ") + path.string() + ": " + step + " failed (" +
             std::strerror(errno) + ")");
  return false;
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

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return content.str();
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  std::error_code ignored;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
  const std::filesystem::path temporary = path.string() + ".tmp";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
  if (::fsync(fd) != 0) {
    ::close(fd);
    ::unlink(temporary.c_str());
    return FailWith(path, "fsync");
  }
  if (::close(fd) != 0) {
    ::unlink(temporary.c_str());
    return FailWith(path, "close");
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return FailWith(path, "rename");
  }
  SyncDirectory(path.parent_path());
  return true;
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

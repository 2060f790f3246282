#include "framework/analytics/event_log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/log.h"

namespace Orvex {

EventLogFile::EventLogFile(std::filesystem::path path, std::uintmax_t rotateBytes)
    : path_(std::move(path)), rotateBytes_(rotateBytes) {}

EventLogFile::~EventLogFile() {
  Flush();
  Close();
}

std::filesystem::path EventLogFile::RotatedPath(const std::filesystem::path& path) {
  std::filesystem::path rotated = path;
  rotated.replace_filename(path.stem().string() + ".1" + path.extension().string());
  return rotated;
}

void EventLogFile::Append(std::string_view line) {
  buffer_.append(line);
  buffer_.push_back('\n');
  if (buffer_.size() >= kBufferBytes) Flush();
}

bool EventLogFile::Flush() {
  if (buffer_.empty()) return true;
  bool ok = fd_ >= 0 || Open();
  if (ok && size_ > 0 && size_ + buffer_.size() > rotateBytes_) ok = Rotate();
  ok = ok && WriteAll(buffer_);
  if (ok) size_ += buffer_.size();
  // Lines that cannot be written are dropped rather than kept growing.
  buffer_.clear();
  return ok;
}

bool EventLogFile::Open() {
  std::error_code ignored;
  std::filesystem::create_directories(path_.parent_path(), ignored);
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    Fail("cannot be opened: " + std::string(std::strerror(errno)));
    return false;
  }
  struct stat info {};
  if (::fstat(fd_, &info) != 0) {
    Fail("cannot be read: " + std::string(std::strerror(errno)));
    Close();
    return false;
  }
  size_ = static_cast<std::uintmax_t>(info.st_size);
  if (size_ == 0) return true;
  // A line torn by a crash is ended, so it stays one bad line and the next event a good one.
  char last = '\n';
  if (::pread(fd_, &last, 1, static_cast<off_t>(size_ - 1)) != 1) last = '\n';
  if (last != '\n') {
    if (!WriteAll("\n")) return false;
    size_ += 1;
  }
  return true;
}

void EventLogFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  size_ = 0;
}

bool EventLogFile::Rotate() {
  Close();
  std::error_code error;
  std::filesystem::rename(path_, RotatedPath(path_), error);
  if (error) {
    Fail("cannot be renamed to " + RotatedPath(path_).filename().string() + ": " + error.message());
    // Keep logging into the same file rather than losing events.
  }
  return Open();
}

bool EventLogFile::WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail("cannot be written: " + std::string(std::strerror(errno)));
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

void EventLogFile::Fail(const std::string& what) {
  if (failed_) return;
  failed_ = true;
  platform::Log::Error("analytics log " + path_.string() + " " + what +
                       "; its events are not kept");
}

}  // namespace Orvex

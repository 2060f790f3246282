#include "framework/analytics/event_log_file.h"

#include "platform/file_store.h"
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
  bool ok = file_ != nullptr || Open();
  if (ok && size_ > 0 && size_ + buffer_.size() > rotateBytes_) ok = Rotate();
  ok = ok && WriteAll(buffer_);
  if (ok) size_ += buffer_.size();
  // Lines that cannot be written are dropped rather than kept growing.
  buffer_.clear();
  return ok;
}

bool EventLogFile::Open() {
  platform::FileStore& store = platform::FileStoreFor(path_);
  store.MakeFolders(path_.parent_path());
  std::string error;
  file_ = store.OpenForAppend(path_, error);
  if (!file_) {
    Fail("cannot be opened: " + error);
    return false;
  }
  size_ = file_->size();
  if (size_ == 0) return true;
  // A line torn by a crash is ended, so it stays one bad line and the next event a good one.
  if (file_->LastByte().value_or('\n') != '\n') {
    if (!WriteAll("\n")) return false;
    size_ += 1;
  }
  return true;
}

void EventLogFile::Close() {
  file_.reset();
  size_ = 0;
}

bool EventLogFile::Rotate() {
  Close();
  if (std::string error; !platform::FileStoreFor(path_).Rename(path_, RotatedPath(path_), error)) {
    Fail("cannot be renamed to " + RotatedPath(path_).filename().string() + ": " + error);
    // Keep logging into the same file rather than losing events.
  }
  return Open();
}

bool EventLogFile::WriteAll(std::string_view bytes) {
  if (std::string error; !file_->Write(bytes, error)) {
    Fail("cannot be written: " + error);
    return false;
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

#pragma once
// An append-only file of text lines (the local analytics log). Lines are collected in memory and
// written by Flush in one append, without a sync to disk, so logging costs next to nothing; the
// owner flushes once per frame and when the app pauses or closes.
//
// Crash safety: every append writes whole lines at the end of the file. A process killed in the
// middle of one leaves at most a torn last line, which readers skip; the next opening ends that
// line first, so the following events start on a line of their own.
//
// Rotation: when an append would take the file past rotateBytes, the file is renamed to
// "<stem>.1<extension>" (replacing an older one) and a new file is started.
//
// A file that cannot be opened or written is reported once in the log; its lines are dropped.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class AppendFile;
}

namespace Orvex {

class EventLogFile {
 public:
  static constexpr std::uintmax_t kRotateBytes = 5 * 1024 * 1024;
  // Lines kept in memory before Append writes them itself.
  static constexpr size_t kBufferBytes = 64 * 1024;

  explicit EventLogFile(std::filesystem::path path, std::uintmax_t rotateBytes = kRotateBytes);
  ~EventLogFile();
  EventLogFile(const EventLogFile&) = delete;
  EventLogFile& operator=(const EventLogFile&) = delete;

  // Adds one line; the text must not hold a line break (the newline is added here).
  void Append(std::string_view line);
  // Writes the collected lines; false when they could not be written.
  bool Flush();

  const std::filesystem::path& path() const { return path_; }
  // The rotated file's name: "analytics.jsonl" -> "analytics.1.jsonl".
  static std::filesystem::path RotatedPath(const std::filesystem::path& path);

 private:
  bool Open();
  void Close();
  bool Rotate();
  bool WriteAll(std::string_view bytes);
  void Fail(const std::string& what);

  std::filesystem::path path_;
  std::uintmax_t rotateBytes_;
  std::string buffer_;
  std::unique_ptr<platform::AppendFile> file_;
  std::uintmax_t size_ = 0;  // bytes in the open file
  bool failed_ = false;      // a failure was reported; later ones are not
};

}  // namespace Orvex

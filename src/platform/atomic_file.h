#pragma once
// Whole-file reads and crash-safe writes. A write goes to "<path>.tmp", is flushed to disk, and
// only then renamed over the old file, so a crash at any moment leaves the old or the new content.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The whole file as bytes, or nothing when it does not exist or cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Writes atomically; false (and a logged error naming the file) when any step fails, in which case
// the old file is untouched.
[[nodiscard]] bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Moves a damaged file aside as "<path>.damaged" (or ".damaged-2", ...) so a later save cannot
// overwrite what might still be recovered by hand. Returns the new path, empty on failure.
std::filesystem::path KeepAside(const std::filesystem::path& path);

}  // namespace platform

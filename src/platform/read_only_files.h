#pragma once
// Lookups and reads of the read-only game data (assets/) that each game of a run repeats: which
// of a name's forms is a regular file (a level looked for as "25", "25.json", ...; a picture in
// the player's language that does not exist) and a file's text. An answer is kept for the run and
// reused while what it depends on is as it was: a file's text while the file has the inode, size
// and modification time it had; which form of a name is a file while the folder it is in has them
// (adding, removing or renaming an entry changes the folder). Something changed in the last two
// seconds is not kept, since file times are coarse and a second change within one tick would look
// the same; so a file just written (a test's, an editor's) is looked at afresh every time, as
// before.
//
// Any thread may call these.

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>

namespace platform::read_only_files {

// The first of base + suffix, in the order of the suffixes, that is a regular file.
std::optional<std::filesystem::path> FirstRegularFile(const std::filesystem::path& base,
                                                      std::initializer_list<const char*> suffixes);
// The whole file, or nothing when it does not exist or cannot be read.
std::optional<std::string> Read(const std::filesystem::path& path);
// Forgets every kept answer (tests).
void Forget();
// How many seconds old a change must be for an answer to be kept: 2, or what a test sets.
void SetSettledSeconds(int seconds);

}  // namespace platform::read_only_files

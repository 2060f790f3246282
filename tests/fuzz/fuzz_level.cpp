// Fuzzes the level file reader: any bytes either are refused with an error naming the file, or
// give a level whose layers all have one entry per cell and whose colours can be drawn.

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "board/level_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::map<std::string, std::string> names;
  std::string error;
  auto level = ParseLevel(text, "fuzz.json", names, error);
  if (!level) {
    if (error.rfind("fuzz.json: ", 0) != 0) std::abort();
    // Messages quote short excerpts of the file, never whole values.
    if (error.size() > 1000) std::abort();
    return 0;
  }
  const size_t cells = static_cast<size_t>(level->row) * static_cast<size_t>(level->column);
  if (level->row < 1 || level->column < 1 || level->row > kMaxLevelSide ||
      level->column > kMaxLevelSide) {
    std::abort();
  }
  if (level->tileLayerData.size() != cells || level->itemLayerData.size() != cells ||
      level->waffleLayerData.size() != cells || level->cageLayerData.size() != cells) {
    std::abort();
  }
  if (level->usingColors.empty() || level->usingCookies.size() != level->usingColors.size() ||
      level->moves < 1 || level->moves > kMaxLevelMoves) {
    std::abort();
  }
  return 0;
}

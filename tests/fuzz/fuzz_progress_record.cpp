// Fuzzes the progress record reader: any bytes give a record without a crash, and the record they
// give writes back to a file that reads as the same record, without damage.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "progress/nrbf_string.h"
#include "progress/progress_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ProgressRecord fallback;
  fallback.playerCoin = 5;
  fallback.openedLevel = 1;
  ProgressReadResult read = ReadProgressRecord(bytes, fallback);
  if (read.record.openedLevel < 1) std::abort();
  for (const auto& problem : read.problems) {
    if (problem.size() > 1000) std::abort();
  }
  ProgressRecord clamped = read.record;
  clamped.Clamp(100);
  if (clamped.openedLevel < 1 || clamped.openedLevel > 100 || clamped.playerCoin < 0) std::abort();
  ProgressReadResult again = ReadProgressRecord(read.record.ToFileBytes(), ProgressRecord{});
  if (again.damaged() || !(again.record == read.record)) {
    std::fprintf(stderr, "record did not survive a rewrite: %s\n", read.record.ToJson().c_str());
    std::abort();
  }
  // Any text survives the string form.
  NrbfDecodeResult decoded = DecodeNrbfString(EncodeNrbfString(bytes));
  if (!decoded.ok || !decoded.error.empty() || decoded.text != bytes) std::abort();
  return 0;
}

/*
 * Prints the broken invariant to stderr, flushing before the abort, which need not flush streams
 * itself.
 */
#include "platform/invariant.h"

#include <cstdio>
#include <cstdlib>

namespace platform::detail {

void InvariantBroken(const char* condition, const char* message, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: invariant broken: %s (%s)\n", file, line, message, condition);
  std::fflush(stderr);
  std::abort();
}

}  // namespace platform::detail

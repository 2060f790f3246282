#pragma once
// SUGARFALL_ASSERT(condition, message): an invariant of the code (a counter of running animations
// never below zero, an index inside its table). Checked in debug builds and in the sanitizer build
// (which is optimised with NDEBUG, so CMake defines SUGARFALL_ASSERTS there); a broken one prints
// where and why on stderr and aborts. In release builds neither the condition nor the message is
// evaluated. Bad input is never an invariant: it gets an error, not an assert.

#if !defined(NDEBUG) || defined(SUGARFALL_ASSERTS)
#define SUGARFALL_ASSERTS_ACTIVE 1
#else
#define SUGARFALL_ASSERTS_ACTIVE 0
#endif

namespace platform::detail {
[[noreturn]] void InvariantBroken(const char* condition, const char* message, const char* file,
                                  int line);
}  // namespace platform::detail

#if SUGARFALL_ASSERTS_ACTIVE
#define SUGARFALL_ASSERT(condition, message)                                        \
  do {                                                                              \
    if (!(condition)) {                                                             \
      ::platform::detail::InvariantBroken(#condition, message, __FILE__, __LINE__); \
    }                                                                               \
  } while (false)
#else
// Compiled (so it stays correct) but never evaluated.
#define SUGARFALL_ASSERT(condition, message) static_cast<void>(sizeof(!(condition), (message)))
#endif

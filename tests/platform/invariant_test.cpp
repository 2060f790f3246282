// The invariant check: in debug and sanitizer builds a broken invariant stops the program and says
// where and why; in release builds it costs nothing, not even the condition.

#include <gtest/gtest.h>

#include "platform/invariant.h"

namespace {

int evaluations = 0;

bool Counted(bool value) {
  ++evaluations;
  return value;
}

}  // namespace

TEST(Invariant, ABrokenOneStopsWithItsMessageWhereChecksAreOn) {
  evaluations = 0;
  SUGARFALL_ASSERT(Counted(true), "holds");
  if (!SUGARFALL_ASSERTS_ACTIVE) {
    EXPECT_EQ(evaluations, 0);
    SUGARFALL_ASSERT(Counted(false), "never looked at");
    EXPECT_EQ(evaluations, 0);
    return;
  }
  EXPECT_EQ(evaluations, 1);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(SUGARFALL_ASSERT(Counted(false), "a counter went below zero"),
               "invariant_test.cpp:[0-9]+: invariant broken: a counter went below zero "
               "\\(Counted\\(false\\)\\)");
}

/*
 * Checks that the callable wrapper releases each capture once, stays empty when given an empty
 * callable, and reuses memory for large captures. Ownership is read from the use count of a
 * shared_ptr inside the capture, and reuse from the pool's count of heap allocations, so the tests
 * need no view into the wrapper.
 */
#include "platform/inplace_function.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "platform/block_pool.h"

using platform::InplaceFunction;

namespace {

// A capture that counts its live copies, so a leak or a double destruction shows.
struct Tracked {
  std::shared_ptr<int> life;
  int operator()(int x) const { return x + *life; }
};

TEST(InplaceFunction, HoldsSmallAndLargeCapturesAndReleasesEachOnce) {
  auto life = std::make_shared<int>(5);
  {
    InplaceFunction<int(int)> small = Tracked{life};
    std::array<char, 200> padding{};
    padding[0] = 1;
    // Too big for the buffer: it lives in a recycled block instead.
    InplaceFunction<int(int)> large = [tracked = Tracked{life}, padding](int x) {
      return tracked(x) + padding[0];
    };
    EXPECT_EQ(small(1), 6);
    EXPECT_EQ(large(1), 7);
    // Three owners: the test's own pointer, the capture in small and the one in large.
    EXPECT_EQ(life.use_count(), 3);

    InplaceFunction<int(int)> moved = std::move(large);
    EXPECT_FALSE(large);
    EXPECT_EQ(moved(2), 8);
    small = std::move(moved);
    EXPECT_EQ(small(3), 9);
    // Left are life itself and the capture that went from large through moved into small.
    EXPECT_EQ(life.use_count(), 2) << "the capture small held was released on assignment";
  }
  EXPECT_EQ(life.use_count(), 1);
}

TEST(InplaceFunction, EmptyCallablesStayEmpty) {
  std::function<void()> none;
  InplaceFunction<void()> fromEmptyFunction = none;
  InplaceFunction<void()> fromNull = nullptr;
  void (*nullPointer)() = nullptr;
  // A null function pointer must count as empty, or the wrapper would look callable and crash when
  // called.
  InplaceFunction<void()> fromNullPointer = nullPointer;
  EXPECT_FALSE(fromEmptyFunction);
  EXPECT_FALSE(fromNull);
  EXPECT_FALSE(fromNullPointer);

  int calls = 0;
  InplaceFunction<void()> set = [&calls] { ++calls; };
  set();
  set = nullptr;
  EXPECT_FALSE(set);
  EXPECT_EQ(calls, 1);
}

TEST(InplaceFunction, LargeCapturesReuseTheirBlocksOnceWarm) {
  std::array<char, 300> big{};
  const auto make = [&big] { return InplaceFunction<int()>([big] { return int(big[0]); }); };
  { auto warm = make(); }
  // Read after the warm-up, once warm has given its block back.
  const size_t heap = platform::block_pool::HeapAllocations();
  for (int i = 0; i < 100; ++i) {
    auto f = make();
    EXPECT_EQ(f(), 0);
  }
  EXPECT_EQ(platform::block_pool::HeapAllocations(), heap);
}

}  // namespace

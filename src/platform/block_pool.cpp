#include "platform/block_pool.h"

namespace platform::block_pool {
namespace detail {

constinit thread_local FreeLists freeLists{};

}  // namespace detail

namespace {

using detail::FreeBlock;
using detail::FreeLists;
using detail::freeLists;

thread_local size_t heapAllocations = 0;

// Gives this thread's cached blocks back to the heap when the thread ends; blocks freed after
// that go straight to the heap.
struct Closer {
  ~Closer() {
    freeLists.state = FreeLists::kClosed;
    for (size_t c = 0; c < kClasses; ++c) {
      while (FreeBlock* block = freeLists.heads[c]) {
        freeLists.heads[c] = block->next;
        ::operator delete(block, (c + 1) * kGrain);
      }
      freeLists.counts[c] = 0;
    }
  }
};

// True once this thread's lists may cache blocks (opened here on its first call).
bool Open() {
  if (freeLists.state == FreeLists::kUnopened) {
    // A thread-local with a destructor: made on first use, destroyed when the thread ends.
    static thread_local Closer closer;
    (void)closer;
    freeLists.state = FreeLists::kOpen;
  }
  return freeLists.state == FreeLists::kOpen;
}

}  // namespace

namespace detail {

void* AllocateFromHeap(size_t bytes) {
  if (bytes > kLargest) return ::operator new(bytes);
  const size_t c = ClassOf(bytes);
  if (Open()) {
    if (FreeBlock* block = freeLists.heads[c]) {  // a zero-byte request lands here
      freeLists.heads[c] = block->next;
      --freeLists.counts[c];
      return block;
    }
    ++heapAllocations;
  }
  // Always a whole class, so that a block freed here or after the thread's end has its size.
  return ::operator new((c + 1) * kGrain);
}

void FreeOutOfLine(void* block, size_t bytes) noexcept {
  if (!block) return;
  if (bytes > kLargest) {
    ::operator delete(block, bytes);
    return;
  }
  const size_t c = ClassOf(bytes);
  if (!Open() || freeLists.counts[c] >= kCachedPerClass) {
    ::operator delete(block, (c + 1) * kGrain);
    return;
  }
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = freeLists.heads[c];
  freeLists.heads[c] = freed;
  ++freeLists.counts[c];
}

}  // namespace detail

size_t HeapAllocations() {
  return freeLists.state == FreeLists::kClosed ? 0 : heapAllocations;
}

}  // namespace platform::block_pool

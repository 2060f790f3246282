#include "platform/block_pool.h"

namespace platform::block_pool {
namespace {

constexpr size_t kClasses = kLargest / kGrain;

struct FreeBlock {
  FreeBlock* next;
};

struct Pools {
  FreeBlock* heads[kClasses] = {};
  size_t counts[kClasses] = {};
  size_t heapAllocations = 0;
  ~Pools();
};

// Set once this thread's pools are gone (blocks freed during exit then go to the heap). Trivially
// destructible, so it can still be read after the pools' destructor ran.
thread_local bool poolsGone = false;
thread_local Pools pools;

Pools::~Pools() {
  poolsGone = true;
  for (size_t c = 0; c < kClasses; ++c) {
    while (FreeBlock* block = heads[c]) {
      heads[c] = block->next;
      ::operator delete(block, (c + 1) * kGrain);
    }
    counts[c] = 0;
  }
}

size_t ClassOf(size_t bytes) {
  return bytes == 0 ? 0 : (bytes - 1) / kGrain;
}

}  // namespace

void* Allocate(size_t bytes) {
  if (bytes > kLargest || poolsGone) return ::operator new(bytes);
  const size_t c = ClassOf(bytes);
  if (FreeBlock* block = pools.heads[c]) {
    pools.heads[c] = block->next;
    --pools.counts[c];
    return block;
  }
  ++pools.heapAllocations;
  return ::operator new((c + 1) * kGrain);
}

void Free(void* block, size_t bytes) noexcept {
  if (!block) return;
  if (bytes > kLargest) {
    ::operator delete(block, bytes);
    return;
  }
  const size_t c = ClassOf(bytes);
  if (poolsGone || pools.counts[c] >= kCachedPerClass) {
    ::operator delete(block, (c + 1) * kGrain);
    return;
  }
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = pools.heads[c];
  pools.heads[c] = freed;
  ++pools.counts[c];
}

size_t HeapAllocations() {
  return poolsGone ? 0 : pools.heapAllocations;
}

}  // namespace platform::block_pool

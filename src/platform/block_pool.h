#pragma once
// Recycled memory blocks for the engine's short-lived objects (tweens, sequence states, coroutine
// frames): a game makes a thousand of each, and a freed block of the same size class is reused
// instead of going back to the heap. The free lists are per thread, and a block may be freed on
// any thread (it then joins that thread's list); game logic keeps them all on the main thread.
//
//   auto tween = std::allocate_shared<Tween>(PoolAllocator<Tween>{}, ...);

#include <cstddef>
#include <new>

namespace platform {

namespace block_pool {
// Blocks come in multiples of kGrain bytes up to kLargest; bigger ones go straight to the heap.
inline constexpr size_t kGrain = 16;
inline constexpr size_t kLargest = 2048;
// Cached blocks per size class: a burst larger than this is given back to the heap.
inline constexpr size_t kCachedPerClass = 4096;

void* Allocate(size_t bytes);
void Free(void* block, size_t bytes) noexcept;
// Blocks this thread had to take from the heap: flat once the pools are warm.
size_t HeapAllocations();
}  // namespace block_pool

template <class T>
struct PoolAllocator {
  using value_type = T;
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__,
                "over-aligned types are not pooled");
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}
  T* allocate(size_t n) { return static_cast<T*>(block_pool::Allocate(n * sizeof(T))); }
  void deallocate(T* p, size_t n) noexcept { block_pool::Free(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace platform

#pragma once
// Recycled memory blocks for the engine's short-lived objects (tweens, sequence states, coroutine
// frames): a game makes a thousand of each, and a freed block of the same size class is reused
// instead of going back to the heap. The free lists are per thread, and a block may be freed on
// any thread (it then joins that thread's list); game logic keeps them all on the main thread.
//
//   auto tween = std::allocate_shared<Tween>(PoolAllocator<Tween>{}, ...);

#include <cstddef>
#include <cstdint>
#include <new>

namespace platform {

namespace block_pool {
// Blocks come in multiples of kGrain bytes up to kLargest; bigger ones go straight to the heap.
inline constexpr size_t kGrain = 16;
inline constexpr size_t kLargest = 2048;
inline constexpr size_t kClasses = kLargest / kGrain;
// Cached blocks per size class: a burst larger than this is given back to the heap.
inline constexpr size_t kCachedPerClass = 4096;

namespace detail {
struct FreeBlock {
  FreeBlock* next;
};
// This thread's free lists: plain data initialised before the thread runs, so the inline paths
// below read them without a thread-local guard. The out-of-line paths open them on the thread's
// first call and give their blocks back to the heap when the thread ends.
struct FreeLists {
  FreeBlock* heads[kClasses];
  uint32_t counts[kClasses];
  enum State : uint8_t { kUnopened, kOpen, kClosed } state;
};
extern constinit thread_local FreeLists freeLists;
void* AllocateFromHeap(size_t bytes);
void FreeOutOfLine(void* block, size_t bytes) noexcept;
constexpr size_t ClassOf(size_t bytes) {
  return bytes == 0 ? 0 : (bytes - 1) / kGrain;
}
}  // namespace detail

// A recycled block when its class has one, else one from the heap. Inline: the size is mostly a
// constant, and a recycled block then costs a few instructions.
//
// The lists are named directly, never through a reference: the sanitizer build's null check of
// a reference to a thread-local tests flags that the linker's rewrite of the address
// computation (an add made a lea) leaves stale, and reports a null pointer that is not there.
inline void* Allocate(size_t bytes) {
  using detail::freeLists;
  if (bytes > 0 && bytes <= kLargest) {
    const size_t c = detail::ClassOf(bytes);
    if (detail::FreeBlock* block = freeLists.heads[c]) {
      freeLists.heads[c] = block->next;
      --freeLists.counts[c];
      return block;
    }
  }
  return detail::AllocateFromHeap(bytes);
}

inline void Free(void* block, size_t bytes) noexcept {
  using detail::freeLists;
  if (block && bytes > 0 && bytes <= kLargest) {
    const size_t c = detail::ClassOf(bytes);
    if (freeLists.state == detail::FreeLists::kOpen && freeLists.counts[c] < kCachedPerClass) {
      auto* freed = static_cast<detail::FreeBlock*>(block);
      freed->next = freeLists.heads[c];
      freeLists.heads[c] = freed;
      ++freeLists.counts[c];
      return;
    }
  }
  detail::FreeOutOfLine(block, bytes);
}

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

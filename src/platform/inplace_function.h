#pragma once
// A move-only callable held in a buffer of its own, for the engine's many short-lived callbacks
// (tween and sequence callbacks, poll conditions): a game makes thousands, and std::function takes
// a heap block for any capture above two pointers that is not trivially copyable (a Ref, a
// shared_ptr). A callable that fits the buffer lives in it; a bigger one goes to a recycled block
// (platform/block_pool.h), so neither touches the heap once the pools are warm.
//
//   InplaceFunction<void()> done = [this, piece] { OnLanded(piece); };
//   if (done) done();

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/block_pool.h"

namespace platform {

// Room for the game's captures: a Ref (24 bytes) with a pointer and a few values, or a
// std::function passed on by a caller.
inline constexpr size_t kInplaceFunctionBytes = 48;

template <typename Signature, size_t Capacity = kInplaceFunctionBytes>
class InplaceFunction;

template <typename R, typename... Args, size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
 public:
  InplaceFunction() noexcept = default;
  InplaceFunction(std::nullptr_t) noexcept {}

  template <typename F, typename Callable = std::decay_t<F>,
            typename = std::enable_if_t<!std::is_same_v<Callable, InplaceFunction> &&
                                        std::is_invocable_r_v<R, Callable&, Args...>>>
  InplaceFunction(F&& callable) {
    if constexpr (IsEmptyCallable<Callable>::value) {
      if (!callable) return;  // an empty std::function or a null function pointer stays empty
    }
    if constexpr (kFitsInPlace<Callable>) {
      ::new (static_cast<void*>(buffer_)) Callable(std::forward<F>(callable));
      ops_ = &kInPlaceOps<Callable>;
    } else {
      static_assert(alignof(Callable) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__,
                    "over-aligned callables are not pooled");
      void* block = block_pool::Allocate(sizeof(Callable));
      try {
        ::new (block) Callable(std::forward<F>(callable));
      } catch (...) {
        block_pool::Free(block, sizeof(Callable));
        throw;
      }
      *reinterpret_cast<void**>(buffer_) = block;
      ops_ = &kPooledOps<Callable>;
    }
  }

  InplaceFunction(InplaceFunction&& other) noexcept { TakeFrom(other); }
  InplaceFunction& operator=(InplaceFunction&& other) noexcept {
    if (this != &other) {
      Reset();
      TakeFrom(other);
    }
    return *this;
  }
  InplaceFunction& operator=(std::nullptr_t) noexcept {
    Reset();
    return *this;
  }
  template <typename F,
            typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InplaceFunction>>>
  InplaceFunction& operator=(F&& callable) {
    return *this = InplaceFunction(std::forward<F>(callable));
  }
  InplaceFunction(const InplaceFunction&) = delete;
  InplaceFunction& operator=(const InplaceFunction&) = delete;
  ~InplaceFunction() { Reset(); }

  explicit operator bool() const noexcept { return ops_ != nullptr; }
  R operator()(Args... args) const {
    return ops_->invoke(const_cast<std::byte*>(buffer_), std::forward<Args>(args)...);
  }

 private:
  struct Ops {
    R (*invoke)(std::byte* buffer, Args&&... args);
    void (*move)(std::byte* from, std::byte* to) noexcept;  // leaves from destroyed
    void (*destroy)(std::byte* buffer) noexcept;
  };

  template <typename T>
  struct IsEmptyCallable : std::bool_constant<std::is_pointer_v<T> || std::is_member_pointer_v<T>> {
  };
  template <typename S>
  struct IsEmptyCallable<std::function<S>> : std::true_type {};

  template <typename T>
  static constexpr bool kFitsInPlace =
      sizeof(T) <= Capacity &&
      alignof(T) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<T>;

  template <typename T>
  static T& InPlace(std::byte* buffer) {
    return *std::launder(reinterpret_cast<T*>(buffer));
  }
  template <typename T>
  static T& Pooled(std::byte* buffer) {
    return *static_cast<T*>(*reinterpret_cast<void**>(buffer));
  }

  template <typename T>
  static constexpr Ops kInPlaceOps = {
      [](std::byte* buffer, Args&&... args) -> R {
        return std::invoke(InPlace<T>(buffer), std::forward<Args>(args)...);
      },
      [](std::byte* from, std::byte* to) noexcept {
        ::new (static_cast<void*>(to)) T(std::move(InPlace<T>(from)));
        InPlace<T>(from).~T();
      },
      [](std::byte* buffer) noexcept { InPlace<T>(buffer).~T(); },
  };
  template <typename T>
  static constexpr Ops kPooledOps = {
      [](std::byte* buffer, Args&&... args) -> R {
        return std::invoke(Pooled<T>(buffer), std::forward<Args>(args)...);
      },
      [](std::byte* from, std::byte* to) noexcept {
        *reinterpret_cast<void**>(to) = *reinterpret_cast<void**>(from);
      },
      [](std::byte* buffer) noexcept {
        T* callable = &Pooled<T>(buffer);
        callable->~T();
        block_pool::Free(callable, sizeof(T));
      },
  };

  void TakeFrom(InplaceFunction& other) noexcept {
    if (!other.ops_) return;
    other.ops_->move(other.buffer_, buffer_);
    ops_ = other.ops_;
    other.ops_ = nullptr;
  }
  void Reset() noexcept {
    // Cleared first: destroying a capture may run code that looks at this function again.
    if (const Ops* ops = std::exchange(ops_, nullptr)) ops->destroy(buffer_);
  }

  alignas(std::max_align_t) std::byte buffer_[Capacity];
  const Ops* ops_ = nullptr;
};

}  // namespace platform

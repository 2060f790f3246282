#pragma once
// The base of everything the scene owns, and the weak handle game code keeps to it.
//
// Scene objects and components are owned by the scene tree. Game code passes raw pointers for the
// duration of a call, and keeps a Ref<T> for anything that must be looked at later (after a wait,
// in a callback): a Ref reads as empty once its object has been destroyed, never as a dangling
// pointer.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {

// Kind bits of the engine's own components: an object knows which kinds it holds, so looking for
// one it has not got costs nothing and a found one needs no dynamic_cast. A class with kind bits
// derives from Component or from another class with kind bits: a search for any other class
// skips the components with kind bits.
constexpr uint32_t kKindCanvas = 1u << 0;
constexpr uint32_t kKindRectTransform = 1u << 1;
constexpr uint32_t kKindImage = 1u << 2;
constexpr uint32_t kKindText = 1u << 3;
constexpr uint32_t kKindCanvasGroup = 1u << 4;
constexpr uint32_t kKindButton = 1u << 5;
constexpr uint32_t kKindPointerListener = 1u << 6;
constexpr uint32_t kKindSpriteRenderer = 1u << 7;
constexpr uint32_t kKindSpriteMask = 1u << 8;
constexpr uint32_t kKindWorldText = 1u << 9;
constexpr uint32_t kKindFrameAnimation = 1u << 10;
constexpr uint32_t kKindCollider2D = 1u << 11;
constexpr uint32_t kKindCamera = 1u << 12;
constexpr uint32_t kKindAudioSource = 1u << 13;

// The bit of exactly this class (0: looked for with dynamic_cast); its subclasses share it.
template <typename T>
inline constexpr uint32_t kKindBit = 0;

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  // Destroy was called; the object still exists until the end of the frame.
  bool IsDestroyPending() const { return destroyPending_; }

 protected:
  bool destroyPending_ = false;
  friend class World;
};

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : object_(object) {
    // The handle of exactly Object: making a weak_ptr<const Object> from it would lock it (take
    // and drop a strong reference) on every Ref made.
    if (object) weak_ = static_cast<Object*>(object)->weak_from_this();
    if (weak_.expired()) object_ = nullptr;
  }
  template <typename U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  // The object, or nullptr once it has been destroyed (or was never set).
  T* get() const { return weak_.expired() ? nullptr : object_; }
  T* operator->() const {
    T* object = get();
    assert(object && "Ref used after its object was destroyed");
    return object;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() {
    weak_.reset();
    object_ = nullptr;
  }

 private:
  std::weak_ptr<Object> weak_;
  T* object_ = nullptr;
};

}  // namespace platform

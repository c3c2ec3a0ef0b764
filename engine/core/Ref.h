#pragma once

#include <concepts>
#include <cstddef>
#include <memory>

#include "engine/core/Object.h"

namespace engine {

// Weak handle to a node or component (or an interface one of them implements). It reads as
// null once the target is destroyed, so a reference kept by a dialog or a routine can never
// dangle. Copying shares the target's liveness flag; no ownership is taken.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}                                   // NOLINT: null converts implicitly like a pointer
  Ref(T* target) : ptr_(target), life_(LifeOf(target)) {}  // NOLINT: pointers convert implicitly
  template <class U>
  requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : ptr_(other.ptr_), life_(other.life_) {}  // NOLINT

  // The target, or null when it was never set or has been destroyed.
  T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  // Whether the handle was set and its target has since been destroyed.
  bool IsDestroyed() const { return life_ && !life_->alive; }
  void Reset() {
    ptr_ = nullptr;
    life_.reset();
  }

  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  template <class U>
  friend class Ref;

  static std::shared_ptr<ObjectLife> LifeOf(T* target) {
    if (!target) return nullptr;
    const Object* object = nullptr;
    if constexpr (std::derived_from<T, Object>) {
      object = static_cast<const Object*>(target);
    } else {
      object = dynamic_cast<const Object*>(target);
    }
    // Something that is not a scene object has no lifetime to track: the handle stays null.
    return object ? object->life() : nullptr;
  }

  T* ptr_ = nullptr;
  std::shared_ptr<ObjectLife> life_;
};

}  // namespace engine

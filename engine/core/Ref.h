// Handles to objects and components that may be destroyed while the handle
// is kept: they read as null once the target is gone, never dangle.
#pragma once

#include <memory>

namespace engine {

// What a target hands out so that handles can tell it is gone.
class LifeToken {
 public:
  std::weak_ptr<void> Watch() const { return alive_; }
  // Marks the owner as gone; every handle reads null from now on.
  void End() { alive_.reset(); }
  bool Alive() const { return alive_ != nullptr; }

 private:
  std::shared_ptr<void> alive_ = std::make_shared<char>(0);
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) {  // NOLINT: implicit on purpose, a handle reads like a pointer
    if (target) {
      life_ = target->Life().Watch();
      ptr_ = target;
    }
  }
  // The target, or null once it has been destroyed.
  T* get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }

 private:
  std::weak_ptr<void> life_;
  T* ptr_ = nullptr;
};

}  // namespace engine

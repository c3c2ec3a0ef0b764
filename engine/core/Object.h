#pragma once

#include <memory>

namespace engine {

// Shared liveness flag of one scene object; weak handles keep it after the object is gone.
struct ObjectLife {
  bool alive = true;
};

// Base of everything a weak handle (Ref<T>) can point at: nodes and components.
class Object {
 public:
  Object() : life_(std::make_shared<ObjectLife>()) {}
  virtual ~Object() { life_->alive = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // The liveness flag weak handles share; false once the object is destroyed.
  const std::shared_ptr<ObjectLife>& life() const { return life_; }

 private:
  std::shared_ptr<ObjectLife> life_;
};

}  // namespace engine

#pragma once

#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "game/foundation/SingletonRegistry.h"
#include "game/foundation/TypeName.h"

// Base of every manager and data holder: class DataGameUser : public Singleton<DataGameUser>.
// The instance is a component on its own scene object, found or created on the first call to
// Instance() in the current engine's scene. Once an instance has been destroyed (application
// end) the class is quitting and Instance() returns null instead of creating a new one, so
// shutdown order never brings a manager back. A later scene (after the quitting one has been
// torn down completely, or after SingletonRegistry::ResetAll) starts with no instances.
template <class T>
class Singleton : public engine::Component {
 public:
  // The one instance of T, created on first use; null once the application is quitting.
  static T* Instance();

  ~Singleton() override {
    applicationIsQuitting = true;
    // Remember which scene quit: once that whole scene is gone, a new scene starts afresh.
    engine::Node* top = node();
    while (top && top->parent()) top = top->parent();
    quitScene_ = top;
  }

 protected:
  Singleton() = default;

 private:
  static void EnsureRegistered();
  // T's readable name, worked out once.
  static const std::string& Name() {
    static const std::string name = TypeName<T>();
    return name;
  }

  static inline engine::Ref<T> _instance;
  static inline std::recursive_mutex _lock;  // recursive: T's Awake may ask for other singletons
  static inline bool applicationIsQuitting = false;
  static inline std::once_flag registered_;
  static inline engine::Ref<engine::Node> quitScene_;  // root of the scene whose instance was destroyed
};

template <class T>
void Singleton<T>::EnsureRegistered() {
  std::call_once(registered_, [] {
    SingletonRegistry::Register([] {
      std::lock_guard<std::recursive_mutex> lock(_lock);
      _instance.Reset();
      applicationIsQuitting = false;
      quitScene_.Reset();
    });
  });
}

template <class T>
T* Singleton<T>::Instance() {
  EnsureRegistered();
  if (applicationIsQuitting && quitScene_.IsDestroyed()) {
    // The scene that quit has been torn down completely (a test ended, the app rebuilt its scene).
    std::lock_guard<std::recursive_mutex> lock(_lock);
    applicationIsQuitting = false;
    _instance.Reset();
    quitScene_.Reset();
  }
  if (applicationIsQuitting) {
    const std::string& typeName = Name();
    engine::Log::Warning("[Singleton] Instance '" + typeName +
                         "' already destroyed on application quit. Won't create again - returning null.");
    return nullptr;
  }
  std::lock_guard<std::recursive_mutex> lock(_lock);
  if (_instance) return _instance.Get();

  const std::string& typeName = Name();
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) {
    engine::Log::Error("[Singleton] No scene is running; cannot create '" + typeName + "'.");
    return nullptr;
  }
  const std::vector<T*> live = engine->root().template GetComponentsInChildren<T>();
  if (!live.empty()) {
    _instance = live.front();
    if (live.size() > 1) {
      engine::Log::Error(
          "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning the "
          "scene "
          "might fix it.");
      return _instance.Get();
    }
    engine::Log::Info("[Singleton] Using instance already created: " + live.front()->node()->name());
    return _instance.Get();
  }

  // Built inactive and stored before it awakes, so that T's Awake can already reach Instance().
  // There is one scene for the whole run, so surviving scene changes needs nothing more.
  const std::string objectName = "(singleton) " + typeName;
  engine::Node* holder = engine->CreateNode(objectName, nullptr, false);
  _instance = holder->AddComponent<T>();
  holder->SetActive(true);
  engine::Log::Info("[Singleton] An instance of " + typeName + " is needed in the scene, so '" + objectName +
                    "' was created to survive scene changes.");
  return _instance.Get();
}

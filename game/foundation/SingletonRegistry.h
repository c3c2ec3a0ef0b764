#pragma once

#include <functional>

// Remembers how to forget each singleton class's instance and quitting flag, so that a fresh
// scene (a new test, or the app rebuilding its scene) starts with no singletons at all.
class SingletonRegistry {
 public:
  // Adds a reset step; each Singleton<T> (and the event bus) registers one on first use.
  static void Register(std::function<void()> reset);
  // Forgets every instance and clears every quitting flag. Call when a scene is torn down.
  static void ResetAll();
};

/*
 * Hands out the current engine's clock, or a shared default-initialised one.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

const Time& Time::Current() {
  static const Time none;
  Engine* engine = Engine::Current();
  return engine ? engine->time() : none;
}

}  // namespace engine

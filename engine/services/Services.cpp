/*
 * Keeps one process-wide set, built on first use; Install overwrites it in place, so references
 * from Current stay valid.
 */
#include "engine/services/Services.h"

namespace engine {

namespace {
Services& CurrentSet() {
  static Services services;
  return services;
}
}  // namespace

Services& Services::Current() { return CurrentSet(); }

Services Services::Install(const Services& services) {
  Services previous = CurrentSet();
  CurrentSet() = services;
  return previous;
}

}  // namespace engine

#pragma once

#include <functional>

// The tracking-authorisation request of phones that ask for it. This platform has none: the
// callback is kept and never called.
class QBTrackingAuthorizationBrigde {
 public:
  static inline std::function<void(int)> OnReqIDFACallback;

  static void ReqIDFA(std::function<void(int)> callback) { OnReqIDFACallback = std::move(callback); }
};

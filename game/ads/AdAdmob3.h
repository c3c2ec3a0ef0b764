#pragma once

#include "game/ads/AdAdmob.h"

// The network adapter under a third provider name.
class AdAdmob3 : public AdAdmob {
 public:
  std::string ToString() const override { return "admob3"; }
};

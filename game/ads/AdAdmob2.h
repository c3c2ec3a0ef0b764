#pragma once

#include "game/ads/AdAdmob.h"

// The network adapter under a second provider name, so that more unit sets of the network can
// run side by side, each with its own identifiers and priorities.
class AdAdmob2 : public AdAdmob {
 public:
  std::string ToString() const override { return "admob2"; }
};

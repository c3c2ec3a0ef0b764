#pragma once

#include <vector>

#include "game/ads/AdAdmob.h"

// The mediation adapter: its initialisation reports mediation_inited, which starts the loads of
// the mediation path.
class AdAdmobM : public AdAdmob {
 public:
  std::string ToString() const override { return "admobm"; }
  bool IsMediationClass() override { return true; }

 protected:
  void OnClientInitialized(const std::vector<engine::AdAdapterStatus>& statuses) override;
};

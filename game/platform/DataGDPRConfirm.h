#pragma once

#include "game/foundation/Singleton.h"
#include "game/platform/GDPRConfirm.h"

// The privacy consent the framework carries; this game never asks for it. Loads the record
// when first touched (a missing one is made with both flags on and stored) and stores it on
// every change.
class DataGDPRConfirm : public Singleton<DataGDPRConfirm> {
 public:
  static constexpr const char* GDPRConfirmName = "GDPRConfirm";

  GDPRConfirm gdprConfirm;

  void Init();
  bool GetGDPRFirstShow() const { return gdprConfirm.firstShow; }
  void SetGDPRFirstShow(bool first);
  bool GetGDPRAgreeState() const { return gdprConfirm.agree; }
  void SetGDPRAgreeState(bool agree);

 protected:
  void Awake() override { Init(); }

 private:
  void Save();
};

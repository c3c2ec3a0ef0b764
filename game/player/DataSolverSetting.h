#pragma once

#include "engine/core/Event.h"
#include "game/foundation/Singleton.h"
#include "game/player/DataSolverSettingSave.h"

// The solver switches of the options dialog. Loads its record when first touched and writes the
// whole record after every change; a missing or damaged record gives the defaults.
class DataSolverSetting : public Singleton<DataSolverSetting> {
 public:
  static constexpr const char* SaveName = "DataSolverSettingSave";

  DataSolverSettingSave save;

  bool GetDeadEndNotice() const { return save.deadEndNotice; }
  bool GetWarnLosingMove() const { return save.warnLosingMove; }
  bool GetLineHints() const { return save.lineHints; }
  bool GetFourColourSuits() const { return save.fourColourSuits; }

  // Each setter stores its field, saves the record and tells onChange.
  void SetDeadEndNotice(bool on);
  void SetWarnLosingMove(bool on);
  void SetLineHints(bool on);
  void SetFourColourSuits(bool on);

  // Fired after a switch changed: the table takes the new choice at once.
  engine::Event<> onChange;

 protected:
  void Awake() override;

 private:
  void Set(bool DataSolverSettingSave::*field, bool on);
};

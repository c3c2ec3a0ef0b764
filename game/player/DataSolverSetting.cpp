#include "game/player/DataSolverSetting.h"

#include "game/foundation/GameSaveData.h"
#include "game/foundation/RecordStore.h"

void DataSolverSetting::Awake() {
  // A damaged record is kept aside by the store and replaced by the defaults at the next change.
  save = RecordStore::LoadOrDefault<DataSolverSettingSave>(SaveName);
}

void DataSolverSetting::Set(bool DataSolverSettingSave::*field, bool on) {
  save.*field = on;
  GameSaveData::Save(SaveName, save);
  onChange.Invoke();
}

void DataSolverSetting::SetDeadEndNotice(bool on) { Set(&DataSolverSettingSave::deadEndNotice, on); }
void DataSolverSetting::SetWarnLosingMove(bool on) { Set(&DataSolverSettingSave::warnLosingMove, on); }
void DataSolverSetting::SetLineHints(bool on) { Set(&DataSolverSettingSave::lineHints, on); }
void DataSolverSetting::SetFourColourSuits(bool on) { Set(&DataSolverSettingSave::fourColourSuits, on); }

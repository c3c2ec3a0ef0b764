/*
 * Keeps the consent record in memory and writes it out whole after each change.
 */
#include "game/platform/DataGDPRConfirm.h"

#include "game/foundation/QBPlayerPrefs.h"
#include "game/foundation/RecordStore.h"

void DataGDPRConfirm::Init() {
  gdprConfirm = RecordStore::LoadOrDefault<GDPRConfirm>(GDPRConfirmName);
  // Saving right after loading puts a record in the preferences even if no setter is ever called.
  Save();
}

void DataGDPRConfirm::SetGDPRFirstShow(bool first) {
  gdprConfirm.firstShow = first;
  Save();
}

void DataGDPRConfirm::SetGDPRAgreeState(bool agree) {
  gdprConfirm.agree = agree;
  Save();
}

void DataGDPRConfirm::Save() { QBPlayerPrefs::SaveJsonData(GDPRConfirmName, gdprConfirm); }

#pragma once

#include <memory>

#include "engine/core/Ref.h"

class DataFishStateSave;
class UISeavale;

// The root controller as the aquarium's screen and dialogs see it: the openers of the
// aquarium's pop-ups, the jump from the table to the aquarium, and
// the table background the aquarium shows or hides. The root controller implements it and
// installs itself; with none installed the openers do nothing.
class SeavaleHost {
 public:
  virtual ~SeavaleHost() = default;

  static SeavaleHost* Current() { return current_.Get(); }
  static void Install(engine::Ref<SeavaleHost> host) { current_ = std::move(host); }

  // The fish dialog: buy (or, locked, go and play), or sell the tank's entry fishstate.
  virtual void ShowTipFishSelect(int fishlevel, bool islock, bool issale, int costnum,
                                 std::shared_ptr<DataFishStateSave> fishstate, bool playAni) = 0;
  virtual void ShowTipUpgrade(bool playAni) = 0;
  virtual void ShowTipFishUnlock(int fishlevel, bool playAni) = 0;
  virtual void ShowTipSeavaleGuide(bool playAni) = 0;
  virtual void ShowTipSeavaleConfirm(bool playAni) = 0;
  // From the card table to the aquarium, which hands the table back when it closes.
  virtual void JumpToSeavale() = 0;
  // The aquarium screen, or null before the scene has one.
  virtual UISeavale* SeavaleScreen() const = 0;

  // The table background: its index in the settings, showing it, its aquarium decoration.
  virtual int TableBgIndex() const = 0;
  virtual void SetTableBgActive(bool isactive) = 0;
  virtual void SetTableSeavaleObjectActive(bool isactive) = 0;

 private:
  static inline engine::Ref<SeavaleHost> current_;
};

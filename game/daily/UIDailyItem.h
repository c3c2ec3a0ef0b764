#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class DataDayState;

// One day cell of the daily calendar, made from "Prefabs/UIDailyItem": the day number in its
// normal, locked and selected looks, the medal of a finished day, and marks for today and for
// the selection. A cell without a day shows nothing and takes no taps.
class UIDailyItem : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UIDailyItem";

  engine::Ref<engine::Text> mText, mLockText, mSelectext;  // the day number in each look
  engine::Ref<engine::Node> mDay;                          // the whole content; hidden without a day
  engine::Ref<engine::Node> mOpen, mLock;                  // unlocked and locked looks
  engine::Ref<engine::Node> mFinish;                       // over the unlocked look once won
  engine::Ref<engine::Node> mSelected;                     // selection mark
  engine::Ref<engine::Node> mToday;                        // today's mark
  std::vector<engine::Ref<engine::Node>> medals;           // medal 1 to 3, under one holder
  std::function<void(UIDailyItem*)> callback;              // a tap on the cell
  const DataDayState* dayState = nullptr;                  // the day shown, or null

  // A cell from its template under parent, empty until UpdateState gives it a day.
  static UIDailyItem* Create(engine::Node* parent, std::function<void(UIDailyItem*)> cbclick);

  // Shows the day (or nothing for null): its number, its look and its medal; with showAni the
  // medal waits for ShowMetalAni. isToday marks today's cell.
  void UpdateState(const DataDayState* datadaystate, bool showAni, bool isToday = false);
  // The medal of metalState; the holder is hidden while an animation is to come.
  void ShowMedal(bool showAni);
  // The medal pops in: from nothing to 1.3, 1, 1.15 and 1 in half a second, with its sound.
  void ShowMetalAni();
  void ShowSelected(bool show);
  // Whether the cell shows its locked look (a day not yet reached).
  bool IsLocked() const;
  // The cell's tap: the callback, then the medal as it stands.
  void OnItemClick();

  // Every medal's holder (the medals' shared parent).
  engine::Node* MedalHolder() const;
};

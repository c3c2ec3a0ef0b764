#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/framework/UIDialog.h"

class DataMonthState;
class UIDailyItem;
class UIMapItem;

// The daily challenge screen: one month of the calendar as a grid of day cells beside the
// month's picture in 30 pieces, one per day 1 to 30. A finished day shows its piece and medal.
// The player browses the calendar's months, picks a day and plays or replays its deal. After a
// day's first daily win the next opening reveals the day's piece with the 30 coins the win paid
// and, when the win completed its month, offers the month's chest (as does any opening while a
// completed month's chest is still to take).
class UIDaily : public UIDialog {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UIDaily";
  static constexpr int CellCount = 42, PieceCount = 30, DayReward = 30;
  // The grid's cell size for a month of five rows, and of six.
  static constexpr float CellWidth = 77, CellHeight = 63, CellHeightSixRows = 54;
  // Where the "+30" of a day without a piece (day 31) rises.
  static constexpr float RewardLabelY = 317;

  // What the screen asks of the screens above it; the scene fills them, an empty one is
  // skipped.
  struct Links {
    std::function<void()> setDailyMode;                    // the next deal is a daily one
    std::function<void()> startGame;                       // the table deals the selected day
    std::function<void(int playTimes)> smartInterstitial;  // an ad before the deal (Android)
    std::function<void()> openChest;                       // the month's reward chest
    std::function<void()> openGuide;                       // the help pop-up
    // A line under the play button for a day (such as its par), or none to hide it.
    std::function<std::optional<std::string>(int year, int month, int day)> dayNote;
  };
  static inline Links links;

  engine::Ref<engine::Node> parentOfDay;  // the 42 cells, a grid whose cell size follows the month
  engine::Ref<engine::GridLayoutGroup> dayGrid;
  engine::Ref<engine::Node> parentOfMap;  // the 30 pieces
  engine::Ref<engine::Text> textMonth;
  engine::Ref<engine::Button> mPlayButton;
  engine::Ref<engine::Text> textPlayButton;
  engine::Ref<engine::Button> mAdPlayButton;
  engine::Ref<engine::Node> mButtonPreview, mButtonNext;
  engine::Ref<engine::Node> mButtonGuide;
  engine::Ref<engine::Node> mMask;     // blocks touches during the finish animation
  engine::Ref<engine::Text> textNote;  // the day's note under the play button (hidden without one)

  int selectDay = 0, selectMonth = 0, selectYear = 0;
  bool isWinDaily = false;     // a daily win: take the selection from the calendar at the next opening
  bool showFinishAni = false;  // that win finished its day for the first time
  bool showChest = false;      // that win completed its month and the reward is still to take
  std::vector<engine::Ref<UIDailyItem>> dailyItemList;
  std::vector<engine::Ref<UIMapItem>> mapItemList;
  int currentMonthIndex = -1;
  bool isBeforeShow = false;

  // The month shown after the previous opening, or on the first one the calendar's last.
  void BeforeShow() override;
  // Redraws the month shown; at an opening also plays the finish animation and offers the chest.
  void UpdateState();
  // "JANUARY" to "DECEMBER" in the player's language for 1 to 12, else empty.
  static std::string GetMonthName(int monthindex);

  // A cell's tap: the day becomes the selection, with its piece marked and the play button
  // reading "PLAY" or "REPLAY". A locked day is not taken.
  void SelectDay(UIDailyItem* dayitem);
  // A piece's tap selects its day's cell unless that day is locked.
  void SelectMap(UIMapItem* mapitem);
  // One month back or on; nothing at either end.
  void BtnPreview();
  void BtnNext();
  // Sends the selected day to play: daily mode, the selection stored, the screen closed and
  // the deal dealt once it has.
  void BtnPlay();
  // The same after a rewarded video, whatever its end; nothing when no video is ready.
  void BtnAdPlay();
  void BtnShowDailyGuide();

  // Ignored while the finish animation runs.
  void BackKey() override;

  // The month shown, or null when the calendar has none.
  const DataMonthState* ShownMonth() const;
  // The cell of a day of the month shown, or null.
  UIDailyItem* CellOfDay(int day) const;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  engine::Routine Refresh();
  // The month's chest; its reward is marked taken once the prize has been paid.
  void OfferChest(int year, int month);
  void SwitchMonth(int step);
  void StartDeal();
  void ClearSelection();
  void SetPlayButtonsInteractable(bool on);
  void ShowNote();

  engine::RoutineHandle refresh_;
  int chestYear_ = 0, chestMonth_ = 0;  // the month whose chest the opening offers
};

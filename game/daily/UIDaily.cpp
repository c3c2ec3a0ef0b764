/*
 * Draws one month of the calendar and turns the player's pick into a deal. BeforeShow settles
 * which month to show and which chest to offer, then UpdateState starts Refresh, which redraws
 * everything and, at an opening, goes on to the win animation and the chest. Taps on cells and
 * pieces both end in SelectDay, which fills the shared selection (selectDay, selectMonth,
 * selectYear); a month switch clears it and redraws. The play buttons act only on a positive
 * selection, and StartDeal stores it in the calendar before closing the screen.
 */
#include "game/daily/UIDaily.h"

#include "engine/core/Log.h"
#include "engine/core/Waits.h"
#include "engine/ui/Image.h"
#include "game/daily/DataGameDaily.h"
#include "game/daily/UIDailyItem.h"
#include "game/daily/UIGetDailyRewardItem.h"
#include "game/daily/UIMapItem.h"
#include "game/framework/DialogHost.h"
#include "game/framework/RewardedVideo.h"
#include "game/player/DataStatistics.h"

namespace {

// The finish animation's pauses: before the reveal, after a piece's reveal or a "+30", after
// the medal.
constexpr float kBeforeReveal = 1.0f, kAfterPiece = 1.3f, kAfterLabel = 0.5f, kAfterMedal = 0.5f;

constexpr const char* kMonthKeys[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                      "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

// Without a dialog host the key itself serves as the text, so a label is not left empty.
std::string Term(const char* key) {
  const DialogHost* host = DialogHost::Current();
  return host ? host->TextByKey(key) : std::string(key);
}

// A play button waiting for a pick is greyed, so that it reads as one.
constexpr engine::Color kWaitingTint = engine::Color::FromRgba(0x9aa4adff);

void SetPlayable(engine::Button& button, bool on) {
  button.SetInteractable(on);
  if (auto* look = button.node()->GetComponent<engine::Image>())
    look->SetColor(on ? engine::Color::White() : kWaitingTint);
}

void SetActive(const engine::Ref<engine::Node>& node, bool on) {
  if (engine::Node* n = node.Get()) n->SetActive(on);
}

bool IsToday(const DataMonthState& month, int day) {
  const engine::DateTime today = DataGameDaily::Today();
  return month.monthId == DataMonthState::MonthId(today.year, today.month) && day == today.day;
}

}  // namespace

std::string UIDaily::GetMonthName(int monthindex) {
  if (monthindex < 1 || monthindex > 12) return {};
  return Term(kMonthKeys[monthindex - 1]);
}

void UIDaily::Awake() {
  AdaptiveScreen();
  engine::Ref<UIDaily> self(this);
  if (engine::Node* cells = parentOfDay.Get()) {
    // CellOfDay and Refresh take an entry's index as its place in the grid, so the cells must be
    // appended in grid order.
    for (int i = 0; i < CellCount; ++i)
      if (UIDailyItem* cell = UIDailyItem::Create(cells, [self](UIDailyItem* item) {
            // The handler keeps a Ref and looks the screen up at each tap, doing nothing when it
            // yields null.
            if (UIDaily* screen = self.Get()) screen->SelectDay(item);
          })) {
        cell->node()->SetName("Cell" + std::to_string(i));
        dailyItemList.emplace_back(cell);
      }
  }
  if (engine::Node* pieces = parentOfMap.Get()) {
    // Pieces count from day 1, so day N is entry N - 1 of mapItemList wherever a piece is looked
    // up.
    for (int day = 1; day <= PieceCount; ++day)
      if (UIMapItem* piece = UIMapItem::Create(pieces, day, [self](UIMapItem* item) {
            if (UIDaily* screen = self.Get()) screen->SelectMap(item);
          })) {
        piece->node()->SetName("Piece" + std::to_string(day));
        mapItemList.emplace_back(piece);
      }
  }
  if (dailyItemList.size() != CellCount || mapItemList.size() != PieceCount)
    engine::Log::Error("UIDaily: the calendar's cells or pieces could not be made");
  SetActive(mMask, false);
  if (engine::Button* button = mAdPlayButton.Get()) button->node()->SetActive(false);
  if (engine::Text* note = textNote.Get()) note->node()->SetActive(false);
  // Built once during loading, then out of sight until the table jumps here.
  InitWidgets();
}

void UIDaily::OnDisable() {
  // A routine stopped during the finish animation never reaches the step that lifts the mask, so
  // the mask is lifted here; left on, it would block touches and BackKey at the next opening.
  refresh_.Stop();
  SetActive(mMask, false);
  UIDialog::OnDisable();
}

const DataMonthState* UIDaily::ShownMonth() const {
  const DataGameDaily* daily = DataGameDaily::Instance();
  if (!daily) return nullptr;
  const std::vector<DataMonthState>& months = daily->GetDataGameDailySave().monthList;
  if (currentMonthIndex < 0 || currentMonthIndex >= static_cast<int>(months.size())) return nullptr;
  // Points into the calendar's own list, so it must not be kept across a change that adds months.
  return &months[currentMonthIndex];
}

UIDailyItem* UIDaily::CellOfDay(int day) const {
  const DataMonthState* month = ShownMonth();
  if (!month || day < 1 || day > static_cast<int>(month->dayList.size())) return nullptr;
  // Day 1 sits in the column of its weekday: in a month that starts on a Wednesday (3) it takes
  // cell 3, and day 31 takes cell 33. The latest possible cell is 36, for day 31 of a month from a
  // Saturday.
  const size_t cell = static_cast<size_t>(day + month->firstDayOfWeek - 1);
  return cell < dailyItemList.size() ? dailyItemList[cell].Get() : nullptr;
}

void UIDaily::BeforeShow() {
  const DataGameDaily* daily = DataGameDaily::Instance();
  if (!daily) return;
  const DataGameDailySave& save = daily->GetDataGameDailySave();
  const int count = static_cast<int>(save.monthList.size());
  // The index is -1 until the first opening, which therefore shows the newest month; later
  // openings keep the month last browsed.
  if (currentMonthIndex < 0 || currentMonthIndex >= count) currentMonthIndex = count - 1;
  if (isWinDaily) {
    selectDay = save.selectDay;
    selectMonth = save.selectMonth;
    selectYear = save.selectYear;
    // Cleared once used, so that a later opening keeps the player's own pick instead of going back
    // to the day won.
    isWinDaily = false;
    // The day just won may lie in another month than the one last shown (a daily game restored
    // after a restart): its month is shown, so that its piece and medal can be revealed.
    const int won = DataMonthState::MonthId(selectYear, selectMonth);
    for (int i = 0; i < count; ++i)
      if (save.monthList[i].monthId == won) currentMonthIndex = i;
  }
  // The chest of the month just completed; else that of a month completed before whose chest
  // was never taken (the game closed first), which the player has earned all the same.
  chestYear_ = selectYear;
  chestMonth_ = selectMonth;
  // The list runs from the oldest month and the search stops at the first match, so one opening
  // offers one chest. A month stays a match until GetOneMonthReward marks it, so a chest not taken
  // is found again next time.
  if (!showChest) {
    for (const DataMonthState& month : save.monthList) {
      if (month.IsComplete() && !month.hasGetReward) {
        chestYear_ = month.Year();
        chestMonth_ = month.month;
        showChest = true;
        break;
      }
    }
  }
  SetActive(mButtonPreview, currentMonthIndex > 0);
  SetActive(mButtonNext, currentMonthIndex < count - 1);
  isBeforeShow = true;
  UpdateState();
}

void UIDaily::UpdateState() {
  // Stopping the previous run first keeps two routines from drawing and animating the same cells.
  refresh_.Stop();
  refresh_ = StartRoutine(Refresh());
}

engine::Routine UIDaily::Refresh() {
  const DataMonthState* month = ShownMonth();
  if (!month) {
    engine::Log::Warning("UIDaily: the calendar holds no month to show");
    co_return;
  }
  const int days = static_cast<int>(month->dayList.size());
  const int first = month->firstDayOfWeek;

  engine::Log::Info("Daily UpdateState 1");
  if (engine::Text* text = textMonth.Get()) text->SetText(GetMonthName(month->month));
  if (engine::GridLayoutGroup* grid = dayGrid.Get())
    grid->SetCellSize({CellWidth, month->weekCountOfMonth < 6 ? CellHeight : CellHeightSixRows});

  engine::Log::Info("Daily UpdateState 2");
  for (const engine::Ref<UIMapItem>& item : mapItemList) {
    UIMapItem* piece = item.Get();
    if (!piece) continue;
    const int day = piece->day;
    // In a 28-day February pieces 29 and 30 are drawn as finished, so the picture can still be
    // completed. This test also keeps the index into dayList below within range.
    if (day > days) {
      piece->UpdateState(month->month, true, false);  // a day the month lacks: nothing to earn
    } else if (showFinishAni && day == selectDay) {
      // The day is already recorded as finished, so it is held back here; otherwise its piece
      // would be visible before the animation reveals it.
      piece->UpdateState(month->month, false, true);  // waits for its reveal
    } else {
      piece->UpdateState(month->month, month->dayList[day - 1].IsFinished(), false);
    }
  }

  engine::Log::Info("Daily UpdateState 3");
  for (int i = 0; i < static_cast<int>(dailyItemList.size()); ++i) {
    UIDailyItem* cell = dailyItemList[i].Get();
    if (!cell) continue;
    // The inverse of CellOfDay: with a first weekday of 3, cells 0 to 2 give days -2 to 0 and stay
    // empty, and cell 3 gives day 1.
    const int day = i - first + 1;
    if (day < 1 || day > days) {
      cell->UpdateState(nullptr, false);
    } else {
      cell->UpdateState(&month->dayList[day - 1], showFinishAni && day == selectDay, IsToday(*month, day));
    }
  }

  engine::Log::Info("Daily UpdateState 4");
  // The cells must be drawn before this step, because SelectDay reads a cell's day and lock as
  // UpdateState left them. A positive selection is marked again after the redraw; 0 means nothing
  // was ever picked and falls back to today, while the -1 set by a month switch matches neither
  // branch and picks nothing.
  if (selectDay > 0 && selectMonth > 0) {
    SelectDay(CellOfDay(selectDay));
  } else if (selectDay == 0 && selectMonth == 0) {
    const engine::DateTime today = DataGameDaily::Today();
    if (IsToday(*month, today.day)) SelectDay(CellOfDay(today.day));
  }
  // Today may not be open yet (midnight passed while the game ran; the next launch opens it):
  // with nothing picked, play waits for a pick as it does after a month switch.
  if (selectDay <= 0) {
    SetPlayButtonsInteractable(false);
    if (engine::Text* label = textPlayButton.Get()) label->SetText(Term("PLAY"));
  }

  // Redraws after a month switch end here; the animation and the chest belong to an opening.
  if (!isBeforeShow) co_return;
  if (showFinishAni) {
    // The win paid the day's coins already; this shows them.
    SetActive(mMask, true);
    // Cleared before the first wait, so a run stopped midway does not replay the reveal. The
    // drawing above has already used the flag and must come first.
    showFinishAni = false;
    co_await engine::WaitSeconds{kBeforeReveal};
    engine::Ref<UIDaily> self(this);
    // The label is handed to the piece's animation as a callback, so it looks the screen up
    // through a Ref when it runs.
    auto rewardLabel = [self] {
      if (UIDaily* screen = self.Get()) UIGetDailyRewardItem::Create(screen->node(), {0, RewardLabelY, 0}, DayReward);
    };
    // Day 31 has no piece and shows its label at once. The mask then stays for 1.0 + 0.5 + 0.5 = 2
    // seconds, against 1.0 + 1.3 + 0.5 = 2.8 with a piece.
    if (selectDay >= 1 && selectDay <= static_cast<int>(mapItemList.size()) && mapItemList[selectDay - 1]) {
      mapItemList[selectDay - 1]->ShowMapAni(node(), rewardLabel);
      co_await engine::WaitSeconds{kAfterPiece};
    } else {
      rewardLabel();
      co_await engine::WaitSeconds{kAfterLabel};
    }
    // The cell is looked up anew after the waits rather than through the month pointer taken at
    // the start.
    if (UIDailyItem* cell = CellOfDay(selectDay)) cell->ShowMetalAni();
    co_await engine::WaitSeconds{kAfterMedal};
    SetActive(mMask, false);
  }
  if (showChest) {
    // Cleared only when the chest is about to be offered, so a run stopped during the animation
    // leaves the offer standing for the next opening.
    showChest = false;
    OfferChest(chestYear_, chestMonth_);
  }
  isBeforeShow = false;
}

void UIDaily::ClearSelection() {
  for (const engine::Ref<UIDailyItem>& cell : dailyItemList)
    if (cell) cell->ShowSelected(false);
  for (const engine::Ref<UIMapItem>& piece : mapItemList)
    if (piece) piece->ShowSelected(false);
}

void UIDaily::SetPlayButtonsInteractable(bool on) {
  // Touches only the button on display; SelectDay enables both itself, since it changes which one
  // is displayed.
  for (const engine::Ref<engine::Button>& button : {mPlayButton, mAdPlayButton})
    if (engine::Button* b = button.Get(); b && b->node()->activeSelf()) SetPlayable(*b, on);
}

void UIDaily::SelectDay(UIDailyItem* dayitem) {
  // An empty cell has no day, and CellOfDay may give null; either way the present selection stays
  // as it is.
  if (!dayitem || !dayitem->dayState) return;
  const DataDayState& day = *dayitem->dayState;
  // A day not yet reached has no deal to offer.
  if (dayitem->IsLocked()) return;
  engine::Log::Info("play month " + std::to_string(day.month) + " day " + std::to_string(day.day));
  // All three parts are set together from the day's own record, so the year is right even after a
  // month switch, which resets only the day and month.
  selectDay = day.day;
  selectMonth = day.month;
  selectYear = day.year;
  // Marks are cleared on every cell and piece before the new pair is set, so one day at most
  // appears selected.
  ClearSelection();
  for (const engine::Ref<engine::Button>& button : {mPlayButton, mAdPlayButton})
    if (engine::Button* b = button.Get()) SetPlayable(*b, true);
  if (day.day <= static_cast<int>(mapItemList.size()) && mapItemList[day.day - 1])
    mapItemList[day.day - 1]->ShowSelected(true);
  dayitem->ShowSelected(true);
  if (engine::Button* play = mPlayButton.Get()) play->node()->SetActive(true);
  if (engine::Button* adPlay = mAdPlayButton.Get()) adPlay->node()->SetActive(false);
  if (engine::Text* label = textPlayButton.Get()) label->SetText(Term(day.IsFinished() ? "REPLAY" : "PLAY"));
  ShowNote();
}

void UIDaily::ShowNote() {
  engine::Text* note = textNote.Get();
  if (!note) return;
  const std::optional<std::string> text =
      links.dayNote && selectDay > 0 ? links.dayNote(selectYear, selectMonth, selectDay) : std::nullopt;
  note->node()->SetActive(text.has_value());
  if (text) note->SetText(*text);
}

void UIDaily::SelectMap(UIMapItem* mapitem) {
  if (!mapitem) return;
  UIDailyItem* cell = CellOfDay(mapitem->day);
  // The lock is checked before the sound, so a piece of a locked day stays silent. SelectDay would
  // refuse it too, but only after the click was heard.
  if (!cell || cell->IsLocked()) return;
  if (DialogHost* host = DialogHost::Current()) host->PlayEffect("se_btnclick");
  SelectDay(cell);
}

void UIDaily::SwitchMonth(int step) {
  const DataGameDaily* daily = DataGameDaily::Instance();
  if (!daily) return;
  const int count = static_cast<int>(daily->GetDataGameDailySave().monthList.size());
  const int next = currentMonthIndex + step;
  if (next < 0 || next > count - 1) return;
  currentMonthIndex = next;
  SetActive(mButtonPreview, currentMonthIndex > 0);
  SetActive(mButtonNext, currentMonthIndex < count - 1);
  SetPlayButtonsInteractable(false);
  // -1 rather than 0, because Refresh reads 0 as a first opening and would select today whenever
  // its month comes up. BtnPlay and BtnAdPlay refuse both values.
  selectDay = selectMonth = -1;
  if (engine::Text* note = textNote.Get()) note->node()->SetActive(false);
  UpdateState();
}

void UIDaily::BtnPreview() { SwitchMonth(-1); }

void UIDaily::BtnNext() { SwitchMonth(+1); }

void UIDaily::BtnPlay() {
  // Nothing picked means nothing to deal, and a tap while the screen is closing must not start the
  // deal again.
  if (selectDay <= 0 || selectMonth <= 0 || IsClosing()) return;
  if (links.smartInterstitial) {
    const DataStatistics* statistics = DataStatistics::Instance();
    links.smartInterstitial(statistics ? statistics->PlayTimes() : 0);
  }
  StartDeal();
}

void UIDaily::BtnAdPlay() {
  if (selectDay <= 0 || selectMonth <= 0 || IsClosing() || !RewardedVideo::Ready()) return;
  engine::Ref<UIDaily> self(this);
  // The result is ignored, so the deal starts however the video ended, provided the screen is
  // still there.
  RewardedVideo::Current()->ShowRewardedVideo([self](bool) {
    if (UIDaily* screen = self.Get()) screen->StartDeal();
  });
}

void UIDaily::StartDeal() {
  if (links.setDailyMode) links.setDailyMode();
  // The selection is stored before the screen closes, so that it is in the calendar by the time
  // startGame runs.
  if (DataGameDaily* daily = DataGameDaily::Instance()) daily->SetDaySelect(selectYear, selectMonth, selectDay);
  // Must be set before Close, which leads to it. It captures nothing and uses the static links, so
  // it does not depend on the screen.
  afterCloseCallback = Callback<>([] {
    if (links.startGame) links.startGame();
  });
  Close(true);
}

void UIDaily::OfferChest(int year, int month) {
  DialogHost* host = DialogHost::Current();
  if (!host) return;
  // Year and month are captured by value and the calendar is fetched when the callback runs, so
  // the reward is marked for the month offered even if the screen has since moved to another.
  host->ShowTipChest(false, true, [year, month] {
    engine::Log::Info("Daily month " + std::to_string(month) + " reward taken");
    if (DataGameDaily* daily = DataGameDaily::Instance()) daily->GetOneMonthReward(year, month, 0);
  });
}

void UIDaily::BtnShowDailyGuide() {
  if (DialogHost* host = DialogHost::Current()) host->ShowTipDailyGuide(true);
}

void UIDaily::BackKey() {
  const engine::Node* mask = mMask.Get();
  // The mask doubles as the sign that the finish animation is running, so leaving midway is
  // refused without a separate flag.
  if (mask && mask->activeSelf()) return;
  UIDialog::BackKey();
}

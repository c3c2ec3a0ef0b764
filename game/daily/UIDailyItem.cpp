/*
 * Shows one cell of the calendar grid, either a day or a blank, and passes its taps to the screen.
 * UpdateState binds the cell to a day and sets its whole look; the other methods then work from
 * that day and from the nodes it switched. For a fresh win the medal is prepared but hidden, and
 * ShowMetalAni brings it out later.
 */
#include "game/daily/UIDailyItem.h"

#include "engine/core/Sequence.h"
#include "engine/core/Tween.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "game/daily/DataDayState.h"
#include "game/framework/DialogHost.h"

namespace {

void SetActive(const engine::Ref<engine::Node>& node, bool on) {
  if (engine::Node* n = node.Get()) n->SetActive(on);
}

}  // namespace

UIDailyItem* UIDailyItem::Create(engine::Node* parent, std::function<void(UIDailyItem*)> cbclick) {
  engine::Node* node = engine::Resources::Instantiate(TemplatePath, parent);
  UIDailyItem* item = node ? node->GetComponent<UIDailyItem>() : nullptr;
  if (!item) return nullptr;
  node->SetLocalPosition({0, 0, 0});
  node->SetLocalScale({1, 1, 1});
  // The cell stays blank until the first UpdateState gives it a day.
  SetActive(item->mDay, false);
  item->callback = std::move(cbclick);
  return item;
}

void UIDailyItem::UpdateState(const DataDayState* datadaystate, bool showAni, bool isToday) {
  // The cell keeps the pointer, not a copy, so the day must outlive this binding; each redraw
  // replaces it.
  dayState = datadaystate;
  const bool locked = dayState && dayState->dayState == Define::DayState::isLock;
  // Neither an empty cell nor a day not yet reached takes a tap (or clicks).
  if (auto* button = node()->GetComponent<engine::Button>()) button->SetInteractable(dayState && !locked);
  SetActive(mDay, dayState != nullptr);
  SetActive(mToday, dayState && isToday);
  // A blank cell leaves its lock node as the last month set it, so IsLocked means something only
  // while dayState is set.
  if (!dayState) return;
  const std::string number = std::to_string(dayState->day);
  for (const engine::Ref<engine::Text>& label : {mText, mLockText, mSelectext})
    if (engine::Text* text = label.Get()) text->SetText(number);
  SetActive(mSelected, false);
  SetActive(mLock, locked);
  SetActive(mOpen, !locked);
  SetActive(mFinish, dayState->IsFinished());
  ShowMedal(showAni);
}

engine::Node* UIDailyItem::MedalHolder() const {
  // The medals are taken to share one parent, so hiding or scaling that node acts on whichever
  // medal is active.
  engine::Node* medal = medals.empty() ? nullptr : medals.front().Get();
  return medal ? medal->parent() : nullptr;
}

void UIDailyItem::ShowMedal(bool showAni) {
  // With showAni the parent is hidden while the right medal below is still switched on, so
  // ShowMetalAni need only show the parent.
  if (engine::Node* holder = MedalHolder()) holder->SetActive(!showAni);
  for (const engine::Ref<engine::Node>& medal : medals) SetActive(medal, false);
  const int metal = dayState ? dayState->metalState : 0;
  // Medals count from 1: a state of 3 shows entry 2, while 0 or a number beyond the list shows
  // none.
  if (metal > 0 && metal <= static_cast<int>(medals.size())) SetActive(medals[metal - 1], true);
}

void UIDailyItem::ShowMetalAni() {
  engine::Node* holder = MedalHolder();
  if (!holder) return;
  holder->SetActive(true);
  // Growth starts from nothing and settles at full size after 0.2 + 0.1 + 0.12 + 0.08 = 0.5
  // seconds, the time UIDaily waits before lifting its mask.
  holder->SetLocalScale({0, 0, 1});
  if (DialogHost* host = DialogHost::Current()) host->PlayEffect("g_getday");
  engine::Sequence::Create()
      .Append(engine::Tween::Scale(holder, 1.3f, 0.2f))
      .Append(engine::Tween::Scale(holder, 1.0f, 0.1f))
      .Append(engine::Tween::Scale(holder, 1.15f, 0.12f))
      .Append(engine::Tween::Scale(holder, 1.0f, 0.08f));
}

void UIDailyItem::ShowSelected(bool show) { SetActive(mSelected, show); }

bool UIDailyItem::IsLocked() const {
  const engine::Node* lock = mLock.Get();
  return lock && lock->activeSelf();
}

void UIDailyItem::OnItemClick() {
  if (!dayState) return;
  if (callback) callback(this);
  // Shows the medal's parent again in case it was still hidden for a reveal.
  ShowMedal(false);
}

/*
 * Puts storage problems on screen as short text notices, one after another. Create hooks a
 * listener into the preference store; the listener posts each problem to the main thread, where
 * Tell queues it and starts ShowWaiting unless a run is already going. That routine holds back
 * while the loading view is active, then empties the queue. The queue and the showing flag have no
 * lock, so they rely on Tell and the routine sharing the main thread.
 */
#include "game/screens/UIStorageNotice.h"

#include <memory>
#include <string>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Waits.h"
#include "engine/resources/Resources.h"
#include "engine/services/Services.h"
#include "engine/ui/UiBuilder.h"
#include "game/player/DataSetting.h"

namespace {

constexpr float kBoxWidth = 660;
constexpr float kBoxHeight = 130;
constexpr float kBoxBottom = 200;  // above the bottom bar, where the table rarely reaches
constexpr engine::Padding kTextInsets{24, 24, 12, 12};

}  // namespace

void UIStorageNotice::RegisterTemplate() {
  namespace ui = engine::ui;
  ui::RegisterTemplate(TemplatePath, [] {
    // The spec below keeps raw pointers into this tuple, so the copy captured by Then is what
    // keeps the tuple alive until they have been filled and read.
    auto parts = std::make_shared<std::tuple<UIStorageNotice*, engine::Node*, engine::Node*>>();
    return ui::Panel("UIStorageNotice")
        .Stretch()
        .Add<UIStorageNotice>(&std::get<0>(*parts))
        .Child(ui::Image("Box")
                   .Sprite("UI/Game/NoticeBg")
                   .Anchor(0.5f, 0)
                   .Pivot(0.5f, 0)
                   .Pos(0, kBoxBottom)
                   .Size(kBoxWidth, kBoxHeight)
                   .RaycastTarget(false)
                   .Active(false)
                   .Bind(&std::get<1>(*parts))
                   .Child(ui::Text("Text")
                              .Stretch(kTextInsets)
                              .FontSize(28)
                              .Wrap()
                              .Outline(engine::Color::Black(), 2)
                              .Bind(&std::get<2>(*parts))))
        .Then([parts](engine::Node&) {
          auto [notice, box, text] = *parts;
          notice->mBox = box;
          notice->mText = text ? text->GetComponent<engine::Text>() : nullptr;
        });
  });
}

UIStorageNotice* UIStorageNotice::Create(engine::Node* layer, engine::Node* loading) {
  engine::Node* node = engine::Resources::Instantiate(TemplatePath, layer);
  UIStorageNotice* notice = node ? node->GetComponent<UIStorageNotice>() : nullptr;
  if (!notice) return nullptr;
  notice->loading_ = loading;
  notice->prefs_ = engine::Services::Current().prefs;
  if (!notice->prefs_) return notice;
  // The store may meet a problem on any thread; the notice is told on the main one.
  engine::Ref<UIStorageNotice> ref(notice);
  notice->prefs_->SetProblemListener([ref](engine::StorageProblem problem) {
    engine::MainThreadQueue::Post([ref, problem] {
      if (UIStorageNotice* target = ref.Get()) target->Tell(problem);
    });
  });
  return notice;
}

const char* UIStorageNotice::TermKey(engine::StorageProblem problem) {
  switch (problem) {
    case engine::StorageProblem::Unreadable:
      return "STORAGE_UNREADABLE";
    case engine::StorageProblem::ReadOnly:
      return "STORAGE_READ_ONLY";
    case engine::StorageProblem::Full:
      return "STORAGE_FULL";
  }
  // Reached only by a value outside the three enumerators; it still yields a usable key.
  return "STORAGE_READ_ONLY";
}

void UIStorageNotice::Tell(engine::StorageProblem problem) {
  waiting_.push_back(problem);
  // The running routine rereads the queue after each notice, so queuing is enough: a problem told
  // 2 seconds into another appears 4 seconds later.
  if (showing_) return;
  showing_ = true;
  StartRoutine(ShowWaiting());
}

void UIStorageNotice::OnDestroy() {
  if (prefs_) prefs_->SetProblemListener(nullptr);
}

engine::Routine UIStorageNotice::ShowWaiting() {
  // A loading view that was not given or is already gone makes Get null, which ends the wait at
  // once.
  while (engine::Node* loading = loading_.Get()) {
    if (!loading->activeSelf()) break;
    co_await engine::NextFrame{};
  }
  while (!waiting_.empty()) {
    const char* key = TermKey(waiting_.front());
    waiting_.pop_front();
    const DataSetting* setting = DataSetting::Instance();
    engine::Log::Info(std::string("UIStorageNotice: ") + key);
    if (mText) mText->SetText(setting ? setting->GetTextByKey(key) : key);
    if (mBox) mBox->SetActive(true);
    co_await engine::WaitSeconds{ShowSeconds};
    if (mBox) mBox->SetActive(false);
  }
  // Nothing suspends between the last empty check and this line, so no Tell can fall in between
  // and leave its problem queued without a routine.
  showing_ = false;
}

#pragma once

#include <deque>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/PreferenceStore.h"
#include "engine/ui/Text.h"

// A line above the bottom bar that tells the player when saved progress could not be
// read or cannot be kept. It blocks nothing and goes by itself; a second problem waits for the
// first to go. The store tells each kind of problem once per run.
class UIStorageNotice : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UIStorageNotice";
  // How long one notice stays on screen.
  static constexpr float ShowSeconds = 6;

  engine::Node* mBox = nullptr;  // the notice's background, shown while it tells
  engine::Text* mText = nullptr;

  // Registers "Prefabs/UIStorageNotice".
  static void RegisterTemplate();
  // Makes the notice on the layer and listens to the installed preference store. Problems met
  // before the loading view (when given) has hidden itself are told after it has.
  static UIStorageNotice* Create(engine::Node* layer, engine::Node* loading);
  // The term of a problem's text.
  static const char* TermKey(engine::StorageProblem problem);

  // Queues a problem's notice. Main thread only.
  void Tell(engine::StorageProblem problem);

  void OnDestroy() override;

 private:
  engine::Routine ShowWaiting();

  engine::Ref<engine::Node> loading_;
  engine::PreferenceStore* prefs_ = nullptr;  // the store listened to, unhooked on destroy
  std::deque<engine::StorageProblem> waiting_;
  bool showing_ = false;
};

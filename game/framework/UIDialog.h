#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TweenAnimation.h"
#include "game/foundation/TypeName.h"
#include "game/framework/QBView.h"

// A screen (the game, aquarium, daily and theme screens) and the base of the game's pop-ups:
// a view with entry animations played one after the other on show, and backwards on close.
class UIDialog : public QBView {
 public:
  // Entry animations in playing order; an element may be empty (skipped).
  std::vector<engine::Ref<engine::TweenAnimation>> anims;

  // Builds the template "Prefabs/" + name (T's class name when name is empty) under parent at
  // local position zero and scale one, and returns its T; null (and an error line) on a miss.
  template <class T>
  static T* Create(engine::Node* parent, const std::string& name = "");

  // Show with the entry animations one after the other, then the after-show step.
  void Show(bool playAnim) override;
  // Exit animations from the last to the first, then DoAfterClose.
  void Close(bool playAnim) override;
  // Exit animations from the last to the first, then DoCloseToJump.
  void CloseToJump(bool playAnim) override;

 protected:
  // Ends the entry or exit sequence under way, if any.
  void StopAnimSequence() { animSequence_.Stop(); }
  // Whether there is at least one animation element to play.
  bool HasAnims() const { return !anims.empty(); }
  // Starts the entry animations; the after-show step follows them.
  void PlayEntryAnims();
  // Starts the exit animations; then runs the given end of the close.
  void PlayExitAnims(bool toJump);

 private:
  engine::Routine EntryAnims();
  engine::Routine ExitAnims(bool toJump);

  // The entry or exit sequence under way: a show ends a close still animating and a close
  // ends an entry, so a late step of the one never runs after the other has begun.
  engine::RoutineHandle animSequence_;
};

template <class T>
T* UIDialog::Create(engine::Node* parent, const std::string& name) {
  const std::string templateName = name.empty() ? TypeName<T>() : name;
  engine::Node* node = InstantiateTemplate(parent, templateName);
  if (!node) return nullptr;
  T* view = node->GetComponent<T>();
  if (!view) {
    engine::Log::Error("UIDialog.Create: template Prefabs/" + templateName + " has no " + TypeName<T>());
    node->Destroy();
  }
  return view;
}

#pragma once

#include <string>
#include <vector>

#include "engine/audio/FakeSoundPlayer.h"
#include "engine/core/TweenAnimation.h"
#include "engine/ui/UiBuilder.h"
#include "game/framework/QBFloatDialog.h"
#include "game/framework/UIDialog.h"
#include "game/framework/UIFloatDialog.h"
#include "tests/support/Harness.h"
#include "tests/support/ui/UiDriver.h"

namespace dialog_test {

// Every hook and one-shot callback of the test views appends "<view>.<step>@<frame>" here.
std::vector<std::string>& Journal();
// The journal entries of one view, without the frame stamps when plain.
std::vector<std::string> StepsOf(const std::string& view, bool withFrames = false);

// Records its hooks and counts the back-key reactions it takes over.
template <class Base>
class Recording : public Base {
 public:
  bool overrideBackKey = false;  // reacts by itself (a quit prompt) when nothing is stacked on it
  int backKeys = 0;

  void BeforeShow() override { Note("BeforeShow"); }
  void AfterShow() override { Note("AfterShow"); }
  void AfterClose() override { Note("AfterClose"); }
  void BackKey() override {
    if (!overrideBackKey) return Base::BackKey();
    if (!this->floatSonDialog.empty()) return;
    ++backKeys;
    Note("BackKey");
  }
  void Note(const std::string& step) {
    Journal().push_back(this->node()->name() + "." + step + "@" + std::to_string(this->engine()->time().frameCount));
  }
};

class TestScreen : public Recording<UIDialog> {};
class TestPopup : public Recording<UIFloatDialog> {};
class TestFrameworkPopup : public Recording<QBFloatDialog> {};
// A pop-up whose per-frame step is empty: it never reacts to the back key.
class DeafPopup : public Recording<UIFloatDialog> {
 protected:
  void Update() override {}
};

// A headless scene with a UI layer "Canvas", the sound player faked and the pop-up templates
// "Prefabs/TestPopup" (close button "BtnClose", animations given per test), "Prefabs/DeafPopup",
// "Prefabs/TestFrameworkPopup" and "Prefabs/NoView" (no view component).
class DialogScene {
 public:
  explicit DialogScene(std::vector<float> popupAnims = {});
  ~DialogScene();

  // A permanent screen under the canvas, hidden, with animations of these lengths (a negative
  // length is an empty element).
  TestScreen* AddScreen(const std::string& name, const std::vector<float>& anims = {});
  // The tween animations used as a view's anims, built from the lengths above.
  static engine::ui::NodeSpec AnimNodes(const std::vector<float>& lengths);
  // Creates and shows a test pop-up on the canvas.
  TestPopup* OpenPopup(const std::string& name = "", bool playAnim = true);

  // Frames run since the given frame count.
  long FramesSince(long frame) const { return harness.time().frameCount - frame; }
  long Frame() const { return harness.time().frameCount; }

  engine::testing::Harness harness;
  engine::testing::UiDriver driver;
  engine::FakeSoundPlayer sound;
  engine::Node* canvas = nullptr;

 private:
  std::string previousRoot_;
};

// Lengths as used by the tests: a negative entry makes an empty element.
void ApplyAnims(UIDialog& view, engine::Node& holder, const std::vector<float>& lengths);

}  // namespace dialog_test

/*
 * Checks toggles in a group and on their own, driven by taps. The fixture builds three toggles in
 * one group, all off, and every value change adds an entry such as "0+" or "0-" to a shared list.
 * The tests compare that list as well as the states, so the order and the absence of notifications
 * are checked too.
 */
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::testing {
namespace {

class Toggles : public UiScene {
 protected:
  void SetUp() override {
    group = canvas->AddComponent<ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
      // The boxes are centred at x = -200, 0 and 200 and are 100 wide, so they don't overlap and a
      // tap reaches one toggle.
      Node* node = Box(canvas, "T" + std::to_string(i), -200 + 200.0f * i, 0, 100, 100);
      // The mark lies over the middle of its toggle, so it is no raycast target; otherwise it
      // could take the tap.
      Node* mark = Box(node, "Mark", 0, 0, 50, 50, false);
      auto* toggle = node->AddComponent<Toggle>();
      toggle->SetGraphic(mark);
      toggle->SetGroup(group);
      // The index is captured by value because the callback runs long after the loop variable is
      // gone.
      toggle->onValueChanged.Add([this, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
      toggles.push_back(toggle);
    }
  }
  std::vector<bool> States() const {
    std::vector<bool> on;
    for (const Toggle* t : toggles) on.push_back(t->isOn());
    return on;
  }

  ToggleGroup* group = nullptr;
  std::vector<Toggle*> toggles;
  std::vector<std::string> changes;
};

TEST_F(Toggles, OneOnAtATime) {
  ASSERT_TRUE(driver.Tap("Canvas/T0"));
  ASSERT_TRUE(driver.Tap("Canvas/T2"));
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "2+"})) << "the old one goes off first";
  EXPECT_FALSE(harness.Find("Canvas/T0/Mark")->activeSelf());
  EXPECT_TRUE(harness.Find("Canvas/T2/Mark")->activeSelf());

  // Tapping the one that is on keeps it on, silently.
  changes.clear();
  ASSERT_TRUE(driver.Tap("Canvas/T2"));
  EXPECT_TRUE(toggles[2]->isOn());
  EXPECT_TRUE(changes.empty());
}

TEST_F(Toggles, AllowSwitchOffAndSilentSetUp) {
  group->SetAllowSwitchOff(true);
  // Without a notification the list stays empty, so the "1-" below can come from the tap alone.
  toggles[1]->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(changes.empty());
  ASSERT_TRUE(driver.Tap("Canvas/T1"));
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(changes, (std::vector<std::string>{"1-"}));
}

TEST_F(Toggles, JoiningAGroupWhileOnTurnsTheOthersOff) {
  toggles[0]->SetIsOn(true);
  Node* node = Box(canvas, "Late", 0, 300, 100, 100);
  auto* late = node->AddComponent<Toggle>();
  // It has to be on before it joins: the case is a conflict between two toggles that are on, and
  // the newcomer wins.
  late->SetIsOn(true);
  late->SetGroup(group);
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(late->isOn());
}

TEST_F(Toggles, UngroupedToggleFlipsAndIgnoresWhenNotInteractable) {
  Node* node = Box(canvas, "Solo", 0, 300, 100, 100);
  auto* solo = node->AddComponent<Toggle>();
  ASSERT_TRUE(driver.Tap("Canvas/Solo"));
  EXPECT_TRUE(solo->isOn());
  ASSERT_TRUE(driver.Tap("Canvas/Solo"));
  EXPECT_FALSE(solo->isOn());
  solo->SetInteractable(false);
  // Tap still returns true here, so its result tells that the tap landed, not that the toggle
  // reacted.
  ASSERT_TRUE(driver.Tap("Canvas/Solo"));
  EXPECT_FALSE(solo->isOn());
}

}  // namespace
}  // namespace engine::testing

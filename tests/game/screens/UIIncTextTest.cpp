/*
 * Runs a counting text through whole frames on a canvas and compares its string, value and running
 * flag with the elapsed share of the target. Each table row builds a fresh Counter, sets target
 * and type before StartCount, then looks at the text midway, after the end and after a reset. The
 * midway value is computed from the ticker really reached, because frames need not stop exactly at
 * the half.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/UiBuilder.h"
#include "game/screens/UIIncText.h"
#include "tests/support/Harness.h"
#include "tests/support/ui/UiDriver.h"

namespace {

// A counting text on a canvas; fixed steps are 0.02 s, frames 1/60 s.
struct Counter {
  engine::testing::Harness harness;
  engine::testing::UiDriver driver{harness};
  UIIncText* text = nullptr;

  Counter() {
    engine::Node* canvas = driver.ui().CreateCanvas("Canvas", 0);
    engine::ui::Panel("Count").Size(300, 60).Add<UIIncText>(&text).Build(canvas);
    harness.RunFrame();
  }
};

TEST(UIIncText, CountsUpToTheTargetOverTheDuration) {
  struct Case {
    UIIncText::Types type;
    int target;
    float duration;
    std::string half, end;
  };
  const Case cases[] = {
      {UIIncText::Types::numeric, 1000, 1.0f, "500", "1000"},
      {UIIncText::Types::numeric, 7, 2.0f, "3", "7"},  // truncated towards zero
      {UIIncText::Types::time, 125, 1.0f, "01:02", "02:05"},
      {UIIncText::Types::numeric, 40, 0.0f, "40", "40"},  // no duration: at once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    Counter counter;
    UIIncText& text = *counter.text;
    EXPECT_EQ(text.text(), "0");
    text.targetValue = c.target;
    text.textType = c.type;
    text.StartCount(c.duration);
    EXPECT_TRUE(text.start);
    // Midway the shown value is the elapsed share of the target, truncated.
    if (c.duration > 0) {
      while (text.ticker < c.duration / 2) counter.harness.RunFrame();
      // At 0.52 s of a 1 s count to 1000 this expects 520, so the literal half string is compared
      // only when the ticker equals the half exactly.
      const int expected = static_cast<int>(text.ticker / c.duration * static_cast<float>(c.target));
      EXPECT_EQ(text.currentValue, expected);
      EXPECT_TRUE(text.start);
      if (text.ticker == c.duration / 2) {
        EXPECT_EQ(text.text(), c.half);
      }
    } else {
      // With no duration one frame must finish the count; this branch also avoids dividing by
      // zero.
      counter.harness.RunFrame();
      EXPECT_EQ(text.text(), c.half);
    }
    counter.harness.RunSeconds(c.duration / 2 + 0.1f);
    EXPECT_FALSE(text.start);
    // The run goes 0.1 s past the end, so equality shows that the ticker stops at the duration.
    EXPECT_FLOAT_EQ(text.ticker, c.duration);
    EXPECT_EQ(text.currentValue, c.target);
    EXPECT_EQ(text.text(), c.end);
    text.ResetValue();
    EXPECT_EQ(text.text(), "0");
    EXPECT_EQ(text.currentValue, 0);
    EXPECT_FALSE(text.start);
    counter.harness.RunSeconds(0.5f);
    EXPECT_EQ(text.text(), "0");  // not counting after a reset
  }
}

}  // namespace

#include "engine/ui/ShowFPS.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/DemoScript.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::testing {
namespace {

class FrameRateOverlay : public UiScene {};

TEST_F(FrameRateOverlay, CountsTheFramesOfEachIntervalAndShowsTwoDecimals) {
  Node* overlay = canvas->AddChild("Overlay");
  overlay->AddComponent<RectTransform>()->Stretch();
  auto* fps = overlay->AddComponent<ShowFPS>();
  Text* text = overlay->Find("FPS")->GetComponent<Text>();
  EXPECT_EQ(text->text(), "FPS:0.00");
  // Nothing is measured before the first interval has passed.
  harness.RunSeconds(0.4f);
  EXPECT_FLOAT_EQ(fps->f_Fps, 0);
  harness.RunSeconds(0.3f);
  EXPECT_GT(fps->f_Fps, 0);
  // From the second interval on, every counted frame lies inside it: 1/60 s frames are 60 a second.
  harness.RunSeconds(0.6f);
  EXPECT_NEAR(fps->f_Fps, 60, 0.01);
  EXPECT_EQ(text->text(), ShowFPS::Label(fps->f_Fps));
  EXPECT_FALSE(text->raycastTarget());
}

TEST_F(FrameRateOverlay, LabelsRoundToTwoDecimals) {
  struct Case {
    float fps;
    const char* label;
  };
  for (const Case c :
       {Case{0, "FPS:0.00"}, Case{59.996f, "FPS:60.00"}, Case{29.5f, "FPS:29.50"}, Case{144, "FPS:144.00"}})
    EXPECT_EQ(ShowFPS::Label(c.fps), c.label);
}

// Both overlays are placed in window pixels, whatever the window's scale.
TEST_F(FrameRateOverlay, OverlaysStandWhereTheirPixelsSay) {
  driver.ui().Configure(1080, 2340);
  Node* fps = canvas->AddChild("Fps");
  fps->AddComponent<ShowFPS>();
  Node* demo = canvas->AddChild("Demo");
  demo->AddComponent<DemoScript>();
  driver.ui().UpdateLayout();
  struct Case {
    Node* node;
    PixelRect box;
  };
  for (const Case c :
       {Case{fps->Find("FPS"), {100, 100, 1000, 1000}}, Case{demo->Find("ClickHere"), {440, 50, 200, 30}}}) {
    SCOPED_TRACE(c.node->name());
    const PixelRect r = driver.ui().PixelBoundsOf(c.node).value();
    EXPECT_NEAR(r.x, c.box.x, 0.01);
    EXPECT_NEAR(r.y, c.box.y, 0.01);
    EXPECT_NEAR(r.w, c.box.w, 0.01);
    EXPECT_NEAR(r.h, c.box.h, 0.01);
  }
  EXPECT_EQ(demo->FindPath("ClickHere/Text")->GetComponent<Text>()->text(), "Click Here");
  // Taps go through both to the game.
  EXPECT_EQ(driver.ui().HitTest({540, 65}), nullptr);
  EXPECT_EQ(driver.ui().HitTest({300, 300}), nullptr);
}

}  // namespace
}  // namespace engine::testing

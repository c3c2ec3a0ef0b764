/*
 * Checks how a window in pixels is mapped to a canvas in design units, with the origin in the
 * centre and y pointing up. Configure fixes the scale and the canvas size, and the point
 * conversions and the safe area are then worked out from them.
 */
#include "engine/ui/CanvasScaler.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(CanvasScaler, MatchWidthOrHeightByWindow) {
  struct Case {
    const char* name;
    int w, h;
    ScreenMatch match;
    float scale;
    Vec2 canvas;
  };
  // The matched side keeps its design length and the other follows. The tall phone has 1080 / 720
  // = 1.5, so its height is 2340 / 1.5 = 1560; the tablet has 2048 / 1280 = 1.6, so its width is
  // 1536 / 1.6 = 960.
  const Case cases[] = {
      {"design size", 720, 1280, ScreenMatch::Height, 1, {720, 1280}},
      {"exactly 9:16 larger", 1080, 1920, ScreenMatch::Height, 1.5f, {720, 1280}},
      {"tall phone matches width", 1080, 2340, ScreenMatch::Width, 1.5f, {720, 1560}},
      {"tablet matches height", 1536, 2048, ScreenMatch::Height, 1.6f, {960, 1280}},
  };
  for (const Case& c : cases) {
    CanvasScaler scaler;
    EXPECT_EQ(CanvasScaler::AutoMatch(c.w, c.h), c.match) << c.name;
    scaler.Configure(c.w, c.h, c.match);
    EXPECT_FLOAT_EQ(scaler.scale(), c.scale) << c.name;
    EXPECT_FLOAT_EQ(scaler.canvasSize().x, c.canvas.x) << c.name;
    EXPECT_FLOAT_EQ(scaler.canvasSize().y, c.canvas.y) << c.name;
  }
}

TEST(CanvasScaler, PixelsAndCanvasRoundTrip) {
  CanvasScaler scaler;
  scaler.Configure(1080, 2340, ScreenMatch::Width);
  EXPECT_EQ(scaler.PixelToCanvas({540, 1170}), (Vec2{0, 0}));
  // The top left pixel is half a canvas of 720 x 1560 away from the centre; y changes sign because
  // pixels count downwards.
  EXPECT_EQ(scaler.PixelToCanvas({0, 0}), (Vec2{-360, 780}));
  const Vec2 p = scaler.CanvasToPixel({100, -200});
  EXPECT_FLOAT_EQ(p.x, 540 + 150);
  EXPECT_FLOAT_EQ(p.y, 1170 + 300);
}

TEST(CanvasScaler, SafeAreaInDesignUnitsAndFromTheBottom) {
  CanvasScaler scaler;
  scaler.Configure(1080, 2400, ScreenMatch::Width);  // 1.5 px per unit, canvas 720 x 1600
  scaler.SetSafeArea({0, 150, 1080, 2250});          // 150 px notch at the top
  // The area ends at 150 + 2250 = 2400, the window's lower edge, so its bottom is at -800 and its
  // height is 2250 / 1.5 = 1500.
  const Rect safe = scaler.safeAreaDesign();
  EXPECT_FLOAT_EQ(safe.x, -360);
  EXPECT_FLOAT_EQ(safe.y, -800);
  EXPECT_FLOAT_EQ(safe.width, 720);
  EXPECT_FLOAT_EQ(safe.height, 1500);
  const PixelRect fromBottom = scaler.safeAreaFromBottom();
  EXPECT_FLOAT_EQ(fromBottom.y, 0);
  EXPECT_FLOAT_EQ(fromBottom.h, 2250);
  // Out-of-window safe areas are clamped.
  scaler.SetSafeArea({-10, -10, 5000, 5000});
  EXPECT_FLOAT_EQ(scaler.safeAreaPixels().w, 1080);
  EXPECT_FLOAT_EQ(scaler.safeAreaPixels().h, 2400);
}

TEST(CanvasScaler, UnusableWindowFallsBackToDesignSize) {
  LogCapture log;
  CanvasScaler scaler;
  // A width of 0 would give a scale of 0 / 720 = 0, by which no pixel could be divided.
  scaler.Configure(0, 600, ScreenMatch::Width);
  EXPECT_FLOAT_EQ(scaler.scale(), 1);
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "unusable window size 0x600"));
}

}  // namespace
}  // namespace engine

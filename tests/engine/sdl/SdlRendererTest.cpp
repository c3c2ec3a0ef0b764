#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/sdl/FontLibrary.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Rgb {
  int r, g, b;
};

// Draws into a 200 x 200 software surface, with a few SVGs written to a scratch assets folder.
class SdlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TTF_Init(), 0);
    dir_ = fs::temp_directory_path() / ("sdl_renderer_test_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_ / "T");
    Write(
        "T/red",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10" fill="#ff0000"/></svg>)");
    Write(
        "T/white",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10" fill="#ffffff"/></svg>)");
    // Left half red, right half blue.
    Write(
        "T/halves",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 20"><rect width="10" height="20" fill="#ff0000"/><rect x="10" width="10" height="20" fill="#0000ff"/></svg>)");
    // A 10 px blue frame around a red centre.
    Write(
        "T/frame",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40"><rect width="40" height="40" fill="#0000ff"/><rect x="10" y="10" width="20" height="20" fill="#ff0000"/></svg>)");
    // Six 10-unit bands: red, green, blue, white, green, red.
    Write(
        "T/bands",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="10"><rect width="10" height="10" fill="#ff0000"/><rect x="10" width="10" height="10" fill="#00ff00"/><rect x="20" width="10" height="10" fill="#0000ff"/><rect x="30" width="10" height="10" fill="#ffffff"/><rect x="40" width="10" height="10" fill="#00ff00"/><rect x="50" width="10" height="10" fill="#ff0000"/></svg>)");
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(sdl_, nullptr) << SDL_GetError();
    library_ = std::make_unique<SpriteLibrary>(dir_.string());
    fonts_ = std::make_unique<FontLibrary>();
    shaper_ = std::make_unique<TextShaper>(*fonts_);
    renderer_ = std::make_unique<SdlRenderer>(sdl_, *library_, *shaper_);
    list_.clearColor = Color::Black();
  }
  void TearDown() override {
    renderer_.reset();
    shaper_.reset();
    fonts_.reset();
    SDL_DestroyRenderer(sdl_);
    SDL_FreeSurface(surface_);
    TTF_Quit();
    fs::remove_all(dir_);
  }
  void Write(const std::string& path, const std::string& svg) { std::ofstream(dir_ / (path + ".svg")) << svg; }
  DrawSprite Sprite(const char* path, PixelRect dest) {
    DrawSprite s;
    s.sprite = path;
    s.dest = dest;
    return s;
  }
  void Add(const DrawSprite& s) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Sprite;
    c.sprite = s;
    list_.commands.push_back(c);
  }
  void Add(const DrawText& t) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.text = t;
    list_.commands.push_back(c);
  }
  void Draw() {
    renderer_->Draw(list_);
    SDL_RenderPresent(sdl_);
  }
  Rgb At(int x, int y) {
    Uint32 p = static_cast<Uint32*>(surface_->pixels)[y * (surface_->pitch / 4) + x];
    return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
  }
  bool IsRed(int x, int y) {
    auto c = At(x, y);
    return c.r > 200 && c.g < 60 && c.b < 60;
  }
  bool IsBlue(int x, int y) {
    auto c = At(x, y);
    return c.b > 200 && c.r < 60 && c.g < 60;
  }
  bool IsBlack(int x, int y) {
    auto c = At(x, y);
    return c.r < 20 && c.g < 20 && c.b < 20;
  }

  fs::path dir_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<SpriteLibrary> library_;
  std::unique_ptr<FontLibrary> fonts_;
  std::unique_ptr<TextShaper> shaper_;
  std::unique_ptr<SdlRenderer> renderer_;
  DrawList list_;
};

TEST_F(SdlRendererTest, DrawsSpriteInsideItsRectOnly) {
  Add(Sprite("T/red", {50, 60, 40, 30}));
  Draw();
  EXPECT_TRUE(IsRed(51, 61));
  EXPECT_TRUE(IsRed(88, 88));
  EXPECT_TRUE(IsBlack(49, 70));
  EXPECT_TRUE(IsBlack(70, 91));
}

TEST_F(SdlRendererTest, TintsWithColourAndAlpha) {
  DrawSprite s = Sprite("T/white", {0, 0, 100, 100});
  s.color = {0, 1, 0, 0.5f};
  Add(s);
  Draw();
  Rgb c = At(50, 50);
  EXPECT_EQ(c.r, 0);
  EXPECT_NEAR(c.g, 128, 3);  // half green over black
  EXPECT_EQ(c.b, 0);
}

TEST_F(SdlRendererTest, RasterisesSvgOncePerDrawnSize) {
  Add(Sprite("T/red", {0, 0, 40, 40}));
  Add(Sprite("T/red", {50, 0, 40, 40}));
  Add(Sprite("T/red", {100, 0, 80, 80}));
  Draw();
  EXPECT_EQ(renderer_->rasterisations(), 2) << "one texture for 40x40 shared by both, one for 80x80";
  Draw();
  EXPECT_EQ(renderer_->rasterisations(), 2) << "an unchanged frame rasterises nothing";
  EXPECT_EQ(renderer_->spriteCache().bytes(), size_t(40 * 40 * 4 + 80 * 80 * 4));
}

TEST_F(SdlRendererTest, LargeSpritesShowAtHalfSizeFirstThenSharp) {
  renderer_->SetProvisionalThreshold(5000);
  Add(Sprite("T/halves", {0, 0, 100, 100}));  // 10 000 pixels: over the threshold
  Add(Sprite("T/red", {150, 150, 40, 40}));   // under it: sharp at once
  Draw();
  EXPECT_TRUE(IsRed(10, 50));
  EXPECT_TRUE(IsBlue(90, 50)) << "the half-size picture already covers the whole rect";
  EXPECT_EQ(renderer_->spriteCache().bytes(), size_t(50 * 50 * 4 + 40 * 40 * 4));
  renderer_->WaitForUpgrades();
  EXPECT_FALSE(renderer_->HasPendingUpgrades());
  Draw();
  EXPECT_EQ(renderer_->lastDamage(), DamageTracker::Result::Everything) << "the sharp picture repaints the frame";
  EXPECT_EQ(renderer_->spriteCache().bytes(), size_t(100 * 100 * 4 + 40 * 40 * 4));
  Draw();
  EXPECT_FALSE(renderer_->HasPendingUpgrades()) << "a sharp picture is not upgraded again";
}

TEST_F(SdlRendererTest, MissingSpriteLogsOnceAndDrawsNothing) {
  LogCapture log;
  Add(Sprite("T/none", {0, 0, 50, 50}));
  Draw();
  Draw();
  EXPECT_EQ(log.Count(LogChannel::Warning), 1u);
  EXPECT_TRUE(log.Contains("Sprite not found: T/none"));
  EXPECT_TRUE(IsBlack(25, 25));
}

struct FillCase {
  const char* name;
  FillMethod method;
  float amount;
  int origin;
  std::vector<std::pair<int, int>> filled, empty;  // points in the 100 x 100 rect at (0, 0)
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class SdlRendererFill : public SdlRendererTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(SdlRendererFill, FillsThePartTheMethodAndOriginSay) {
  const FillCase& c = GetParam();
  DrawSprite s = Sprite("T/red", {0, 0, 100, 100});
  s.fill = c.method;
  s.fillAmount = c.amount;
  s.fillOrigin = c.origin;
  Add(s);
  Draw();
  for (auto [x, y] : c.filled) EXPECT_TRUE(IsRed(x, y)) << x << "," << y;
  for (auto [x, y] : c.empty) EXPECT_TRUE(IsBlack(x, y)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    Methods, SdlRendererFill,
    ::testing::Values(
        FillCase{"HorizontalFromLeft", FillMethod::Horizontal, 0.5f, 0, {{10, 50}, {45, 50}}, {{55, 50}, {95, 50}}},
        FillCase{"HorizontalFromRight", FillMethod::Horizontal, 0.25f, 1, {{80, 50}, {95, 10}}, {{10, 50}, {70, 50}}},
        FillCase{"VerticalFromBottom", FillMethod::Vertical, 0.5f, 0, {{50, 60}, {50, 95}}, {{50, 10}, {50, 45}}},
        FillCase{"VerticalFromTop", FillMethod::Vertical, 0.3f, 1, {{50, 5}, {50, 25}}, {{50, 40}, {50, 90}}},
        // Clockwise from the top: a quarter is the upper right quadrant.
        FillCase{"RadialQuarterFromTop",
                 FillMethod::Radial360,
                 0.25f,
                 2,
                 {{70, 10}, {90, 30}},
                 {{30, 10}, {70, 90}, {10, 70}}},
        FillCase{"RadialHalfFromBottom",
                 FillMethod::Radial360,
                 0.5f,
                 0,
                 {{10, 30}, {10, 70}, {40, 10}},
                 {{60, 10}, {90, 50}, {60, 90}}},
        FillCase{"RadialThreeQuartersFromLeft",
                 FillMethod::Radial360,
                 0.75f,
                 3,
                 {{30, 10}, {70, 10}, {90, 70}},
                 {{10, 70}, {40, 90}}},
        FillCase{"EmptyFillDrawsNothing", FillMethod::Horizontal, 0.0f, 0, {}, {{5, 5}, {50, 50}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlRendererTest, NineSliceKeepsBordersAtTheirDrawnWidth) {
  // The frame's 10-unit border drawn at 2 pixels per unit: 20 px wide on every side, however
  // far the middle stretches. A plain stretch would make the left border 50 px wide.
  DrawSprite s = Sprite("T/frame", {0, 0, 200, 100});
  s.sliceLeft = s.sliceRight = s.sliceTop = s.sliceBottom = 20;
  s.sourceSliceLeft = s.sourceSliceRight = s.sourceSliceTop = s.sourceSliceBottom = 10;
  Add(s);
  Draw();
  EXPECT_TRUE(IsBlue(17, 50));
  EXPECT_TRUE(IsBlue(183, 50));
  EXPECT_TRUE(IsBlue(100, 17));
  EXPECT_TRUE(IsRed(23, 50));
  EXPECT_TRUE(IsRed(177, 50));
  EXPECT_TRUE(IsRed(100, 77));
  // One picture of the 40-unit frame at the borders' 2 px per unit, whatever the drawn size.
  EXPECT_EQ(renderer_->spriteCache().bytes(), size_t(80 * 80 * 4));
  const long made = renderer_->rasterisations();
  renderer_->Invalidate();
  Draw();
  EXPECT_EQ(renderer_->rasterisations(), made) << "redrawing reuses the picture";
}

// A pop-in: the sprite grows towards its size at rest, one frame at a time.
TEST_F(SdlRendererTest, GrowingSpriteIsDrawnFromItsPictureAtRestNotOnePicturePerFrame) {
  for (float side : {20.0f, 40.0f, 60.0f, 80.0f}) {
    list_.commands.clear();
    DrawSprite s = Sprite("T/halves", {100 - side / 2, 100 - side / 2, side, side});
    s.restWidth = s.restHeight = 100;
    Add(s);
    Draw();
    EXPECT_TRUE(IsRed(int(100 - side / 4), 100)) << side;
    EXPECT_TRUE(IsBlue(int(100 + side / 4), 100)) << side;
    EXPECT_TRUE(IsBlack(int(100 - side / 2) - 2, 100)) << side;
  }
  // The first frame's own picture and the one at rest.
  EXPECT_EQ(renderer_->rasterisations(), 2);
  EXPECT_EQ(renderer_->spriteCache().bytes(), size_t(20 * 20 * 4 + 100 * 100 * 4));
  EXPECT_TRUE(renderer_->NeedsSettle());
  // The size held for a frame: the next one makes the sharp picture of that size.
  renderer_->Settle();
  Draw();
  EXPECT_EQ(renderer_->rasterisations(), 3);
  EXPECT_EQ(renderer_->spriteCache().bytes(), size_t(20 * 20 * 4 + 100 * 100 * 4 + 80 * 80 * 4));
  EXPECT_FALSE(renderer_->NeedsSettle());
  EXPECT_TRUE(IsRed(80, 100));
  EXPECT_TRUE(IsBlue(120, 100));
}

TEST_F(SdlRendererTest, SpriteShownAtTwoSizesGetsBothSharpAtOnce) {
  // Two views of one sprite are no animation: each size is rasterised as it is.
  for (int frame = 0; frame < 2; ++frame) {
    list_.commands.clear();
    DrawSprite a = Sprite("T/halves", {0, 0, 40, 40});
    a.restWidth = a.restHeight = 40;
    DrawSprite b = Sprite("T/halves", {100, 100, 80, 80});
    b.restWidth = b.restHeight = 100;  // a node scaled to 0.8 for good
    Add(a);
    Add(b);
    Draw();
  }
  EXPECT_EQ(renderer_->spriteCache().bytes(), size_t(40 * 40 * 4 + 80 * 80 * 4));
  EXPECT_FALSE(renderer_->NeedsSettle());
}

// A dialog frame popping in: its nine-slice borders scale with it every frame.
TEST_F(SdlRendererTest, ScalingNineSliceDrawsItsPiecesFromOnePicture) {
  for (float scale : {0.5f, 0.7f, 0.9f, 1.0f}) {
    list_.commands.clear();
    DrawSprite s = Sprite("T/frame", {0, 0, 200 * scale, 100 * scale});
    s.sliceLeft = s.sliceRight = s.sliceTop = s.sliceBottom = 20 * scale;
    s.sourceSliceLeft = s.sourceSliceRight = s.sourceSliceTop = s.sourceSliceBottom = 10;
    s.restWidth = 200;
    s.restHeight = 100;
    Add(s);
    Draw();
    const int border = int(20 * scale);
    EXPECT_TRUE(IsBlue(border - 3, int(50 * scale))) << scale;
    EXPECT_TRUE(IsRed(border + 3, int(50 * scale))) << scale;
    EXPECT_TRUE(IsRed(int(200 * scale) - border - 3, int(50 * scale))) << scale;
    EXPECT_TRUE(IsBlue(int(100 * scale), border - 3)) << scale;
  }
  // The 40-unit frame at the first frame's 1 px per unit, then at rest, 2 px per unit.
  EXPECT_EQ(renderer_->rasterisations(), 2);
  EXPECT_EQ(renderer_->spriteCache().bytes(), size_t(40 * 40 * 4 + 80 * 80 * 4));
  EXPECT_FALSE(renderer_->NeedsSettle()) << "at rest the picture is already the sharp one";
}

struct SliceFillCase {
  const char* name;
  FillMethod method;
  int origin;
  std::vector<std::pair<int, int>> blue, red, black;
};

class SdlRendererSliceFill : public SdlRendererTest, public ::testing::WithParamInterface<SliceFillCase> {};

TEST_P(SdlRendererSliceFill, FillsPartOfTheSlicedPicture) {
  const SliceFillCase& c = GetParam();
  DrawSprite s = Sprite("T/frame", {0, 0, 200, 100});
  s.sliceLeft = s.sliceRight = s.sliceTop = s.sliceBottom = 20;
  s.sourceSliceLeft = s.sourceSliceRight = s.sourceSliceTop = s.sourceSliceBottom = 10;
  s.fill = c.method;
  s.fillAmount = 0.5f;
  s.fillOrigin = c.origin;
  Add(s);
  Draw();
  for (auto [x, y] : c.blue) EXPECT_TRUE(IsBlue(x, y)) << x << "," << y;
  for (auto [x, y] : c.red) EXPECT_TRUE(IsRed(x, y)) << x << "," << y;
  for (auto [x, y] : c.black) EXPECT_TRUE(IsBlack(x, y)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    Methods, SdlRendererSliceFill,
    ::testing::Values(
        SliceFillCase{"HorizontalFromLeft",
                      FillMethod::Horizontal,
                      0,
                      {{10, 50}, {60, 10}},
                      {{60, 50}, {95, 50}},
                      {{105, 50}, {190, 50}}},
        SliceFillCase{"HorizontalFromRight",
                      FillMethod::Horizontal,
                      1,
                      {{190, 50}, {140, 10}},
                      {{140, 50}, {105, 50}},
                      {{95, 50}, {10, 50}}},
        SliceFillCase{
            "VerticalFromBottom", FillMethod::Vertical, 0, {{10, 70}, {100, 90}}, {{100, 60}}, {{100, 45}, {10, 10}}},
        SliceFillCase{
            "VerticalFromTop", FillMethod::Vertical, 1, {{10, 30}, {100, 10}}, {{100, 40}}, {{100, 55}, {10, 90}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlRendererTest, TurnedNineSliceKeepsItsPiecesTogether) {
  // The frame turned a quarter about its centre: its 20 px borders now run along the sides
  // of a 100 x 200 box.
  DrawSprite s = Sprite("T/frame", {0, 50, 200, 100});
  s.sliceLeft = s.sliceRight = s.sliceTop = s.sliceBottom = 20;
  s.sourceSliceLeft = s.sourceSliceRight = s.sourceSliceTop = s.sourceSliceBottom = 10;
  s.rotationDegrees = 90;
  Add(s);
  Draw();
  EXPECT_TRUE(IsBlue(100, 5));
  EXPECT_TRUE(IsBlue(55, 100));
  EXPECT_TRUE(IsBlue(145, 100));
  EXPECT_TRUE(IsRed(100, 30));
  EXPECT_TRUE(IsRed(100, 100));
  EXPECT_TRUE(IsRed(100, 170));
  EXPECT_TRUE(IsBlack(45, 100));
  EXPECT_TRUE(IsBlack(20, 100));
}

TEST_F(SdlRendererTest, SpriteOverhangingTheWindowIsRasterisedForItsSpanOnly) {
  // Six bands drawn 600 px wide on the 200 px target: the window sees the blue and white ones.
  DrawSprite s = Sprite("T/bands", {-200, 50, 600, 20});
  Add(s);
  Draw();
  EXPECT_TRUE(IsBlue(5, 60));
  EXPECT_TRUE(IsBlue(95, 60));
  const Rgb white = At(150, 60);
  EXPECT_GT(white.r + white.g + white.b, 3 * 200);
  EXPECT_EQ(renderer_->spriteCache().bytes(), size_t(200 * 20 * 4)) << "not the whole 600 px";
  // Sliding up and down along the other axis keeps the same picture.
  for (float y : {60.0f, 70.0f, 80.0f}) {
    list_.commands.front().sprite.dest.y = y;
    Draw();
  }
  EXPECT_EQ(renderer_->rasterisations(), 1);
  EXPECT_TRUE(IsBlue(5, 90));
}

TEST_F(SdlRendererTest, PicturesNotDrawnForASecondAreReleasedButNotThoseOnScreen) {
  renderer_->SetTime(10);
  Add(Sprite("T/red", {0, 0, 40, 40}));
  Add(Sprite("T/halves", {50, 0, 40, 40}));
  Draw();
  // The halves view closes; a second later its picture is gone, the red one stays.
  list_.commands.pop_back();
  renderer_->SetTime(10.5);
  Draw();
  EXPECT_EQ(renderer_->spriteCache().size(), 2u);
  renderer_->SetTime(11.6);
  Draw();
  EXPECT_EQ(renderer_->spriteCache().bytes(), size_t(40 * 40 * 4));
  // An idle table draws nothing for a long while; what it shows is kept.
  renderer_->SetTime(100);
  EXPECT_EQ(renderer_->ReleaseUnused(), 0u);
  EXPECT_EQ(renderer_->spriteCache().bytes(), size_t(40 * 40 * 4));
  const long made = renderer_->rasterisations();
  renderer_->Invalidate();
  Draw();
  EXPECT_EQ(renderer_->rasterisations(), made);
  EXPECT_TRUE(IsRed(20, 20));
}

struct OutsideCase {
  const char* name;
  PixelRect dest;
  float rotationDegrees = 0, pivotX = 0.5f;
  bool clipped = false;
  PixelRect clip{};
  bool drawn = false;  // some of it reaches into the 200 x 200 window
  int x = 0, y = 0;    // a red pixel when drawn
};

void PrintTo(const OutsideCase& c, std::ostream* os) { *os << c.name; }

class SdlRendererOutside : public SdlRendererTest, public ::testing::WithParamInterface<OutsideCase> {};

// A fish waiting beyond the window's edge is in the draw list but nowhere on screen: it holds no
// picture until it swims in, and then it is drawn.
TEST_P(SdlRendererOutside, SpriteOutsideTheWindowHoldsNoPictureUntilItComesIntoView) {
  const OutsideCase& c = GetParam();
  DrawSprite s = Sprite("T/red", c.dest);
  s.rotationDegrees = c.rotationDegrees;
  s.pivotX = c.pivotX;
  s.clipped = c.clipped;
  s.clip = c.clip;
  Add(s);
  Draw();
  EXPECT_EQ(renderer_->rasterisations(), c.drawn ? 1 : 0);
  if (c.drawn) {
    EXPECT_TRUE(IsRed(c.x, c.y));
  } else {
    EXPECT_EQ(renderer_->spriteCache().size(), 0u);
    // Swimming in: drawn at once, wherever the frame's repaint reaches.
    list_.commands.front().sprite = Sprite("T/red", {20, 20, c.dest.w, c.dest.h});
    Draw();
    EXPECT_EQ(renderer_->rasterisations(), 1);
    EXPECT_TRUE(IsRed(22, 22));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Places, SdlRendererOutside,
    ::testing::Values(
        OutsideCase{.name = "BeyondTheLeftEdge", .dest = {-300, 50, 60, 40}},
        OutsideCase{.name = "BeyondTheRightEdge", .dest = {200, 50, 60, 40}},
        OutsideCase{.name = "BelowTheWindow", .dest = {50, 260, 60, 40}},
        OutsideCase{.name = "OnePixelIn", .dest = {-59, 50, 60, 40}, .drawn = true, .x = 0, .y = 60},
        // Turned half a turn about its right end, it swings in from the left.
        OutsideCase{.name = "TurnedIntoView",
                    .dest = {-60, 50, 60, 40},
                    .rotationDegrees = 180,
                    .pivotX = 1,
                    .drawn = true,
                    .x = 30,
                    .y = 60},
        OutsideCase{.name = "ClippedAwayOutside", .dest = {50, 50, 60, 40}, .clipped = true, .clip = {300, 0, 50, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlRendererTest, NineSliceWithoutSourceBordersUsesTheContentScale) {
  DrawSprite s = Sprite("T/frame", {0, 0, 200, 100});
  s.sliceLeft = s.sliceRight = s.sliceTop = s.sliceBottom = 10;
  renderer_->SetContentScale(1);
  Add(s);
  Draw();
  EXPECT_TRUE(IsBlue(4, 50));
  EXPECT_TRUE(IsRed(15, 50));
  EXPECT_TRUE(IsRed(185, 50));
}

TEST_F(SdlRendererTest, EmptySpriteFillsTheRectWithItsColour) {
  DrawSprite s = Sprite("", {20, 20, 60, 60});
  s.color = {1, 0, 0, 1};
  Add(s);
  DrawSprite dim = Sprite("", {0, 0, 200, 200});
  dim.color = {0, 0, 0, 0.5f};  // a dimming panel over it
  Add(dim);
  Draw();
  Rgb c = At(50, 50);
  EXPECT_NEAR(c.r, 128, 3);
  EXPECT_EQ(c.g, 0);
  EXPECT_TRUE(IsBlack(10, 10));
}

TEST_F(SdlRendererTest, ClippedCommandsDrawOnlyInsideTheirClip) {
  DrawSprite s = Sprite("T/red", {0, 0, 200, 200});
  s.clipped = true;
  s.clip = {50, 50, 100, 20};
  Add(s);
  Add(Sprite("T/halves", {0, 150, 40, 40}));  // unclipped after a clipped one
  Draw();
  EXPECT_TRUE(IsRed(60, 55));
  EXPECT_TRUE(IsBlack(60, 45));
  EXPECT_TRUE(IsBlack(60, 75));
  EXPECT_TRUE(IsBlack(160, 60));
  EXPECT_TRUE(IsRed(5, 160)) << "the clip must not leak into the next command";
}

TEST_F(SdlRendererTest, RotatesClockwiseAroundThePivot) {
  DrawSprite s = Sprite("T/halves", {50, 50, 100, 100});
  s.rotationDegrees = 90;
  Add(s);
  Draw();
  // The red left half turns to the top.
  EXPECT_TRUE(IsRed(100, 60));
  EXPECT_TRUE(IsBlue(100, 140));
}

// Repainting only what changed must leave exactly the pixels a full repaint would.
// A mirrored node (a fish turned round) shows its picture mirrored, then turned about its pivot;
// a mirrored sprite wider than the window is rasterised for the mirror of the window's span.
TEST_F(SdlRendererTest, MirroredSpritesShowTheirPictureMirrored) {
  struct Case {
    const char* what;
    const char* sprite;
    PixelRect dest;
    bool flip;
    float degrees;
    SDL_Point red, blue;  // where the picture's red and blue parts land
  } cases[] = {
      {"as drawn", "T/halves", {50, 50, 100, 100}, false, 0, {60, 100}, {140, 100}},
      {"mirrored", "T/halves", {50, 50, 100, 100}, true, 0, {140, 100}, {60, 100}},
      {"mirrored, then turned", "T/halves", {50, 50, 100, 100}, true, 90, {100, 140}, {100, 60}},
      // The window sees the blue and white bands; mirrored, white then blue.
      {"mirrored beyond the window", "T/bands", {-200, 50, 600, 20}, true, 0, {-1, -1}, {150, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    list_.commands.clear();
    DrawSprite s = Sprite(c.sprite, c.dest);
    s.flipX = c.flip;
    s.rotationDegrees = c.degrees;
    Add(s);
    renderer_->Invalidate();
    Draw();
    if (c.red.x >= 0) {
      EXPECT_TRUE(IsRed(c.red.x, c.red.y));
    }
    EXPECT_TRUE(IsBlue(c.blue.x, c.blue.y));
  }
  const Rgb white = At(50, 60);
  EXPECT_GT(white.r + white.g + white.b, 3 * 200) << "the white band on the left";
}

TEST_F(SdlRendererTest, PartialRepaintMatchesAFullRepaint) {
  auto text = [](const char* s, float y) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.text.runs = {{s, Color::White()}};
    c.text.box = {10, y, 180, 30};
    c.text.fontPixels = 20;
    c.text.hasOutline = true;
    return c;
  };
  Add(Sprite("T/halves", {0, 0, 200, 200}));
  Add(Sprite("T/frame", {20, 20, 40, 40}));
  Add(Sprite("T/red", {120, 120, 30, 30}));
  list_.commands.push_back(text("Moves 1", 160));
  ASSERT_TRUE(renderer_->partialRedraw());
  Draw();

  struct Step {
    const char* what;
    std::function<void(DrawList&)> change;
  } steps[] = {
      {"move a card",
       [](DrawList& l) {
         l.commands[1].sprite.dest = {60, 30, 40, 40};
       }},
      {"rotate it", [](DrawList& l) { l.commands[1].sprite.rotationDegrees = 30; }},
      {"fade one", [](DrawList& l) { l.commands[2].sprite.color.a = 0.4f; }},
      {"longer text", [](DrawList& l) { l.commands[3].text.runs[0].utf8 = "Moves 1000000"; }},
      {"shorter text", [](DrawList& l) { l.commands[3].text.runs[0].utf8 = "M"; }},
  };
  for (auto& step : steps) {
    step.change(list_);
    Draw();
    EXPECT_EQ(renderer_->lastDamage(), DamageTracker::Result::Region) << step.what;
    std::vector<Uint32> partial(static_cast<Uint32*>(surface_->pixels),
                                static_cast<Uint32*>(surface_->pixels) + 200 * 200);
    renderer_->Invalidate();
    Draw();
    EXPECT_EQ(renderer_->lastDamage(), DamageTracker::Result::Everything);
    int differing = 0;
    for (int i = 0; i < 200 * 200; ++i) differing += partial[i] != static_cast<Uint32*>(surface_->pixels)[i];
    EXPECT_EQ(differing, 0) << step.what;
  }
}

// A tint that holds is drawn from a picture with the tint baked in; one that changes every
// frame (a fade) or a sprite too large for a second picture keeps modulating.
TEST_F(SdlRendererTest, OnlyHeldTintsOfSmallSpritesGetABakedPicture) {
  const Color tint{0.2f, 0.8f, 0.6f, 0.7f};
  struct Case {
    const char* what;
    PixelRect dest;
    std::function<Color(int frame)> color;
    long baked;  // pictures made besides the plain one
  } cases[] = {
      {"held tint", {40, 40, 60, 60}, [&](int) { return tint; }, 1},
      {"colour only",
       {40, 40, 60, 60},
       [](int) {
         return Color{1, 0.5f, 0, 1};
       },
       1},
      {"fade",
       {40, 40, 60, 60},
       [](int frame) {
         return Color{1, 1, 1, 0.05f * float(frame + 1)};
       },
       0},
      {"fade with stalled frames",
       {40, 40, 60, 60},
       [](int frame) {
         return Color{1, 1, 1, 0.1f * float(frame / 2 + 1)};
       },
       0},
      {"too large", {0, 0, 600, 600}, [&](int) { return tint; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    renderer_ = std::make_unique<SdlRenderer>(sdl_, *library_, *shaper_);
    list_.commands.clear();
    Add(Sprite("T/halves", {0, 0, 200, 200}));
    Add(Sprite("T/white", c.dest));
    for (int frame = 0; frame < 12; ++frame) {
      list_.commands[1].sprite.color = c.color(frame);
      Draw();
    }
    EXPECT_EQ(renderer_->rasterisations(), 2 + c.baked);
  }
}

// The baked picture blends a level or two off the modulated one, never more.
TEST_F(SdlRendererTest, BakedTintLooksLikeTheModulatedOne) {
  Add(Sprite("T/halves", {0, 0, 200, 200}));
  DrawSprite s = Sprite("T/frame", {20, 20, 160, 160});
  s.color = {0.9f, 0.4f, 0.7f, 0.55f};
  Add(s);
  Draw();
  const std::vector<Uint32> modulated(static_cast<Uint32*>(surface_->pixels),
                                      static_cast<Uint32*>(surface_->pixels) + 200 * 200);
  const long before = renderer_->rasterisations();
  for (int frame = 0; frame < SdlRenderer::kHeldTintFrames; ++frame) Draw();
  ASSERT_EQ(renderer_->rasterisations(), before + 1) << "baked now";
  int worst = 0;
  for (int i = 0; i < 200 * 200; ++i)
    for (int shift : {0, 8, 16}) {
      const int a = int((modulated[size_t(i)] >> shift) & 0xFF);
      const int b = int((static_cast<Uint32*>(surface_->pixels)[i] >> shift) & 0xFF);
      worst = std::max(worst, std::abs(a - b));
    }
  EXPECT_LE(worst, 2);
}

// Frame by frame, what the partial repaints leave on the target is what a full repaint of the
// same frame draws: no pixel of a moved or re-pictured sprite is left behind.
TEST_F(SdlRendererTest, PartialRepaintsMatchAFullRepaintFrameByFrame) {
  struct Case {
    const char* what;
    std::vector<DrawSprite> sprites;
    std::function<void(DrawList&, int frame)> change;
  };
  // Drawn at the picture's aspect, so at its own size: a picture scaled and clipped to a region
  // samples a pixel off the unclipped one.
  DrawSprite fish = Sprite("T/frame", {60.4f, 70.6f, 30.6f, 30.6f});
  fish.color = {0.89f, 0.93f, 0.97f, 0.78f};
  const DrawSprite card = Sprite("T/red", {10, 10, 30, 40});
  const Case cases[] = {
      {"a card passes over part of a held tint as it is baked",
       {fish, card},
       [](DrawList& l, int frame) {
         l.commands[2].sprite.dest.x = 30 + 4 * float(frame);
         l.commands[2].sprite.dest.y = 60;
       }},
      {"a sprite of a fractional size moves by fractions of a pixel",
       {Sprite("T/frame", {30.3f, 40.7f, 20.6f, 20.5f}), card},
       [](DrawList& l, int frame) {
         l.commands[1].sprite.dest.x = 30.3f + 0.3f * float(frame);
         l.commands[1].sprite.dest.y = 40.7f + 0.45f * float(frame);
       }},
      {"a tinted fish steps past a resting card",
       {card, fish},
       [](DrawList& l, int frame) { l.commands[2].sprite.dest.x = 20.4f + 7.3f * float(frame); }},
  };
  SDL_Surface* full = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SDL_Renderer* fullSdl = SDL_CreateSoftwareRenderer(full);
    {
      SdlRenderer reference(fullSdl, *library_, *shaper_);
      renderer_->Invalidate();
      list_.commands.clear();
      Add(Sprite("T/halves", {0, 0, 200, 200}));
      for (const DrawSprite& s : c.sprites) Add(s);
      for (int frame = 0; frame < 12; ++frame) {
        c.change(list_, frame);
        Draw();
        reference.Invalidate();
        reference.Draw(list_);
        SDL_RenderPresent(fullSdl);
        if (frame > 0) {
          EXPECT_EQ(renderer_->lastDamage(), DamageTracker::Result::Region) << "frame " << frame;
        }
        int differing = 0;
        for (int i = 0; i < 200 * 200; ++i)
          differing += static_cast<Uint32*>(surface_->pixels)[i] != static_cast<Uint32*>(full->pixels)[i];
        EXPECT_EQ(differing, 0) << "frame " << frame;
      }
    }
    SDL_DestroyRenderer(fullSdl);
  }
  SDL_FreeSurface(full);
}

// A picture made at the drawn size is copied at its own size wherever it lands, inside the
// pixels its rect touches.
TEST_F(SdlRendererTest, PictureAtItsDrawnSizeIsCopiedAtItsOwnSize) {
  // Square, as the picture is: SVGs rasterise at their own aspect.
  const PixelRect rects[] = {{10.5f, 20.5f, 30.5f, 30.5f}, {10.4f, 20.6f, 30.6f, 30.6f}, {11, 21, 30, 30}};
  for (const PixelRect& r : rects) {
    SCOPED_TRACE(std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
                 std::to_string(r.h));
    list_.commands.clear();
    Add(Sprite("T/red", r));
    renderer_->Invalidate();
    Draw();
    int x0 = 200, y0 = 200, x1 = -1, y1 = -1;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x)
        if (!IsBlack(x, y)) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    EXPECT_EQ(x1 - x0 + 1, std::lround(r.w));
    EXPECT_EQ(y1 - y0 + 1, std::lround(r.h));
    EXPECT_GE(x0, std::floor(r.x));
    EXPECT_GE(y0, std::floor(r.y));
    EXPECT_LE(x1 + 1, std::ceil(r.x + r.w));
    EXPECT_LE(y1 + 1, std::ceil(r.y + r.h));
  }
}

DrawText Text(std::vector<TextRun> runs, PixelRect box, float pixels = 32) {
  DrawText t;
  t.runs = std::move(runs);
  t.box = box;
  t.fontPixels = pixels;
  return t;
}

std::pair<double, int> MeanX(SDL_Surface* s, bool (*match)(int, int, int)) {
  double sum = 0;
  int count = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      Uint32 p = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
      if (match(int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF))) {
        sum += x;
        ++count;
      }
    }
  return {count ? sum / count : -1, count};
}

TEST_F(SdlRendererTest, RightToLeftParagraphPlacesLaterRunsOnTheLeft) {
  auto red = [](int r, int g, int b) { return r > 150 && g < 80 && b < 80; };
  auto blue = [](int r, int g, int b) { return b > 150 && r < 80 && g < 80; };
  Add(Text({{"العربية ", Color{1, 0, 0, 1}}, {"abc", Color{0, 0, 1, 1}}}, {0, 0, 200, 100}, 28));
  Draw();
  auto [redX, redCount] = MeanX(surface_, red);
  auto [blueX, blueCount] = MeanX(surface_, blue);
  ASSERT_GT(redCount, 20);
  ASSERT_GT(blueCount, 20);
  EXPECT_LT(blueX, redX);

  list_.Clear();
  Add(Text({{"abc ", Color{0, 0, 1, 1}}, {"العربية", Color{1, 0, 0, 1}}}, {0, 0, 200, 100}, 28));
  Draw();
  EXPECT_LT(MeanX(surface_, blue).first, MeanX(surface_, red).first) << "a left-to-right paragraph keeps reading order";
}

TEST_F(SdlRendererTest, StartAlignmentIsOnTheRightForRightToLeftText) {
  auto white = [](int r, int g, int b) { return r > 150 && g > 150 && b > 150; };
  const PixelRect box{0, 0, 200, 60};
  struct Case {
    const char* text;
    TextAlign align;
    bool right;  // the ink sits in the right half of the box
  } cases[] = {
      {"\u0627\u0644\u0646\u0642\u0627\u0637", TextAlign::MiddleLeft, true},
      {"3 \u0623\u0648\u0631\u0627\u0642", TextAlign::UpperLeft, true},  // the first letter decides, not the digit
      {"\u0627\u0644\u0646\u0642\u0627\u0637", TextAlign::MiddleRight, true},
      {"Score", TextAlign::MiddleLeft, false},
      {"1000", TextAlign::MiddleLeft, false},  // a number keeps its column, even in Arabic
  };
  for (const Case& c : cases) {
    list_.Clear();
    DrawText t = Text({{c.text, Color::White()}}, box, 28);
    t.align = c.align;
    t.language = "ar";
    Add(t);
    Draw();
    auto [x, count] = MeanX(surface_, white);
    ASSERT_GT(count, 20) << c.text;
    EXPECT_EQ(x > box.w / 2, c.right) << c.text << " at mean x " << x;
  }
}

TEST_F(SdlRendererTest, OutlineDrawsItsColourAroundTheGlyphs) {
  list_.clearColor = Color{0.5f, 0.5f, 0.5f, 1};
  DrawText t = Text({{"HH", Color::White()}}, {0, 0, 200, 100}, 48);
  t.hasOutline = true;
  t.outlineColor = Color::Black();
  t.outlinePixels = 3;
  Add(t);
  Draw();
  auto black = [](int r, int g, int b) { return r < 30 && g < 30 && b < 30; };
  auto white = [](int r, int g, int b) { return r > 230 && g > 230 && b > 230; };
  EXPECT_GT(MeanX(surface_, black).second, 50);
  EXPECT_GT(MeanX(surface_, white).second, 50);
}

// A label popping in with its dialog: its font size grows towards the size at rest.
TEST_F(SdlRendererTest, GrowingTextIsDrawnFromTheTextAtRestUntilItsSizeHolds) {
  list_.clearColor = Color{0.5f, 0.5f, 0.5f, 1};
  auto white = [](int r, int g, int b) { return r > 230 && g > 230 && b > 230; };
  std::pair<double, int> last;
  for (float pixels : {16.0f, 24.0f, 32.0f}) {
    list_.Clear();
    const float k = pixels / 40;
    DrawText t = Text({{"HHHH", Color::White()}}, {100 - 80 * k, 100 - 30 * k, 160 * k, 60 * k}, pixels);
    t.restFontPixels = 40;
    t.hasOutline = true;
    t.outlinePixels = 2 * k;
    Add(t);
    Draw();
    last = MeanX(surface_, white);
    EXPECT_NEAR(last.first, 100, 3) << pixels << " px: centred in its box";
  }
  // Fill and outline of the first frame's own size and of the size at rest.
  EXPECT_EQ(renderer_->textCache().size(), 4u);
  EXPECT_TRUE(renderer_->NeedsSettle());
  renderer_->Settle();
  Draw();
  EXPECT_EQ(renderer_->textCache().size(), 6u) << "the size held: rendered sharp";
  EXPECT_FALSE(renderer_->NeedsSettle());
  const auto sharp = MeanX(surface_, white);
  EXPECT_NEAR(sharp.first, 100, 3);
  EXPECT_NEAR(sharp.second, last.second, last.second * 0.3) << "the stand-in covered about what the sharp text covers";
}

TEST_F(SdlRendererTest, TextColourChangesReuseTheRasterisedText) {
  Add(Text({{"Score", Color::White()}}, {0, 0, 200, 100}));
  Draw();
  long after = renderer_->rasterisations();
  list_.commands[0].text.runs[0].color = Color{1, 0, 0, 0.5f};
  Draw();
  EXPECT_EQ(renderer_->rasterisations(), after) << "a fade or colour tween must not re-render the text";
  list_.commands[0].text.runs[0].utf8 = "Score 1";
  Draw();
  EXPECT_EQ(renderer_->rasterisations(), after + 1);
}

// A runaway text would stall the frame for minutes in shaping; it is drawn cut, said once.
TEST_F(SdlRendererTest, RunawayTextIsDrawnCutWithOneLogLine) {
  LogCapture log;
  const std::string runaway = "\x01" + std::string(1 << 20, 'H');
  Add(Text({{"H\xc3\xa9", Color::White()}, {runaway, Color::White()}}, {0, 0, 200, 100}, 8));
  Draw();
  Draw();
  ASSERT_EQ(log.Count(LogChannel::Warning), 1u);
  const std::string line = log.Texts(LogChannel::Warning)[0];
  EXPECT_NE(line.find("a text of 1048580 bytes is drawn cut to 4096"), std::string::npos) << line.substr(0, 200);
  EXPECT_LT(line.size(), 300u) << "the log line is not the text";
  EXPECT_EQ(renderer_->rasterisations(), 1);
}

// Fitting a label tries sizes it never draws with, and each open size holds a face of its own.
TEST_F(SdlRendererTest, FontsNoTextUsedForTwoSecondsAreClosedAndOpenAgainForTheNextText) {
  auto white = [](int r, int g, int b) { return r > 230 && g > 230 && b > 230; };
  renderer_->SetTime(10);
  DrawText t = Text({{"Score 120", Color::White()}}, {0, 0, 120, 40}, 48);
  t.minFontPixels = 10;
  Add(t);
  Draw();
  ASSERT_GT(fonts_->openFonts(), 1u) << "the fit tried several sizes";
  const int covered = MeanX(surface_, white).second;
  ASSERT_GT(covered, 50);
  // A clock that ticks every second keeps its font.
  renderer_->SetTime(11.5);
  renderer_->Invalidate();
  Draw();
  EXPECT_GT(fonts_->openFonts(), 0u) << "used a second and a half ago";
  renderer_->SetTime(12.1);
  renderer_->Invalidate();
  Draw();
  EXPECT_EQ(fonts_->openFonts(), 0u);
  EXPECT_EQ(MeanX(surface_, white).second, covered) << "the text on screen keeps its picture";
  // The score changes: the font opens again and the new text is drawn.
  list_.commands.front().text.runs.front().utf8 = "Score 130";
  Draw();
  EXPECT_GT(fonts_->openFonts(), 0u);
  EXPECT_NEAR(MeanX(surface_, white).second, covered, covered * 0.2);
}

}  // namespace
}  // namespace engine

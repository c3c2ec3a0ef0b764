// The screen-adaptation components on a phone of the design's shape, a tall phone with a
// notch and a home bar, a tablet and a wide tablet.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/BgParentAdapting.h"
#include "engine/ui/FullScreenSprite.h"
#include "engine/ui/FullScreenTextureTile.h"
#include "engine/ui/ScreenShape.h"
#include "engine/ui/WideScreenAdaptation.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::testing {
namespace {

struct Screen {
  const char* name;
  int width, height;
  float notch, homeBar;  // pixels covered at the top and the bottom
  // What a design-sized background (scale one), a 720 x 96 strip and a node at x 100 become.
  Vec2 pictureScale;
  float pictureY;
  Vec2 stripSize;
  float spreadX;
};

// Canvas heights in design units: the width is matched below 9:16, the height otherwise.
constexpr float kTall = 2340.0f * 720 / 1080;
constexpr float kBand = (2340.0f - 100 - 60) / 2340;  // the safe band's share of the height
constexpr float kTallFactor = 2340.0f / 1080 / 1.7777778f;

const Screen kScreens[] = {
    {"720x1280", 720, 1280, 0, 0, {1, 1}, 0, {720, 96}, 100},
    // The band's middle lies 20 pixels (13.3 units) below the screen's: the notch is 40 pixels
    // deeper than the home bar.
    {"1080x2340 notch",
     1080,
     2340,
     100,
     60,
     {1, kBand* kTallFactor},
     -40.0f / 2340 * 0.5f * kTall,
     {720, 96 * kBand* kTallFactor},
     100},
    {"1536x2048", 1536, 2048, 0, 0, {1.3333333f, 1}, 0, {960, 96}, 133.33333f},
    {"2048x1536", 2048, 1536, 0, 0, {2.3703704f, 1}, 0, {1706.6667f, 96}, 237.03704f},
};

class ScreenAdaptation : public UiScene {
 protected:
  void Configure(const Screen& s) {
    driver.ui().Configure(s.width, s.height);
    driver.ui().SetSafeArea({0, s.notch, static_cast<float>(s.width), s.height - s.notch - s.homeBar});
  }
  // A node built inactive, so that the component wakes when the test activates it.
  Node* Holder(Vec2 size) {
    Node* node = canvas->AddChild("Holder", false);
    node->AddComponent<RectTransform>()->SetSize(size);
    return node;
  }
};

TEST_F(ScreenAdaptation, BackgroundPicturesFillTheScreenOrTheSafeBand) {
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    Configure(s);
    Node* picture = Holder({720, 1280});
    picture->AddComponent<FullScreenSprite>();
    picture->SetActive(true);
    EXPECT_NEAR(picture->localScale().x, s.pictureScale.x, 1e-4);
    EXPECT_NEAR(picture->localScale().y, s.pictureScale.y, 1e-4);
    EXPECT_FLOAT_EQ(picture->localScale().z, 1);
    EXPECT_NEAR(picture->localPosition().y, s.pictureY, 1e-3);
    // Fitting again (a desktop window resized back) starts from the picture's own scale.
    picture->GetComponent<FullScreenSprite>()->Adapt(ScreenShape::Of(driver.ui().scaler()),
                                                     driver.ui().scaler().canvasSize().y);
    EXPECT_NEAR(picture->localScale().x, s.pictureScale.x, 1e-4);
    picture->Destroy();
  }
}

TEST_F(ScreenAdaptation, TallScreensFollowMatchHeightAndTheSafeArea) {
  // A 1080 x 2400 phone: without a notch the picture is 2400 / 1080 / (16:9) = 1.25 high and
  // centred; a 100-pixel notch with matchSafeArea moves it down by half the band.
  struct Case {
    float notch;
    bool matchHeight, matchSafeArea;
    float scaleY, y;
  };
  for (const Case c : {Case{0, true, true, 1.25f, 0}, Case{100, true, true, 1.25f * 2300 / 2400, -50.0f / 1.5f},
                       Case{100, true, false, 1.25f, 0}, Case{100, false, true, 1, 0}}) {
    SCOPED_TRACE(std::to_string(c.notch) + (c.matchHeight ? " matchHeight" : "") + (c.matchSafeArea ? " safe" : ""));
    ScreenShape screen{1080, 2400, 0, 2400 - c.notch};
    Node* picture = Holder({720, 1280});
    auto* fit = picture->AddComponent<FullScreenSprite>();
    fit->matchHeight = c.matchHeight;
    fit->matchSafeArea = c.matchSafeArea;
    fit->Adapt(screen, 2400 / 1.5f);
    EXPECT_NEAR(picture->localScale().y, c.scaleY, 1e-4);
    EXPECT_FLOAT_EQ(picture->localScale().x, 1);
    EXPECT_NEAR(picture->localPosition().y, c.y, 1e-3);
    picture->Destroy();
  }
}

TEST_F(ScreenAdaptation, StripsReachAcrossWideScreensAndTallOnesWithMatchHeight) {
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    Configure(s);
    Node* strip = Holder({720, 96});
    strip->AddComponent<FullScreenTextureTile>();
    strip->SetActive(true);
    const Vec2 size = RectTransform::Of(strip)->size();
    EXPECT_NEAR(size.x, s.stripSize.x, 1e-2);
    EXPECT_NEAR(size.y, s.stripSize.y, 1e-2);
    // Without matchHeight a tall screen keeps the strip's height.
    strip->GetComponent<FullScreenTextureTile>()->matchHeight = false;
    strip->GetComponent<FullScreenTextureTile>()->Adapt(ScreenShape::Of(driver.ui().scaler()));
    EXPECT_NEAR(RectTransform::Of(strip)->size().y, 96, 1e-3);
    strip->Destroy();
  }
}

TEST_F(ScreenAdaptation, StripsRepeatTheirPictureAcrossTheWidthInsteadOfStretching) {
  Configure(kScreens[3]);  // 2048 x 1536: 1.2 pixels per unit, the strip 1706.7 units wide
  Node* strip = Holder({720, 96});
  auto* picture = strip->AddComponent<Image>();
  picture->SetSprite("UI/Game/TopBar");
  picture->SetTileSize({720, 96});
  strip->AddComponent<FullScreenTextureTile>();
  strip->SetActive(true);
  std::vector<DrawSprite> tiles;
  for (const DrawCommand& command : driver.Draw().commands)
    if (command.kind == DrawCommand::Kind::Sprite && command.sprite.sprite == "UI/Game/TopBar")
      tiles.push_back(command.sprite);
  ASSERT_EQ(tiles.size(), 3u);
  for (size_t i = 0; i < tiles.size(); ++i) {
    EXPECT_NEAR(tiles[i].dest.w, 720 * 1.2f, 0.01) << i;  // drawn at its own size, not stretched
    EXPECT_NEAR(tiles[i].dest.x, i * 720 * 1.2f, 0.01) << i;
    EXPECT_TRUE(tiles[i].clipped);
    EXPECT_NEAR(tiles[i].clip.x + tiles[i].clip.w, 2048, 0.01) << "the last tile is cut at the window's edge";
  }
}

TEST_F(ScreenAdaptation, WideScreensSpreadTheirObjectsAndOthersKeepThem) {
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    Configure(s);
    Node* holder = Holder({720, 1280});
    Node* pile = holder->AddChild("Pile");
    pile->SetLocalPosition({100, 40, 5});
    auto* spread = holder->AddComponent<WideScreenAdaptation>();
    spread->objectsTransform.emplace_back(pile);
    holder->SetActive(true);
    EXPECT_NEAR(pile->localPosition().x, s.spreadX, 1e-3);
    EXPECT_FLOAT_EQ(pile->localPosition().y, 40);
    EXPECT_FLOAT_EQ(pile->localPosition().z, s.spreadX == 100 ? 5 : 0);
    EXPECT_EQ(harness.log().Contains("WideScreenAdaptation"), s.spreadX != 100);
    // Back to the design's shape: the objects go home.
    spread->Adapt(ScreenShape::kDesignAspect);
    EXPECT_FLOAT_EQ(pile->localPosition().x, 100);
    holder->Destroy();
    harness.log().Clear();
  }
}

TEST_F(ScreenAdaptation, ContainersAnchorToTheSafeArea) {
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    Configure(s);
    Node* container = Holder({0, 0});
    container->AddComponent<BgParentAdapting>();
    container->SetActive(true);
    const RectTransform* rect = RectTransform::Of(container);
    EXPECT_NEAR(rect->anchorMin().y, s.homeBar / s.height, 1e-6);
    EXPECT_NEAR(rect->anchorMax().y, (s.height - s.notch) / s.height, 1e-6);
    EXPECT_FLOAT_EQ(rect->anchorMin().x, 0);
    EXPECT_FLOAT_EQ(rect->anchorMax().x, 1);
    container->Destroy();
  }
}

}  // namespace
}  // namespace engine::testing

// Walks the whole design catalogue the way the table and the theme screen use it: every
// template resolves, has the children its users look up, and every picture in it exists.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/themes/ThemeTemplates.h"
#include "game/themes/UISpritePool.h"
#include "tests/support/Harness.h"

namespace {

using engine::LogChannel;
using engine::Node;
using engine::RectTransform;
using engine::Resources;
using engine::testing::Harness;
using Json = nlohmann::json;

Json Manifest() {
  std::ifstream file(std::string(SOLITAIRE_ASSETS_DIR) + "/art_manifest.json");
  return Json::parse(file);
}

engine::Color FromHex(const std::string& hex) {
  return engine::Color::FromRgba((static_cast<uint32_t>(std::stoul(hex.substr(1), nullptr, 16)) << 8) | 0xFF);
}

// The child a card looks up for its suit and rank on a skin (the card view's own rule).
std::string SuitObjectName(Node& skin, int suit, int rank) {
  const std::string base = SuitObjectBases()[suit - 1];
  if (skin.Find("Diamonds_13") && rank >= 11) return base + "_" + std::to_string(rank);
  return base + "_N";
}

// Every Image in the tree, with its node.
void ForEachImage(Node& node, const std::function<void(Node&, engine::Image&)>& visit) {
  if (auto* image = node.GetComponent<engine::Image>()) visit(node, *image);
  for (const auto& child : node.children()) ForEachImage(*child, visit);
}

class ThemeCatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot_ = Resources::AssetsRoot();
    Resources::SetAssetsRoot(SOLITAIRE_ASSETS_DIR);
    Resources::ClearTemplates();
    RegisterThemeTemplates();
    parent_ = harness_.root().AddChild("Holder");
    parent_->AddComponent<RectTransform>()->SetSize({720, 1280});
    pool_ = UISpritePool::Instance();
    ASSERT_NE(pool_, nullptr);
  }
  void TearDown() override {
    Resources::ClearTemplates();
    Resources::SetAssetsRoot(previousRoot_);
  }

  void ExpectPicturesExist(Node& root) {
    ForEachImage(root, [&](Node& node, engine::Image& image) {
      EXPECT_FALSE(image.sprite().empty()) << node.Path();
      EXPECT_TRUE(Resources::HasSprite(image.sprite())) << node.Path() << " shows " << image.sprite();
    });
  }

  Harness harness_;
  Node* parent_ = nullptr;
  UISpritePool* pool_ = nullptr;
  std::string previousRoot_;
};

// Every design also comes in four suit colours: spades black, hearts red, diamonds blue, clubs
// green, for the face pictures and the rank pictures' tints alike.
TEST_F(ThemeCatalogueTest, EveryFrontHasAFaceWithARankSlotForAllFiftyTwoCards) {
  const Json layout = Manifest()["cardFront"];
  const Json& rect = layout["suitNumberRect"];
  for (int design = 0; design < 12; ++design) {
    const int index = design % 6;
    const bool fourColour = design >= 6;
    SCOPED_TRACE("front " + std::to_string(index + 1) + (fourColour ? " in four colours" : ""));
    Node* skin = pool_->getFrontByIndex(parent_, index + 1, fourColour);
    ASSERT_NE(skin, nullptr);
    const std::string name = "CardFront_0" + std::to_string(index + 1) + (fourColour ? "_4C" : "");
    EXPECT_EQ(skin->name(), name);
    EXPECT_EQ(skin->parent(), parent_);
    const Json manifestSkin = layout["skins"][name];
    const bool courts = manifestSkin["pictureCourts"];
    EXPECT_EQ(courts, index + 1 <= 3);
    EXPECT_EQ(skin->Find("Diamonds_13") != nullptr, courts);
    EXPECT_EQ(CardFrontSkins()[index].rankStyle, manifestSkin["rankStyle"].get<int>());
    EXPECT_EQ(CardFrontSkins()[index].rankStyle, index + 1 > 3 ? 1 : 2);  // the card's own choice of style

    for (int suit = 1; suit <= 4; ++suit) {
      for (int rank = 1; rank <= 13; ++rank) {
        Node* face = skin->Find(SuitObjectName(*skin, suit, rank));
        ASSERT_NE(face, nullptr) << suit << "/" << rank;
        EXPECT_FALSE(face->activeSelf()) << face->Path();  // the card shows the one it needs
        Node* number = face->Find("Suit_Number");
        ASSERT_NE(number, nullptr) << face->Path();
        auto* image = number->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        static const char* const kTwoColours[] = {"black", "red", "black", "red"};
        static const char* const kFourColours[] = {"black", "red", "green", "blue"};
        const char* tint = (fourColour ? kFourColours : kTwoColours)[suit - 1];
        EXPECT_EQ(image->color(), FromHex(manifestSkin["rankTint"][tint])) << face->Path();
        // The face picture is the design's own, in its colours.
        auto* picture = face->GetComponent<engine::Image>();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->sprite().rfind("Theme/" + name + "/", 0), 0u) << picture->sprite();
        RectTransform* rt = RectTransform::Of(number);
        ASSERT_NE(rt, nullptr);
        // The rank slot: left and top offsets from the card's top-left corner, then its size.
        const engine::Vec2 size = rt->size();
        const engine::Rect inCard = rt->rectInParent();
        EXPECT_FLOAT_EQ(size.x, rect[2].get<float>());
        EXPECT_FLOAT_EQ(size.y, rect[3].get<float>());
        const engine::Vec2 card{layout["cardSize"][0].get<float>(), layout["cardSize"][1].get<float>()};
        EXPECT_FLOAT_EQ(inCard.x + card.x / 2, rect[0].get<float>());
        EXPECT_FLOAT_EQ(card.y / 2 - (inCard.y + inCard.height), rect[1].get<float>());
      }
    }
    // Courts are only on the picture skins, and nothing else hides among the faces.
    const size_t faces = courts ? 16 : 4;
    EXPECT_EQ(skin->ChildCount(), faces);
    ExpectPicturesExist(*skin);
  }
}

TEST_F(ThemeCatalogueTest, ElevenBacksResolveAndTheTwelfthDoesNot) {
  for (int number = 1; number <= 11; ++number) {
    Node* back = pool_->getBackByIndex(parent_, number);
    ASSERT_NE(back, nullptr) << number;
    EXPECT_EQ(back->name(), "CardBack" + UISpritePool::TwoDigits(number));
    // The theme screen switches off taps on the first child of its back copies.
    ASSERT_GE(back->ChildCount(), 1u);
    EXPECT_NE(back->GetChild(0)->GetComponent<engine::Image>(), nullptr);
    ExpectPicturesExist(*back);
  }
  engine::LogCapture log;
  EXPECT_EQ(pool_->getBackByIndex(parent_, 12), nullptr);
  EXPECT_TRUE(log.Contains(LogChannel::Error, "Prefabs/Theme/CardBack12"));
}

TEST_F(ThemeCatalogueTest, TwelveBackgroundsStretchAndOnlyTheAquariumOnesCarryTheDecoration) {
  for (int number = 1; number <= 12; ++number) {
    SCOPED_TRACE("background " + std::to_string(number));
    Node* bg = pool_->getBgByIndex(parent_, number);
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->name(), "Bg" + UISpritePool::TwoDigits(number));
    RectTransform* rt = RectTransform::Of(bg);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->anchorMin(), (engine::Vec2{0, 0}));
    EXPECT_EQ(rt->anchorMax(), (engine::Vec2{1, 1}));
    EXPECT_EQ(rt->sizeDelta(), (engine::Vec2{0, 0}));
    EXPECT_EQ(rt->size(), (engine::Vec2{720, 1280}));
    Node* decoration = bg->Find("SeavaleObject");
    EXPECT_EQ(decoration != nullptr, number <= 3);
    if (decoration) {
      EXPECT_FALSE(decoration->activeSelf());  // shown only while the aquarium is open
    }
    ExpectPicturesExist(*bg);
  }
}

TEST_F(ThemeCatalogueTest, TemplatesLandAtTheOriginAtScaleOne) {
  parent_->SetLocalScale({2, 2, 1});
  Node* front = pool_->getFrontByIndex(parent_, 5);
  ASSERT_NE(front, nullptr);
  EXPECT_EQ(front->name(), "CardFront_05");
  EXPECT_EQ(front->localPosition(), (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(front->localScale(), engine::Vec3::One());
  Node* bg = pool_->getBgByIndex(parent_, 10);
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->name(), "Bg10");
  EXPECT_EQ(bg->localPosition(), (engine::Vec3{0, 0, 0}));
}

TEST_F(ThemeCatalogueTest, RankPicturesResolveForBothStyles) {
  pool_->LoadSomeImage();
  for (int rank = 1; rank <= 13; ++rank) {
    for (int style : {1, 2}) {
      auto sprite = pool_->GetRankImageByRank(rank, style);
      ASSERT_TRUE(sprite.has_value()) << rank << "/" << style;
      const std::string expected =
          (style == 1 ? "g_card_letter_a_small_" : "g_card_letter_b_small_") + std::to_string(rank);
      EXPECT_EQ(sprite->name, expected);
      EXPECT_EQ(sprite->path, "poker/" + expected);
      EXPECT_TRUE(Resources::HasSprite(sprite->path));
    }
  }
  EXPECT_EQ(pool_->GetRankImageByRank(12, 7)->name, "g_card_letter_b_small_12");  // any other style is b
  engine::LogCapture log;
  EXPECT_FALSE(pool_->GetRankImageByRank(14, 1).has_value());
  EXPECT_FALSE(pool_->GetRankImageByRank(0, 2).has_value());
  EXPECT_EQ(log.Lines().size(), 0u);  // a missing card-face picture is silent
}

}  // namespace

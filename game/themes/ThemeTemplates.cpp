#include "game/themes/ThemeTemplates.h"

#include "engine/ui/BgParentAdapting.h"
#include "engine/ui/FullScreenSprite.h"
#include "engine/ui/UiBuilder.h"
#include "game/themes/UISpritePool.h"

namespace ui = engine::ui;

namespace {

// Card geometry in design units; the rank picture sits in the top-left corner so that it stays
// readable where the tableau overlaps face-up cards.
constexpr float kCardWidth = 96;
constexpr float kCardHeight = 136;
constexpr float kRankLeft = 3, kRankTop = 4, kRankWidth = 30, kRankHeight = 36;

constexpr int kCardBackCount = 11;
constexpr int kBackgroundCount = 12;
constexpr int kAquariumBackgrounds = 3;  // Bg01..Bg03 carry the aquarium decoration
constexpr float kSeavaleWidth = 320, kSeavaleHeight = 220;
constexpr float kDesignWidth = 720, kDesignHeight = 1280;

BackgroundDecoration& Decoration() {
  static BackgroundDecoration decoration;
  return decoration;
}

constexpr engine::Color Hex(uint32_t rgb) { return engine::Color::FromRgba((rgb << 8) | 0xFF); }

// One face of a suit: the face picture filling the card, the rank picture on top of it. Hidden
// until the card that uses the skin shows the child matching its suit and rank.
ui::NodeSpec SuitFace(const std::string& skinFolder, const std::string& childName, engine::Color rankTint,
                      int rankStyle) {
  const std::string rankSprite = rankStyle == 1 ? "poker/g_card_letter_a_small_1" : "poker/g_card_letter_b_small_1";
  return ui::Image(childName)
      .Sprite(skinFolder + "/" + childName)
      .Stretch()
      .RaycastTarget(false)
      .Active(false)
      .Child(ui::Image("Suit_Number")
                 .Sprite(rankSprite)  // replaced by the card's own rank when it takes the skin
                 .Tint(rankTint)
                 .Anchor(0, 1)
                 .Pivot(0, 1)
                 .Pos(kRankLeft, -kRankTop)
                 .Size(kRankWidth, kRankHeight)
                 .RaycastTarget(false));
}

// The rank picture's tint on a suit (0 spades .. 3 diamonds).
engine::Color RankTint(const CardFrontSkin& skin, size_t suit, bool fourColour) {
  if (fourColour && suit == 2) return FourColourClubTint;
  if (fourColour && suit == 3) return FourColourDiamondTint;
  return suit % 2 == 1 ? skin.redTint : skin.blackTint;  // hearts, diamonds
}

ui::NodeSpec CardFront(const CardFrontSkin& skin, bool fourColour) {
  const std::string name = "CardFront_" + UISpritePool::TwoDigits(skin.number) + (fourColour ? FourColourSuffix : "");
  const std::string folder = "Theme/" + name;
  ui::NodeSpec root = ui::Panel(name).Size(kCardWidth, kCardHeight);
  const auto& bases = SuitObjectBases();
  for (size_t suit = 0; suit < bases.size(); ++suit) {
    const engine::Color tint = RankTint(skin, suit, fourColour);
    root.Child(SuitFace(folder, bases[suit] + "_N", tint, skin.rankStyle));
    if (!skin.pictureCourts) continue;
    for (int rank = 11; rank <= 13; ++rank)
      root.Child(SuitFace(folder, bases[suit] + "_" + std::to_string(rank), tint, skin.rankStyle));
  }
  return root;
}

ui::NodeSpec CardBack(int number) {
  const std::string name = "CardBack" + UISpritePool::TwoDigits(number);
  // The picture is the first child: the theme screen switches off its taps on the choice copies.
  return ui::Panel(name).Size(kCardWidth, kCardHeight).Child(ui::Image("Back").Sprite("Theme/" + name).Stretch());
}

ui::NodeSpec Background(int number) {
  const std::string name = "Bg" + UISpritePool::TwoDigits(number);
  // The picture is drawn for the design screen and stretched to fill any other; it reaches
  // under the notch and the home bar, which show the table's colours rather than a black band.
  ui::NodeSpec root = ui::Panel(name).Stretch().Child(
      ui::Image("Picture")
          .Sprite("Theme/" + name)
          .Size(kDesignWidth, kDesignHeight)
          .RaycastTarget(false)
          .Add<engine::FullScreenSprite>(nullptr, [](engine::FullScreenSprite& fit) { fit.matchSafeArea = false; }));
  if (Decoration())
    if (std::optional<ui::NodeSpec> extra = Decoration()(number)) root.Child(std::move(*extra));
  if (number <= kAquariumBackgrounds) {
    // Shown by the root controller only while the aquarium screen is open; it stands on the
    // safe area's bottom edge, clear of the home bar.
    root.Child(ui::Panel("SeavaleObject")
                   .Stretch()
                   .Active(false)
                   .Add<engine::BgParentAdapting>()
                   .Child(ui::Image("Decoration")
                              .Sprite("Theme/" + name + "_SeavaleObject")
                              .Anchor(0.5f, 0)
                              .Pivot(0.5f, 0)
                              .Pos(0, 0)
                              .Size(kSeavaleWidth, kSeavaleHeight)
                              .RaycastTarget(false)));
  }
  return root;
}

}  // namespace

const std::array<CardFrontSkin, 6>& CardFrontSkins() {
  static const std::array<CardFrontSkin, 6> skins = {{
      {1, 2, true, Hex(0xc8102e), Hex(0x17191d)},   // classic ivory
      {2, 2, true, Hex(0xcf1430), Hex(0x121826)},   // royal navy
      {3, 2, true, Hex(0xb8141f), Hex(0x201813)},   // parchment
      {4, 1, false, Hex(0xd0142c), Hex(0x16181c)},  // modern
      {5, 1, false, Hex(0xd6102a), Hex(0x111317)},  // large print
      {6, 1, false, Hex(0xd3122b), Hex(0x15171b)},  // pastel
  }};
  return skins;
}

const std::array<std::string, 4>& SuitObjectBases() {
  static const std::array<std::string, 4> bases = {"Spades", "Heart", "Clubs", "Diamonds"};
  return bases;
}

void RegisterCardFrontTemplates() {
  for (const CardFrontSkin& skin : CardFrontSkins())
    for (bool fourColour : {false, true})
      ui::RegisterTemplate(
          "Prefabs/Theme/CardFront_" + UISpritePool::TwoDigits(skin.number) + (fourColour ? FourColourSuffix : ""),
          [skin, fourColour] { return CardFront(skin, fourColour); });
}

void RegisterCardBackTemplates() {
  for (int number = 1; number <= kCardBackCount; ++number)
    ui::RegisterTemplate("Prefabs/Theme/CardBack" + UISpritePool::TwoDigits(number),
                         [number] { return CardBack(number); });
}

void RegisterBackgroundTemplates() {
  for (int number = 1; number <= kBackgroundCount; ++number)
    ui::RegisterTemplate("Prefabs/Theme/Bg" + UISpritePool::TwoDigits(number), [number] { return Background(number); });
}

void SetBackgroundDecoration(BackgroundDecoration decoration) { Decoration() = std::move(decoration); }

void RegisterThemeTemplates() {
  RegisterCardFrontTemplates();
  RegisterCardBackTemplates();
  RegisterBackgroundTemplates();
}

#include "game/solitaire/UIPokerDown.h"

#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/UiBuilder.h"

namespace {

namespace ui = engine::ui;
using engine::AnimationCurve;
using engine::Color;
using engine::ParticleSettings;
using engine::ParticleSystem;

constexpr const char* kSuitNames[] = {"Spades", "Hearts", "Clubs", "Diamonds"};
// The generated art's folders name the heart suit in the singular.
constexpr const char* kArtSuits[] = {"Spades", "Heart", "Clubs", "Diamonds"};
constexpr engine::Vec3 kOffset{0, -65, 0};
// The table's layer draws at order 0 and the pop-up dialogs' at 10.
constexpr int kLayerAboveTable = 1;


// A soft flash behind a ring that opens, the suit rising out of the card, and sparks that fly
// out and fall: about half a second, so it is over before the next card can land.
ui::NodeSpec Burst(int suit) {
  const bool red = suit % 2 == 0;
  const Color sparkTint = red ? Color::FromRgba(0xFFB0A0FF) : Color::FromRgba(0xFFF0B0FF);
  ui::NodeSpec root = ui::Panel(std::string("EF_PokerDown_") + kSuitNames[suit - 1]).Size(96, 136);
  root.Add<UIPokerDown>();
  // Its own layer just above the table's: the cards are drawn after the pile anchors that hold
  // the effect, and would hide it.
  root.Add<engine::Canvas>(nullptr, [](engine::Canvas& layer) {
    layer.SetOverrideSorting(true);
    layer.SetSortingOrder(kLayerAboveTable);
  });
  root.Child(ui::Particles("Glow", [](ParticleSettings& s) {
    s.sprites = {"Effects/Particles/Glow"};
    s.bursts = {{0, 1}};
    s.lifetime = {0.45f, 0.45f};
    s.size = {220, 220};
    s.sizeOverLife = AnimationCurve{{0, 0.5f, 2, 2}, {1, 1.1f, 0, 0}};
    s.colorOverLife = {{0, Color::White().WithAlpha(0.9f)}, {1, Color::White().WithAlpha(0)}};
  }));
  root.Child(ui::Particles("Ring", [](ParticleSettings& s) {
    s.sprites = {"Effects/Particles/Ring"};
    s.bursts = {{0, 1}};
    s.lifetime = {0.4f, 0.4f};
    s.size = {150, 150};
    s.sizeOverLife = AnimationCurve{{0, 0.3f, 3, 3}, {1, 1.3f, 0, 0}};
    s.colorOverLife = ParticleSettings::FadeOut(0.3f);
  }));
  root.Child(ui::Particles("Suit", [suit](ParticleSettings& s) {
    s.sprites = {std::string("Effects/EF_PokerDown_") + kArtSuits[suit - 1] + "/Suit"};
    s.bursts = {{0, 1}};
    s.lifetime = {0.6f, 0.6f};
    s.size = {84, 84};
    s.speed = {300, 300};
    s.direction = {90, 90};
    s.drag = 3;
    s.sizeOverLife = AnimationCurve{{0, 0.7f, 2, 2}, {1, 1.25f, 0, 0}};
    s.colorOverLife = ParticleSettings::FadeOut(0.5f);
  }));
  root.Child(ui::Particles("Sparks", [sparkTint](ParticleSettings& s) {
    s.sprites = {"Effects/Particles/Sparkle", "Effects/Particles/Star"};
    s.bursts = {{0, 22}};
    s.area = {60, 80};
    s.lifetime = {0.35f, 0.6f};
    s.speed = {300, 620};
    s.drag = 3.2f;
    s.gravity = {0, -260};
    s.size = {18, 34};
    s.spin = {-360, 360};
    s.colors = {Color::White(), sparkTint};
    s.colorOverLife = ParticleSettings::FadeOut(0.4f);
    s.sizeOverLife = AnimationCurve{{0, 1, 0, 0}, {1, 0.4f, 0, 0}};
  }));
  return root;
}

}  // namespace

void UIPokerDown::RegisterTemplates() {
  for (int suit = 1; suit <= 4; ++suit)
    engine::ui::RegisterTemplate(std::string("Prefabs/EF_PokerDown_") + kSuitNames[suit - 1],
                                 [suit] { return Burst(suit); });
}

UIPokerDown* UIPokerDown::Create(engine::Node* parent, int suit, bool isPlay) {
  if (suit < 1 || suit > 4) {
    engine::Log::Error("UIPokerDown Create Fail");
    return nullptr;
  }
  engine::Node* node =
      engine::Resources::Instantiate(std::string("Prefabs/EF_PokerDown_") + kSuitNames[suit - 1], parent);
  UIPokerDown* effect = node ? node->GetComponent<UIPokerDown>() : nullptr;
  if (!effect) {
    engine::Log::Error("UIPokerDown Create Fail");
    return nullptr;
  }
  node->SetLocalPosition(kOffset);
  node->SetLocalScale(engine::Vec3::One());
  node->SetActive(true);
  if (isPlay) effect->Play();
  return effect;
}

void UIPokerDown::Play() {
  for (ParticleSystem* layer : GetComponentsInChildren<ParticleSystem>()) layer->Play();
}

bool UIPokerDown::IsPlaying() const {
  for (ParticleSystem* layer : GetComponentsInChildren<ParticleSystem>())
    if (layer->IsAlive()) return true;
  return false;
}

void UIPokerDown::SetParent(engine::Node* parent) {
  node()->SetParent(parent);
  node()->SetLocalPosition(kOffset);
}

void UIPokerDown::Delete() { node()->Destroy(); }

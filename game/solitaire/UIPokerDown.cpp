#include "game/solitaire/UIPokerDown.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/TweenAnimation.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiBuilder.h"

namespace {

constexpr const char* kSuitNames[] = {"Spades", "Hearts", "Clubs", "Diamonds"};
constexpr engine::Vec3 kOffset{0, -65, 0};

// A ring of sparks that flies out from the card and fades.
engine::ui::NodeSpec Burst(int suit) {
  namespace ui = engine::ui;
  const bool red = suit % 2 == 0;
  const engine::Color tint = red ? engine::Color::FromRgba(0xFF8A7AFF) : engine::Color::FromRgba(0xFFE79AFF);
  ui::NodeSpec root = ui::Panel(std::string("EF_PokerDown_") + kSuitNames[suit - 1]).Size(96, 136);
  root.Add<UIPokerDown>();
  constexpr int kSparks = 8;
  for (int i = 0; i < kSparks; ++i) {
    const float angle = engine::kPi * 2 * static_cast<float>(i) / kSparks;
    const engine::Vec3 out{std::cos(angle) * 90, std::sin(angle) * 110, 0};
    root.Child(ui::Image("Spark" + std::to_string(i))
                   .Size(14, 14)
                   .Tint(tint)
                   .Alpha(0)
                   .RaycastTarget(false)
                   .Add<engine::TweenAnimation>(nullptr,
                                                [out](engine::TweenAnimation& a) {
                                                  a.kind = engine::TweenAnimation::Kind::LocalMove;
                                                  a.from = engine::Vec3{0, 0, 0};
                                                  a.to = out;
                                                  a.duration = 0.45f;
                                                  a.ease = engine::Ease::OutQuad;
                                                  a.autoPlay = false;
                                                })
                   .Add<engine::TweenAnimation>(nullptr, [](engine::TweenAnimation& a) {
                     a.kind = engine::TweenAnimation::Kind::Fade;
                     a.fromValue = 1;
                     a.toValue = 0;
                     a.duration = 0.45f;
                     a.ease = engine::Ease::Linear;
                     a.autoPlay = false;
                   }));
  }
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
  for (engine::TweenAnimation* anim : GetComponentsInChildren<engine::TweenAnimation>()) anim->Restart();
}

bool UIPokerDown::IsPlaying() const {
  for (engine::TweenAnimation* anim : GetComponentsInChildren<engine::TweenAnimation>())
    if (anim->IsPlaying()) return true;
  return false;
}

void UIPokerDown::SetParent(engine::Node* parent) {
  node()->SetParent(parent);
  node()->SetLocalPosition(kOffset);
}

void UIPokerDown::Delete() { node()->Destroy(); }

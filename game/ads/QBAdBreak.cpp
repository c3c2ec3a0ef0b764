#include "game/ads/QBAdBreak.h"

#include "engine/ui/UiBuilder.h"

namespace ui = engine::ui;

namespace {

const engine::Color kVeil{0.02f, 0.04f, 0.08f, 0.82f};
const engine::Color kDot{1, 1, 1, 0.85f};
constexpr float kDotSize = 22;
constexpr float kDotPitch = 44;

}  // namespace

void QBAdBreak::RegisterTemplate() {
  ui::RegisterTemplate(std::string("Prefabs/") + TemplateName, [] {
    // Three dots in the middle: the ad is on its way.
    ui::NodeSpec dots = ui::Panel("Dots").Size(3 * kDotPitch, kDotSize);
    for (int i = -1; i <= 1; ++i) {
      dots.Child(ui::Image("Dot").Tint(kDot).Size(kDotSize, kDotSize).Pos(i * kDotPitch, 0).RaycastTarget(false));
    }
    // The veil takes every touch, so nothing on the table moves while the ad comes up.
    return ui::Image("QBAdBreak").Stretch().Tint(kVeil).RaycastTarget(true).Child(std::move(dots)).Add<QBAdBreak>();
  });
}

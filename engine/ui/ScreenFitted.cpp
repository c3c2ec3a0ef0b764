/*
 * Runs Fit on Awake and again at each screen change, until OnDestroy removes the subscription by
 * its token.
 */
#include "engine/ui/ScreenFitted.h"

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void ScreenFitted::Awake() {
  UiSystem* ui = engine() ? UiSystem::For(*engine()) : nullptr;
  if (!ui) return;
  // The callback checks this Ref before use instead of relying on a raw pointer.
  Ref<ScreenFitted> self(this);
  token_ = ui->onScreenChanged.Add([self, ui] {
    if (ScreenFitted* fitted = self.Get()) fitted->Fit(*ui);
  });
  Fit(*ui);
}

void ScreenFitted::OnDestroy() {
  UiSystem* ui = engine() ? UiSystem::For(*engine()) : nullptr;
  if (ui && token_) ui->onScreenChanged.Remove(token_);
  token_ = 0;
}

}  // namespace engine

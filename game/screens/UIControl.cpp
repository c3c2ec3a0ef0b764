#include "game/screens/UIControl.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/SoundManager.h"
#include "game/player/DataSetting.h"

bool UIControl::IsMatchWidth(int pixelWidth, int pixelHeight) {
  if (pixelHeight <= 0) return false;
  return static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight) < Define::MatchWidthRatio;
}

void UIControl::PlayAudio(const std::string& clipname) {
  DataSetting* setting = DataSetting::Instance();
  if (!setting || !setting->GetGameSound()) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(clipname);
}

void UIControl::Awake() {
  if (engine::UiSystem* ui = engine::UiSystem::For(*engine())) {
    const int width = ui->scaler().pixelWidth();
    const int height = ui->scaler().pixelHeight();
    isMatchWidth = IsMatchWidth(width, height);
    // Every layer shares the one scaler, so matching it once covers all three. Configuring
    // resets the safe area, which the platform may already have reported.
    const engine::PixelRect safeArea = ui->scaler().safeAreaPixels();
    ui->Configure(width, height, isMatchWidth ? engine::ScreenMatch::Width : engine::ScreenMatch::Height);
    ui->SetSafeArea(safeArea);
  }
  gUIControl = this;
  engine()->SetTargetFrameRate(60);
}

void UIControl::OnDestroy() {
  if (gUIControl.Get() == this) gUIControl.Reset();
}

#include "engine/ads/TestAdView.h"

#include <cmath>
#include <string>

#include "engine/ads/TestAdNetwork.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {

void TestAdView::Start() {
  RefreshSound();
  // A banner has no countdown: it stays until it is hidden, and the back key stays the game's.
  if (!countdown) return;
  StartRoutine(CountDown());
  if (Engine* owner = engine()) {
    Ref<TestAdView> self(this);
    backKeyToken_ = owner->CaptureBackKey([self] {
      if (TestAdView* view = self.Get()) view->BackKey();
    });
  }
}

void TestAdView::OnDestroy() {
  if (Engine* owner = engine(); owner && backKeyToken_) owner->ReleaseBackKey(backKeyToken_);
  backKeyToken_ = 0;
}

void TestAdView::BackKey() {
  if (close && close->node()->activeSelf()) Close();
}

Routine TestAdView::CountDown() {
  // Rewarded ads can be closed at any time (forfeiting the reward); the others only once the
  // countdown has run, as real ones do.
  if (close) close->node()->SetActive(rewarded);
  for (int remaining = static_cast<int>(std::ceil(seconds)); remaining > 0; --remaining) {
    ShowRemaining(remaining);
    co_await WaitSecondsRealtime{1.0f};
  }
  ShowRemaining(0);
  if (close) close->node()->SetActive(true);
  if (network) network->OnViewCountdownDone(handle);
}

void TestAdView::ShowRemaining(int remaining) {
  if (!countdown) return;
  const std::string what = rewarded ? "Reward in " : "Close in ";
  if (remaining > 0) {
    countdown->SetText(what + std::to_string(remaining) + " s");
  } else {
    countdown->SetText(rewarded ? "Reward earned" : "You can close the ad");
  }
}

void TestAdView::RefreshSound() {
  if (sound && network) sound->SetText(network->SoundLabel());
}

void TestAdView::Close() {
  if (network) network->OnViewClosed(handle);
}

}  // namespace engine

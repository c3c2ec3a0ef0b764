/*
 * Serves ads of its own drawing: one worker thread runs timed tasks that answer loads and report
 * events, while calls on the main thread change an ad's state and build its view. The records in
 * ads_ are guarded by mutex_ and go from Loading to Loaded or Failed, then to Showing and, for a
 * full-screen ad, to Used. Listeners are called through Deliver on the worker, under dispatch_,
 * which lets Destroy wait for a call in progress. The view reports back through
 * OnViewCountdownDone and OnViewClosed, which queue the reward and the close. mutex_ is released
 * before a listener runs or a view is built.
 */
#include "engine/ads/TestAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/ads/TestAdView.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace engine {
namespace {

// The look of the test ads: a dark full-screen card, a yellow "TEST AD" badge, a banner strip.
const Color kBackdrop{0.07f, 0.09f, 0.15f, 0.97f};
const Color kPanel{0.16f, 0.35f, 0.62f, 1};
const Color kBadge{0.98f, 0.80f, 0.18f, 1};
const Color kBannerColor{0.93f, 0.93f, 0.88f, 1};
const Color kInk{0.08f, 0.08f, 0.1f, 1};
// Design units of a banner's height: the anchored adaptive height of a 720-unit-wide screen,
// capped as phones cap it.
constexpr float kBannerHeight = 90;
// Width in design units of standard banners, and of custom-placed ones whatever size they asked
// for.
constexpr float kStandardBannerWidth = 480;

// MakeView returns its banner before it asks for a title, so the last line is only a fallback.
const char* Title(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "Test interstitial";
    case AdFormat::RewardedVideo:
      return "Test rewarded video";
    case AdFormat::RewardedInterstitial:
      return "Test rewarded interstitial";
    case AdFormat::AppOpen:
      return "Test app-open ad";
    case AdFormat::Banner:
      break;
  }
  return "Test banner";
}

bool IsRewarded(AdFormat format) {
  return format == AdFormat::RewardedVideo || format == AdFormat::RewardedInterstitial;
}

}  // namespace

// A code outside the four named ones still gets a text, "Error " and its number, so failureCodes
// may hold any value.
std::string TestAdNetworkSettings::FailureMessage(int code) {
  switch (code) {
    case kInternalError:
      return "Internal error";
    case kInvalidRequest:
      return "Invalid request";
    case kNetworkError:
      return "Network error";
    case kNoFill:
      return "No fill";
    default:
      return "Error " + std::to_string(code);
  }
}

// A rate set for the format wins over the general fillRate. The clamp makes 1.5 count as 1; as
// AnswerLoad rolls from 0 up to but not including 1, a rate of 1 fills each valid request and 0
// fills none.
double TestAdNetworkSettings::FillFor(AdFormat format) const {
  auto it = fillByFormat.find(format);
  return std::clamp(it == fillByFormat.end() ? fillRate : it->second, 0.0, 1.0);
}

TestAdNetwork::TestAdNetwork(TestAdNetworkSettings settings) : settings_(std::move(settings)), random_(settings_.seed) {
  // AnswerLoad takes an index modulo the size of this list, so it must not be empty. It is settled
  // before the worker starts, because the worker reads it without a lock.
  if (settings_.failureCodes.empty()) settings_.failureCodes = {TestAdNetworkSettings::kNoFill};
  worker_ = std::thread([this] { Run(); });
}

// A task already running finishes before join returns, while tasks still queued are dropped. The
// join has to come first: queued work uses this object, and once the worker is gone ads_ can be
// walked without the lock.
TestAdNetwork::~TestAdNetwork() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
  // Views still up go with the network that draws them.
  for (auto& [handle, ad] : ads_)
    if (Node* view = ad.view.Get()) view->Destroy();
}

// Queues work for the worker thread; zero delay means as soon as it is free, not inside this call.
// The due time and the order number are taken under one lock. The worker is woken each time, as
// the new task may be due before the one it is sleeping on.
void TestAdNetwork::Schedule(double delaySeconds, std::function<void()> work) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto delay = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delaySeconds));
    tasks_.push_back({Clock::now() + delay, nextOrder_++, std::move(work)});
  }
  wake_.notify_all();
}

// Picks the next task afresh after each wake-up, so a spurious wake or an earlier task added
// meanwhile needs no special handling. With a load due in 1 s and a show event queued at delay 0,
// the event runs first.
void TestAdNetwork::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stopping_) {
    if (tasks_.empty()) {
      wake_.wait(lock);
      continue;
    }
    // Earliest due first; among equals, the order they were scheduled in.
    auto next = std::min_element(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    if (next->due > Clock::now()) {
      // A copy: the wait lets other threads add tasks, which may move the list.
      const Clock::time_point due = next->due;
      wake_.wait_until(lock, due);
      continue;
    }
    // The task is taken out of the list before the lock is released, since next may be invalid
    // once others can add tasks. The work must run unlocked: AnswerLoad, Deliver and Schedule all
    // lock mutex_ themselves.
    std::function<void()> work = std::move(next->work);
    tasks_.erase(next);
    lock.unlock();
    work();
    lock.lock();
  }
}

void TestAdNetwork::Deliver(AdHandle handle, std::function<void(const AdListener&)> call) {
  // Taken before the lookup, so a Destroy that erased the ad first is noticed here and a later one
  // waits until the call has returned. A listener must not call Destroy itself, as its own thread
  // already holds dispatch_.
  std::lock_guard<std::mutex> dispatch(dispatch_);
  AdListener listener;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = ads_.find(handle);
    if (it == ads_.end()) return;  // destroyed meanwhile
    // A copy, so that the call can run without mutex_ even if the record is erased meanwhile.
    listener = it->second.listener;
  }
  call(listener);
}

// Goes through the worker and then the main-thread queue, so done is answered later, as with a
// real network. The posted work holds only done and does not need this object to be alive.
void TestAdNetwork::Initialize(std::function<void(std::vector<AdAdapterStatus>)> done) {
  Schedule(0, [done = std::move(done)] {
    RunOnMainThread([done] {
      if (done) done({{"TestAdNetwork", true}});
    });
  });
}

// The ids are only counted in the log, not kept; they change nothing about which ads are served.
void TestAdNetwork::SetTestDeviceIds(std::vector<std::string> ids) {
  Log::Info("TestAdNetwork: every device gets test ads; " + std::to_string(ids.size()) + " test device ids noted");
}

AdHandle TestAdNetwork::Load(const AdRequest& request, AdListener listener) {
  AdHandle handle = 0;
  {
    // The record is stored before the answer is scheduled, so even a zero delay finds it. Handles
    // count up and are not reused, so a late answer to a destroyed ad finds nothing and is
    // dropped.
    std::lock_guard<std::mutex> lock(mutex_);
    handle = nextHandle_++;
    ads_[handle] = Ad{request, std::move(listener), State::Loading, false, {}};
  }
  Schedule(settings_.loadDelaySeconds, [this, handle] { AnswerLoad(handle); });
  return handle;
}

// Runs on the worker, the only thread that uses random_ and nextFailure_ after construction, so
// these need no lock. The ad is looked up again before its state is set, because Destroy may have
// come in between.
void TestAdNetwork::AnswerLoad(AdHandle handle) {
  AdFormat format = AdFormat::Interstitial;
  bool emptyUnit = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = ads_.find(handle);
    if (it == ads_.end()) return;
    format = it->second.request.format;
    emptyUnit = it->second.request.unitId.empty();
  }
  std::uniform_real_distribution<double> roll(0.0, 1.0);
  // An empty unit id fails without a roll, so it does not shift the random sequence of the other
  // loads.
  const bool filled = !emptyUnit && roll(random_) < settings_.FillFor(format);
  AdError error;
  if (!filled) {
    // Failures walk round the list: with two codes they alternate. An invalid request does not use
    // up a turn.
    error.code = emptyUnit ? TestAdNetworkSettings::kInvalidRequest
                           : settings_.failureCodes[nextFailure_++ % settings_.failureCodes.size()];
    error.message = TestAdNetworkSettings::FailureMessage(error.code);
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = ads_.find(handle);
    if (it == ads_.end()) return;
    // Set before the listener hears of it, so IsLoaded already gives the new answer when loaded
    // arrives.
    it->second.state = filled ? State::Loaded : State::Failed;
  }
  Deliver(handle, [filled, error](const AdListener& listener) {
    if (filled && listener.loaded) listener.loaded();
    if (!filled && listener.failedToLoad) listener.failedToLoad(error);
  });
}

bool TestAdNetwork::IsLoaded(AdHandle handle) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = ads_.find(handle);
  // A banner still counts as loaded while on screen; a full-screen ad stops counting as soon as
  // Show accepts it.
  return it != ads_.end() && (it->second.state == State::Loaded ||
                              (it->second.request.format == AdFormat::Banner && it->second.state == State::Showing));
}

// Checks the state, marks the ad as showing and builds or reuses its view. Failures are reported
// from the worker, not from inside this call.
void TestAdNetwork::Show(AdHandle handle) {
  std::unique_lock<std::mutex> lock(mutex_);
  auto it = ads_.find(handle);
  if (it == ads_.end()) return;
  Ad& ad = it->second;
  const bool banner = ad.request.format == AdFormat::Banner;
  // A banner may be shown again while it is up; a full-screen ad that is showing or used is
  // refused.
  if (ad.state != State::Loaded && !(banner && ad.state == State::Showing)) {
    lock.unlock();
    Schedule(0, [this, handle] {
      Deliver(handle, [](const AdListener& listener) {
        if (listener.failedToShow)
          listener.failedToShow({TestAdNetworkSettings::kInternalError, "The ad is not ready"});
      });
    });
    return;
  }
  // The state is left at Loaded, so the same ad can still be shown once a layer has been set.
  if (!layer_) {
    lock.unlock();
    Log::Warning("TestAdNetwork: no view layer to draw the ad on; it fails to show");
    Schedule(0, [this, handle] {
      Deliver(handle, [](const AdListener& listener) {
        if (listener.failedToShow) listener.failedToShow({TestAdNetworkSettings::kInternalError, "No view layer"});
      });
    });
    return;
  }
  ad.state = State::Showing;
  // Reached by a banner shown before: its view is brought back and raised instead of being built
  // twice.
  if (Node* view = ad.view.Get()) {
    view->SetActive(true);
    view->SetAsLastSibling();
    return;
  }
  // The view is built from a copy because the reference into ads_ may not outlive the lock. The
  // lock is released as building runs component code, and a call to SoundLabel from there would
  // lock mutex_ a second time.
  const Ad copy = ad;
  lock.unlock();
  Node* view = MakeView(handle, copy);
  lock.lock();
  // The old iterator is not trusted after the unlocked stretch. If the ad is gone, nobody else
  // knows of the new view, so it is destroyed here.
  it = ads_.find(handle);
  if (it == ads_.end()) {
    view->Destroy();
    return;
  }
  it->second.view = view;
  lock.unlock();
  // Banners report neither opened, impression nor paid; those events are for full-screen ads.
  if (banner) return;
  Schedule(0, [this, handle] {
    Deliver(handle, [](const AdListener& listener) {
      if (listener.opened) listener.opened();
      if (listener.impression) listener.impression();
      if (listener.paid) listener.paid("USD", 0);
    });
  });
}

void TestAdNetwork::Hide(AdHandle handle) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = ads_.find(handle);
  // Full-screen ads cannot be hidden; they end through OnViewClosed or Destroy.
  if (it == ads_.end() || it->second.request.format != AdFormat::Banner) return;
  if (Node* view = it->second.view.Get()) view->SetActive(false);
  // Back to Loaded with the view kept, so the next Show just activates it. A banner still loading
  // or failed keeps its state.
  if (it->second.state == State::Showing) it->second.state = State::Loaded;
}

// Erases the record first, so that no later Deliver finds it, and then waits for one in progress.
// mutex_ is released before dispatch_ is taken: Deliver locks them in the opposite order, and
// holding both here could deadlock.
void TestAdNetwork::Destroy(AdHandle handle) {
  Ref<Node> view;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = ads_.find(handle);
    if (it == ads_.end()) return;
    view = it->second.view;
    ads_.erase(it);
  }
  // A listener running now finishes before Destroy returns; none runs after.
  { std::lock_guard<std::mutex> dispatch(dispatch_); }
  if (Node* node = view.Get()) node->Destroy();
}

void TestAdNetwork::SetAppMuted(bool muted) {
  // Views are collected under the lock and refreshed after it, so a refresh may read SoundLabel,
  // which locks mutex_ too. Ads without a view give empty references, which the loop skips.
  std::vector<Ref<Node>> views;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    muted_ = muted;
    for (auto& [handle, ad] : ads_) views.push_back(ad.view);
  }
  for (const Ref<Node>& view : views)
    if (Node* node = view.Get())
      if (auto* shown = node->GetComponent<TestAdView>()) shown->RefreshSound();
}

void TestAdNetwork::SetAppVolume(float volume) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    volume_ = std::clamp(volume, 0.0f, 1.0f);
  }
  // Sets the mute flag to its present value just to refresh the labels of the views. It must stay
  // outside the block above, as both calls lock mutex_.
  SetAppMuted(muted());
}

bool TestAdNetwork::muted() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return muted_;
}

float TestAdNetwork::volume() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return volume_;
}

// Muting wins over the volume. Otherwise the volume is rounded to whole percent: 0.456 reads
// "Sound 46%".
std::string TestAdNetwork::SoundLabel() const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (muted_ || volume_ <= 0) return "Sound off";
  return "Sound " + std::to_string(static_cast<int>(std::lround(volume_ * 100))) + "%";
}

void TestAdNetwork::SetViewLayer(Node* layer) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Affects views built from now on; those already up stay under their old parent.
  layer_ = layer;
}

// Called when the view's countdown ends. Queues the reward once per ad at most, and only while the
// ad is showing, so a countdown that ends after the close pays nothing.
void TestAdNetwork::OnViewCountdownDone(AdHandle handle) {
  bool pays = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = ads_.find(handle);
    if (it == ads_.end() || it->second.state != State::Showing) return;
    pays = IsRewarded(it->second.request.format) && !it->second.rewardEarned;
    // Marked under the same lock as the check, so a second call finds the reward already earned.
    it->second.rewardEarned = it->second.rewardEarned || pays;
  }
  if (!pays) return;
  Schedule(0, [this, handle] {
    Deliver(handle, [](const AdListener& listener) {
      if (listener.rewarded) listener.rewarded();
    });
  });
}

// Ends a full-screen ad. The record stays in ads_ as Used, so the closed event still finds its
// listener and a further Show is refused; a second close finds the state changed and does nothing.
// Closing before the countdown ends sends closed without rewarded.
void TestAdNetwork::OnViewClosed(AdHandle handle) {
  Ref<Node> view;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = ads_.find(handle);
    if (it == ads_.end() || it->second.state != State::Showing) return;
    it->second.state = State::Used;
    view = it->second.view;
    it->second.view.Reset();
  }
  if (Node* node = view.Get()) node->Destroy();
  // After the reward, when it was earned: both went through the same ordered worker.
  Schedule(0, [this, handle] {
    Deliver(handle, [](const AdListener& listener) {
      if (listener.closed) listener.closed();
    });
  });
}

// Builds the view under the current layer and must be called without mutex_. The pointers handed
// to Bind and Add are read only after Build, when the nodes and components exist.
Node* TestAdNetwork::MakeView(AdHandle handle, const Ad& ad) {
  namespace ui = engine::ui;
  const AdRequest& request = ad.request;
  TestAdView* shown = nullptr;
  Node* closeNode = nullptr;
  Node* countdownNode = nullptr;
  Node* soundNode = nullptr;
  Node* parent = layer_.Get();
  if (request.format == AdFormat::Banner) {
    const bool top = request.anchor == AdBannerAnchor::Top;
    ui::NodeSpec banner = ui::Image("TestAdBanner").Tint(kBannerColor).RaycastTarget(true);
    if (request.anchor == AdBannerAnchor::Custom) {
      banner.Anchor(0.5f, 0.5f).Pos(request.x, request.y).Size(kStandardBannerWidth, kBannerHeight);
    } else {
      // Standard banners have a fixed width in the middle; the others span the screen.
      const bool fixedWidth = request.bannerSize == AdBannerSize::Standard;
      // A bottom adaptive banner is anchored from (0, 0) to (1, 0) with a size delta of 0 by 90:
      // as wide as the layer and 90 high. A standard one has both anchors at 0.5 across, so its
      // delta of 480 is its width. The pivot keeps the strip inside the edge it sits on.
      banner.Anchors({fixedWidth ? 0.5f : 0.0f, top ? 1.0f : 0.0f}, {fixedWidth ? 0.5f : 1.0f, top ? 1.0f : 0.0f})
          .Pivot(0.5f, top ? 1.0f : 0.0f)
          .SizeDelta(fixedWidth ? kStandardBannerWidth : 0, kBannerHeight);
    }
    banner.Add<TestAdView>(&shown)
        .Child(ui::Image("Badge").Tint(kBadge).Anchor(0, 0.5f).Pivot(0, 0.5f).Pos(12, 0).Size(130, 50).Child(
            ui::Text("Label").Label("TEST AD").FontSize(24).Tint(kInk).Stretch()))
        .Child(ui::Text("Title")
                   .Label("Test banner from the local test network")
                   .FontSize(24)
                   .Tint(kInk)
                   .Stretch({160, 0, 150, 0})
                   .Align(TextAlign::MiddleLeft))
        .Child(ui::Text("Sound").FontSize(20).Tint(kInk).Anchor(1, 0.5f).Pivot(1, 0.5f).Pos(-12, 0).Size(130, 40).Bind(
            &soundNode));
    Node* view = banner.Build(parent);
    if (shown) {
      shown->network = this;
      shown->handle = handle;
      shown->sound = soundNode->GetComponent<Text>();
    }
    return view;
  }
  const bool rewarded = IsRewarded(request.format);
  const std::string unit = request.unitId.empty() ? "(none)" : request.unitId;
  // The close button starts active on rewarded ads, which may be left early without the reward,
  // and inactive on the others.
  Node* view =
      ui::Image("TestAd")
          .Stretch()
          .Tint(kBackdrop)
          .RaycastTarget(true)
          .Add<TestAdView>(&shown)
          .Child(ui::Image("Badge").Tint(kBadge).Anchor(0, 1).Pivot(0, 1).Pos(30, -40).Size(190, 64).Child(
              ui::Text("Label").Label("TEST AD").FontSize(34).Tint(kInk).Stretch()))
          .Child(ui::Text("Title")
                     .Label(Title(request.format))
                     .FontSize(54)
                     .Tint(Color::White())
                     .Pos(0, 400)
                     .Size(660, 80))
          .Child(ui::Text("Source")
                     .Label("Served by the local test network, unit " + unit)
                     .FontSize(26)
                     .Tint(Color{0.75f, 0.8f, 0.9f, 1})
                     .Pos(0, 330)
                     .Size(660, 60)
                     .Wrap())
          .Child(ui::Image("Picture").Tint(kPanel).Size(560, 420).Pos(0, 40).Child(
              ui::Text("Text")
                  .Label(rewarded ? "Watch to the end\nto earn the reward" : "Your ad here")
                  .FontSize(40)
                  .Tint(Color::White())
                  .Stretch()))
          .Child(ui::Text("Countdown").FontSize(40).Tint(kBadge).Pos(0, -250).Size(660, 60).Bind(&countdownNode))
          .Child(ui::Text("Sound")
                     .FontSize(28)
                     .Tint(Color{0.75f, 0.8f, 0.9f, 1})
                     .Pos(0, -320)
                     .Size(660, 50)
                     .Bind(&soundNode))
          .Child(ui::Button("Close")
                     .Tint(Color{0.9f, 0.9f, 0.92f, 1})
                     .Anchor(1, 1)
                     .Pivot(1, 1)
                     .Pos(-30, -40)
                     .Size(170, 64)
                     .Active(rewarded)
                     .Bind(&closeNode)
                     .Child(ui::Text("Label").Label("Close").FontSize(32).Tint(kInk).Stretch()))
          .Build(parent);
  view->SetAsLastSibling();
  if (shown) {
    shown->network = this;
    shown->handle = handle;
    shown->rewarded = rewarded;
    // App-open ads share the interstitial's time.
    shown->seconds = rewarded ? settings_.videoSeconds : settings_.interstitialSeconds;
    shown->countdown = countdownNode->GetComponent<Text>();
    shown->sound = soundNode->GetComponent<Text>();
    shown->close = closeNode->GetComponent<Button>();
    // The raw pointer is enough, as the button is a child of the view that holds the component.
    shown->close->onClick.Add([shown] { shown->Close(); });
  }
  return view;
}

}  // namespace engine

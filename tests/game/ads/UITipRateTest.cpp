// The rate prompt: in the real scene after a win, and its star wiring on a bare view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/MemoryRemoteSettings.h"
#include "engine/services/Services.h"
#include "engine/ui/Toggle.h"
#include "game/ads/AdConfig.h"
#include "game/screens/AdLayerLinks.h"
#include "game/ads/RateController.h"
#include "game/ads/UITipRate.h"
#include "game/screens/UIControl.h"
#include "game/screens/UIControlHooks.h"
#include "game/screens/UITipWin.h"
#include "tests/game/ads/AdsFixture.h"
#include "tests/support/game/GameBoot.h"

namespace {

using game_testing::GameBoot;

// Tests the rate prompt at two levels. The scene fixture boots the game to the table, opens the
// prompt through UIControl and taps it as a player would, then follows the close to the rating,
// the store opener and the win dialog. The bare view does without the table and checks how the
// star toggles are wired when the view wakes or shows. A tapped star starts the close at once, but
// the rating lands after the exit animation, so the scene tests let time run before they look at
// it.
constexpr const char* kPrompt = "CanvasFloat/UITipRate";
constexpr float kCloseSeconds = 0.5f;  // longer than the panel's exit animation

// The real scene with the ad configuration linked as the game links it, the remote settings
// answering rate_pop=3, and a store opener that records what it was asked to open.
class RatePromptScene : public ::testing::Test {
 protected:
  // All of this goes in before the boot, because the ad configuration starts during it and has to
  // find rate_pop=3 already served.
  void SetUp() override {
    LinkAdLayer(UIControlHooks::Current());
    engine::Services services = engine::Services::Current();
    services.remoteSettings = &remote;
    engine::Services::Install(services);
    RateController::platform = RateController::StorePlatform::Android;
    RateController::applicationIdentifier = "org.example.klondike";
    RateController::openUrl = [this](const std::string& url) { opened.push_back(url); };
    ASSERT_TRUE(boot.BootToTable());
    ASSERT_TRUE(AdConfig::Instance()->ready);
  }
  // The three values are static and the opener captures this fixture, so none of them may survive
  // into a later test.
  void TearDown() override {
    RateController::platform = RateController::kBuildPlatform;
    RateController::applicationIdentifier.clear();
    RateController::openUrl = nullptr;
  }

  // Looks the prompt up afresh each time, since a pointer kept from before a close would refer to
  // a destroyed view. Null means it is not open.
  UITipRate* Prompt() {
    engine::Node* node = boot.harness.Find(kPrompt);
    return node ? node->GetComponent<UITipRate>() : nullptr;
  }
  UITipRate* OpenPrompt() {
    boot.control()->ShowTipRate(true);
    boot.harness.RunFrame();
    return Prompt();
  }
  // Gives star numbers counted from 1. A missing prompt gives the same empty list as a prompt with
  // every star off, so a test has to check for the prompt separately.
  std::vector<int> LitStars() {
    std::vector<int> lit;
    UITipRate* prompt = Prompt();
    for (int i = 0; prompt && i < static_cast<int>(prompt->mStars.size()); ++i)
      if (prompt->mStars[i]->isOn()) lit.push_back(i + 1);
    return lit;
  }
  std::string Star(int i) { return std::string(kPrompt) + "/Panel/Stars/Star" + std::to_string(i); }
  bool WinDialogOpen() { return boot.control()->uiTipWin.Get() != nullptr; }

  ads_test::AssetsRootScope root;
  // Declared before boot and therefore destroyed after it, because the services installed in SetUp
  // point at this object.
  engine::MemoryRemoteSettings remote{{{"app_opts", "rate_pop=3"}}};
  GameBoot boot;
  std::vector<std::string> opened;
};

// One booted scene serves all three cases, so each pass undoes by hand what the last one left: the
// rated mark, the opened URLs and the win dialog.
TEST_F(RatePromptScene, AnyStarRatesAndOnlyFiveOpenTheStoreThenTheWinDialogOpens) {
  for (int star : {1, 4, 5}) {
    SCOPED_TRACE(std::to_string(star) + " stars");
    RateController::Instance()->SetRated(false);
    opened.clear();
    ASSERT_NE(OpenPrompt(), nullptr);
    EXPECT_EQ(LitStars(), std::vector<int>{}) << "every star starts off";

    ASSERT_TRUE(boot.driver.Tap(Star(star)));
    EXPECT_TRUE(boot.harness.log().Contains("Starnum: " + std::to_string(star)));
    // The stars light up as far as the tapped one: tapping star 4 lights 1, 2, 3 and 4.
    std::vector<int> expectedLit;
    for (int i = 1; i <= star; ++i) expectedLit.push_back(i);
    EXPECT_EQ(LitStars(), expectedLit);
    EXPECT_FALSE(RateController::Instance()->rated()) << "the rating lands when the prompt has closed";

    boot.harness.RunSeconds(kCloseSeconds);
    EXPECT_EQ(Prompt(), nullptr);
    EXPECT_TRUE(RateController::Instance()->rated());
    EXPECT_EQ(boot.harness.prefs().GetString(RateController::SaveKey).value_or(""),
              R"({"askedRateTime":0,"isRated":true})");
    EXPECT_EQ(opened, star == 5 ? std::vector<std::string>{"market://details?id=org.example.klondike"}
                                : std::vector<std::string>{});
    EXPECT_TRUE(WinDialogOpen());
    EXPECT_FALSE(RateController::Instance()->IsShowRate()) << "no prompt after a rating";

    // A win dialog left over from this pass would make WinDialogOpen true in the next one whatever
    // the prompt did.
    if (UITipWin* win = boot.control()->uiTipWin.Get()) win->node()->Destroy();
    boot.harness.RunFrame();
  }
}

// Closing without a star stores no rating and leaves the count at 3, so checks 4 to 6 repeat the
// pattern of checks 1 to 3.
TEST_F(RatePromptScene, ClosingWithoutAStarOpensTheWinDialogAndThePromptComesBack) {
  RateController* rate = RateController::Instance();
  // A braced list evaluates its items from left to right, so the three checks count in the order
  // written.
  EXPECT_EQ((std::vector<bool>{rate->IsShowRate(), rate->IsShowRate(), rate->IsShowRate()}),
            (std::vector<bool>{false, false, true}));
  UITipRate* prompt = OpenPrompt();
  ASSERT_NE(prompt, nullptr);
  int clicks = 0;
  // The callback runs on the tap itself. Looking at the counter again after the close shows that
  // the end of the animation does not run it a second time.
  prompt->SetClickCallback(Callback<>([&] { ++clicks; }));

  ASSERT_TRUE(boot.driver.Tap(std::string(kPrompt) + "/Panel/BtnClose"));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(WinDialogOpen()) << "the win dialog waits for the close";
  boot.harness.RunSeconds(kCloseSeconds);
  EXPECT_EQ(Prompt(), nullptr);
  EXPECT_TRUE(WinDialogOpen());
  EXPECT_FALSE(rate->rated());
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ((std::vector<bool>{rate->IsShowRate(), rate->IsShowRate(), rate->IsShowRate()}),
            (std::vector<bool>{false, false, true}));
}

TEST_F(RatePromptScene, TheBackKeyClosesItLikeTheCloseButton) {
  ASSERT_NE(OpenPrompt(), nullptr);
  boot.harness.RunSeconds(kCloseSeconds);  // the entry animation
  boot.harness.PressBack();
  boot.harness.RunSeconds(kCloseSeconds);
  EXPECT_EQ(Prompt(), nullptr);
  EXPECT_TRUE(WinDialogOpen());
  EXPECT_FALSE(RateController::Instance()->rated());
}

// The first star settles the rating and starts the close; the second tap comes one frame later,
// while the panel is still leaving. Five stars would open the store, so an empty list proves that
// the late tap did not replace the first.
TEST_F(RatePromptScene, AStarTappedWhileThePromptClosesChangesNothing) {
  ASSERT_NE(OpenPrompt(), nullptr);
  ASSERT_TRUE(boot.driver.Tap(Star(2)));
  boot.harness.RunFrame();
  boot.driver.Tap(Star(5));
  boot.harness.RunSeconds(kCloseSeconds);
  EXPECT_FALSE(boot.harness.log().Contains("Starnum: 5"));
  EXPECT_TRUE(RateController::Instance()->rated());
  EXPECT_TRUE(opened.empty()) << "the prompt rated two stars";
  EXPECT_TRUE(boot.harness.log().Contains("RateController Rate star = 2 , appId : "));
}

// Counting the components under the canvas catches a duplicate that a lookup by path could miss.
TEST_F(RatePromptScene, ASecondOpenWhileItIsOpenIsIgnored) {
  UITipRate* first = OpenPrompt();
  ASSERT_NE(first, nullptr);
  boot.control()->ShowTipRate(true);
  boot.harness.RunFrame();
  EXPECT_EQ(boot.harness.Find("CanvasFloat")->GetComponentsInChildren<UITipRate>().size(), 1u);
}

// A bare prompt view with the given number of star toggles, awoken.
struct BarePrompt {
  // The node starts inactive so that the view does not wake until mStars is filled. Waking it
  // earlier would run the wiring on an empty list.
  explicit BarePrompt(int stars) {
    engine::Node* holder = harness.engine().CreateNode("UITipRate", nullptr, false);
    view = holder->AddComponent<UITipRate>();
    for (int i = 0; i < stars; ++i) AddStar(*holder);
    holder->SetActive(true);
  }
  void AddStar(engine::Node& holder) {
    engine::Node* star = holder.AddChild("Star" + std::to_string(toggles.size() + 1));
    toggles.push_back(star->AddComponent<engine::Toggle>());
    view->mStars.emplace_back(toggles.back());
  }
  engine::testing::Harness harness;
  UITipRate* view = nullptr;
  std::vector<engine::Toggle*> toggles;
};

// Position 2 in the list must report star 3, as stars are numbered from 1.
TEST(UITipRateStars, FiveTogglesAreWiredInStarOrder) {
  BarePrompt prompt(5);
  EXPECT_TRUE(prompt.view->init);
  prompt.toggles[2]->SetIsOn(true);
  EXPECT_TRUE(prompt.harness.log().Contains("Starnum: 3"));
  EXPECT_TRUE(prompt.view->IsClosing());
}

// The star is first lit without notifying, so that switching it off is a real change of state that
// the view has to ignore.
TEST(UITipRateStars, SwitchingAStarOffIsIgnored) {
  BarePrompt prompt(5);
  prompt.toggles[0]->SetIsOnWithoutNotify(true);
  prompt.toggles[0]->SetIsOn(false);
  EXPECT_FALSE(prompt.harness.log().Contains("Starnum"));
  EXPECT_FALSE(prompt.view->IsClosing());
}

// Wiring needs exactly five toggles. With any other count init stays false, a warning is logged
// and the stars do nothing when switched on.
TEST(UITipRateStars, AnyOtherCountIsNotWiredUntilFiveAreThereAtShow) {
  for (int count : {0, 4, 6}) {
    SCOPED_TRACE(std::to_string(count) + " toggles");
    BarePrompt prompt(count);
    EXPECT_FALSE(prompt.view->init);
    EXPECT_TRUE(prompt.harness.log().Contains(engine::LogChannel::Warning, "stars instead of 5"));
    for (engine::Toggle* toggle : prompt.toggles) toggle->SetIsOn(true);
    EXPECT_FALSE(prompt.harness.log().Contains("Starnum"));
    EXPECT_FALSE(prompt.view->IsClosing());
  }

  // Wiring that failed at creation is tried again when the prompt shows.
  BarePrompt prompt(4);
  prompt.AddStar(*prompt.view->node());
  prompt.view->Show(false);
  EXPECT_TRUE(prompt.view->init);
  prompt.toggles[4]->SetIsOn(true);
  EXPECT_TRUE(prompt.harness.log().Contains("Starnum: 5"));
}

}  // namespace

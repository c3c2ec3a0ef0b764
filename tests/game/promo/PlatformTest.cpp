// The device glue: installed apps from the desktop's entries and the run's cache, the message
// dialog's buttons, the quit prompt on the back key and the new-version prompt.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/FakeUrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/ads/AdConfig.h"
#include "game/ads/AdSdk.h"
#include "game/platform/DesktopPlatformUtils.h"
#include "game/platform/PackageInstalledUtils.h"
#include "game/platform/QBCommonMsgDialog.h"
#include "game/platform/QBQuitWindow.h"
#include "game/platform/Utils.h"
#include "game/screens/PlatformLinks.h"
#include "game/screens/UIControl.h"
#include "game/screens/UIControlHooks.h"
#include "game/screens/UIGame.h"
#include "tests/game/ads/AdsFixture.h"
#include "tests/support/game/GameBoot.h"

namespace {

namespace fs = std::filesystem;
using game_testing::GameBoot;

// Makes the parent folders first, since an output stream does not create them and the entry would
// silently be missing from the lookup.
void Touch(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "[Desktop Entry]\nType=Application\n";
}

TEST(DesktopPlatformUtils, AnAppIsInstalledWhenAnApplicationsFolderHasItsEntry) {
  ads_test::ScratchDir home("promo-home"), system("promo-system"), empty("promo-empty");
  Touch(home.path() / "applications" / "com.maker.cards.desktop");
  Touch(system.path() / "applications" / "org.other.game.desktop");
  Touch(system.path() / "secret.desktop");  // outside any applications folder
  // The folder without entries stands between the other two, so finding org.other.game shows that
  // a folder without a match does not end the search.
  DesktopPlatformUtils desktop({home.str(), empty.str(), system.str()});
  using Answer = DesktopPlatformUtils::Answer;
  struct Case {
    const char* package;
    Answer answer;
  } cases[] = {
      {"com.maker.cards", Answer::Installed},
      {"org.other.game", Answer::Installed},
      {"com.maker.unknown", Answer::NotInstalled},
      {"../secret", Answer::NotInstalled},  // never a path out of the folder
      {"../applications/com.maker.cards", Answer::NotInstalled},
      {"com/maker", Answer::NotInstalled},
      {"", Answer::NotInstalled},
      {".", Answer::NotInstalled},
  };
  // Beyond plain names, the cases hold "..", a slash, an empty name and a lone dot. They must come
  // back as NotInstalled, even "../applications/com.maker.cards", which as a path would lead to an
  // existing entry.
  for (const Case& c : cases) EXPECT_EQ(desktop.Lookup(c.package), c.answer) << c.package;
  EXPECT_TRUE(desktop.IsPackageInstalled("com.maker.cards"));

  engine::LogCapture log;
  // Neither folder holds an applications folder, so there is nothing to judge by. Lookup then says
  // Unknown instead of NotInstalled, and IsPackageInstalled turns that into false.
  DesktopPlatformUtils bare({empty.str(), empty / "missing"});
  EXPECT_EQ(bare.Lookup("com.maker.cards"), Answer::Unknown);
  EXPECT_FALSE(bare.IsPackageInstalled("com.maker.cards"));
  EXPECT_FALSE(bare.IsPackageInstalled("com.maker.other"));
  // One Lookup and two IsPackageInstalled calls for two different packages met the unknown state,
  // so a single warning shows it is not repeated per call or per package.
  EXPECT_EQ(log.Count(engine::LogChannel::Warning), 1u) << "'unknown' is said once";
}

// A platform whose answers the test sets, counting the questions.
class CountingPlatform : public PlatformUtilsAbstract {
 public:
  // Shares the list with the test, which can go on changing the answers after the platform has
  // been moved into PackageInstalledUtils.
  explicit CountingPlatform(std::shared_ptr<std::vector<std::string>> installed) : installed_(std::move(installed)) {}
  bool IsPackageInstalled(const std::string& name) override {
    ++*asked;
    return std::find(installed_->begin(), installed_->end(), name) != installed_->end();
  }
  std::shared_ptr<int> asked = std::make_shared<int>(0);

 private:
  std::shared_ptr<std::vector<std::string>> installed_;
};

// PackageInstalledUtils keeps its state in statics, so the fixture resets it both before and after
// a test and sets the own app's identifier by hand.
class PackageInstalledUtilsTest : public ::testing::Test {
 protected:
  PackageInstalledUtilsTest() {
    PackageInstalledUtils::Reset();
    PackageInstalledUtils::applicationIdentifier = "app.own";
    auto platform = std::make_unique<CountingPlatform>(installed);
    // Taken before the platform is moved away, after which the local pointer is empty.
    asked = platform->asked;
    PackageInstalledUtils::Init(std::move(platform));
  }
  ~PackageInstalledUtilsTest() override {
    PackageInstalledUtils::Reset();
    PackageInstalledUtils::applicationIdentifier.clear();
  }
  std::shared_ptr<std::vector<std::string>> installed = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<int> asked;
};

TEST_F(PackageInstalledUtilsTest, OwnAppNeedsNoQuestionAndAFoundAppIsRememberedForTheRun) {
  EXPECT_TRUE(PackageInstalledUtils::IsInstalled("app.own"));
  EXPECT_EQ(*asked, 0);

  EXPECT_FALSE(PackageInstalledUtils::IsInstalled("com.b"));
  installed->push_back("com.b");
  EXPECT_TRUE(PackageInstalledUtils::IsInstalled("com.b")) << "a negative answer is asked again";
  EXPECT_EQ(*asked, 2);
  // Emptying the list makes the platform's answer no, so a true below can come from the cache
  // alone.
  installed->clear();  // removed meanwhile
  EXPECT_TRUE(PackageInstalledUtils::IsInstalled("com.b"));
  EXPECT_EQ(*asked, 2) << "answered from the run's cache";

  PackageInstalledUtils::Reset();  // before Init: only the own app counts
  EXPECT_TRUE(PackageInstalledUtils::IsInstalled("app.own"));
  // com.b was remembered as installed a moment ago, so a false here shows that Reset drops the
  // cache as well as the platform. The own identifier is kept, as the line before shows.
  EXPECT_FALSE(PackageInstalledUtils::IsInstalled("com.b"));
}

// The real scene with a URL opener that records what it was asked to open.
class PlatformSceneTest : public ::testing::Test {
 protected:
  PlatformSceneTest() {
    // The ad configuration is started by the test, with the values it sets.
    UIControlHooks::Current().initAdLogic = [](engine::Node*, std::function<bool()>) {};
    // The empty hook has to be set before this call, because the boot runs the start-up steps that
    // would use it.
    EXPECT_TRUE(boot.BootToTable());
    engine::Services::Current().urlOpener = &opener;
  }
  // Both globals can refer to things that end with the test: urlOpener points at a member of this
  // fixture and desktopExit may hold a lambda over a test's local variable. They are cleared here,
  // before the members are destroyed.
  ~PlatformSceneTest() override {
    engine::Services::Current().urlOpener = nullptr;
    Utils::desktopExit = nullptr;
  }

  engine::Node* AdLayer() { return boot.control()->canvasAd.Get(); }
  // Collects the dialogs of one type below the ad layer and keeps those that report themselves
  // active, so a closed dialog still in the tree is not counted as open.
  template <class T>
  std::vector<T*> Open() {
    std::vector<T*> shown;
    for (T* view : AdLayer()->GetComponentsInChildren<T>(false))
      if (view->GetDialogActiveSelf()) shown.push_back(view);
    return shown;
  }
  // The labels of the message dialog's buttons, left to right.
  static std::vector<std::string> Labels(const QBCommonMsgDialog& dialog) {
    std::vector<std::string> labels;
    for (const auto& button : dialog.buttons)
      labels.push_back(button->node()->Find("Text")->GetComponent<engine::Text>()->text());
    return labels;
  }

  GameBoot boot;
  engine::FakeUrlOpener opener;
};

TEST_F(PlatformSceneTest, TheBackKeyOnTheBareTableOpensTheQuitPromptAndAgainClosesIt) {
  boot.driver.Back();
  boot.harness.RunFrame();
  ASSERT_EQ(Open<QBQuitWindow>().size(), 1u);
  EXPECT_TRUE(IsQuitDialogActive());
  // With the prompt open CanShowQuit is false, so the second back press closes it instead of
  // stacking another.
  EXPECT_FALSE(CanShowQuit());
  boot.driver.Back();
  boot.harness.RunFrame();
  EXPECT_TRUE(Open<QBQuitWindow>().empty());
  EXPECT_TRUE(boot.game()->IsShow()) << "the table stays";

  // Cancel goes back to the table; Exit leaves the game.
  int exits = 0;
  Utils::desktopExit = [&] { ++exits; };
  boot.driver.Back();
  boot.harness.RunFrame();
  ASSERT_TRUE(boot.driver.Tap("CanvasAd/QBQuitWindow/Panel/BtnCancel"));
  boot.harness.RunFrame();
  EXPECT_TRUE(Open<QBQuitWindow>().empty());
  EXPECT_EQ(exits, 0);
  boot.driver.Back();
  boot.harness.RunFrame();
  ASSERT_TRUE(boot.driver.Tap("CanvasAd/QBQuitWindow/Panel/BtnExit"));
  // No frame runs between the tap and this check, so Exit has to call desktopExit within the tap
  // itself.
  EXPECT_EQ(exits, 1);
}

TEST_F(PlatformSceneTest, TheBackKeyLeavesAnotherFrameworkDialogAndOpenPopUpsAlone) {
  QBCommonMsgDialog::Show("Title", "Text", Callback<>(), AdLayer());
  boot.harness.RunFrame();
  // Called directly rather than through the back key, so the refusal tested is ShowQuit's own and
  // not the message dialog's handling of the key.
  ShowQuit();
  boot.harness.RunFrame();
  EXPECT_TRUE(Open<QBQuitWindow>().empty());
  ASSERT_EQ(Open<QBCommonMsgDialog>().size(), 1u);
}

TEST_F(PlatformSceneTest, MessageDialogButtonsFollowTheirDataAndEveryOneCloses) {
  int confirms = 0, cancels = 0;
  // The overload with two callbacks builds Cancel first and Ok second. Their nodes are named "1"
  // and "2", which is why the tap on Buttons/2 below runs the confirm callback.
  QBCommonMsgDialog* two = QBCommonMsgDialog::Show(
      "Sure?", "Really", [&] { ++confirms; }, [&] { ++cancels; }, AdLayer());
  ASSERT_NE(two, nullptr);
  boot.harness.RunFrame();
  EXPECT_EQ(Labels(*two), (std::vector<std::string>{"Cancel", "Ok"}));
  EXPECT_EQ(two->btnLayoutGroup->spacing(), QBCommonMsgDialog::kSpacingFew);
  EXPECT_LT(two->buttons[0]->node()->worldPosition().x, two->buttons[1]->node()->worldPosition().x);
  EXPECT_EQ(two->buttons[0]->node()->name(), "1");
  EXPECT_EQ(two->uiTitle->text(), "Sure?");
  ASSERT_TRUE(boot.driver.Tap("CanvasAd/QBCommonMsgDialog/Panel/Buttons/2"));
  boot.harness.RunFrame();
  EXPECT_EQ(confirms, 1);
  EXPECT_EQ(cancels, 0);
  EXPECT_TRUE(Open<QBCommonMsgDialog>().empty());

  std::vector<MsgBtnData> three(3);
  for (int i = 0; i < 3; ++i) three[i].id = i + 1, three[i].text = "B" + std::to_string(i + 1);
  QBCommonMsgDialog* row = QBCommonMsgDialog::Show("Three", "", three, AdLayer());
  ASSERT_NE(row, nullptr);
  boot.harness.RunFrame();
  EXPECT_EQ(row->btnLayoutGroup->spacing(), QBCommonMsgDialog::kSpacingMany);
  EXPECT_EQ(Labels(*row), (std::vector<std::string>{"B1", "B2", "B3"}));
  ASSERT_TRUE(boot.driver.Tap("CanvasAd/QBCommonMsgDialog/Panel/Buttons/3"));  // no callback: only closes
  boot.harness.RunFrame();
  EXPECT_TRUE(Open<QBCommonMsgDialog>().empty());

  EXPECT_EQ(QBCommonMsgDialog::Show("None", "", std::vector<MsgBtnData>{}, AdLayer()), nullptr);
  EXPECT_TRUE(boot.harness.log().Contains("Msg dialog btnDatas is null"));
}

TEST_F(PlatformSceneTest, TheNewVersionPromptFollowsForceRedirect) {
  ads_test::AssetsRootScope root;
  struct Case {
    const char* opts;
    std::vector<std::string> buttons;
  } cases[] = {
      {"force_redirect=0;redirect_url=https%3A%2F%2Fstore.example%2Fnew", {}},
      {"force_redirect=1;redirect_url=https%3A%2F%2Fstore.example%2Fnew", {}},
      {"force_redirect=2;redirect_url=https%3A%2F%2Fstore.example%2Fnew", {"Cancel", "Ok"}},
      {"force_redirect=3;redirect_url=https%3A%2F%2Fstore.example%2Fnew", {"Ok"}},
      {"force_redirect=3;redirect_url=file%3A%2F%2F%2Fetc%2Fpasswd", {"Ok"}},
  };
  auto provider = std::make_unique<ads_test::FakeProvider>(RemoteMode::Engine, std::map<std::string, std::string>{});
  // Taken before the provider is moved away; through it the loop changes app_opts while the
  // configuration is already running.
  const auto values = provider->valuesRef();
  AdConfig::Providers providers;
  providers.push_back(std::move(provider));
  AdConfig::Instance()->Init(std::move(providers));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opts);
    opener.opened.clear();
    (*values)["app_opts"] = c.opts;
    boot.harness.RunFrames(3);
    ShowUpgradeDialog(nullptr);
    boot.harness.RunFrame();
    std::vector<QBCommonMsgDialog*> shown = Open<QBCommonMsgDialog>();
    ASSERT_EQ(shown.size(), c.buttons.empty() ? 0u : 1u);
    if (shown.empty()) continue;
    EXPECT_EQ(Labels(*shown[0]), c.buttons);
    EXPECT_EQ(shown[0]->uiTitle->text(), "Upgrade");
    EXPECT_EQ(shown[0]->uiContent->text(), "There is a New Version Available. \n Get new Version now!");
    // Ok is the last button, so its node name equals the number of buttons: Buttons/2 for
    // force_redirect=2 and Buttons/1 for force_redirect=3.
    ASSERT_TRUE(boot.driver.Tap("CanvasAd/QBCommonMsgDialog/Panel/Buttons/" + std::to_string(c.buttons.size())));
    boot.harness.RunFrame();
    const bool web = std::string(c.opts).find("https") != std::string::npos;
    // The file address still gets a prompt with Ok, but tapping it closes the dialog and opens
    // nothing; the https address arrives decoded.
    EXPECT_EQ(opener.opened, web ? std::vector<std::string>{"https://store.example/new"} : std::vector<std::string>{});
    EXPECT_TRUE(Open<QBCommonMsgDialog>().empty());
  }
}

TEST_F(PlatformSceneTest, AStartUpRedirectOpensTheReplacementUnlessItIsInstalled) {
  ASSERT_TRUE(AdSdk::redirectOpener);
  // Fills the run's cache by hand, so the answer for this package does not depend on the machine's
  // desktop entries.
  PackageInstalledUtils::allInstalledPackages = {"com.maker.installed"};
  struct Case {
    const char* url;
    std::vector<std::string> opened;
  } cases[] = {
      {"market%3A%2F%2Fdetails%3Fid%3Dcom.maker.new", {"market://details?id=com.maker.new"}},
      {"https%3A%2F%2Fstore.example%2Fapp%3Fid%3Dcom.maker.installed", {}},
      {"file%3A%2F%2F%2Fetc%2Fpasswd", {}},
  };
  for (const Case& c : cases) {
    opener.opened.clear();
    // The address is handed over still escaped. In the second case the decoded query has
    // id=com.maker.installed, which is in the cache, so nothing opens; the file address opens
    // nothing either.
    AdSdk::redirectOpener(c.url);
    EXPECT_EQ(opener.opened, c.opened) << c.url;
  }
  PackageInstalledUtils::allInstalledPackages.clear();
}

TEST(UnescapeUrl, DecodesPercentEscapesAndKeepsBrokenOnes) {
  EXPECT_EQ(UnescapeUrl("https%3A%2F%2Fa.example%2Fx%3Fid%3Dcom.b"), "https://a.example/x?id=com.b");
  // After the percent sign a single digit remains, too short for an escape, so the text is kept as
  // it is.
  EXPECT_EQ(UnescapeUrl("a%2"), "a%2");
  // zz is not hexadecimal, and the plus sign stays a plus instead of becoming a space.
  EXPECT_EQ(UnescapeUrl("a%zz+b"), "a%zz+b");
  EXPECT_EQ(UnescapeUrl("%41%61"), "Aa");
}

}  // namespace

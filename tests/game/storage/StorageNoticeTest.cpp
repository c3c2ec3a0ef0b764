/*
 * Checks how the player is told of storage problems, using a store on which the tests raise the
 * problems themselves. The fixture puts that store in the game's services before a test boots the
 * scene; each test then reports problems, runs frames and looks at the notice box. Times are
 * counted in frames, so the order of reports and frame runs decides what is seen.
 */
#include "game/screens/UIStorageNotice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <thread>

#include "engine/services/MemoryPreferenceStore.h"
#include "engine/services/Services.h"
#include "game/player/DataSetting.h"
#include "tests/support/game/GameBoot.h"

namespace {

using engine::StorageProblem;

// A store whose problems the test makes happen.
struct TroubledStore : engine::MemoryPreferenceStore {
  using engine::PreferenceStore::ReportProblem;
};

// Both members are built before the constructor body runs, so the store replaces whatever prefs
// were installed once GameBoot exists.
class StorageNotice : public ::testing::Test {
 protected:
  StorageNotice() {
    engine::Services services = engine::Services::Current();
    services.prefs = &store;
    engine::Services::Install(services);
  }

  engine::Node* Box() const { return boot->harness.Find("CanvasAd/UIStorageNotice/Box"); }
  // The box may not be found yet, which counts as not shown. ShownText has no such check: assert
  // Shown first.
  bool Shown() const { return Box() && Box()->activeSelf(); }
  std::string ShownText() const {
    const engine::Text* text = Box()->Find("Text")->GetComponent<engine::Text>();
    return text ? text->text() : "";
  }
  static std::string Term(StorageProblem problem) {
    return DataSetting::Instance()->GetTextByKey(UIStorageNotice::TermKey(problem));
  }
  // The harness is taken to run 60 frames a second: 2.5 seconds are 150 frames. Rounding keeps a
  // float product just under a whole number from losing a frame.
  static int Frames(float seconds) { return static_cast<int>(std::lround(seconds * 60)); }

  TroubledStore store;  // outlives the scene, as the app's store does
  std::unique_ptr<game_testing::GameBoot> boot = std::make_unique<game_testing::GameBoot>();
};

TEST_F(StorageNotice, AProblemMetAtOpenIsToldOnceTheLoadingViewHasGone) {
  store.ReportProblem(StorageProblem::Unreadable);  // before the game listens, as at start-up
  boot->Boot();
  boot->harness.RunFrames(5);
  EXPECT_FALSE(Shown()) << "told under the loading view";
  ASSERT_TRUE(boot->RunLoading());
  boot->harness.RunFrames(2);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(ShownText(), "Your saved progress could not be read. A new save has been started.");
  // It goes by itself, and blocks nothing while it is there.
  boot->harness.RunFrames(Frames(UIStorageNotice::ShowSeconds) - 3);
  // Two frames and then the full time less three make one frame short of the full time; the next
  // two go past it.
  EXPECT_TRUE(Shown());
  boot->harness.RunFrames(2);
  EXPECT_FALSE(Shown());
  store.ReportProblem(StorageProblem::Unreadable);
  boot->harness.RunFrames(3);
  EXPECT_FALSE(Shown()) << "the same problem is told once per run";
}

TEST_F(StorageNotice, ProblemsMetDuringPlayAreToldOneAfterTheOther) {
  ASSERT_TRUE(boot->BootToTable());
  // A write on another thread meets the full disk; the notice hears it on the main thread.
  std::thread([this] { store.ReportProblem(StorageProblem::Full); }).join();
  // The join above settles the order: Full is reported first, ReadOnly second.
  store.ReportProblem(StorageProblem::ReadOnly);
  // A repeat of Full must not add a third notice, so the box is gone after two showing times.
  store.ReportProblem(StorageProblem::Full);
  boot->harness.RunFrames(2);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(ShownText(), Term(StorageProblem::Full));
  boot->harness.RunFrames(Frames(UIStorageNotice::ShowSeconds));
  ASSERT_TRUE(Shown());
  EXPECT_EQ(ShownText(), Term(StorageProblem::ReadOnly));
  boot->harness.RunFrames(Frames(UIStorageNotice::ShowSeconds) + 2);
  EXPECT_FALSE(Shown());
}

TEST_F(StorageNotice, EveryProblemHasItsOwnTranslatedText) {
  ASSERT_TRUE(boot->BootToTable());
  // A new StorageProblem has to be added here by hand, and to the count below.
  const StorageProblem problems[] = {StorageProblem::Unreadable, StorageProblem::ReadOnly, StorageProblem::Full};
  std::set<std::string> texts;
  for (StorageProblem problem : problems) {
    const std::string text = Term(problem);
    // Getting the key itself back counts as a missing translation.
    EXPECT_NE(text, UIStorageNotice::TermKey(problem)) << "no term for " << UIStorageNotice::TermKey(problem);
    texts.insert(text);
  }
  // Two problems sharing a text would collapse into one entry of the set.
  EXPECT_EQ(texts.size(), 3u);
}

}  // namespace

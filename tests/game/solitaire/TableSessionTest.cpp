// The table played against a session of the test's own, with no game screen or root
// controller in the scene: everything the table tells its screen goes through GameSession.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Tween.h"
#include "engine/ui/PointerHandlers.h"
#include "game/solitaire/CardCode.h"
#include "game/solitaire/DataMoveHistory.h"
#include "game/solitaire/DataSolitaireRule.h"
#include "game/solitaire/GameSession.h"
#include "game/solitaire/UICard.h"
#include "game/solitaire/UIDeckSlot.h"
#include "game/solitaire/UIDrawSlot.h"
#include "game/solitaire/UIHintBox.h"
#include "game/solitaire/UIPlaySlot.h"
#include "game/solitaire/UIPokerDown.h"
#include "game/solitaire/UIWinSlot.h"
#include "game/themes/ThemeTemplates.h"
#include "tests/support/Harness.h"
#include "tests/support/ui/UiDriver.h"

namespace {

using Calls = std::vector<std::string>;

// Records what the table asks of its screen, in order.
class RecordingSession : public GameSession {
 public:
  // Read again at each IsDraw3Card call, so a test may set it after the table is built, as long as
  // it does so before the tap on the stock.
  bool draw3 = false;
  // One entry per request, in call order, with the arguments written into the text. Tests clear it
  // after laying out cards, so what remains comes from the tap alone.
  Calls calls;

  bool IsDraw3Card() const override { return draw3; }
  // The queries answer without logging, so calls holds only what the table told its screen to do.
  bool IsAutoPlay() const override { return false; }
  bool IsWin() const override { return false; }
  bool IsPlayingGame() const override { return true; }
  Define::GameMode GetGameMode() const override { return Define::GameMode::normal; }
  void SetGameMode(Define::GameMode) override { calls.push_back("SetGameMode"); }
  int ScoreNum() const override { return 0; }
  int MoveNum() const override { return 0; }
  int TimeNum() const override { return 0; }
  // The suffix records the needtimes flag and the score is left as passed: AddScore(5, true)
  // becomes "AddScore 5 x20", not 100.
  void AddScore(int score, bool needtimes) override {
    calls.push_back("AddScore " + std::to_string(score) + (needtimes ? " x20" : ""));
  }
  void AddMove(int count) override { calls.push_back("AddMove " + std::to_string(count)); }
  void RestoreCounters(int, int, int, bool) override { calls.push_back("RestoreCounters"); }
  void StartTimeCountDown() override { calls.push_back("StartTimeCountDown"); }
  void SetCanClick(bool can) override { calls.push_back(std::string("SetCanClick ") + (can ? "on" : "off")); }
  void SetCanHint(bool can) override { calls.push_back(std::string("SetCanHint ") + (can ? "on" : "off")); }
  void SetUndoBtnCanClick(bool can) override { calls.push_back(std::string("Undo ") + (can ? "on" : "off")); }
  void CheckForAutoPlay() override { calls.push_back("CheckForAutoPlay"); }
  void CheckAndShowWin() override { calls.push_back("CheckAndShowWin"); }
  void BtnResetDeckCard() override { calls.push_back("BtnResetDeckCard"); }
  void PlayAudio(const std::string& clipname) override { calls.push_back("PlayAudio " + clipname); }
  int CardFrontIndex() const override { return 0; }
  int CardBackIndex() const override { return 0; }
};

// A bare table: the piles on anchors of their own under one canvas, the rule object on the
// recording session.
class TableOnSession {
 public:
  engine::testing::Harness harness;
  engine::testing::UiDriver driver{harness, 720, 1280};
  RecordingSession session;
  // Declared after session because it is built on a reference to it; members are destroyed in
  // reverse order, so the rule also goes before the session it reports to.
  DataSolitaireRule rule{session};

  TableOnSession() {
    RegisterThemeTemplates();
    UICard::RegisterTemplate();
    UIHintBox::RegisterTemplate();
    UIPokerDown::RegisterTemplates();
    engine::Node* canvas = driver.ui().CreateCanvas("Canvas", 0);
    rule.Init(canvas);
    int column = 0;
    auto anchor = [&](UISlot* slot, float y) {
      engine::Node* node = harness.engine().CreateNode("Anchor", canvas);
      // The column count runs on across both rows. With four foundations, the waste and the stock,
      // the upper row takes x -300 to 200; the first tableau pile then gets 300 and the next wraps
      // to -300. The rows stay apart by their y.
      node->SetLocalPosition({-300 + 100 * static_cast<float>(column++ % 7), y, 0});
      slot->SetParent(node);
    };
    for (UIWinSlot* slot : rule.winSlot) anchor(slot, 420);
    anchor(rule.drawSlot, 420);
    anchor(rule.deckSlot, 420);
    for (UIPlaySlot* slot : rule.playSlot) anchor(slot, 250);
    harness.RunFrame();
  }

  // Null when no card has the code. Put and Tap use the result unchecked, so they must be given a
  // code found in rule.allCards.
  UICard* Card(int uc) const {
    for (UICard* card : rule.allCards)
      if (card->uc == uc) return card;
    return nullptr;
  }
  // The face is set before the card joins the pile. Cards go on in call order, and the tests treat
  // the last one put as the pile's top.
  void Put(UISlot* slot, int uc, bool faceUp) {
    UICard* card = Card(uc);
    card->Flip(faceUp, false);
    card->SetCardActive(true);
    slot->AddCard(card);
    slot->SetRefresh();
  }
  // Calls the card's click handler directly with a default event, so neither the card's place on
  // screen nor anything lying over it affects the tap.
  void Tap(int uc) {
    engine::PointerEvent event;
    Card(uc)->OnPointerClick(event);
  }
  // Both conditions are needed, since an idle pile state alone does not show that the tweens on
  // the cards' nodes have ended. The wait is capped at 240 frames, and what came of it is not
  // looked at here, so the checks that follow must catch a table that never settled.
  void Settle() {
    // Every pile idle and no card moving.
    harness.RunUntil(
        [this] {
          for (const UISlot* slot : rule.AllSlots())
            if (slot->slotState != UISlot::SlotState::none) return false;
          for (const UICard* card : rule.allCards)
            if (engine::Tween::CountTarget(card->node()) > 0) return false;
          return true;
        },
        240);
  }
};

// Matches the whole text, so "AddMove 1" is not satisfied by "AddMove 10". It says nothing about
// order or about how often the call came.
bool Has(const Calls& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

TEST(TableOnSession, AnAceTappedToAFoundationReportsEveryStepToTheSession) {
  TableOnSession table;
  const int ace = CardSuit::ToCode(1, 1);
  table.Put(table.rule.playSlot[0], ace, true);
  // Drops whatever building the table and placing the ace reported.
  table.session.calls.clear();
  table.Tap(ace);
  table.Settle();
  ASSERT_EQ(table.Card(ace)->parentSlot, table.rule.winSlot[0]);
  const Calls& calls = table.session.calls;
  ASSERT_FALSE(calls.empty());
  // This is the only position in the order that the test pins: the clock must start before
  // anything else is reported. The calls below need only be present.
  EXPECT_EQ(calls.front(), "StartTimeCountDown");
  for (const char* call : {"Undo on", "AddMove 1", "SetCanClick off", "SetCanClick on", "CheckAndShowWin"})
    EXPECT_TRUE(Has(calls, call)) << call;
  // The amount is left open; what counts is that a score was reported with needtimes set.
  EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                          [](const std::string& c) { return c.starts_with("AddScore ") && c.ends_with(" x20"); }));
  EXPECT_TRUE(Has(calls, "PlayAudio se_placewincard"));
}

TEST(TableOnSession, TheStockDrawsAsTheSessionsDrawModeSaysAndScoresNothing) {
  struct Case {
    bool draw3;
    size_t drawn;
    const char* sound;
  };
  for (const Case& c : {Case{false, 1, "PlayAudio se_drawcard1"}, Case{true, 3, "PlayAudio se_drawcard3"}}) {
    TableOnSession table;
    table.session.draw3 = c.draw3;
    // Rank 4 goes on last and is the card tapped below. Four cards are enough for either mode:
    // draw one leaves three in the stock, draw three leaves one.
    for (int rank = 1; rank <= 4; ++rank) table.Put(table.rule.deckSlot, CardSuit::ToCode(2, rank), false);
    table.session.calls.clear();
    table.Tap(CardSuit::ToCode(2, 4));
    table.Settle();
    EXPECT_EQ(table.rule.drawSlot->cardList.size(), c.drawn) << c.draw3;
    const Calls& calls = table.session.calls;
    EXPECT_TRUE(Has(calls, c.sound)) << c.draw3;
    // A draw counts as one move even when it turns three cards.
    EXPECT_TRUE(Has(calls, "AddMove 1")) << c.draw3;
    // Compares only the start of the text, so a score of any amount, zero included, would fail the
    // test.
    EXPECT_FALSE(std::any_of(calls.begin(), calls.end(), [](const std::string& call) {
      return call.starts_with("AddScore");
    })) << c.draw3;
  }
}

TEST(TableOnSession, TheRuleObjectStopsListeningToTheHistoryWhenItGoes) {
  engine::testing::Harness harness;
  RecordingSession first;
  { DataSolitaireRule gone(first); }
  // The history is reached through a global instance that outlives the rule object. A listener
  // left behind by the destructor would be called here on a dead object. Since calls is never
  // cleared, the check below also covers anything reported while the rule was built or destroyed.
  DataMoveHistory::Instance()->Add(Move::CreateMove(0, 0, 0, false, 0, false));
  EXPECT_TRUE(first.calls.empty());
}

}  // namespace

/*
 * Checks that a game in progress survives being stored as JSON text and rebuilt from it.
 * SaveCardList writes the piles, flags, counters and mode into the record, and AutoStartGame reads
 * them back; ClearData in between empties the table so that nothing can simply be left over.
 * Settings are changed between saving and restoring where the record must win over them. Records
 * that cannot be rebuilt must be put aside, reported once and leave the table empty.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "game/foundation/RecordStore.h"
#include "game/player/DataSetting.h"
#include "game/screens/UIControl.h"
#include "game/solitaire/CardCode.h"
#include "game/solitaire/DataGamePlaying.h"
#include "game/solitaire/DataMoveHistory.h"
#include "game/solitaire/UIDeckSlot.h"
#include "game/solitaire/UIDrawSlot.h"
#include "game/solitaire/UIPlaySlot.h"
#include "game/solitaire/UIWinSlot.h"
#include "tests/game/solitaire/TableScene.h"

namespace {

using engine::LogChannel;
using engine::Vec3;
using table_test::Layout;
using table_test::SceneOptions;
using table_test::TableScene;

constexpr int S = 1, H = 2, C = 3, D = 4;
constexpr int C_(int suit, int rank) { return CardSuit::ToCode(suit, rank); }

// The codes and face-up flags of each pile, in the order of AllSlots. Two tables are equal only if
// every card lies in the same place, the same way up.
struct TableState {
  std::vector<std::vector<int>> codes;
  std::vector<std::vector<bool>> up;
  bool operator==(const TableState&) const = default;
};

TableState StateOf(const TableScene& scene) {
  TableState state;
  for (const UISlot* slot : scene.rule->AllSlots()) {
    state.codes.push_back(scene.Codes(slot));
    std::vector<bool> up;
    for (const UICard* card : slot->cardList) up.push_back(card->flip);
    state.up.push_back(up);
  }
  return state;
}

TEST(SavedGame, SaveAndRestoreRebuildTheSameTable) {
  SceneOptions options;
  options.draw3 = true;
  TableScene scene(options);
  ASSERT_TRUE(scene.Deal());
  // The default deal puts codes 0 to 27 on the tableau and 28 to 51 in the stock, so 51 is the top
  // of the stock.
  scene.TapCard(51);  // a draw of three
  ASSERT_TRUE(scene.Settle());
  scene.TapCard(0);  // the ace of spades to its foundation
  ASSERT_TRUE(scene.Settle());
  // Lets the clock move on, so that the saved time is not simply the zero of a new game.
  scene.harness.RunSeconds(3);
  const TableState before = StateOf(scene);
  const int moves = scene.game->moveNum, seconds = scene.game->timeNum, score = scene.game->scoreNum;
  scene.rule->SaveCardList();
  const std::string text = RecordStore::GetData("DataGamePlayingSave");
  // The search is held to position 0, so the record must begin with this text: the stock, from its
  // lowest card upwards.
  EXPECT_EQ(text.rfind(R"({"savedCardListUC":[[28,29,30,31)", 0), 0u) << text;
  // The flags cover the tableau piles alone. The first is empty because its ace has gone to a
  // foundation, and the second has one hidden card under an open one.
  EXPECT_NE(text.find(R"("savedCardFlip":[[],[false,true],)"), std::string::npos) << text;
  // The three numbers are moves, seconds and score; the 2 moves are the draw and the ace.
  EXPECT_NE(text.find(R"("otherStatus":[2,)" + std::to_string(seconds) + "," + std::to_string(score) +
                      R"(],"isDraw3Card":true,"gameMode":0,"LastChapter":1,"LastLevel":1,"LastBeginLine":0})"),
            std::string::npos)
      << text;

  // The setting now says one card at a time, so draw three after the restore can only come from
  // the record.
  DataSetting::Instance()->SetIsDraw3Card(false);
  scene.game->ClearData();
  ASSERT_TRUE(scene.game->AutoStartGame());
  ASSERT_TRUE(scene.Settle());
  EXPECT_EQ(StateOf(scene), before);
  EXPECT_EQ(scene.game->moveNum, moves);
  EXPECT_EQ(scene.game->timeNum, seconds);
  EXPECT_EQ(scene.game->textTime->text(), UIGame::FormatTime(seconds));
  EXPECT_EQ(scene.game->scoreNum, score);  // restored as displayed, not times 20
  EXPECT_TRUE(scene.game->isDraw3Card);
  // The history is not part of the record, so moves made before the save cannot be undone
  // afterwards.
  EXPECT_EQ(DataMoveHistory::Instance()->Count(), 0);
  EXPECT_TRUE(scene.CheckInvariants(false).empty());
  // Pile 7's face-up card was recorded as the pile was rebuilt.
  EXPECT_EQ(scene.rule->playSlot[6]->GetTopOpenCard(), scene.Card(27));
}

TEST(SavedGame, RestoredTableauSpacingFollowsTheSavedFlags) {
  TableScene scene;
  Layout layout;
  layout.play[2] = {C_(D, 9), C_(C, 4), C_(S, 8), C_(H, 7)};
  // The nine and the four are hidden, the eight and the seven are open.
  layout.faceDown[2] = 2;
  for (int suit = 1; suit <= 4; ++suit)
    for (int rank = 1; rank <= 13; ++rank) {
      const int code = C_(suit, rank);
      // All other cards go to the stock, because a record without the full deck is refused on
      // restore.
      if (code != C_(D, 9) && code != C_(C, 4) && code != C_(S, 8) && code != C_(H, 7)) layout.stock.push_back(code);
    }
  scene.Arrange(layout);
  scene.game->AddScore(1500, false);
  UIControl::gUIControl->gameMode = Define::GameMode::daily;
  scene.rule->SaveCardList();
  // The mode is daily while saving and normal before the restore, so finding daily at the end
  // proves that it was read from the record.
  UIControl::gUIControl->gameMode = Define::GameMode::normal;
  scene.game->ClearData();
  ASSERT_TRUE(scene.game->AutoStartGame());
  ASSERT_TRUE(scene.Settle());
  const Vec3 anchor = scene.rule->playSlot[2]->GetPosition();
  std::vector<float> offsets;
  for (const UICard* card : scene.rule->playSlot[2]->cardList) offsets.push_back(card->GetPosition().y - anchor.y);
  // A card lies 18 below a hidden one and 48 below an open one: 0, 18, 36, and then 36 + 48 = 84
  // under the open eight.
  EXPECT_EQ(offsets, (std::vector<float>{0, -18, -36, -84}));
  EXPECT_EQ(scene.game->scoreNum, 1500);
  EXPECT_EQ(UIControl::gUIControl->gameMode, Define::GameMode::daily);
}

TEST(SavedGame, OnlyFoundationCardsSaveNothing) {
  TableScene scene;
  Layout layout;
  layout.play[0] = {C_(S, 1)};
  scene.Arrange(layout);
  scene.rule->SaveCardList();
  EXPECT_TRUE(DataGamePlaying::Instance()->HasSavedGame());
  Layout done;
  done.win[0] = {C_(S, 1)};
  scene.Arrange(done);
  scene.rule->SaveCardList();
  // Saving a table with nothing outside the foundations also removes the record stored before, so
  // a later start finds no game to continue.
  EXPECT_FALSE(DataGamePlaying::Instance()->HasSavedGame());
  EXPECT_FALSE(scene.game->AutoStartGame());
}

TEST(SavedGame, AStoredRecordThatCannotBeRebuiltIsSetAsideAndCleared) {
  // A real saved game as stored text, damaged the ways a record can be.
  std::string stored;
  {
    // The scene ends with this block, before the damaged ones are built; only the stored text is
    // carried on.
    TableScene scene;
    ASSERT_TRUE(scene.Deal(1, 1));
    scene.rule->SaveCardList();
    stored = RecordStore::GetData("DataGamePlayingSave");
  }
  ASSERT_FALSE(stored.empty());
  struct Case {
    const char* name;
    std::function<void(nlohmann::ordered_json&)> damage;
  };
  // Each entry breaks one rule of an otherwise good record: thirteen piles, 52 different codes
  // from 0 to 51, flags that match their pile, and counters that are not negative.
  const Case cases[] = {
      {"a pile missing", [](nlohmann::ordered_json& r) { r["savedCardListUC"].erase(12); }},
      {"a repeated card", [](nlohmann::ordered_json& r) { r["savedCardListUC"][0][0] = r["savedCardListUC"][0][1]; }},
      {"a code outside the deck", [](nlohmann::ordered_json& r) { r["savedCardListUC"][0][0] = 52; }},
      {"a negative code", [](nlohmann::ordered_json& r) { r["savedCardListUC"][2][0] = -1; }},
      {"a card missing", [](nlohmann::ordered_json& r) { r["savedCardListUC"][0].erase(0); }},
      {"flags that do not match", [](nlohmann::ordered_json& r) { r["savedCardFlip"][6].erase(0); }},
      {"a negative move count", [](nlohmann::ordered_json& r) { r["otherStatus"][0] = -1; }},
      {"a negative time", [](nlohmann::ordered_json& r) { r["otherStatus"][1] = -2147483647; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Parsed afresh for each case so that damage does not add up. The ordered type keeps the keys
    // in their stored order.
    nlohmann::ordered_json record = nlohmann::ordered_json::parse(stored);
    c.damage(record);
    SceneOptions options;
    options.playingRecord = record.dump();
    TableScene scene(options);
    // Drops what building the scene has logged, so the single error counted below belongs to the
    // restore.
    scene.harness.log().Clear();
    EXPECT_FALSE(scene.game->AutoStartGame());
    EXPECT_EQ(scene.harness.log().Count(LogChannel::Error), 1u);
    EXPECT_TRUE(scene.harness.log().Contains(LogChannel::Error, "the saved game cannot be restored"));
    // The refused text is kept unchanged under a second key, while the main record is emptied of
    // its cards.
    EXPECT_EQ(RecordStore::GetData("DataGamePlayingSave.corrupt"), options.playingRecord);
    // Forgotten in the store too, with the last line's position kept for the replay.
    const nlohmann::ordered_json after = nlohmann::ordered_json::parse(RecordStore::GetData("DataGamePlayingSave"));
    EXPECT_TRUE(after["savedCardListUC"].empty());
    EXPECT_TRUE(after["otherStatus"].empty());
    EXPECT_EQ(after["LastChapter"], record["LastChapter"]);
    EXPECT_EQ(after["LastLevel"], record["LastLevel"]);
    EXPECT_EQ(after["LastBeginLine"], record["LastBeginLine"]);
    EXPECT_FALSE(scene.game->isPlayingGame);
    // The refusal must come before cards are placed, or at least leave none behind in a pile.
    for (UISlot* slot : scene.rule->AllSlots()) EXPECT_TRUE(slot->cardList.empty());
    // A second start finds no saved game and says nothing more.
    EXPECT_FALSE(scene.game->AutoStartGame());
    // Still one error in all, as the cleared record now counts as no saved game rather than a
    // broken one.
    EXPECT_EQ(scene.harness.log().Count(LogChannel::Error), 1u);
  }
}

TEST(SavedGame, AutoPlaySavesTheGameFirst) {
  TableScene scene;
  Layout layout;
  layout.play[0] = {C_(S, 1)};
  scene.Arrange(layout);
  // No frame runs before the check, so the button itself must save. Once the ace had reached its
  // foundation there would be nothing left to store.
  scene.game->BtnAutoPlay();
  EXPECT_TRUE(DataGamePlaying::Instance()->HasSavedGame());
}

}  // namespace

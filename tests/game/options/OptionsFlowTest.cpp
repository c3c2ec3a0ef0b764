// The options and language dialogs as a player reaches them from the table's gear button:
// switches set up silently from the stored settings, each switch storing its value, the
// draw-mode notice, the hand rearranging the table at once, and a language change re-texting
// the open and kept views.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/localization/TermTable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "game/player/DataSetting.h"
#include "game/player/DataSolverSetting.h"
#include "game/player/Language.h"
#include "game/player/NotificationManager.h"
#include "game/player/UITipLanguage.h"
#include "game/player/UITipOption.h"
#include "game/screens/UIControl.h"
#include "game/screens/UIGame.h"
#include "game/solitaire/DataSolitaireRule.h"
#include "game/solitaire/UICard.h"
#include "game/solitaire/UIDeckSlot.h"
#include "tests/support/game/GameBoot.h"

namespace {

using engine::LogChannel;
using game_testing::GameBoot;

// Both dialog paths are prefixes: the helpers and tests append the panel, row and button names to
// them, so renaming or moving a dialog's node has to be matched here.
constexpr const char* kOption = "CanvasFloat/UITipOption";
constexpr const char* kLanguage = "CanvasFloat/UITipLanguage";

// The booted table with its options dialog opened through the gear button.
struct Table {
  // Has to succeed before the other helpers are used, since they tap and read the booted table;
  // hence the ASSERT_TRUE on it at the start of each test.
  bool Boot() { return boot.BootToTable(); }
  // Returns null both when the gear button can't be tapped and when no dialog is there after 30
  // frames, so callers assert on the result before touching the dialog.
  UITipOption* OpenOptions() {
    if (!boot.driver.Tap("Canvas/UIGame/BtnOption")) return nullptr;
    boot.harness.RunFrames(30);
    engine::Node* node = boot.harness.Find(kOption);
    return node ? node->GetComponent<UITipOption>() : nullptr;
  }
  // Goes through the options dialog because the language button sits on its panel. The wait is
  // bounded: if the language dialog doesn't appear, the lookup afterwards finds nothing and the
  // result is null instead of a hang.
  UITipLanguage* OpenLanguage() {
    if (!OpenOptions() || !boot.driver.Tap(std::string(kOption) + "/Panel/Language/BtnShowLanguage")) return nullptr;
    boot.harness.RunUntil([&] { return boot.harness.Find(kLanguage) != nullptr; }, 60);
    boot.harness.RunFrames(30);
    engine::Node* node = boot.harness.Find(kLanguage);
    return node ? node->GetComponent<UITipLanguage>() : nullptr;
  }
  bool TapSwitch(const char* row) { return boot.driver.Tap(std::string(kOption) + "/Panel/" + row + "/Toggle"); }
  // Counts the click sounds played since the table was built, not since the last call. Tests take
  // the count before an action and compare with it afterwards.
  int Clicks() const {
    const std::vector<std::string> names = boot.sound.PlayedNames();
    return static_cast<int>(std::count(names.begin(), names.end(), "se_btnclick"));
  }
  // The raw text of the settings record, empty when nothing has been stored. Tests search it for a
  // field such as "music":false, which shows that the value reached the prefs and not just the
  // DataSetting object.
  std::string StoredRecord() { return boot.harness.prefs().GetString(DataSetting::SaveName).value_or(""); }
  std::string Term(const char* key, const char* code) const {
    const engine::TermTable& terms = boot.localization.Terms();
    return terms.Find(key, terms.ColumnOf(code)).value_or("?");
  }

  // Each Table boots a game of its own, so a test or loop pass that needs default settings builds
  // a new one.
  GameBoot boot;
};

// An unset reference reads as off instead of being followed.
bool IsOn(const engine::Ref<engine::Toggle>& toggle) { return toggle.Get() && toggle->isOn(); }

std::string TextAt(GameBoot& boot, const std::string& path) {
  engine::Node* node = boot.harness.Find(path);
  const engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr;
  return text ? text->text() : "<none>";
}

// Changes the settings behind the dialog's back, then opens it. The switches have to take over
// values that differ from the table's state without running the effects a player's tap would have.
TEST(OptionsFlow, OpeningShowsTheStoredSettingsWithoutClickingNoticingOrRearranging) {
  Table table;
  ASSERT_TRUE(table.Boot());
  DataSetting& setting = *DataSetting::Instance();
  // Written straight to DataSetting after the boot, so no switch has reacted to them. Sound is
  // left alone and is expected to show on.
  setting.SetGameMusic(false);
  setting.SetIsDraw3Card(true);  // the deal on the table draws one: a change would show the notice
  setting.SetIsLeftHand(true);   // not applied to the table yet: a change would rearrange it
  setting.SetNotification(false);
  setting.SetLanguage(static_cast<int>(Language::German));
  // Remembered before the dialog opens: the left-hand layout puts the deck under another parent,
  // so an unchanged parent shows that the stored left-hand value was not applied.
  engine::Node* deckParent = table.boot.game()->GetRule()->deckSlot->node()->parent();
  const int clicksBefore = table.Clicks();

  UITipOption* tip = table.OpenOptions();
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(IsOn(tip->ToggleSound));
  EXPECT_FALSE(IsOn(tip->ToggleMusic));
  EXPECT_TRUE(IsOn(tip->ToggleCardNum));
  EXPECT_TRUE(IsOn(tip->ToggleHandType));
  EXPECT_FALSE(IsOn(tip->ToggleNotification));
  EXPECT_EQ(table.Clicks(), clicksBefore) << "setting up the switches is silent";
  EXPECT_FALSE(tip->isShowingAni);
  EXPECT_FALSE(tip->mTextCard->node()->activeSelf());
  EXPECT_EQ(table.boot.game()->GetRule()->deckSlot->node()->parent(), deckParent) << "the table is not rearranged";
  // Once the dialog is open no first-time flag may still be set, or a player's first tap could be
  // taken for part of the setup.
  EXPECT_TRUE(std::all_of(tip->isFirstTime.begin(), tip->isFirstTime.end(), [](bool first) { return !first; }));
  // Only the current language's flag shows.
  for (size_t i = 0; i < tip->mFlag.size(); ++i)
    EXPECT_EQ(tip->mFlag[i]->activeSelf(), i == static_cast<size_t>(Language::German)) << kLanguageCodes[i];
}

// Runs the same checks on four switches, with a new table for each so that one switch's change
// can't affect the next.
TEST(OptionsFlow, EachSwitchStoresItsValueLogsAndClicks) {
  struct Case {
    const char* row;
    // An empty string means that no log line is checked for this switch.
    const char* logLine;
    // A pointer to the getter lets one loop read a different setting in each case; it is called on
    // the DataSetting instance with ->*.
    bool (DataSetting::*stored)() const;
    const char* field;
  };
  const Case cases[] = {
      {"Music", "ToggleMusic is False", &DataSetting::GetGameMusic, "\"music\":false"},
      {"CardNum", "Is draw three card True", &DataSetting::GetIsDraw3Card, "\"isDraw3Card\":true"},
      {"HandType", "Is left hand True", &DataSetting::GetIsLeftHand, "\"isLeftHand\":true"},
      {"Notification", "", &DataSetting::GetNotification, "\"notification\":false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    Table table;
    ASSERT_TRUE(table.Boot());
    // The getter is compared with the opposite of this value, while the record is compared with
    // fixed text. Both hold only if the default is the reverse of that text: music starts true, so
    // one tap stores "music":false.
    const bool before = (DataSetting::Instance()->*c.stored)();
    ASSERT_NE(table.OpenOptions(), nullptr);
    const int clicks = table.Clicks();
    // Cleared after the dialog has opened, so a matching line can only come from the tap that
    // follows.
    table.boot.harness.log().Clear();
    ASSERT_TRUE(table.TapSwitch(c.row));
    EXPECT_EQ((DataSetting::Instance()->*c.stored)(), !before);
    EXPECT_NE(table.StoredRecord().find(c.field), std::string::npos) << table.StoredRecord();
    if (*c.logLine) {
      EXPECT_TRUE(table.boot.harness.log().Contains(LogChannel::Info, c.logLine));
    }
    EXPECT_EQ(table.Clicks(), clicks + 1);
  }
}

// Sound is tested apart from the other switches because it decides whether its own click is heard:
// the new value applies before the click, so turning it off adds none and turning it on adds one.
TEST(OptionsFlow, TurningSoundOffIsSilentAndMutesTurningItOnClicks) {
  Table table;
  ASSERT_TRUE(table.Boot());
  ASSERT_NE(table.OpenOptions(), nullptr);
  const int clicks = table.Clicks();
  ASSERT_TRUE(table.TapSwitch("Sound"));
  EXPECT_FALSE(DataSetting::Instance()->GetGameSound());
  EXPECT_TRUE(table.boot.sound.Muted()) << "effects stop";
  EXPECT_TRUE(table.boot.harness.log().Contains(LogChannel::Info, "ToggleSound is False"));
  EXPECT_EQ(table.Clicks(), clicks) << "no click for the click that turned sound off";
  ASSERT_TRUE(table.TapSwitch("Sound"));
  EXPECT_FALSE(table.boot.sound.Muted());
  EXPECT_EQ(table.Clicks(), clicks + 1);
}

// The reminders of the default schedule, by identifier (their delay in seconds).
std::vector<int> ScheduledIds(GameBoot& boot) {
  std::vector<int> ids;
  // Keeps the order of the schedule, so the comparisons below check the order of the reminders as
  // well as their identifiers.
  for (const engine::LocalNotification& n : boot.harness.notifications().Scheduled()) ids.push_back(n.id);
  return ids;
}

TEST(OptionsFlow, TheNotificationSwitchCancelsAndReschedulesTheReminders) {
  // In days of 86400 seconds these are 1, 3, 5, 15, 20 and 25; for example 259200 / 86400 = 3.
  const std::vector<int> reminders{86400, 259200, 432000, 1296000, 1728000, 2160000};
  Table table;
  ASSERT_TRUE(table.Boot());
  // The reminders wait for the ad configuration, which falls back to the shipped table.
  table.boot.harness.RunUntil([&] { return !ScheduledIds(table.boot).empty(); }, 15 * 60);
  // Also catches a wait that ran out, since the list would then still be empty. The later checks
  // mean nothing without reminders to cancel.
  ASSERT_EQ(ScheduledIds(table.boot), reminders) << "scheduled at start-up with the switch on";
  ASSERT_NE(table.OpenOptions(), nullptr);

  ASSERT_TRUE(table.TapSwitch("Notification"));
  EXPECT_TRUE(ScheduledIds(table.boot).empty());
  EXPECT_FALSE(table.boot.harness.notifications().Enabled());

  ASSERT_TRUE(table.TapSwitch("Notification"));
  // Cancelling is checked straight after the tap, but rescheduling is given ten frames before the
  // list is read.
  table.boot.harness.RunFrames(10);
  EXPECT_EQ(ScheduledIds(table.boot), reminders);
  EXPECT_TRUE(table.boot.harness.notifications().Enabled());
}

TEST(OptionsFlow, TheDrawNoticeRisesOnceAndIsNotReplayedWhileItAnimates) {
  Table table;
  ASSERT_TRUE(table.Boot());
  // The notice depends on the setting differing from the deal on the table, so the test needs a
  // deal that draws one before it switches to three.
  ASSERT_FALSE(table.boot.game()->isDraw3Card);
  UITipOption* tip = table.OpenOptions();
  ASSERT_NE(tip, nullptr);
  engine::Node* notice = tip->mTextCard->node();

  ASSERT_TRUE(table.TapSwitch("CardNum"));  // three, the table draws one: the notice
  EXPECT_TRUE(tip->isShowingAni);
  EXPECT_TRUE(notice->activeSelf());
  EXPECT_NEAR(notice->localPosition().y, UITipOption::NoticeStartY, 5) << "a frame of the tap has run";
  table.boot.harness.RunSeconds(0.5f);
  // Kept to detect a restart: that would put the notice back at NoticeStartY, below this height,
  // and the comparison after the next two taps would fail.
  const float risen = notice->localPosition().y;
  EXPECT_GT(risen, UITipOption::NoticeStartY);
  EXPECT_GT(tip->mTextCard->color().a, 0.9f) << "faded in";

  // One and three again while it animates: the second would show it, but it is not restarted.
  ASSERT_TRUE(table.TapSwitch("CardNum"));
  EXPECT_FALSE(DataSetting::Instance()->GetIsDraw3Card()) << "the value is stored all the same";
  ASSERT_TRUE(table.TapSwitch("CardNum"));
  EXPECT_TRUE(DataSetting::Instance()->GetIsDraw3Card());
  EXPECT_GE(notice->localPosition().y, risen);
  // With the half second above, at least 1.6 seconds have passed since the notice was first shown,
  // which is enough for it to end and hide itself.
  table.boot.harness.RunSeconds(1.1f);
  EXPECT_FALSE(tip->isShowingAni);
  EXPECT_FALSE(notice->activeSelf());
  // The notice keeps its end position after it is hidden, so the next showing has to set the start
  // position again.
  EXPECT_FLOAT_EQ(notice->localPosition().y, UITipOption::NoticeEndY);

  // Back to one after it has ended: the table draws one, so no notice.
  ASSERT_TRUE(table.TapSwitch("CardNum"));
  EXPECT_FALSE(tip->isShowingAni);
  EXPECT_FALSE(notice->activeSelf());
}

// The switch changes the stored setting, while the game holds its own isDraw3Card for the current
// deal. The two differ until a new deal is started from the game dialog.
TEST(OptionsFlow, TheDealOnTheTableKeepsItsDrawAndTheNextDealTakesTheNewOne) {
  Table table;
  ASSERT_TRUE(table.Boot());
  ASSERT_NE(table.OpenOptions(), nullptr);
  ASSERT_TRUE(table.TapSwitch("CardNum"));
  EXPECT_FALSE(table.boot.game()->isDraw3Card);
  ASSERT_TRUE(table.boot.driver.Tap(std::string(kOption) + "/Panel/BtnClose"));
  table.boot.harness.RunFrames(30);
  table.boot.game()->BtnShowTipGame();
  table.boot.harness.RunFrames(30);
  // Play starts the new deal, and this is where the game takes over the stored draw mode; the 120
  // frames give it time to do so.
  ASSERT_TRUE(table.boot.driver.Tap("CanvasFloat/UITipGame/Panel/BtnPlay"));
  table.boot.harness.RunFrames(120);
  EXPECT_TRUE(table.boot.game()->isDraw3Card);
}

TEST(OptionsFlow, TheLeftHandSwitchRearrangesThePilesAtOnce) {
  Table table;
  ASSERT_TRUE(table.Boot());
  UIGame* game = table.boot.game();
  DataSolitaireRule* rule = game->GetRule();
  // Starts from the default layout, so the first tap has to move the deck to the left parent and
  // the second has to bring it back.
  ASSERT_EQ(rule->deckSlot->node()->parent(), game->deckSlotParent);
  ASSERT_NE(table.OpenOptions(), nullptr);
  ASSERT_TRUE(table.TapSwitch("HandType"));
  EXPECT_EQ(rule->deckSlot->node()->parent(), game->deckSlotParentLeft) << "in the same frame as the tap";
  ASSERT_TRUE(table.TapSwitch("HandType"));
  EXPECT_EQ(rule->deckSlot->node()->parent(), game->deckSlotParent);
}

TEST(LanguageFlow, OneSwitchIsOnAndAChoiceIsStoredAndReTextsTheOpenAndKeptViews) {
  Table table;
  ASSERT_TRUE(table.Boot());
  UITipLanguage* tip = table.OpenLanguage();
  ASSERT_NE(tip, nullptr);
  // Lists the indexes of the switches that are on. Comparing the whole list with a single value
  // checks both that the right switch is on and that no other is.
  auto onSwitches = [&] {
    std::vector<int> on;
    for (int i = 0; i < static_cast<int>(tip->toggleLanguage.size()); ++i)
      if (IsOn(tip->toggleLanguage[i])) on.push_back(i);
    return on;
  };
  EXPECT_EQ(onSwitches(), (std::vector<int>{static_cast<int>(Language::Engilsh)}));
  EXPECT_TRUE(tip->canSound);

  struct Case {
    Language language;
    const char* code;
  };
  // Both choices are made in the same open dialog, so the second one starts from Arabic and shows
  // that the previous switch goes off whatever the language was.
  for (const Case& c : {Case{Language::Arabic, "ar"}, Case{Language::Japanese, "ja"}}) {
    SCOPED_TRACE(c.code);
    // The enum value serves as the switch's index, the stored number and the index into
    // kLanguageNames, so these have to keep the same order.
    const int value = static_cast<int>(c.language);
    const int clicks = table.Clicks();
    // Rows are named by language code, as in Row_ar, while the record stores the number.
    ASSERT_TRUE(table.boot.driver.Tap(std::string(kLanguage) + "/Panel/Row_" + c.code + "/Toggle"));
    EXPECT_EQ(onSwitches(), (std::vector<int>{value}));
    EXPECT_EQ(DataSetting::Instance()->GetLanguage(), value);
    EXPECT_NE(table.StoredRecord().find("\"language\":" + std::to_string(value)), std::string::npos);
    EXPECT_EQ(table.boot.localization.CurrentLanguageCode(), c.code);
    EXPECT_EQ(table.boot.driver.ui().language(), c.code) << "fonts and direction follow";
    EXPECT_EQ(table.Clicks(), clicks + 1);
    EXPECT_TRUE(
        table.boot.harness.log().Contains(LogChannel::Info, "GetLanguage ()  " + std::string(kLanguageNames[value])));
    // The open dialog, the table and a kept screen all show the new language.
    EXPECT_EQ(TextAt(table.boot, std::string(kLanguage) + "/Panel/Title/Text"), table.Term("LANGUAGE", c.code));
    // The booted table is a classic game, so its mode label has to show the CLASSIC term in the
    // new language.
    EXPECT_EQ(table.boot.game()->textModeName->text(), table.Term("CLASSIC", c.code));
    EXPECT_EQ(TextAt(table.boot, "Canvas/UITheme/Title"), table.Term("THEMES", c.code));
    EXPECT_EQ(TextAt(table.boot, "Canvas/UISeavale/NeedClose/Top/Title"), table.Term("SEAVALE", c.code));
  }

  // Tapping the switch that is on leaves it on: there is always a language.
  ASSERT_TRUE(table.boot.driver.Tap(std::string(kLanguage) + "/Panel/Row_ja/Toggle"));
  EXPECT_EQ(onSwitches(), (std::vector<int>{static_cast<int>(Language::Japanese)}));
  // Dialogs opened later are built in the new language.
  ASSERT_TRUE(table.boot.driver.Tap(std::string(kLanguage) + "/Panel/BtnClose"));
  table.boot.harness.RunFrames(30);
  ASSERT_NE(table.OpenOptions(), nullptr);
  EXPECT_EQ(TextAt(table.boot, std::string(kOption) + "/Panel/Sound/Text"), table.Term("OPTION_SOUND", "ja"));
}

}  // namespace

// The solver's switches under their own heading: each shows and stores its own value in its own
// record (the settings record is left as it was), and the four-colour switch re-dresses the
// cards on the table at once.
TEST(OptionsFlow, SolverSwitchesKeepTheirOwnRecordAndFourColoursApplyAtOnce) {
  Table table;
  ASSERT_TRUE(table.Boot());
  // The last loop looks at the cards' fronts, so a game is started and given 60 frames before the
  // options open.
  table.boot.game()->StartGame();
  table.boot.harness.RunFrames(60);
  ASSERT_NE(table.OpenOptions(), nullptr);
  EXPECT_EQ(TextAt(table.boot, std::string(kOption) + "/Panel/SolverHeading"), table.Term("OPTION_SOLVER", "en"));
  const struct {
    const char* row;
    bool byDefault;
    bool (DataSolverSetting::*stored)() const;
  } rows[] = {
      {"DeadEndNotice", true, &DataSolverSetting::GetDeadEndNotice},
      {"WarnLosingMove", false, &DataSolverSetting::GetWarnLosingMove},
      {"LineHints", false, &DataSolverSetting::GetLineHints},
      {"FourColourSuits", false, &DataSolverSetting::GetFourColourSuits},
  };
  // Taken before the first solver switch is tapped and compared after the last one, so a solver
  // value written into the settings record would show.
  const std::string settings = table.StoredRecord();
  const DataSolverSetting& solver = *DataSolverSetting::Instance();
  for (const auto& row : rows) {
    engine::Node* node = table.boot.harness.Find(std::string(kOption) + "/Panel/" + row.row + "/Toggle");
    ASSERT_NE(node, nullptr) << row.row;
    // Checks the default before the tap, since the stored value is then expected to be its
    // opposite.
    EXPECT_EQ(node->GetComponent<engine::Toggle>()->isOn(), row.byDefault) << row.row;
    const int clicks = table.Clicks();
    ASSERT_TRUE(table.TapSwitch(row.row));
    EXPECT_EQ((solver.*row.stored)(), !row.byDefault) << row.row;
    EXPECT_EQ(table.Clicks(), clicks + 1) << row.row;
  }
  EXPECT_EQ(table.StoredRecord(), settings) << "the settings record changed";
  const std::string record = table.boot.harness.prefs().GetString(DataSolverSetting::SaveName).value_or("");
  // Compares the whole record, so an extra, missing or reordered field fails too. Each value is
  // its default flipped: true, false, false, false becomes false, true, true, true.
  EXPECT_EQ(record, R"({"deadEndNotice":false,"warnLosingMove":true,"lineHints":true,"fourColourSuits":true})");

  // Every card on the table already wears the four-colour front of its design.
  for (UICard* card : table.boot.game()->GetRule()->allCards) {
    engine::Node* front = card->cardFront.Get();
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->name(), "CardFront_05_4C") << card->uc;
  }
}

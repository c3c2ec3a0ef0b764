// The settings holder in the headless harness, with an in-memory localization service whose
// terms are the game's own term file.
#include "game/player/DataSetting.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "engine/localization/FakeLocalization.h"
#include "engine/resources/Resources.h"
#include "game/foundation/SingletonRegistry.h"
#include "tests/support/Harness.h"

namespace {

using engine::FakeLocalization;
using engine::LogChannel;
using engine::testing::Harness;
using Json = nlohmann::ordered_json;

// Gives each test its own preference store, log and localization service. The holder reads the
// stored record and the device language when it is first asked for, so a test has to place its
// record or swap the language before its first DataSetting::Instance() call. Results are then
// checked on three sides: the getters, the stored JSON and the codes sent to the service.
class DataSettingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot_ = engine::Resources::AssetsRoot();
    // The root has to be set before LoadAsset, which reads the term file from beneath it.
    engine::Resources::SetAssetsRoot(SOLITAIRE_ASSETS_DIR);
    localization_.SetTerms(engine::TermTable::LoadAsset("Localization/terms"));
    previousLocalization_ = engine::Localization::Install(&localization_);
  }
  // Runs before the members are destroyed, so the global service pointer has left localization_ by
  // the time that object goes away.
  void TearDown() override {
    engine::Localization::Install(previousLocalization_);
    engine::Resources::SetAssetsRoot(previousRoot_);
  }

  // Parses the record as it stands in the store, not as the holder sees it. A missing record fails
  // the expectation but still yields an empty object, so the test goes on without a parse
  // exception.
  Json Stored() {
    const auto text = harness_.prefs().GetString(DataSetting::SaveName);
    EXPECT_TRUE(text.has_value());
    return Json::parse(text.value_or("{}"));
  }

  Harness harness_;
  FakeLocalization localization_{"en"};
  engine::Localization* previousLocalization_ = nullptr;
  std::string previousRoot_;
};

TEST_F(DataSettingTest, FirstStartWritesTheDefaultsInFieldOrder) {
  DataSetting* setting = DataSetting::Instance();
  ASSERT_NE(setting, nullptr);
  // The twenty base indexes, 0 to 19, which a new record unlocks in each of the three sets.
  std::string all = "[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19]";
  // Comparing the raw text rather than parsed JSON also pins the member names and their order.
  EXPECT_EQ(harness_.prefs().GetString("DataSettingSave"),
            R"({"sound":true,"music":true,"notification":true,"isDraw3Card":false,"isLeftHand":false,)"
            R"("bgIndex":9,"cardFrontIndex":4,"cardBackIndex":0,"unlockBg":)" +
                all + R"(,"unlockCardFront":)" + all + R"(,"unlockCardBack":)" + all + R"(,"language":0})");
  EXPECT_EQ(setting->GetBgIndex(), 9);
  EXPECT_EQ(setting->GetCardFrontIndex(), 4);
  EXPECT_EQ(setting->GetCardBackIndex(), 0);
  // The two ends of the base range; 20 and -1 below are the nearest indexes outside it.
  for (int i : {0, 19}) {
    EXPECT_TRUE(setting->GetBgIsUnlock(i));
    EXPECT_TRUE(setting->GetCardFrontIsUnlock(i));
    EXPECT_TRUE(setting->GetCardBackIsUnlock(i));
  }
  EXPECT_FALSE(setting->GetBgIsUnlock(20));
  EXPECT_FALSE(setting->GetCardBackIsUnlock(-1));
  EXPECT_FALSE(setting->IsAdMute());
}

TEST_F(DataSettingTest, EverySetterWritesTheWholeRecord) {
  struct Case {
    const char* field;
    std::function<void(DataSetting&)> change;
    Json expected;
  };
  // Each value differs from the default written at first start, so a setter that stored nothing
  // would be noticed. For example, bgIndex goes from 9 to 2 and language from 0 to 8.
  const Case cases[] = {
      {"sound", [](DataSetting& s) { s.SetGameSound(false); }, false},
      {"music", [](DataSetting& s) { s.SetGameMusic(false); }, false},
      {"notification", [](DataSetting& s) { s.SetNotification(false); }, false},
      {"isDraw3Card", [](DataSetting& s) { s.SetIsDraw3Card(true); }, true},
      {"isLeftHand", [](DataSetting& s) { s.SetIsLeftHand(true); }, true},
      {"bgIndex", [](DataSetting& s) { s.SetBgUseIndex(2); }, 2},
      {"cardFrontIndex", [](DataSetting& s) { s.SetCardFrontUseIndex(0); }, 0},
      {"cardBackIndex", [](DataSetting& s) { s.SetCardBackUseIndex(7); }, 7},
      {"language", [](DataSetting& s) { s.SetLanguage(8); }, 8},
  };
  DataSetting* setting = DataSetting::Instance();
  ASSERT_NE(setting, nullptr);
  // Read once, after Instance() has written the defaults; the loop then applies each change to
  // this copy instead of reading it again.
  Json expected = Stored();
  for (const Case& c : cases) {
    c.change(*setting);
    expected[c.field] = c.expected;
    // The earlier changes are still there: each write carries the whole record.
    EXPECT_EQ(Stored(), expected) << c.field;
  }
  EXPECT_FALSE(setting->GetGameSound());
  EXPECT_FALSE(setting->GetGameMusic());
  EXPECT_FALSE(setting->GetNotification());
  EXPECT_TRUE(setting->GetIsDraw3Card());
  EXPECT_TRUE(setting->GetIsLeftHand());
  EXPECT_EQ(setting->GetLanguage(), 8);
}

TEST_F(DataSettingTest, UnlocksAddOnceAndAreWritten) {
  DataSetting* setting = DataSetting::Instance();
  setting->UnlockBgIndex(25);
  setting->UnlockCardFrontIndex(3);  // already in
  setting->UnlockCardBackIndex(40);
  EXPECT_TRUE(setting->GetBgIsUnlock(25));
  EXPECT_TRUE(setting->GetCardBackIsUnlock(40));
  // The three sets are separate: 25 was unlocked as a background, which leaves the card fronts
  // untouched.
  EXPECT_FALSE(setting->GetCardFrontIsUnlock(25));
  const Json stored = Stored();
  // Twenty base entries plus the new 25 make 21, with the new one at the end. The card fronts stay
  // at 20 because 3 was already among them.
  EXPECT_EQ(stored["unlockBg"].size(), 21u);
  EXPECT_EQ(stored["unlockBg"].back(), 25);
  EXPECT_EQ(stored["unlockCardFront"].size(), 20u);
  EXPECT_EQ(stored["unlockCardBack"].back(), 40);
}

TEST_F(DataSettingTest, AdsAreMutedWhenEitherSwitchIsOff) {
  DataSetting* setting = DataSetting::Instance();
  struct Case {
    bool sound, music, muted;
  };
  for (const Case c :
       {Case{true, true, false}, Case{false, true, true}, Case{true, false, true}, Case{false, false, true}}) {
    // Both switches are set in each row, so no row depends on what the one before it left.
    setting->SetGameSound(c.sound);
    setting->SetGameMusic(c.music);
    EXPECT_EQ(setting->IsAdMute(), c.muted) << c.sound << c.music;
  }
}

TEST_F(DataSettingTest, StoredRecordReplacesDefaultsAndKeepsTheBaseUnlocks) {
  // The lists are deliberately short of the base set: one holds just 3 and 25, the other is empty.
  // The member "extra" belongs to no setting and shows later whether the text was rewritten.
  harness_.prefs().SetString("DataSettingSave",
                             R"({"sound":false,"isLeftHand":true,"bgIndex":1,"unlockBg":[3,25],"unlockCardBack":[],)"
                             R"("language":9,"extra":1})");
  DataSetting* setting = DataSetting::Instance();
  EXPECT_FALSE(setting->GetGameSound());
  EXPECT_TRUE(setting->GetGameMusic());  // absent: default
  EXPECT_TRUE(setting->GetIsLeftHand());
  EXPECT_EQ(setting->GetBgIndex(), 1);
  EXPECT_EQ(setting->GetCardFrontIndex(), 4);
  // Loading merges the stored lists with the base set, so even the empty list ends up with 0 to
  // 19. Of the indexes above that, 25 came from the record and 24 did not.
  for (int i = 0; i < 20; ++i) {
    EXPECT_TRUE(setting->GetBgIsUnlock(i)) << i;
    EXPECT_TRUE(setting->GetCardBackIsUnlock(i)) << i;
  }
  EXPECT_TRUE(setting->GetBgIsUnlock(25));
  EXPECT_FALSE(setting->GetBgIsUnlock(24));
  // The stored language is the holder's, but the service keeps the device's language.
  EXPECT_EQ(setting->GetLanguage(), 9);
  // Text follows the holder's index, not the service's current code: 9 picks the Japanese column
  // while the service is still at "en".
  EXPECT_EQ(localization_.CurrentLanguageCode(), "en");
  EXPECT_EQ(setting->GetTextByKey("CLASSIC"), "クラシック");
  // A present record is not rewritten just by loading it.
  EXPECT_EQ(Stored()["extra"], 1);
}

// The views turn an index into a theme number by adding one: an index outside the sets would
// name no theme, or overflow there.
TEST_F(DataSettingTest, ThemeIndexesOutsideTheSetsGoBackToTheirDefaults) {
  // One index far above the range, one below it and one just past its end, as 19 is the last valid
  // index.
  harness_.prefs().SetString("DataSettingSave",
                             R"({"sound":false,"bgIndex":2147483647,"cardFrontIndex":-1,"cardBackIndex":20})");
  DataSetting* setting = DataSetting::Instance();
  EXPECT_FALSE(setting->GetGameSound()) << "the rest of the record is the player's";
  EXPECT_EQ(setting->GetBgIndex(), 9);
  EXPECT_EQ(setting->GetCardFrontIndex(), 4);
  EXPECT_EQ(setting->GetCardBackIndex(), 0);
  EXPECT_TRUE(harness_.log().Contains(LogChannel::Warning, "bgIndex 2147483647 is outside 0 to 19; using 9"));
  EXPECT_TRUE(harness_.log().Contains(LogChannel::Warning, "cardFrontIndex -1 is outside 0 to 19; using 4"));
  EXPECT_TRUE(harness_.log().Contains(LogChannel::Warning, "cardBackIndex 20 is outside 0 to 19; using 0"));
}

// A damaged or repaired record is written back at the start that finds it, so the next start
// finds a sound one and logs nothing.
struct DamageCase {
  const char* text;
  LogChannel channel;
  // A fragment to look for in the given channel, not the whole log line.
  const char* logged;
  bool sound;  // what the rebuilt record keeps
};

class DamagedSettingTest : public DataSettingTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedSettingTest, RecordIsRebuiltAndWrittenBackAtOnce) {
  const DamageCase& c = GetParam();
  harness_.prefs().SetString("DataSettingSave", c.text);
  DataSetting* setting = DataSetting::Instance();
  EXPECT_EQ(setting->GetGameSound(), c.sound);
  EXPECT_TRUE(harness_.log().Contains(c.channel, c.logged));
  // Both rows end with the same two indexes: either the whole record went back to defaults, or the
  // one bad index did and bgIndex was absent from the text.
  const Json stored = Stored();
  EXPECT_EQ(stored["bgIndex"], 9);
  EXPECT_EQ(stored["cardBackIndex"], 0);
  EXPECT_EQ(stored["sound"], c.sound);

  // The next start.
  SingletonRegistry::ResetAll();
  // Dropping the singletons makes the next Instance() load again from the same store. The log is
  // emptied first so that the count covers this second load alone.
  harness_.log().Clear();
  EXPECT_EQ(DataSetting::Instance()->GetGameSound(), c.sound);
  EXPECT_EQ(harness_.log().Count(LogChannel::Error) + harness_.log().Count(LogChannel::Warning), 0u);
}

// The two kinds of damage differ in reach. A member of the wrong type discards the whole record,
// so sound returns to true although the text said false; an index out of range is replaced alone,
// so sound stays false.
INSTANTIATE_TEST_SUITE_P(Table, DamagedSettingTest,
                         ::testing::Values(DamageCase{R"({"sound":false,"bgIndex":"x"})", LogChannel::Error,
                                                      "'DataSettingSave'", true},
                                           DamageCase{R"({"sound":false,"cardBackIndex":99})", LogChannel::Warning,
                                                      "cardBackIndex 99", false}));

TEST_F(DataSettingTest, DamagedTextIsKeptAside) {
  harness_.prefs().SetString("DataSettingSave", R"({"sound":false,"bgIndex":"x"})");
  DataSetting::Instance();
  // The copy under the ".corrupt" key is the original text, character for character.
  EXPECT_EQ(harness_.prefs().GetString("DataSettingSave.corrupt"), R"({"sound":false,"bgIndex":"x"})");
}

struct InitCase {
  const char* deviceCode;
  // The index expected in the record, which also selects the text column.
  int language;
  std::vector<std::string> setCodes;  // what the service was told, in order
  const char* finalCode;
};

class InitLanguageTest : public DataSettingTest, public ::testing::WithParamInterface<InitCase> {};

TEST_P(InitLanguageTest, DeviceCodePicksTheLanguage) {
  const InitCase& c = GetParam();
  // Assigning to the member keeps its address, so the pointer installed in SetUp stays valid; the
  // terms loaded there are passed on to the new value.
  localization_ = FakeLocalization(c.deviceCode, localization_.Terms());
  DataSetting* setting = DataSetting::Instance();
  EXPECT_EQ(setting->GetLanguage(), c.language);
  EXPECT_EQ(localization_.setCodes(), c.setCodes);
  EXPECT_EQ(localization_.CurrentLanguageCode(), c.finalCode);
  EXPECT_TRUE(harness_.log().Contains(LogChannel::Info,
                                      std::string("InitLanguage: Device CurrentLanguageCode -> ") + c.deviceCode));
  EXPECT_EQ(Stored()["language"], c.language);
}

// A matched code is sent second, after a different one: "pt" gives "en" then "pt", and "en" itself
// gives "fr" then "en". Matching is exact, so "pt-BR", "zh" and "FR" end at index 0 with a single
// "en".
INSTANTIATE_TEST_SUITE_P(Table, InitLanguageTest,
                         ::testing::Values(InitCase{"en", 0, {"fr", "en"}, "en"}, InitCase{"pt", 6, {"en", "pt"}, "pt"},
                                           InitCase{"pt-BR", 0, {"en"}, "en"},
                                           InitCase{"zh-TW", 2, {"en", "zh-TW"}, "zh-TW"},
                                           InitCase{"zh-CN", 1, {"en", "zh-CN"}, "zh-CN"},
                                           InitCase{"zh", 0, {"en"}, "en"}, InitCase{"id", 11, {"en", "id"}, "id"},
                                           InitCase{"ar", 10, {"en", "ar"}, "ar"},
                                           InitCase{"fr", 3, {"en", "fr"}, "fr"}, InitCase{"FR", 0, {"en"}, "en"},
                                           InitCase{"it", 0, {"en"}, "en"}, InitCase{"", 0, {"en"}, "en"}));

TEST_F(DataSettingTest, InitLanguageRunsForEveryNewRecordButNotForTheHoldersSlot) {
  // The stored 5 and the device's "de", which maps to 4, disagree on purpose, so the result shows
  // which one wins.
  harness_.prefs().SetString("DataSettingSave", R"({"language":5})");
  localization_ = FakeLocalization("de", localization_.Terms());
  DataSetting* setting = DataSetting::Instance();
  // Once for the record the stored text is read into; the stored value then wins.
  EXPECT_EQ(localization_.setCodes(), (std::vector<std::string>{"en", "de"}));
  EXPECT_EQ(setting->GetLanguage(), 5);
  localization_.ClearSetCodes();
  // Merely constructing a record runs the language setup, which also sends codes to the service. A
  // second run for the holder's own slot would have doubled the list checked above.
  DataSettingSave fresh;
  EXPECT_EQ(fresh.language, 4);
  EXPECT_EQ(localization_.setCodes(), (std::vector<std::string>{"en", "de"}));
}

TEST_F(DataSettingTest, SetLanguageAppliesOnlyKnownValues) {
  DataSetting* setting = DataSetting::Instance();
  // Drops the codes sent while the holder was created, so the final list covers the SetLanguage
  // calls alone.
  localization_.ClearSetCodes();
  setting->SetLanguage(5);
  EXPECT_EQ(localization_.CurrentLanguageCode(), "ko");
  EXPECT_EQ(setting->GetTextByKey("CLASSIC"), "클래식");
  // An unknown value is stored as given but does not reach the service, which stays at "ko".
  // Reading falls back to index 0, so the text comes out in English.
  for (int bad : {12, -1, 99}) {
    setting->SetLanguage(bad);
    EXPECT_EQ(localization_.CurrentLanguageCode(), "ko") << bad;
    EXPECT_EQ(Stored()["language"], bad);  // saved unchanged
    EXPECT_EQ(setting->GetLanguageIndex(), 0);
    EXPECT_EQ(setting->GetTextByKey("CLASSIC"), "Classic");
  }
  // A single entry proves that none of the three bad values was passed on.
  EXPECT_EQ(localization_.setCodes(), (std::vector<std::string>{"ko"}));
}

TEST_F(DataSettingTest, TextByKeyReadsTheLanguageColumn) {
  DataSetting* setting = DataSetting::Instance();
  struct Case {
    int language;
    const char* key;
    const char* text;
  };
  // The last row has a key without a term, for which the key itself comes back.
  const Case cases[] = {
      {0, "DAILY", "Daily Challenge"},   {1, "DAILY", "每日挑战"},    {2, "DAILY", "每日挑戰"},
      {3, "CLASSIC", "Classique"},       {4, "CLASSIC", "Klassisch"}, {6, "CLASSIC", "Clássico"},
      {7, "CLASSIC", "Классика"},        {10, "CLASSIC", "كلاسيكي"},  {11, "DAILY", "Tantangan Harian"},
      {3, "NO_SUCH_KEY", "NO_SUCH_KEY"},
  };
  for (const Case& c : cases) {
    setting->SetLanguage(c.language);
    EXPECT_EQ(setting->GetTextByKey(c.key), c.text) << c.language << " " << c.key;
  }
}

// A plain TEST without the fixture, so no terms are loaded and no fake service is put in place.
TEST(DataSettingWithoutLocalization, FallsBackToEnglishWithALogLine) {
  Harness harness;
  // Has to precede Instance(), because the language is chosen while the holder is being created.
  engine::Localization* previous = engine::Localization::Install(nullptr);
  DataSetting* setting = DataSetting::Instance();
  EXPECT_EQ(setting->GetLanguage(), 0);
  EXPECT_TRUE(harness.log().Contains(LogChannel::Warning, "no localization service"));
  // With no service there are no terms to search, so the key comes back as it is, not the English
  // "Classic".
  EXPECT_EQ(setting->GetTextByKey("CLASSIC"), "CLASSIC");
  engine::Localization::Install(previous);
}

}  // namespace

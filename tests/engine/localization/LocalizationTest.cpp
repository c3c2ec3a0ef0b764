/*
 * Checks how a term is looked up and how the start language is chosen. The lookup tests run a
 * FakeLocalization over a small parsed table. The DesktopLocalization tests build the service from
 * the same table, a preference store or null, an option and an OS code, then look at the current
 * code, the stored code and the logged warnings. Install replaces the service that Current
 * returns, so the test that uses it has to put the earlier one back.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/localization/DesktopLocalization.h"
#include "engine/localization/FakeLocalization.h"
#include "engine/services/MemoryPreferenceStore.h"

namespace {

using engine::DesktopLocalization;
using engine::FakeLocalization;
using engine::MemoryPreferenceStore;
using engine::TermTable;

// Columns count from the first language after Key: en is 0, fr 1, pt 2. ONLY_EN leaves two cells
// empty, which lets a test tell an empty cell from a missing column or a missing key.
TermTable SampleTerms() {
  return TermTable::Parse(
      "Key,en,fr,pt\n"
      "HELLO,Hello,Bonjour,Olá\n"
      "ONLY_EN,English only,,\n");
}

TEST(Localization, TermFallsBackToEnglishThenToTheKey) {
  struct Case {
    const char* code;
    const char* key;
    const char* expected;
  };
  const Case cases[] = {
      {"fr", "HELLO", "Bonjour"},   {"pt", "HELLO", "Olá"},       {"fr", "ONLY_EN", "English only"},  // empty cell
      {"ja", "HELLO", "Hello"},  // language without a column
      {"fr", "MISSING", "MISSING"}, {"en", "MISSING", "MISSING"},
  };
  for (const Case& c : cases) {
    FakeLocalization localization(c.code, SampleTerms());
    EXPECT_EQ(localization.GetTerm(c.key), c.expected) << c.code << " " << c.key;
  }
}

TEST(Localization, ColumnLookupIgnoresTheCurrentLanguage) {
  FakeLocalization localization("fr", SampleTerms());
  EXPECT_EQ(localization.GetTermInColumn("HELLO", 2), "Olá");
  EXPECT_EQ(localization.GetTermInColumn("HELLO", 0), "Hello");
  // Column 7 lies past the last one and -1 before the first. Both give the English text, not an
  // empty string or the key.
  EXPECT_EQ(localization.GetTermInColumn("HELLO", 7), "Hello");
  EXPECT_EQ(localization.GetTermInColumn("HELLO", -1), "Hello");
  EXPECT_EQ(localization.Languages(), (std::vector<std::string>{"en", "fr", "pt"}));
}

TEST(Localization, InstallReturnsThePreviousService) {
  FakeLocalization first, second;
  // Whatever was installed before is kept and put back by the last call. Otherwise Current would
  // go on pointing at a local object of this test after it ends.
  engine::Localization* before = engine::Localization::Install(&first);
  EXPECT_EQ(engine::Localization::Current(), &first);
  EXPECT_EQ(engine::Localization::Install(&second), &first);
  EXPECT_EQ(engine::Localization::Install(before), &second);
}

TEST(DesktopLocalization, StartCodeComesFromOptionThenMemoryThenLocale) {
  struct Case {
    const char* remembered;  // null: nothing stored yet
    const char* option;
    const char* os;
    const char* expected;
  };
  const Case cases[] = {
      {nullptr, "", "pt", "pt"},                                   // first start: the OS locale
      {nullptr, "ja", "pt", "ja"},                                 // first start with --lang
      {nullptr, "", "", "en"},                                     // locale names no language
      {"zh-TW", "", "pt", "zh-TW"},                                // later starts keep the remembered code
      {"zh-TW", "ko", "pt", "ko"},                                 // --lang still wins
      {nullptr, "pt_BR", "de", "pt"},                              // --lang reads like a locale
      {nullptr, "zh-HK", "de", "zh-TW"}, {"fr", "C", "de", "fr"},  // an option naming no language is ignored
  };
  for (const Case& c : cases) {
    MemoryPreferenceStore prefs;
    // A null row leaves the store untouched, so the first-start cases meet a key that was never
    // written and not one holding an empty string.
    if (c.remembered) prefs.SetString(DesktopLocalization::kCodeKey, c.remembered);
    DesktopLocalization localization(SampleTerms(), &prefs, c.option, c.os);
    EXPECT_EQ(localization.CurrentLanguageCode(), c.expected);
    // The constructor writes its choice back without any call to SetCurrentLanguageCode. In the
    // row with zh-TW remembered and the option ko, the store must hold ko afterwards, so the
    // option outlasts the run it was given for.
    EXPECT_EQ(prefs.GetString(DesktopLocalization::kCodeKey), c.expected);
  }
}

// A remembered or offered code that is no code (a damaged store, a wild command line) is not
// used, and the log line shows it cut short and escaped rather than as it came.
TEST(DesktopLocalization, GarbageCodesAreIgnoredAndLoggedClippedAndEscaped) {
  // Four bytes (escape, [, 2, J) and 10 << 20 = 10485760 letters make 10485764 bytes, the size the
  // log line has to report.
  const std::string garbage = "\x1b[2J" + std::string(10 << 20, 'x');
  struct Case {
    const char* name;
    bool remembered;  // else offered as --lang
  };
  for (const Case c : {Case{"remembered", true}, Case{"--lang", false}}) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    MemoryPreferenceStore prefs;
    if (c.remembered) prefs.SetString(DesktopLocalization::kCodeKey, garbage);
    // The garbage comes in by one way at a time, the store or the option, so exactly one warning
    // is due. In both cases the choice falls through to the OS code pt.
    DesktopLocalization localization(SampleTerms(), &prefs, c.remembered ? "" : garbage, "pt");
    EXPECT_EQ(localization.CurrentLanguageCode(), "pt");
    // The stored garbage has been replaced, so the next start would find a usable code.
    EXPECT_EQ(prefs.GetString(DesktopLocalization::kCodeKey), "pt");
    ASSERT_EQ(log.Count(engine::LogChannel::Warning), 1u);
    const std::string line = log.Texts(engine::LogChannel::Warning)[0];
    EXPECT_LT(line.size(), 200u);
    EXPECT_NE(line.find("\"\\x1b[2Jxxx"), std::string::npos) << line;
    EXPECT_NE(line.find("(10485764 bytes)"), std::string::npos) << line;

    // Emptying the capture makes index 0 below the setter's own warning, not the constructor's.
    log.Clear();
    localization.SetCurrentLanguageCode(garbage);
    EXPECT_EQ(localization.CurrentLanguageCode(), "pt");
    EXPECT_TRUE(log.Contains(engine::LogChannel::Warning, "is not a language code; ignored"));
    EXPECT_LT(log.Texts(engine::LogChannel::Warning)[0].size(), 200u);
  }
}

TEST(DesktopLocalization, SaysWhichLanguageALanguageWithoutTextsFallsBackTo) {
  struct Case {
    const char* option;
    const char* os;
    bool warned;
  } cases[] = {{"xx", "fr", true}, {"", "ja", true}, {"fr", "xx", false}, {"", "pt", false}};
  for (const Case& c : cases) {
    engine::LogCapture log;
    DesktopLocalization localization(SampleTerms(), nullptr, c.option, c.os);
    const std::string line = "no texts in \"" + localization.CurrentLanguageCode() + "\"; falling back to en";
    EXPECT_EQ(log.Contains(engine::LogChannel::Warning, line), c.warned) << c.option << " " << c.os;
  }
}

TEST(DesktopLocalization, ChangesAreRememberedForTheNextLaunch) {
  MemoryPreferenceStore prefs;
  {
    // The first service is gone before the second is built, so the store is all that can carry fr
    // across. The second one is offered de by the OS and must still start in fr.
    DesktopLocalization first(SampleTerms(), &prefs, "", "en");
    first.SetCurrentLanguageCode("fr");
    EXPECT_EQ(first.GetTerm("HELLO"), "Bonjour");
    first.SetCurrentLanguageCode("");  // ignored
    EXPECT_EQ(first.CurrentLanguageCode(), "fr");
  }
  DesktopLocalization second(SampleTerms(), &prefs, "", "de");
  EXPECT_EQ(second.CurrentLanguageCode(), "fr");
}

TEST(DesktopLocalization, WorksWithoutAStore) {
  // With a null store the constructor and the setter both have to skip reading and writing, while
  // the change still takes effect in the running object.
  DesktopLocalization localization(SampleTerms(), nullptr, "", "pt");
  localization.SetCurrentLanguageCode("fr");
  EXPECT_EQ(localization.GetTerm("HELLO"), "Bonjour");
}

}  // namespace

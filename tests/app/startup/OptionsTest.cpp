/*
 * Checks the command line parser through two tables, one of argument lists it must accept and one
 * of lists it must refuse. An accepted list goes through Options::Parse and then to the case's own
 * check of the resulting fields; a refused one must give no options and a message containing the
 * case's fragment. Each row becomes a separate test named after its first field. A last test looks
 * for the flags in the usage text.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

namespace {

struct GoodCase {
  // Used as the test's name by the generator at the end of the table, so it must be unique there
  // and hold only letters, digits and underscores.
  const char* name;
  // The arguments alone, without the program's name in front.
  std::vector<std::string> args;
  // Looks only at the fields its arguments concern, so a row need not repeat all the defaults.
  std::function<void(const Options&)> check;
};

class OptionsAccepts : public ::testing::TestWithParam<GoodCase> {};

TEST_P(OptionsAccepts, ParsesIntoTheFields) {
  // Starts with text in it, so the check for an empty error below proves that a successful Parse
  // clears what an earlier call left.
  std::string error = "stale";
  auto options = Options::Parse(GetParam().args, error);
  // Must stop the test on failure, since the check dereferences the options.
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(error.empty());
  GetParam().check(*options);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, OptionsAccepts,
    ::testing::Values(
        GoodCase{"NoArgumentsMeansDefaults",
                 {},
                 [](const Options& o) {
                   EXPECT_FALSE(o.help);
                   // Zero means that no size was asked for; the parser refuses a width of zero
                   // when it is given, so the two cannot be confused.
                   EXPECT_EQ(o.windowWidth, 0);
                   EXPECT_EQ(o.frames, 0);
                   EXPECT_TRUE(o.screenshot.empty());
                   EXPECT_FALSE(o.fullscreen);
                   EXPECT_FALSE(o.showFps);  // a diagnostic, asked for only
                   // Tests whether a seed is present, not its value: --seed=0 further down must
                   // give a seed of 0, which differs from having none.
                   EXPECT_FALSE(o.seed);     // the generator is seeded from the system
                 }},
        GoodCase{"Help", {"--help"}, [](const Options& o) { EXPECT_TRUE(o.help); }},
        GoodCase{"PhoneWindowWithNotch",
                 {"--window", "1080x2340", "--safe-area", "100,60"},
                 [](const Options& o) {
                   EXPECT_EQ(o.windowWidth, 1080);
                   EXPECT_EQ(o.windowHeight, 2340);
                   // The pair is read as top, then bottom; different numbers would show them
                   // swapped.
                   EXPECT_EQ(o.safeTop, 100);
                   EXPECT_EQ(o.safeBottom, 60);
                 }},
        GoodCase{"EqualsForm",
                 {"--window=720x1280", "--frames=30", "--lang=zh-TW"},
                 [](const Options& o) {
                   // The part after the equals sign must reach the same field as a value given as
                   // the next argument.
                   EXPECT_EQ(o.windowHeight, 1280);
                   EXPECT_EQ(o.frames, 30);
                   EXPECT_EQ(o.language, "zh-TW");
                 }},
        GoodCase{"Paths",
                 {"--data-dir", "/tmp/d", "--assets", "assets", "--script", "s.txt", "--log-file", "log.txt",
                  "--screenshot", "Shot.PNG", "--shots-dir", "shots", "--fast-script"},
                 [](const Options& o) {
                   EXPECT_EQ(o.dataDir, "/tmp/d");
                   EXPECT_EQ(o.assetsDir, "assets");
                   EXPECT_EQ(o.script, "s.txt");
                   EXPECT_EQ(o.shotsDir, "shots");
                   // Stands last in the arguments with nothing after it, as it takes no value.
                   EXPECT_TRUE(o.fastScript);
                   EXPECT_EQ(o.logFile, "log.txt");
                   // The .png ending is accepted in capitals too, and the path keeps the spelling
                   // it was given.
                   EXPECT_EQ(o.screenshot, "Shot.PNG");
                 }},
        GoodCase{"FullscreenAndLanguageOutsideTheTwelve",
                 {"--fullscreen", "--lang", "pt-BR", "--show-fps"},
                 [](const Options& o) {
                   EXPECT_TRUE(o.fullscreen);
                   EXPECT_TRUE(o.showFps);
                   EXPECT_EQ(o.language,
                             "pt-BR");  // the settings fall back to English for it
                 }},
        GoodCase{"ZeroSafeArea", {"--safe-area", "0,0"}, [](const Options& o) { EXPECT_EQ(o.safeTop, 0); }},
        GoodCase{"SafeAreaLeavingExactlyHalf",
                 {"--window", "720x1280", "--safe-area", "400,240"},
                 [](const Options& o) { EXPECT_EQ(o.safeBottom, 240); }},
        // Without --window the size is only known once the window opens.
        GoodCase{"SafeAreaWithoutWindowIsCheckedLater",
                 {"--safe-area", "2000,2000"},
                 [](const Options& o) { EXPECT_EQ(o.safeTop, 2000); }},
        GoodCase{"InlineValueMayStartWithDashes",
                 {"--data-dir=--odd"},
                 [](const Options& o) { EXPECT_EQ(o.dataDir, "--odd"); }},
        GoodCase{"FixedNow",
                 {"--now", "2028-02-29T23:59:58"},
                 [](const Options& o) {
                   // The dereference on the next line needs a value. A failed ASSERT leaves only
                   // this lambda, which is enough as nothing follows it in the test.
                   ASSERT_TRUE(o.now);
                   // 2028 is a leap year, so 29 February is accepted here, while the same day of
                   // 2027 is among the refused cases.
                   EXPECT_EQ(*o.now, (engine::DateTime{2028, 2, 29, 23, 59, 58, 0}));
                 }},
        GoodCase{"NowDateAlone",
                 {"--now=2026-12-25"},
                 [](const Options& o) {
                   ASSERT_TRUE(o.now);
                   // A date without a time means midnight at its start.
                   EXPECT_EQ(*o.now, (engine::DateTime{2026, 12, 25, 0, 0, 0, 0}));
                 }},
        GoodCase{"TestAdsWithNoFill",
                 {"--ads", "test", "--ads-fill", "0", "--ads-delay=0.5", "--ads-failure", "2,3", "--ads-settings",
                  "ads.json"},
                 [](const Options& o) {
                   EXPECT_TRUE(o.testAds);
                   // Zero is the low end of the allowed share and has to survive as a real value;
                   // 1.5 is refused in the other table.
                   EXPECT_EQ(o.adsFill, 0.0);
                   // One half has an exact binary form, so comparing for equality is sound.
                   EXPECT_EQ(o.adsDelay, 0.5);
                   // The codes keep the order in which they were written. An empty place between
                   // commas, as in 3,,2, is refused.
                   EXPECT_EQ(o.adsFailures, (std::vector<int>{2, 3}));
                   EXPECT_EQ(o.adsSettings, "ads.json");
                 }},
        GoodCase{"Seed", {"--seed=0"}, [](const Options& o) { EXPECT_EQ(o.seed, 0u); }},
        GoodCase{"AdsOffByDefault", {"--ads", "off"}, [](const Options& o) { EXPECT_FALSE(o.testAds); }},
        GoodCase{
            "LaterFlagWins", {"--frames", "5", "--frames", "7"}, [](const Options& o) { EXPECT_EQ(o.frames, 7); }}),
    [](const auto& info) { return std::string(info.param.name); });

// One refused command line. The arguments may hold good flags as well, to show that a single bad
// one is enough to refuse the whole line.
struct BadCase {
  const char* name;
  std::vector<std::string> args;
  const char* fragment;  // the message must say this
};

class OptionsRejects : public ::testing::TestWithParam<BadCase> {};

TEST_P(OptionsRejects, WithAMessageNamingTheProblem) {
  // Starts empty, so the text searched below can only come from this Parse.
  std::string error;
  EXPECT_FALSE(Options::Parse(GetParam().args, error));
  // A search for a part of the message, so a row can pin the full wording or, with a fragment such
  // as --now, merely the flag at fault.
  EXPECT_NE(error.find(GetParam().fragment), std::string::npos) << error;
}

// Several rows sit just past a limit that the accepted table touches. With a height of 1280,
// margins of 400 and 240 take 640 and leave exactly half, which passes; 400 and 241 take 641 and
// fail. Giving --safe-area before --window must fail too, so the two can only be compared once
// both are read. A following argument that starts with dashes is not taken as a value, though
// --data-dir=--odd is accepted because the equals sign leaves no doubt.
INSTANTIATE_TEST_SUITE_P(
    Flags, OptionsRejects,
    ::testing::Values(BadCase{"UnknownFlag", {"--windowed"}, "unknown option \"--windowed\""},
                      BadCase{"SingleDash", {"-h"}, "unknown option \"-h\""},
                      BadCase{"Positional", {"game.sav"}, "unexpected argument \"game.sav\""},
                      BadCase{"MissingValue", {"--frames"}, "--frames needs a value"},
                      BadCase{"NextFlagIsNotAValue", {"--data-dir", "--frames", "30"}, "--data-dir needs a value"},
                      BadCase{"DoubleDashIsNotAValue", {"--script", "--"}, "--script needs a value"},
                      BadCase{"SafeAreaOverHalfTheWindow",
                              {"--window", "720x1280", "--safe-area", "400,241"},
                              "--safe-area 400,241 leaves less than half of the 1280-pixel-high window"},
                      BadCase{
                          "SafeAreaBeforeWindow", {"--safe-area", "2000,2000", "--window", "720x1280"}, "--safe-area"},
                      BadCase{"ValueForAFlagWithout", {"--fullscreen=yes"}, "--fullscreen takes no value"},
                      BadCase{"SeedNotANumber", {"--seed", "abc"}, "--seed wants a whole number"},
                      BadCase{"SeedNegative", {"--seed", "-3"}, "got \"-3\""},
                      BadCase{"SeedTooLarge", {"--seed", "99999999999"}, "--seed wants"},
                      BadCase{"SeedTrailingJunk", {"--seed", "7x"}, "--seed wants"},
                      BadCase{"WindowWithoutHeight", {"--window", "1080"}, "--window wants WIDTHxHEIGHT"},
                      BadCase{"WindowNotNumbers", {"--window", "axb"}, "got \"axb\""},
                      BadCase{"WindowTrailingJunk", {"--window", "1080x2340px"}, "--window"},
                      BadCase{"WindowTooSmall", {"--window", "0x100"}, "--window"},
                      BadCase{"WindowTooLarge", {"--window", "20000x100"}, "--window"},
                      BadCase{"SafeAreaOneValue", {"--safe-area", "100"}, "--safe-area wants TOP,BOTTOM"},
                      BadCase{"SafeAreaNegative", {"--safe-area", "-1,5"}, "--safe-area"},
                      BadCase{"FramesZero", {"--frames", "0"}, "--frames wants a positive number"},
                      BadCase{"FramesNotANumber", {"--frames", "ten"}, "got \"ten\""},
                      BadCase{"ScreenshotNotPng", {"--screenshot", "shot.jpg"}, "ending in .png"},
                      BadCase{"LanguageName", {"--lang", "English"}, "--lang wants a language code"},
                      BadCase{"LanguageEmpty", {"--lang="}, "--lang"},
                      BadCase{"EmptyDataDir", {"--data-dir="}, "--data-dir must not be empty"},
                      BadCase{"EmptyShotsDir", {"--shots-dir="}, "--shots-dir must not be empty"},
                      BadCase{"FastScriptWithAValue", {"--fast-script=yes"}, "--fast-script takes no value"},
                      BadCase{"AdsUnknownMode", {"--ads", "live"}, "--ads wants test or off"},
                      BadCase{"AdsFillAboveOne", {"--ads", "test", "--ads-fill", "1.5"}, "--ads-fill wants a share"},
                      BadCase{"AdsFailureNotCodes", {"--ads", "test", "--ads-failure", "3,,2"}, "--ads-failure"},
                      BadCase{"AdsDelayNegative", {"--ads", "test", "--ads-delay", "-1"}, "--ads-delay"},
                      BadCase{"AdsSettingsWithoutTestAds", {"--ads-fill", "0"}, "add --ads test"},
                      BadCase{"NowNotADay", {"--now", "2027-02-29T10:00:00"}, "--now wants a local time"},
                      BadCase{"NowMonth13", {"--now", "2026-13-01"}, "got \"2026-13-01\""},
                      BadCase{"NowHour24", {"--now", "2026-12-25T24:00:00"}, "--now"},
                      BadCase{"NowShortFields", {"--now", "2026-1-5"}, "--now"},
                      BadCase{"NowSpaceNotT", {"--now", "2026-12-25 10:00:00"}, "--now"},
                      BadCase{"NowTrailingZone", {"--now", "2026-12-25T10:00:00Z"}, "--now"},
                      BadCase{"NowMissing", {"--now"}, "--now needs a value"},
                      BadCase{"ErrorAfterGoodFlags", {"--frames", "3", "--bogus"}, "\"--bogus\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Options, UsageListsEveryFlag) {
  const std::string usage = Options::Usage();
  // The list is kept by hand, so a new flag is covered only once it is added here. The failure
  // message names the flag that was not found.
  for (const char* flag :
       {"--help", "--data-dir", "--assets", "--window", "--safe-area", "--fullscreen", "--lang", "--frames",
        "--screenshot", "--script", "--shots-dir", "--fast-script", "--log-file", "--show-fps", "--now"})
    EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

}  // namespace

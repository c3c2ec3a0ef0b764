// The parameter strings every ad key is written in, and the lenient number reading behind them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "game/ads/AdConfig.h"
#include "game/ads/AdUtils.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Pins down the two parsers of "name=value;name=value" texts and the number readers used on their
// results. ParserParams2Dict gives a dictionary with one value per name, while ParserParams gives
// a plain list that may repeat names. InOrder copies the dictionary into a vector so that a
// comparison covers the order of names as well as the values. The GetOpt functions then read one
// name from the dictionary with a fallback, and the last two tests try ParserInt and ParserDouble
// directly on edge cases.
Pairs InOrder(const AdConfig::Opts& opts) { return Pairs(opts.begin(), opts.end()); }

// Used by both parser tables. A vector of pairs can hold the same name twice, which the
// ParserParams cases need.
struct DictCase {
  const char* text;
  Pairs expected;  // in the order the names first appear
};

TEST(ParserParams2Dict, SplitsPairsAtTheirFirstEqualsSign) {
  const DictCase cases[] = {
      {"", {}},
      {"a=1", {{"a", "1"}}},
      {"a=1;a=2", {{"a", "2"}}},
      {"a=1;b=2;a=3", {{"a", "3"}, {"b", "2"}}},  // a keeps its first place
      {"=5;abc;b=1", {{"b", "1"}}},
      {"redirect_url=x?id=a=b", {{"redirect_url", "x?id=a=b"}}},
      {"a=", {{"a", ""}}},
      {";;a=1;;", {{"a", "1"}}},
      {"banner_on = 1; x=2", {{"banner_on ", " 1"}, {" x", "2"}}},  // nothing is trimmed
      {"own=1;admob=1", {{"own", "1"}, {"admob", "1"}}},
      {"=", {}},
      {"k=v;", {{"k", "v"}}},
  };
  // A piece needs an equals sign and a name before it: "=5;abc;b=1" keeps only b. Everything after
  // the first sign is value, so "redirect_url=x?id=a=b" gives "x?id=a=b".
  for (const DictCase& c : cases) {
    EXPECT_EQ(InOrder(AdConfig::ParserParams2Dict(c.text)), c.expected) << '"' << c.text << '"';
  }
}

// Differs from the dictionary parser in two ways. A piece is cut at every equals sign, so
// redirect_url=x?id=a=b falls into four parts and is dropped; a value that may contain "=" needs
// ParserParams2Dict. An empty name is accepted, so "=5" gives a pair with "" as its name.
TEST(ParserParams, KeepsOrderAndDuplicatesAndDropsPiecesNotOfTwoParts) {
  const DictCase cases[] = {
      {"", {}},
      {"a=1;a=2", {{"a", "1"}, {"a", "2"}}},
      {"b=2;a=1", {{"b", "2"}, {"a", "1"}}},
      {"=5;abc;a=", {{"", "5"}, {"a", ""}}},
      {"redirect_url=x?id=a=b;c=3", {{"c", "3"}}},
      {"=", {{"", ""}}},
  };
  for (const DictCase& c : cases) {
    EXPECT_EQ(AdConfig::ParserParams(c.text), c.expected) << '"' << c.text << '"';
  }
}

TEST(GetOpt, ReadsPresentParseableValuesAndFallsBackOtherwise) {
  const AdConfig::Opts opts =
      AdConfig::ParserParams2Dict("n= 7 ;neg=-3;plus=+4;bad=1x;empty=;f=0.25;e=1e2;s=text;big=99999999999");
  struct IntCase {
    const char* key;
    int expected;
  } ints[] = {{"n", 7}, {"neg", -3}, {"plus", 4}, {"bad", 11}, {"empty", 11}, {"f", 11}, {"missing", 11}, {"big", 11}};
  engine::LogCapture log;
  // No valid value in the text is 11, so an 11 can only be the fallback. It is expected for
  // trailing letters, an empty value, a fraction, an absent name and a number beyond the int
  // range.
  for (const IntCase& c : ints) EXPECT_EQ(AdConfig::GetOptAsInt(opts, c.key, 11), c.expected) << c.key;
  // A broken value keeps its default with one warning, however often it is read.
  EXPECT_EQ(AdConfig::GetOptAsInt(opts, "bad", 11), 11);
  const auto broken = [&](const std::string& fragment) {
    const std::vector<std::string> warnings = log.Texts(engine::LogChannel::Warning);
    return std::count_if(warnings.begin(), warnings.end(),
                         [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
  };
  // "bad" has been read twice by now, in the loop and once after it, and still accounts for a
  // single warning.
  EXPECT_EQ(broken("\"bad=1x\" is not a whole number"), 1);
  EXPECT_EQ(broken("\"big=99999999999\" is not a whole number"), 1);
  EXPECT_EQ(broken("\"empty=\" is not a whole number"), 1);
  EXPECT_EQ(broken("\"n= 7 \""), 0);
  // An absent name is normal and falls back silently; only a value that is present but unreadable
  // gets a warning.
  EXPECT_EQ(broken("missing"), 0);

  EXPECT_DOUBLE_EQ(AdConfig::GetOptAsDoublt(opts, "f", 9), 0.25);
  EXPECT_DOUBLE_EQ(AdConfig::GetOptAsDoublt(opts, "e", 9), 100);
  EXPECT_DOUBLE_EQ(AdConfig::GetOptAsDoublt(opts, "n", 9), 7);
  EXPECT_DOUBLE_EQ(AdConfig::GetOptAsDoublt(opts, "s", 9), 9);
  EXPECT_DOUBLE_EQ(AdConfig::GetOptAsDoublt(opts, "missing", 9), 9);

  EXPECT_EQ(AdConfig::GetOptAsString(opts, "s", "d"), "text");
  EXPECT_EQ(AdConfig::GetOptAsString(opts, "empty", "d"), "") << "present but empty is still present";
  EXPECT_EQ(AdConfig::GetOptAsString(opts, "missing", "d"), "d");
  // A null dictionary is accepted by all three readers and behaves like one without the name.
  EXPECT_EQ(AdConfig::GetOptAsString(nullptr, "s", "d"), "d");
  EXPECT_EQ(AdConfig::GetOptAsInt(nullptr, "n", 5), 5);
  EXPECT_DOUBLE_EQ(AdConfig::GetOptAsDoublt(nullptr, "f", 5), 5);
}

TEST(AdUtilsNumbers, IntegersAllowBlanksAroundAndOneSign) {
  struct Case {
    const char* text;
    int expected;
  } cases[] = {
      {"0", 0},
      {"42", 42},
      {" 1", 1},
      {"1 ", 1},
      {"\t-12\r\n", -12},
      {"+3", 3},
      {"-0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", -1},
      {"-2147483649", -1},
      {"", -1},
      {" ", -1},
      {"+", -1},
      {"-", -1},
      {"1 2", -1},
      {"1.0", -1},
      {"0x10", -1},
      {"--1", -1},
      {"+-1", -1},
      {"1e3", -1},
      {"one", -1},
      {"99999999999999999999", -1},
  };
  // The fallback -1 marks rejection, and no accepted row expects it. Both int limits are read
  // exactly, while one step past either gives the fallback, not a clamped or wrapped number. The
  // lowest int is written as -2147483647 - 1 because 2147483648 by itself does not fit an int.
  for (const Case& c : cases) EXPECT_EQ(AdUtils::ParserInt(c.text, -1), c.expected) << '"' << c.text << '"';
}

TEST(AdUtilsNumbers, DecimalsAreFiniteNumbersOnly) {
  struct Case {
    const char* text;
    double expected;
  } cases[] = {
      {"1.5", 1.5}, {" -0.5 ", -0.5}, {"+2", 2},   {"3", 3},      {".5", 0.5},   {"1e-3", 0.001},
      {"", -1},     {"abc", -1},      {"inf", -1}, {"nan", -1},   {"1e999", -1}, {"1.2.3", -1},
      {"++1", -1},  {"+-1", -1},      {"1,5", -1}, {"0x1p3", -1},
  };
  // The C library's strtod would take "inf", "nan" and the hexadecimal "0x1p3", and would turn
  // "1e999" into infinity; all four must give the fallback here. The decimal sign is a point, so
  // "1,5" is refused instead of being read as 1.
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(AdUtils::ParserDouble(c.text, -1), c.expected) << '"' << c.text << '"';
}

}  // namespace

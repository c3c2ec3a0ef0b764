/*
 * Pins down the JSON text of records, which are structs that list their members in QB_FIELDS.
 * ToText writes compact text in the listed order, with floats in the shortest form that reads back
 * to the same value. FromText starts from the struct's defaults, replaces the members it finds and
 * skips names it does not know. Text that is not JSON, or has a value of the wrong type or range,
 * raises a RecordParseError whose message gives the path to a wrong value. The cases share only
 * the sample structs and no state.
 */
#include "game/foundation/RecordJson.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

// Written as its number, so daily becomes 1. Renumbering the enumerators would change the meaning
// of texts already saved.
enum class GameMode { normal = 0, daily = 1 };

struct CardSave {
  int uc = 0;
  bool isFaceUp = false;
  QB_FIELDS(uc, isFaceUp)
};

// Several defaults are not zero or empty, so a default that was kept can be told from a member
// that was merely zeroed.
struct SampleSave {
  int coins = 100;
  bool isDraw3Card = true;
  float volume = 0.95f;
  std::string name = "player";
  GameMode mode = GameMode::normal;
  std::vector<int> list = {1, 2};
  std::vector<std::vector<int>> grid;
  std::vector<CardSave> cards;
  long long big = 0;
  QB_FIELDS(coins, isDraw3Card, volume, name, mode, list, grid, cards, big)
};

TEST(RecordJson, CompactTextInDeclarationOrder) {
  SampleSave record;
  // The empty inner list must stay in the text as [], or the rows after it would move up.
  record.grid = {{1, 2}, {}, {3}};
  record.cards = {{12, true}};
  record.mode = GameMode::daily;
  EXPECT_EQ(RecordJson::ToText(record),
            R"({"coins":100,"isDraw3Card":true,"volume":0.95,"name":"player","mode":1,"list":[1,2],)"
            R"("grid":[[1,2],[],[3]],"cards":[{"uc":12,"isFaceUp":true}],"big":0})");
}

TEST(RecordJson, FloatsAreWrittenAsTheirShortestText) {
  struct Case {
    float value;
    const char* text;
  };
  // Going through double would turn 0.95f into 0.949999988079071. Whole values keep ".0" so that
  // they stay floats in the text, and the last row is the largest finite float.
  const Case cases[] = {{0.95f, "0.95"},
                        {0.1f, "0.1"},
                        {1.0f, "1.0"},
                        {-2.5f, "-2.5"},
                        {1e-7f, "1e-07"},
                        {16777216.0f, "16777216.0"},
                        {3.4028235e38f, "3.4028235e+38"}};
  for (const Case& c : cases) {
    EXPECT_EQ(RecordJson::FloatJson(c.value).dump(), c.text) << c.value;
  }
  // JSON has no number for NaN, so null is written. On reading, null leaves the member at its
  // default.
  EXPECT_EQ(RecordJson::FloatJson(std::numeric_limits<float>::quiet_NaN()).dump(), "null");
}

struct OneFloat {
  float f = 0;
  QB_FIELDS(f)
};

TEST(RecordJson, FloatsReadBackBitForBit) {
  // A fixed seed gives the same sequence on each run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int i = 0; i < 20000; ++i) {
    // Random bit patterns spread over all exponents and can hit subnormals, which random values
    // from a range would hardly do.
    uint32_t bits = random();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    // Infinities and NaNs have no JSON number. They are the patterns with all eight exponent bits
    // set, about 1 draw in 256.
    if (!std::isfinite(value)) continue;
    OneFloat record{value};
    const OneFloat back = RecordJson::FromText<OneFloat>(RecordJson::ToText(record));
    // Bit for bit is the point: the text must bring back the very same float.
    ASSERT_EQ(std::memcmp(&back.f, &value, sizeof value), 0)  // NOLINT(bugprone-suspicious-memory-comparison)
        << RecordJson::ToText(record);
  }
}

TEST(RecordJson, MissingNullAndUnknownMembers) {
  // Elements of a list start from their own defaults too: the first card gives only uc and keeps
  // isFaceUp false, the second gives only isFaceUp and keeps uc 0.
  const SampleSave read = RecordJson::FromText<SampleSave>(
      R"({"future":{"x":[1,2]},"coins":7,"name":null,"cards":[{"uc":3},{"isFaceUp":true,"extra":1}],"list":[]})");
  EXPECT_EQ(read.coins, 7);
  EXPECT_TRUE(read.isDraw3Card);  // missing: default kept
  EXPECT_FLOAT_EQ(read.volume, 0.95f);
  EXPECT_EQ(read.name, "player");  // null: default kept
  EXPECT_TRUE(read.list.empty());  // present and empty replaces the default
  ASSERT_EQ(read.cards.size(), 2u);
  EXPECT_EQ(read.cards[0].uc, 3);
  EXPECT_FALSE(read.cards[0].isFaceUp);
  EXPECT_EQ(read.cards[1].uc, 0);
  EXPECT_TRUE(read.cards[1].isFaceUp);
  EXPECT_EQ(RecordJson::FromText<SampleSave>("{}").coins, 100);
}

TEST(RecordJson, RoundTripKeepsEveryField) {
  SampleSave record;
  record.coins = -5;
  record.isDraw3Card = false;
  record.volume = 0.3f;
  // Mixes a two-byte UTF-8 character with quotes and a backslash, which the writer has to escape.
  record.name = "caf\xc3\xa9 \"q\" \\";
  record.mode = GameMode::daily;
  // Must be written as an empty list. If it were left out, reading would bring back the default
  // {1, 2}.
  record.list = {};
  record.grid = {{7}, {8, 9}};
  record.cards = {{1, true}, {51, false}};
  // 2 to the power of 40 does not fit 32 bits, so a detour through int would lose it.
  record.big = 1LL << 40;
  const SampleSave back = RecordJson::FromText<SampleSave>(RecordJson::ToText(record));
  EXPECT_EQ(RecordJson::ToText(back), RecordJson::ToText(record));
}

TEST(RecordJson, UnreadableTextsThrow) {
  struct Case {
    const char* name;
    const char* text;
    const char* fragment;  // in the error message
  };
  // Syntax errors are recognised by "parse_error", the others by a path with zero-based indexes:
  // record.grid[1][0] is the first element of the second row. 4294967296 is 2 to the power of 32
  // and would become 0 if cut to 32 bits. 1e300 fits a double but not a float.
  const Case cases[] = {
      {"not json", "coins=5", "parse_error"},
      {"cut off", R"({"coins":5,"list":[1,)", "parse_error"},
      {"empty object text", "", "parse_error"},
      {"top level array", "[1,2]", "record: expected an object"},
      {"string for int", R"({"coins":"5"})", "record.coins: expected an integer"},
      {"fraction for int", R"({"coins":5.5})", "record.coins"},
      {"int out of range", R"({"coins":4294967296})", "record.coins: expected an integer in range"},
      {"number for bool", R"({"isDraw3Card":1})", "record.isDraw3Card: expected a boolean"},
      {"object for list", R"({"list":{}})", "record.list: expected an array"},
      {"bad element", R"({"grid":[[1],["x"]]})", "record.grid[1][0]"},
      {"bad nested", R"({"cards":[{"uc":true}]})", "record.cards[0].uc"},
      {"float overflow", R"({"volume":1e300})", "record.volume: expected a number in range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      RecordJson::FromText<SampleSave>(c.text);
      ADD_FAILURE() << "read without error";
    } catch (const RecordParseError& error) {
      EXPECT_NE(std::string(error.what()).find(c.fragment), std::string::npos) << error.what();
    }
  }
  EXPECT_EQ(RecordJson::FromText<SampleSave>(R"({"coins":3.0})").coins, 3);  // a whole number in float form
}

TEST(RecordJson, ListsOfRecordsAtTopLevel) {
  const std::vector<CardSave> cards = {{5, true}, {6, false}};
  const std::string text = RecordJson::ToText(cards);
  EXPECT_EQ(text, R"([{"uc":5,"isFaceUp":true},{"uc":6,"isFaceUp":false}])");
  const auto back = RecordJson::FromText<std::vector<CardSave>>(text);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1].uc, 6);
}

TEST(RecordJson, InvalidUtf8OnlyFailsTheStrictWriter) {
  SampleSave record;
  // The byte 0xff cannot occur in UTF-8. The space after it ends the escape, which would otherwise
  // take the b of "byte" as another hex digit.
  record.name = "bad \xff byte";
  // The strict writer reports the failure as an empty text, not as an exception. The lenient one
  // puts U+FFFD, the bytes ef bf bd, in place of the bad byte.
  EXPECT_EQ(RecordJson::ToTextStrict(record), "");
  const std::string lenient = RecordJson::ToText(record);
  EXPECT_NE(lenient.find("\"name\":\"bad \xef\xbf\xbd byte\""), std::string::npos) << lenient;
}

}  // namespace

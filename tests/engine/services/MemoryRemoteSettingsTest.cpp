/*
 * Tests the settings store held in memory: how text is read as a boolean or a number, what absent
 * keys give, and how listeners are told of a new set of values. Set swaps the whole content and
 * then calls the listeners, which may themselves add or remove listeners during that round.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/services/MemoryRemoteSettings.h"

namespace engine {
namespace {

// An empty optional means the text does not read as that type; "1" and "0" read as both.
struct Reading {
  const char* text;
  std::optional<bool> asBool;
  std::optional<float> asFloat;
};

TEST(MemoryRemoteSettings, ReadsBooleansAndNumbersOnlyFromWholeText) {
  // The whole text must be used up, so "5;rate=1" is not 5. Case and outer blanks do not matter
  // for booleans. Hex, nan, inf and the overflowing 1e999 are refused, so a caller gets a finite
  // number or its fallback.
  const std::vector<Reading> cases = {
      {"1", true, 1.0f},
      {"0", false, 0.0f},
      {"true", true, std::nullopt},
      {"FALSE", false, std::nullopt},
      {" True ", true, std::nullopt},
      {"yes", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"2.5", std::nullopt, 2.5f},
      {"-3", std::nullopt, -3.0f},
      {"1e3", std::nullopt, 1000.0f},
      {"+0.5", std::nullopt, 0.5f},
      {"0x10", std::nullopt, std::nullopt},
      {"1,5", std::nullopt, std::nullopt},
      {"+", std::nullopt, std::nullopt},
      {"--1", std::nullopt, std::nullopt},
      {"5;rate=1", std::nullopt, std::nullopt},
      {"12abc", std::nullopt, std::nullopt},
      {"nan", std::nullopt, std::nullopt},
      {"inf", std::nullopt, std::nullopt},
      {"1e999", std::nullopt, std::nullopt},
  };
  for (const Reading& c : cases) {
    SCOPED_TRACE(c.text);
    MemoryRemoteSettings settings(MemoryRemoteSettings::Values{{"k", c.text}});
    EXPECT_EQ(MemoryRemoteSettings::ParseBool(c.text), c.asBool);
    EXPECT_EQ(MemoryRemoteSettings::ParseFloat(c.text), c.asFloat);
    // A value that does not read falls back, both ways round.
    EXPECT_EQ(settings.GetBool("k", false), c.asBool.value_or(false));
    EXPECT_EQ(settings.GetBool("k", true), c.asBool.value_or(true));
    // -42 appears in no row, so it can only come from the fallback.
    EXPECT_EQ(settings.GetFloat("k", -42.0f), c.asFloat.value_or(-42.0f));
  }
}

TEST(MemoryRemoteSettings, AbsentKeysGiveTheFallback) {
  MemoryRemoteSettings settings;
  EXPECT_EQ(settings.Count(), 0);
  EXPECT_FALSE(settings.Has("k"));
  EXPECT_EQ(settings.GetString("k", "dflt"), "dflt");
  EXPECT_TRUE(settings.GetBool("k", true));
  EXPECT_EQ(settings.GetFloat("k", 7.0f), 7.0f);
}

TEST(MemoryRemoteSettings, SetReplacesEverythingAndAnnouncesToEachListener) {
  MemoryRemoteSettings settings(MemoryRemoteSettings::Values{{"old", "1"}, {"kept", "a"}});
  std::vector<int> seenCounts;
  int first = settings.AddUpdatedListener([&] { seenCounts.push_back(settings.Count()); });
  // Adds 100 to tell the two listeners apart. One setting gives 1 and then 101, in the order they
  // were added.
  settings.AddUpdatedListener([&] { seenCounts.push_back(100 + settings.Count()); });

  settings.Set({{"kept", "b"}});
  EXPECT_FALSE(settings.Has("old"));  // replaced, not merged
  EXPECT_EQ(settings.GetString("kept"), "b");
  EXPECT_EQ(seenCounts, (std::vector<int>{1, 101}));

  settings.RemoveUpdatedListener(first);
  settings.RemoveUpdatedListener(9999);  // unknown: ignored
  // An empty set is announced too: the remaining listener adds 100 + 0.
  settings.Set({});
  EXPECT_EQ(seenCounts, (std::vector<int>{1, 101, 100}));
}

TEST(MemoryRemoteSettings, ListenerRemovedByAnEarlierOneInTheSameRoundIsNotCalled) {
  MemoryRemoteSettings settings;
  int secondCalls = 0;
  int addedCalls = 0;
  // Captured by reference, because the second listener's number is known only after the first has
  // been added.
  int second = 0;
  settings.AddUpdatedListener([&] {
    settings.RemoveUpdatedListener(second);
    settings.AddUpdatedListener([&] { ++addedCalls; });
  });
  second = settings.AddUpdatedListener([&] { ++secondCalls; });

  settings.Set({{"a", "1"}});
  EXPECT_EQ(secondCalls, 0);
  EXPECT_EQ(addedCalls, 0);  // added during the round: from the next one on
  // The first listener adds another one in this round as well, but only the one from the round
  // before is called, hence 1.
  settings.Set({{"a", "2"}});
  EXPECT_EQ(addedCalls, 1);
}

}  // namespace
}  // namespace engine

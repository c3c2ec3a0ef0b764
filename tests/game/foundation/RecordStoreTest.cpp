/*
 * Covers the storage of values and records under string keys in the preference store.
 * QBPlayerPrefs and RecordStore work on the same store: the first adds typed values and logs its
 * JSON saves, the second writes silently. On loading, an absent, empty or null text gives no
 * value. A damaged text is copied to the key with ".corrupt" appended and logged as an error, then
 * raised as RecordParseError, or replaced by defaults in LoadOrDefault. The fixture installs an
 * in-memory store through the engine services, and the cases look into it directly to see what was
 * written.
 */
#include "game/foundation/RecordStore.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/MemoryPreferenceStore.h"
#include "engine/services/Services.h"
#include "game/foundation/QBPlayerPrefs.h"
#include "game/foundation/QBSerialization.h"

namespace {

using engine::LogChannel;

struct ScoreSave {
  int score = 0;
  float time = 1.5f;
  std::vector<int> moves;
  QB_FIELDS(score, time, moves)
};

struct NamedSave {
  std::string title = "default";
  QB_FIELDS(title)
};

// Every case runs on its own in-memory store.
class RecordStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copies the current services and swaps only the preference store; what was installed before
    // is kept for TearDown.
    engine::Services services = engine::Services::Current();
    services.prefs = &prefs_;
    previous_ = engine::Services::Install(services);
  }
  // The installed services point at prefs_, so they must be replaced before the fixture and its
  // store are destroyed.
  void TearDown() override { engine::Services::Install(previous_); }
  engine::MemoryPreferenceStore prefs_;
  engine::Services previous_;
};

TEST_F(RecordStoreTest, TypedValues) {
  prefs_.SetInt("two", 2);
  prefs_.SetInt("one", 1);
  prefs_.SetString("text", "1");
  struct Case {
    const char* key;
    bool defaultValue;
    bool expected;
  };
  // Only a stored 1 reads as true. "two" exists, so its default of true is not used, and 2 is not
  // 1, so the answer is false.
  const Case cases[] = {{"two", true, false},
                        {"one", false, true},
                        {"absent", true, true},
                        {"absent", false, false},
                        {"text", true, true}};  // a string is not an integer: default
  for (const Case& c : cases) {
    EXPECT_EQ(QBPlayerPrefs::GetBool(c.key, c.defaultValue), c.expected) << c.key << " default " << c.defaultValue;
  }
  EXPECT_EQ(QBPlayerPrefs::GetInt("absent", 9), 9);
  EXPECT_EQ(QBPlayerPrefs::GetString("absent", "d"), "d");
  QBPlayerPrefs::SaveBool("flag", true);
  QBPlayerPrefs::SaveInt("n", -4);
  QBPlayerPrefs::SaveString("s", "v");
  // Booleans are stored as the integers 1 and 0, which is what GetBool compares against.
  EXPECT_EQ(prefs_.GetInt("flag"), 1);
  QBPlayerPrefs::SaveBool("flag", false);
  EXPECT_EQ(prefs_.GetInt("flag"), 0);
  EXPECT_EQ(QBPlayerPrefs::GetInt("n", 0), -4);
  EXPECT_EQ(QBPlayerPrefs::GetString("s"), "v");
}

TEST_F(RecordStoreTest, SaveJsonDataLogsTheTextAtDebugLevel) {
  engine::LogCapture log;
  QBPlayerPrefs::SaveJsonData("RateCtrlSaveDate", ScoreSave{3, 0.95f, {1}});
  EXPECT_EQ(prefs_.GetString("RateCtrlSaveDate"), R"({"score":3,"time":0.95,"moves":[1]})");
  // A save that works leaves exactly one line. It is a debug line, and that level writes to the
  // Info channel.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].channel, LogChannel::Info);
  EXPECT_TRUE(log.Contains(R"([QB] Save name: RateCtrlSaveDate , value : {"score":3,"time":0.95,"moves":[1]})"));
  const auto back = QBPlayerPrefs::LoadFromJson<ScoreSave>("RateCtrlSaveDate");
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->score, 3);
  EXPECT_EQ(back->moves, std::vector<int>{1});
}

TEST_F(RecordStoreTest, SaveJsonDataThatSerializesToNothingKeepsTheOldText) {
  QBPlayerPrefs::SaveJsonData("GDPRConfirm", NamedSave{"good"});
  // Opened after the good save, so the lines found below come from the failed one.
  engine::LogCapture log;
  // The byte 0xc3 begins a two-byte UTF-8 character, but the string ends there. The text cannot be
  // written strictly and comes out empty, and an empty result must not overwrite the good record.
  QBPlayerPrefs::SaveJsonData("GDPRConfirm", NamedSave{"bad \xc3"});
  EXPECT_EQ(prefs_.GetString("GDPRConfirm"), R"({"title":"good"})");
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "[QB] Save name: GDPRConfirm , ToJson error!"));
  // The value line is logged on failure too, with nothing after the colon, so that line alone does
  // not prove that a record was stored.
  EXPECT_TRUE(log.Contains(LogChannel::Info, "Save name: GDPRConfirm , value : "));
}

TEST_F(RecordStoreTest, GameSaveDataWritesWithoutLogging) {
  engine::LogCapture log;
  // SaveText takes finished text, so the caller chooses the writer. Here it is the lenient ToText.
  RecordStore::SaveText("DataScoreSaveOne", RecordJson::ToText(std::vector<ScoreSave>{{1, 2.0f, {}}}));
  EXPECT_EQ(log.Lines().size(), 0u);
  EXPECT_EQ(RecordStore::GetData("DataScoreSaveOne"), R"([{"score":1,"time":2.0,"moves":[]}])");
  EXPECT_TRUE(RecordStore::Exist("DataScoreSaveOne"));
  EXPECT_FALSE(RecordStore::Exist("DataScoreSaveThree"));
  // An absent key reads as an empty text; Exist is the way to tell it from a key that holds one.
  EXPECT_EQ(RecordStore::GetData("DataScoreSaveThree"), "");
}

TEST_F(RecordStoreTest, AbsentAndEmptyTextsLoadAsNothing) {
  prefs_.SetString("empty", "");
  // The spaces check that null is recognised as JSON and not by comparing the raw text.
  prefs_.SetString("null", " null ");
  prefs_.SetInt("integer", 5);
  engine::LogCapture log;
  // "integer" holds a number where a text is expected, which counts as nothing stored. None of the
  // four is treated as damage, so no error is logged.
  for (const char* key : {"absent", "empty", "null", "integer"}) {
    EXPECT_EQ(RecordStore::Load<ScoreSave>(key), std::nullopt) << key;
    EXPECT_EQ(QBPlayerPrefs::LoadFromJson<ScoreSave>(key), std::nullopt) << key;
  }
  EXPECT_EQ(log.Count(LogChannel::Error), 0u);
}

TEST_F(RecordStoreTest, DamagedRecordIsKeptAsideLoggedAndRaised) {
  // There is one copy per key. The older damage is overwritten, so the copy shows the text that
  // failed last.
  prefs_.SetString("DataGameUserSave.corrupt", "older damage");
  prefs_.SetString("DataGameUserSave", R"({"score":1,"moves":[1,)");
  engine::LogCapture log;
  // The copy and the log line are made before the exception leaves Load, so a caller that catches
  // it still has the original text to look at.
  EXPECT_THROW(RecordStore::Load<ScoreSave>("DataGameUserSave"), RecordParseError);
  EXPECT_EQ(prefs_.GetString("DataGameUserSave.corrupt"), R"({"score":1,"moves":[1,)");
  ASSERT_EQ(log.Count(LogChannel::Error), 1u);
  EXPECT_NE(log.Texts(LogChannel::Error)[0].find("'DataGameUserSave'"), std::string::npos);

  // A text of the wrong shape counts as damaged as well, through either writer's loader.
  prefs_.SetString("RateCtrlSaveDate", R"({"score":"many"})");
  EXPECT_THROW(QBPlayerPrefs::LoadFromJson<ScoreSave>("RateCtrlSaveDate"), RecordParseError);
  EXPECT_EQ(prefs_.GetString("RateCtrlSaveDate.corrupt"), R"({"score":"many"})");
}

// Texts a JSON parser would take, or take in part, that no record of ours can be.
TEST_F(RecordStoreTest, TextsBeyondWhatARecordCanBeAreDamaged) {
  struct Case {
    const char* name;
    std::string text;
    const char* reason;
  };
  // The lengths are given because a plain literal would end at the NUL. The first object takes 11
  // characters, offsets 0 to 10, so the NUL sits at offset 11, and 11 + 1 + 12 makes 24. The last
  // case nests 100000 arrays, enough to exhaust the stack of a reader that calls itself for each
  // level.
  const Case cases[] = {
      {"junk after a NUL", std::string("{\"score\":1}\0{\"score\":99}", 24), "NUL byte at offset 11"},
      {"NUL alone after the text", std::string("{\"score\":1}\0", 12), "NUL byte"},
      {"nested past the limit", R"({"moves":)" + std::string(100000, '[') + std::string(100000, ']') + "}",
       "nested deeper than 64"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prefs_.SetString("DataStatistics", c.text);
    engine::LogCapture log;
    // A score of 0 rather than 1 shows that the readable part before the NUL is not used.
    EXPECT_EQ(RecordStore::LoadOrDefault<ScoreSave>("DataStatistics").score, 0);
    EXPECT_EQ(prefs_.GetString("DataStatistics.corrupt"), c.text);
    ASSERT_EQ(log.Count(LogChannel::Error), 1u);
    EXPECT_NE(log.Texts(LogChannel::Error)[0].find(c.reason), std::string::npos) << log.Texts(LogChannel::Error)[0];
  }
  // The limit leaves room for every record: nesting up to it still reads.
  prefs_.SetString("nested", R"({"score":3,"extra":)" + std::string(63, '[') + std::string(63, ']') + "}");
  EXPECT_EQ(RecordStore::LoadOrDefault<ScoreSave>("nested").score, 3);
}

TEST_F(RecordStoreTest, LoadOrDefaultRebuildsDefaults) {
  prefs_.SetString("bad", "not json");
  prefs_.SetString("good", R"({"score":42})");
  engine::LogCapture log;
  EXPECT_EQ(RecordStore::LoadOrDefault<ScoreSave>("bad").score, 0);
  // The factory supplies the record when nothing is stored, so the result is 7 and not the
  // struct's own default of 0. An absent key logs no error.
  EXPECT_EQ(RecordStore::LoadOrDefault<ScoreSave>("absent", [] { return ScoreSave{7, 1.5f, {}}; }).score, 7);
  // The first load left the damaged text under its key, so this one fails again and adds the
  // second error line.
  EXPECT_EQ(RecordStore::LoadOrDefault<ScoreSave>("bad", [] { return ScoreSave{8, 1.5f, {}}; }).score, 8);
  // The stored record wins over the factory, and time, which the text lacks, still comes out as
  // 1.5.
  const ScoreSave good = RecordStore::LoadOrDefault<ScoreSave>("good", [] { return ScoreSave{9, 1.5f, {}}; });
  EXPECT_EQ(good.score, 42);
  EXPECT_FLOAT_EQ(good.time, 1.5f);
  EXPECT_EQ(log.Count(LogChannel::Error), 2u);  // one line per damaged load
  EXPECT_EQ(prefs_.GetString("bad.corrupt"), "not json");
}

TEST_F(RecordStoreTest, NoStoreInstalledIsLoggedAndHarmless) {
  engine::Services services = engine::Services::Current();
  // Only the copy is changed before it is installed. TearDown brings back the services from before
  // the fixture, so this needs no undoing here.
  services.prefs = nullptr;
  engine::Services::Install(services);
  engine::LogCapture log;
  QBPlayerPrefs::SaveInt("k", 1);
  // The save above had nowhere to go, so reading gives the caller's default and not 1.
  EXPECT_EQ(QBPlayerPrefs::GetInt("k", 3), 3);
  EXPECT_EQ(RecordStore::Load<ScoreSave>("k"), std::nullopt);
  EXPECT_TRUE(log.Contains(LogChannel::Error, "no preference store installed"));
}

TEST_F(RecordStoreTest, SerializationAdapters) {
  QBPlayerPrefs::SaveJsonData("list", QBSerialization<int>({3, 1, 2}));
  EXPECT_EQ(prefs_.GetString("list"), R"({"target":[3,1,2]})");
  EXPECT_EQ(QBPlayerPrefs::LoadFromJson<QBSerialization<int>>("list")->ToList(), (std::vector<int>{3, 1, 2}));

  Dictionary<std::string, int> dictionary;
  // The keys are added out of alphabetical order on purpose. A sorted map would write alpha first,
  // whereas this dictionary keeps the order of insertion in the text and after loading.
  dictionary["zeta"] = 1;
  dictionary["alpha"] = 2;
  QBSerialization<std::string, int> adapter(dictionary);
  QBPlayerPrefs::SaveJsonData("QB_CustomDimension", adapter);
  // Enumeration order, and only the two lists in the text.
  EXPECT_EQ(prefs_.GetString("QB_CustomDimension"), R"({"keys":["zeta","alpha"],"values":[1,2]})");
  EXPECT_TRUE(adapter.keys.empty());  // writing does not change the caller's object
  const auto back = QBPlayerPrefs::LoadFromJson<QBSerialization<std::string, int>>("QB_CustomDimension");
  ASSERT_TRUE(back.has_value());
  const Dictionary<std::string, int> restored = back->ToDictionary();
  ASSERT_EQ(restored.size(), 2u);
  EXPECT_EQ(restored.begin()->first, "zeta");
  EXPECT_EQ(restored.at("alpha"), 2);

  // The shorter list decides how many pairs come back.
  prefs_.SetString("uneven", R"({"keys":["a","b","c"],"values":[1,2]})");
  EXPECT_EQ((QBPlayerPrefs::LoadFromJson<QBSerialization<std::string, int>>("uneven")->ToDictionary().size()), 2u);
  // The reverse case: two values have no key and are ignored. The object under "target" does not
  // disturb the load, because the two-type form reads only keys and values.
  prefs_.SetString("uneven", R"({"keys":["a"],"values":[1,2,3],"target":{"x":1}})");
  const auto one = QBPlayerPrefs::LoadFromJson<QBSerialization<std::string, int>>("uneven")->ToDictionary();
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one.at("a"), 1);
}

}  // namespace

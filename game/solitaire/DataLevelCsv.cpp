/*
 * Reads the level tables at start-up and serves single deals from them as lists of card codes.
 * Each chapter table is cut to a window at a random start, with the last run's deal appended; the
 * daily and easy tables stay whole. Lines are kept as text and parsed only when a deal is asked
 * for, so a bad line shows up then as an error and an empty result. For the appended deal,
 * DataGamePlaying must have loaded its record before this class awakes.
 */
#include "game/solitaire/DataLevelCsv.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/resources/Resources.h"
#include "engine/services/Random.h"
#include "engine/services/Services.h"
#include "game/solitaire/CardCode.h"
#include "game/solitaire/DataGamePlaying.h"

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

void DataLevelCsv::Awake() {
  InitData(conf1, 1);
  InitData(conf2, 2);
  InitDailyData();
  InitEasyData();
}

std::vector<std::string> DataLevelCsv::SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // A lone '\r' before '\n' is the other half of a "\r\n".
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Empty lines are dropped here, so later line numbers count only the non-empty ones.
    if (!line.empty()) lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

bool DataLevelCsv::ParseFields(std::string_view line, std::vector<int>& fields) {
  fields.clear();
  size_t start = 0;
  while (true) {
    // Without another ';' find returns npos, and min turns that into the line's end, which marks
    // the last field.
    const size_t end = std::min(line.find(';', start), line.size());
    std::string_view field = Trim(line.substr(start, end - start));
    // from_chars does not accept a leading plus sign, so it is taken off first.
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    // A trailing ';' also ends here: "1;2;" has an empty third field and fails.
    if (field.empty()) return false;
    int value = 0;
    const auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The number must fill the field: "12a" stops at the letter and fails, and a value too large
    // for int sets ec.
    if (ec != std::errc{} || ptr != field.data() + field.size()) return false;
    fields.push_back(value);
    if (end == line.size()) return true;
    start = end + 1;
  }
}

bool DataLevelCsv::IsDeal(const std::vector<int>& fields) {
  // Extra fields after the 52nd are allowed; ParseDeal cuts them off.
  if (fields.size() < Define::CardCount) return false;
  std::array<bool, Define::CardCount> seen{};
  for (size_t i = 0; i < Define::CardCount; ++i) {
    const int code = fields[i];
    // The range test comes first because seen is indexed with the code.
    if (!CardSuit::IsCard(code) || seen[code]) return false;
    seen[code] = true;
  }
  return true;
}

std::vector<int> DataLevelCsv::ParseDeal(const std::string& line, const std::string& table, int lineNumber) {
  std::vector<int> fields;
  const bool parsed = ParseFields(line, fields);
  if (parsed && IsDeal(fields)) {
    fields.resize(Define::CardCount);
    return fields;
  }
  engine::Log::Error(
      "DataLevelCsv: line " + std::to_string(lineNumber) + " (counting from 0) of Level/" + table +
      (parsed ? " does not hold the 52 card codes 0-51 once each" : " has a field that is not an integer"));
  return {};
}

bool DataLevelCsv::LoadLines(const std::string& dataName, std::vector<std::string>& lines) {
  std::optional<std::string> text = engine::Resources::LoadText("Level/" + dataName);
  if (!text) {
    engine::Log::Error("DataLevelCsv: missing level table Level/" + dataName);
    return false;
  }
  lines = SplitLines(*text);
  return true;
}

void DataLevelCsv::InitData(const std::string& dataName, int index) {
  engine::Log::Info("DataLevelCsv InitData dataName = " + dataName);
  std::vector<std::string> lines;
  if (!LoadLines(dataName, lines)) return;
  if (index != 1 && index != 2) return;

  int lastBegin = index == 1 ? Level1LastBeginLine : Level2LastBeginLine;
  const int lineCount = static_cast<int>(std::min<size_t>(lines.size(), std::numeric_limits<int>::max()));
  // Chapter 1 needs 4652 + 200 = 4852 lines, so that even the last possible start has a full
  // window.
  if (const int needed = lastBegin + WindowSize; lineCount < needed) {
    // A window would start past the end, or run off it, and every deal of it would be missing.
    lastBegin = std::max(0, lineCount - WindowSize);
    engine::Log::Warning("DataLevelCsv: level table Level/" + dataName + " is short: " + std::to_string(lineCount) +
                         " lines, where its deal window needs " + std::to_string(needed) +
                         "; the window starts at most at line " + std::to_string(lastBegin));
  }
  engine::Random* random = engine::Services::Current().random;
  // Without a random service the window starts at the first line.
  const int begin = random ? random->RangeInclusive(0, lastBegin) : 0;
  std::vector<std::string>& window = index == 1 ? allLevelData1 : allLevelData2;
  std::vector<int>& numbers = index == 1 ? levelLineNumbers1_ : levelLineNumbers2_;
  window.clear();
  numbers.clear();
  // The second bound matters only for a table with fewer lines than the window.
  for (int i = begin; i < begin + WindowSize && i < static_cast<int>(lines.size()); ++i) {
    window.push_back(lines[i]);
    numbers.push_back(i);
  }
  (index == 1 ? level1BeginLine : level2BeginLine) = begin;
  engine::Log::Info(std::string(index == 1 ? "level1BeginLine " : "level2BeginLine ") + std::to_string(begin));

  // Keep last run's deal of this chapter reachable for a replay after the window moved.
  DataGamePlaying* playing = DataGamePlaying::Instance();
  if (!playing) return;
  const DataGamePlayingSave& save = playing->GetDataGamePlayingSave();
  if (save.LastChapter != index) return;
  const int line = engine::SaturatingAdd(engine::SaturatingAdd(save.LastLevel, save.LastBeginLine), -1);
  if (line < 0 || line >= static_cast<int>(lines.size())) {
    engine::Log::Error("DataLevelCsv: last deal line " + std::to_string(line) + " is outside Level/" + dataName);
    return;
  }
  // After a full window of 200 lines this becomes entry 201, the level DealWithoutShuffle asks for
  // when the begin line differs.
  window.push_back(lines[line]);
  numbers.push_back(line);
  engine::Log::Info(index == 1 ? "level1Data++ " : "level2Data++ ");
}

void DataLevelCsv::InitDailyData() {
  std::vector<std::string> lines;
  if (LoadLines(conf3, lines)) allDailyLevelData.insert(allDailyLevelData.end(), lines.begin(), lines.end());
}

void DataLevelCsv::InitEasyData() {
  std::vector<std::string> lines;
  if (LoadLines(conf4, lines)) allEasyLevelData.insert(allEasyLevelData.end(), lines.begin(), lines.end());
  engine::Log::Info("allEasyLevelData " + std::to_string(allEasyLevelData.size()) + " lines");
}

std::vector<int> DataLevelCsv::GetLevelData(int level, int index) {
  if (index != 1 && index != 2) {
    engine::Log::Info("no stages");
    return {};
  }
  const std::vector<std::string>& window = index == 1 ? allLevelData1 : allLevelData2;
  const std::vector<int>& numbers = index == 1 ? levelLineNumbers1_ : levelLineNumbers2_;
  // The bound is the window's actual size, not WindowSize, so the appended replay deal can be
  // reached too.
  if (level < 1 || static_cast<int>(window.size()) < level) {
    engine::Log::Info("no stages");
    return {};
  }
  return ParseDeal(window[level - 1], index == 1 ? conf1 : conf2, numbers[level - 1]);
}

std::optional<int> DataLevelCsv::GetDailyPar(int level, bool drawThree) const {
  // An empty table is kept as well, so a failed load is neither repeated nor logged again.
  if (!dailyPar_) dailyPar_ = DailyPar::Load();
  return dailyPar_->For(level, drawThree);
}

std::vector<int> DataLevelCsv::GetDailyLevelData(int level) {
  engine::Log::Info("levelindex " + std::to_string(level));
  if (level < 0 || level >= static_cast<int>(allDailyLevelData.size())) {
    engine::Log::Info("no stages");
    return {};
  }
  return ParseDeal(allDailyLevelData[level], conf3, level);
}

std::vector<int> DataLevelCsv::GetEasyLevelData(int level) {
  if (level < 0 || level >= static_cast<int>(allEasyLevelData.size())) {
    engine::Log::Info("no stages");
    return {};
  }
  return ParseDeal(allEasyLevelData[level], conf4, level);
}

int DataLevelCsv::GetBeginLine(int chapter) {
  // The easy chapter has no window and gets 0, which Deal then records as its begin line.
  const int line = chapter == 1 ? level1BeginLine : chapter == 2 ? level2BeginLine : 0;
  engine::Log::Info("retun beginline = " + std::to_string(line));
  return line;
}

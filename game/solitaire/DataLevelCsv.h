#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/Singleton.h"
#include "game/solitaire/DailyPar.h"

// The level tables: one deal per line, 52 card codes separated by ';'. Each run keeps a
// random 200-line window of the two chapter tables, and the whole daily and easy tables.
class DataLevelCsv : public Singleton<DataLevelCsv> {
 public:
  static constexpr int WindowSize = 200;
  static constexpr int Level1LastBeginLine = 4652;
  static constexpr int Level2LastBeginLine = 9023;

  std::string conf1 = "level1";
  std::string conf2 = "level2";
  std::string conf3 = "DailyLevel";
  std::string conf4 = "levelEasy";
  std::vector<std::string> allLevelData1;
  std::vector<std::string> allLevelData2;
  std::vector<std::string> allEasyLevelData;
  std::vector<std::string> allDailyLevelData;
  int level1BeginLine = 0;
  int level2BeginLine = 0;

  // Reads a chapter table and keeps this run's window of it (index 1 or 2).
  void InitData(const std::string& dataName, int index);
  // Reads the whole daily table.
  void InitDailyData();
  // Reads the whole easy table.
  void InitEasyData();

  // Line `level` (1-based) of chapter `index`'s window; empty with "no stages" or a logged
  // error when it does not exist or is not a deal.
  std::vector<int> GetLevelData(int level, int index);
  // Daily line at 0-based `level`; empty when missing or malformed.
  std::vector<int> GetDailyLevelData(int level);
  // The daily line of a date: one line per possible day, 31 to a month, 1 January first.
  static constexpr int DailyLevelOf(int month, int day) { return (month - 1) * 31 + day - 1; }
  // Par of the daily deal at 0-based `level` for the draw mode; none without a par table entry.
  std::optional<int> GetDailyPar(int level, bool drawThree) const;
  // Easy line at 0-based `level`; empty when missing or malformed.
  std::vector<int> GetEasyLevelData(int level);
  // First line of the chapter's window (0 for other chapters).
  int GetBeginLine(int chapter);

  // Splits a table text into its non-empty lines ("\r\n" counts as "\n").
  static std::vector<std::string> SplitLines(std::string_view text);
  // Parses one line into its integer fields; false on an empty or non-integer field.
  static bool ParseFields(std::string_view line, std::vector<int>& fields);
  // Whether the first 52 fields are the codes 0-51, each once.
  static bool IsDeal(const std::vector<int>& fields);

 protected:
  void Awake() override;

 private:
  // The deal of a stored line, or empty with one error line naming the table and line.
  std::vector<int> ParseDeal(const std::string& line, const std::string& table, int lineNumber);
  static bool LoadLines(const std::string& dataName, std::vector<std::string>& lines);
  // Read at the first question: showing the table does not need it, so start-up does not wait for it.
  mutable std::optional<DailyPar> dailyPar_;

  // Whole-table line numbers (0-based) of the window entries, for error lines.
  std::vector<int> levelLineNumbers1_, levelLineNumbers2_;
};

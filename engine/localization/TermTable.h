#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// Translated terms: one row per key, one column per language. Read from CSV text whose header
// row is "Key" followed by the language codes; quoted fields may hold commas, quotes ("") and
// newlines; a leading byte order mark and CRLF line ends are accepted.
class TermTable {
 public:
  // A cell longer than this is cut (at a character boundary): every text of the game is a
  // short label, and a runaway cell would stall each frame that lays it out.
  static constexpr size_t kMaxCellBytes = 1024;

  TermTable() = default;

  // Parses CSV text; a header without language columns logs an error and gives an empty table.
  // Cells past kMaxCellBytes are cut, with one warning for the table.
  static TermTable Parse(std::string_view csv);
  // Splits CSV text into rows of fields (exposed for the term table's tests and fuzzing).
  static std::vector<std::vector<std::string>> SplitCsv(std::string_view csv);
  // Loads a text asset ("Localization/terms"); a missing asset logs an error and gives an empty table.
  static TermTable LoadAsset(std::string_view path);

  // The language codes, in column order (column 0 first).
  const std::vector<std::string>& languages() const { return languages_; }
  // The column of a language code, or -1.
  int ColumnOf(std::string_view code) const;
  // The term of key in column; none when the key or the column is missing or the cell is empty.
  std::optional<std::string> Find(std::string_view key, int column) const;
  bool HasKey(std::string_view key) const;
  // Every key, in file order.
  const std::vector<std::string>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }

 private:
  std::vector<std::string> languages_;
  std::vector<std::string> keys_;
  std::unordered_map<std::string, std::vector<std::string>> rows_;
};

}  // namespace engine

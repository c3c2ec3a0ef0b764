/*
 * Loads a CSV of translations into a table keyed by term, with one column per language. SplitCsv
 * cuts the text into rows of fields; Parse takes the languages from the header, then evens out,
 * limits and stores each later row. Find reports an empty cell as missing, which lets callers fall
 * back to another column.
 */
#include "engine/localization/TermTable.h"

#include "engine/core/Log.h"
#include "engine/render/Utf8.h"
#include "engine/resources/Resources.h"

namespace engine {

std::vector<std::vector<std::string>> TermTable::SplitCsv(std::string_view csv) {
  // A UTF-8 byte order mark would otherwise become part of the first header cell.
  if (csv.starts_with("\xEF\xBB\xBF")) csv.remove_prefix(3);
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false;      // inside a quoted field
  bool rowHasData = false;  // something (even an empty field before a comma) was seen on this row
  for (size_t i = 0; i < csv.size(); ++i) {
    const char c = csv[i];
    if (quoted) {
      if (c == '"') {
        // A doubled quote inside a quoted field stands for one quote character: "say ""hi""" reads
        // as say "hi".
        if (i + 1 < csv.size() && csv[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        field += c;
      }
      // Inside quotes, commas and line breaks are plain text and do not reach the switch.
      continue;
    }
    switch (c) {
      case '"':
        quoted = true;
        rowHasData = true;
        break;
      case ',':
        row.push_back(std::move(field));
        // A moved-from string has an unspecified value, so it is cleared before the next field.
        field.clear();
        rowHasData = true;
        break;
      case '\r':
        break;  // CRLF files: the \n ends the row
      case '\n':
        // Blank lines make no row, so the row numbers in Parse's warnings do not count them.
        if (rowHasData || !field.empty()) {
          row.push_back(std::move(field));
          rows.push_back(std::move(row));
        }
        field.clear();
        row.clear();
        rowHasData = false;
        break;
      default:
        field += c;
        rowHasData = true;
    }
  }
  // The last row may lack a line break.
  if (rowHasData || !field.empty()) {
    row.push_back(std::move(field));
    rows.push_back(std::move(row));
  }
  return rows;
}

TermTable TermTable::Parse(std::string_view csv) {
  TermTable table;
  std::vector<std::vector<std::string>> rows = SplitCsv(csv);
  if (rows.empty() || rows.front().size() < 2) {
    Log::Error("TermTable: no header row with language columns; no terms loaded");
    return table;
  }
  // The header's first cell heads the key column and is dropped, so column 0 is the first
  // language.
  table.languages_.assign(rows.front().begin() + 1, rows.front().end());
  size_t cut = 0;
  std::string firstCut;
  for (size_t r = 1; r < rows.size(); ++r) {
    std::vector<std::string>& row = rows[r];
    if (row.empty() || row.front().empty()) {
      Log::Warning("TermTable: row " + std::to_string(r + 1) + " has no key; skipped");
      continue;
    }
    std::string key = std::move(row.front());
    std::vector<std::string> cells(std::make_move_iterator(row.begin() + 1), std::make_move_iterator(row.end()));
    // Short rows are padded with empty cells and surplus cells dropped. Find relies on this when
    // it checks the column only against languages_.
    cells.resize(table.languages_.size());
    for (size_t column = 0; column < cells.size(); ++column) {
      std::string& cell = cells[column];
      if (cell.size() <= kMaxCellBytes) continue;
      // Only the first cut cell is described; the rest are counted, so a table logs one warning
      // for them all.
      if (cut++ == 0) {
        firstCut = "'" + Log::Printable(key) + "' in " + table.languages_[column] + ", " + std::to_string(cell.size()) +
                   " bytes";
      }
      cell.resize(Utf8Prefix(cell, kMaxCellBytes).size());
    }
    // The key is passed as an lvalue and copied, which leaves it intact for the move into keys_. A
    // repeated key replaces the cells but keeps its first place in keys_.
    auto [it, inserted] = table.rows_.insert_or_assign(key, std::move(cells));
    if (inserted) {
      table.keys_.push_back(std::move(key));
    } else {
      Log::Warning("TermTable: key '" + it->first + "' appears twice; the later row wins");
    }
  }
  if (cut > 0) {
    Log::Warning("TermTable: " + std::to_string(cut) + (cut == 1 ? " cell" : " cells") + " longer than " +
                 std::to_string(kMaxCellBytes) + " bytes cut there (the first: " + firstCut + ")");
  }
  return table;
}

TermTable TermTable::LoadAsset(std::string_view path) {
  std::optional<std::string> text = Resources::LoadText(path);
  if (!text) {
    Log::Error("TermTable: term file '" + std::string(path) + "' not found; no terms loaded");
    return {};
  }
  return Parse(*text);
}

int TermTable::ColumnOf(std::string_view code) const {
  for (size_t i = 0; i < languages_.size(); ++i)
    if (languages_[i] == code) return static_cast<int>(i);
  return -1;
}

std::optional<std::string> TermTable::Find(std::string_view key, int column) const {
  if (column < 0 || column >= static_cast<int>(languages_.size())) return std::nullopt;
  auto it = rows_.find(std::string(key));
  if (it == rows_.end() || it->second[column].empty()) return std::nullopt;
  return it->second[column];
}

// True even for a key whose cells are all empty, where Find returns nothing.
bool TermTable::HasKey(std::string_view key) const { return rows_.count(std::string(key)) != 0; }

}  // namespace engine

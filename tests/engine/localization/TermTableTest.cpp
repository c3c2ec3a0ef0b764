/*
 * Checks the path from CSV text to term lookups. SplitCsv cuts the text into rows of fields, Parse
 * turns the rows into languages, keys and cells, and Find reads one cell by key and column number.
 * Bad input does not stop parsing: rows are skipped, long cells are cut and unusable text gives an
 * empty table, each with a log line that a LogCapture made before the call picks up.
 */
#include "engine/localization/TermTable.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

using engine::LogCapture;
using engine::LogChannel;
using engine::TermTable;

TEST(TermTableCsv, QuotedFieldsKeepCommasQuotesAndNewlines) {
  const auto rows = TermTable::SplitCsv(
      "Key,en\n"
      "A,\"one, two\"\n"
      "B,\"say \"\"hi\"\"\"\n"
      "C,\"first line\nsecond line\"\n"
      "D,,\n"
      "\n"
      "E,last");
  // The blank line gives no row, and the newline inside C's quotes does not end one, so the header
  // and A to E make six.
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[1], (std::vector<std::string>{"A", "one, two"}));
  EXPECT_EQ(rows[2], (std::vector<std::string>{"B", "say \"hi\""}));
  EXPECT_EQ(rows[3], (std::vector<std::string>{"C", "first line\nsecond line"}));
  // The header has two fields and this row three: the splitter keeps what it finds and does not
  // fit rows to the header.
  EXPECT_EQ(rows[4], (std::vector<std::string>{"D", "", ""}));
  EXPECT_EQ(rows[5], (std::vector<std::string>{"E", "last"}));  // no newline at the end
}

TEST(TermTableCsv, UnterminatedQuoteRunsToTheEnd) {
  const auto rows = TermTable::SplitCsv("Key,en\nA,\"open, still\nopen");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1], (std::vector<std::string>{"A", "open, still\nopen"}));
}

TEST(TermTableCsv, ByteOrderMarkAndCrlfAreTolerated) {
  const TermTable table = TermTable::Parse("\xEF\xBB\xBFKey,en,fr\r\nHELLO,Hello,Bonjour\r\nQ,\"a\r\nb\",c\r\n");
  // If the line ends kept their CR, the last language would be named fr plus a CR and no lookup by
  // code would match it.
  EXPECT_EQ(table.languages(), (std::vector<std::string>{"en", "fr"}));
  EXPECT_EQ(table.keys(), (std::vector<std::string>{"HELLO", "Q"}));
  EXPECT_EQ(table.Find("HELLO", 1), "Bonjour");
  // A CR inside quotes is text; only the bare line end is dropped.
  EXPECT_EQ(table.Find("Q", 0), "a\r\nb");
}

TEST(TermTable, LookupsMissOnUnknownKeysColumnsAndEmptyCells) {
  const TermTable table = TermTable::Parse("Key,en,fr,de\nA,Apple,,Apfel\nB,Bee\n");
  EXPECT_EQ(table.ColumnOf("de"), 2);
  EXPECT_EQ(table.ColumnOf("ja"), -1);
  EXPECT_EQ(table.Find("A", 2), "Apfel");
  EXPECT_EQ(table.Find("A", 1), std::nullopt);  // empty cell
  EXPECT_EQ(table.Find("B", 2), std::nullopt);  // short row
  EXPECT_EQ(table.Find("A", 3), std::nullopt);  // no such column
  // ColumnOf gives -1 for an unknown language, so its result can go to Find unchecked and simply
  // misses.
  EXPECT_EQ(table.Find("A", -1), std::nullopt);
  EXPECT_EQ(table.Find("Z", 0), std::nullopt);
  EXPECT_TRUE(table.HasKey("B"));
}

TEST(TermTable, BadRowsAreLoggedAndSkipped) {
  LogCapture log;
  const TermTable table = TermTable::Parse("Key,en\nA,first\n,orphan\nA,second\n");
  // The key is listed once, and the later row's text replaces the earlier one.
  EXPECT_EQ(table.keys(), (std::vector<std::string>{"A"}));
  EXPECT_EQ(table.Find("A", 0), "second");
  // Rows count from 1 with the header included: header 1, first A 2, the row without a key 3.
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "row 3 has no key"));
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "'A' appears twice"));
}

// A runaway cell would stall every frame that lays it out: it is cut at a character boundary,
// with one line for the whole table.
TEST(TermTable, CellsPastTheCapAreCutAtACharacterBoundary) {
  LogCapture log;
  const std::string longCell = "a" + std::string(2000, '\xe9');  // not UTF-8 throughout: a byte cut
  std::string utf8Cell = "a";
  while (utf8Cell.size() < 1 << 20) utf8Cell += "\xc3\xa9";  // é, two bytes, misaligned with the cap by the "a"
  const TermTable table = TermTable::Parse("Key,en,fr\nBIG,\"" + utf8Cell + "\",short\nOTHER,x,\"" + longCell + "\"\n");
  const std::string big = table.Find("BIG", 0).value();
  // The cap is 1024 bytes. The "a" takes offset 0, so each é starts at an odd offset, and the one
  // at 1023 would need byte 1024 as well. It is dropped whole, which leaves 1023 bytes.
  EXPECT_EQ(big.size(), TermTable::kMaxCellBytes - 1);
  EXPECT_EQ(big, utf8Cell.substr(0, TermTable::kMaxCellBytes - 1));
  EXPECT_EQ(table.Find("BIG", 1), "short");
  // Here 2001 bytes of invalid UTF-8 offer no character boundary to step back to, so the cut falls
  // on the cap itself and does not run back towards the start.
  EXPECT_EQ(table.Find("OTHER", 1)->size(), TermTable::kMaxCellBytes);
  // Two cells were cut, yet the table logs one line that counts them and names the first.
  ASSERT_EQ(log.Count(LogChannel::Warning), 1u);
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "2 cells longer than 1024 bytes cut there (the first: 'BIG' in en"));
}

TEST(TermTable, TextWithoutLanguageColumnsGivesAnEmptyTable) {
  // Empty text, a header with a key column only, and a lone byte order mark all count as having no
  // header row.
  for (const char* text : {"", "Key\nA\n", "\xEF\xBB\xBF"}) {
    LogCapture log;
    const TermTable table = TermTable::Parse(text);
    EXPECT_TRUE(table.empty());
    EXPECT_TRUE(table.languages().empty());
    EXPECT_TRUE(log.Contains(LogChannel::Error, "no header row")) << text;
  }
}

TEST(TermTable, MissingAssetGivesAnEmptyTable) {
  LogCapture log;
  EXPECT_TRUE(TermTable::LoadAsset("Localization/no_such_terms").empty());
  EXPECT_TRUE(log.Contains(LogChannel::Error, "'Localization/no_such_terms' not found"));
}

}  // namespace

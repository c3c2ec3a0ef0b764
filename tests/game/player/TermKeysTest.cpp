// Every term key the game's sources use has a row in the shipped term table, translated in
// every language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/localization/TermTable.h"
#include "engine/resources/Resources.h"
#include "game/player/Language.h"

namespace fs = std::filesystem;

namespace {

// A string literal of a source file: its text and what stands before it on its line.
struct Literal {
  std::string text;
  std::string before;
  int line = 0;
};

// The string literals of C++ source text, comments left out (escapes are kept as written:
// a term key holds none).
std::vector<Literal> Literals(const std::string& source) {
  std::vector<Literal> found;
  int line = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < source.size(); ++i) {
    const char c = source[i];
    if (c == '\n') {
      ++line;
      lineStart = i + 1;
    } else if (source.compare(i, 2, "//") == 0) {
      i = source.find('\n', i) - 1;
      if (i + 1 == std::string::npos) break;
    } else if (source.compare(i, 2, "/*") == 0) {
      const size_t end = source.find("*/", i + 2);
      for (size_t j = i; j < end && j < source.size(); ++j)
        if (source[j] == '\n') ++line, lineStart = j + 1;
      if (end == std::string::npos) break;
      i = end + 1;
    } else if (c == '\'') {
      i = source.find('\'', i + (source[i + 1] == '\\' ? 3 : 2));
    } else if (c == '"') {
      Literal literal{"", source.substr(lineStart, i - lineStart), line};
      for (++i; i < source.size() && source[i] != '"'; ++i) {
        if (source[i] == '\\') literal.text += source[i++];
        literal.text += source[i];
      }
      found.push_back(std::move(literal));
    }
  }
  return found;
}

// Term keys are spelled in capitals, digits and underscores ("STAT_BEST_SCORE").
bool LooksLikeTermKey(const std::string& text) {
  if (text.size() < 2 || !std::isupper(static_cast<unsigned char>(text.front())) || text.back() == '_') return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '_' ? text[i - 1] == '_' : !std::isupper(c) && !std::isdigit(c)) return false;
  }
  return true;
}

std::string TrimmedRight(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  return text;
}

// A capitalised literal that is not a term: the value of a constant spelled like it (message
// names: MESSAGE_X = "MESSAGE_X") or the name of an environment variable.
bool IsNamedConstant(const Literal& literal) {
  const std::string before = TrimmedRight(literal.before);
  if (before.ends_with("getenv(")) return true;
  if (!before.ends_with('=')) return false;
  const std::string name = TrimmedRight(before.substr(0, before.size() - 1));
  if (!name.ends_with(literal.text)) return false;
  const size_t start = name.size() - literal.text.size();
  return start == 0 || !(std::isalnum(static_cast<unsigned char>(name[start - 1])) || name[start - 1] == '_');
}

// Where each term key of the sources is used ("game/player/UITipOption.cpp:40").
std::map<std::string, std::string> TermKeysOf(const std::vector<fs::path>& roots) {
  std::map<std::string, std::string> keys;
  for (const fs::path& root : roots) {
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      for (const Literal& literal : Literals(text.str()))
        if (LooksLikeTermKey(literal.text) && !IsNamedConstant(literal))
          keys.emplace(literal.text,
                       fs::relative(entry.path(), SOLITAIRE_SOURCE_DIR).string() + ":" + std::to_string(literal.line));
    }
  }
  return keys;
}

engine::TermTable ShippedTerms() {
  const std::string previous = engine::Resources::AssetsRoot();
  engine::Resources::SetAssetsRoot(SOLITAIRE_ASSETS_DIR);
  engine::TermTable terms = engine::TermTable::LoadAsset("Localization/terms");
  engine::Resources::SetAssetsRoot(previous);
  return terms;
}

TEST(TermKeys, TheScannerFindsKeysInLookupsTablesAndBranchesButNotNamesOrComments) {
  const std::string source = R"(
    // "IN_A_COMMENT" is not used
    /* "IN_A_BLOCK"
       "STILL_IN_IT" */
    static constexpr const char* MESSAGE_READY = "MESSAGE_READY";
    const char* url = std::getenv("GAME_URL");
    label.Label(DialogParts::Term("OPTION_SOUND", "Sound"));
    const std::string key = daily ? "DAILY" : "CLASSIC";
    constexpr Row kRows[] = {{"GamePlayed", "STAT_GAMES_PLAYED", "Games played"}};
    const char quote = '"'; Log("a \"QUOTED\" word"); text->SetText("OK");
  )";
  std::set<std::string> keys;
  for (const Literal& literal : Literals(source))
    if (LooksLikeTermKey(literal.text) && !IsNamedConstant(literal)) keys.insert(literal.text);
  EXPECT_EQ(keys, (std::set<std::string>{"OPTION_SOUND", "DAILY", "CLASSIC", "STAT_GAMES_PLAYED", "OK"}));
}

TEST(TermKeys, EveryKeyTheSourcesUseHasARowTranslatedInEveryLanguage) {
  const engine::TermTable terms = ShippedTerms();
  ASSERT_FALSE(terms.empty());
  const std::map<std::string, std::string> used =
      TermKeysOf({fs::path(SOLITAIRE_SOURCE_DIR) / "game", fs::path(SOLITAIRE_SOURCE_DIR) / "app"});
  ASSERT_TRUE(used.count("CLASSIC")) << "the scan found none of the keys it must find";

  std::string missing;
  for (const auto& [key, where] : used) {
    if (!terms.HasKey(key)) {
      missing += "\n  " + key + " (" + where + ")";
      continue;
    }
    for (int column = 0; column < static_cast<int>(terms.languages().size()); ++column)
      if (terms.Find(key, column).value_or("").empty())
        missing += "\n  " + key + " in " + terms.languages()[column] + " (" + where + ")";
  }
  EXPECT_TRUE(missing.empty()) << "term keys used in code with no translation (a capitalised literal that "
                                  "is no term is named by a constant spelled like it):"
                               << missing;
}

TEST(TermKeys, NoScriptOtherThanLatinShowsTheEnglishText) {
  // Chinese, Korean, Russian, Japanese and Arabic never write a word as English does: an equal
  // cell is an untranslated one. Cells without letters (a "{0}" or a number) are left alone.
  const engine::TermTable terms = ShippedTerms();
  const int english = terms.ColumnOf("en");
  std::string copied;
  for (const std::string& key : terms.keys()) {
    const std::string source = terms.Find(key, english).value_or("");
    const bool hasWord =
        std::adjacent_find(source.begin(), source.end(), [](char a, char b) {
          return std::isalpha(static_cast<unsigned char>(a)) && std::isalpha(static_cast<unsigned char>(b));
        }) != source.end();
    if (!hasWord) continue;
    for (const char* code : {"zh-CN", "zh-TW", "ko", "ru", "ja", "ar"})
      if (terms.Find(key, terms.ColumnOf(code)).value_or("") == source) copied += "\n  " + key + " in " + code;
  }
  EXPECT_TRUE(copied.empty()) << "English text left in other scripts:" << copied;
}

}  // namespace

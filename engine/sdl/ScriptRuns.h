#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The writing systems the game's twelve languages need. Each picks a font and a shaping script.
enum class Script { Latin, Cyrillic, Arabic, Han, Kana, Hangul };

// A stretch of text in one script, as byte offsets into the source string.
struct ScriptRun {
  Script script = Script::Latin;
  size_t begin = 0;
  size_t end = 0;
  bool rightToLeft = false;
};

// Splits text into script runs: Latin, Cyrillic, Arabic, Han, Kana, Hangul.
// Spaces, digits and punctuation join the run they sit in, so "日本語 123" stays one run.
class ScriptRuns {
 public:
  // Runs in logical (reading) order. languageHint ("ja", "zh-CN", ...) decides neutral-only text.
  static std::vector<ScriptRun> Split(std::string_view utf8, std::string_view languageHint = {});
  // The script of one code point, or false for neutral characters (spaces, digits, punctuation).
  static bool ScriptOf(char32_t codePoint, Script& script);
  // Decodes one UTF-8 code point at pos and advances pos; malformed bytes give U+FFFD.
  static char32_t Decode(std::string_view utf8, size_t& pos);
  // ISO 15924 tag for the shaper ("Latn", "Arab", ...).
  static const char* ShapingTag(Script script);
  // Whether the paragraph reads right to left: its first strong character is Arabic, or,
  // with none, the language is Arabic.
  static bool ParagraphRightToLeft(std::string_view utf8, std::string_view languageHint = {});
  // The script a language's neutral text falls back to.
  static Script ScriptForLanguage(std::string_view language);
  // Splits a right-to-left run into its pieces, in reading order: numbers (digits with the
  // separators between them and a percent sign after them, as in "01:35", "4.5" or "67%")
  // read left to right, everything else right to left. Other runs come back whole.
  static std::vector<ScriptRun> SplitNumbers(std::string_view utf8, const ScriptRun& run);
  // The visual order of pieces in reading order with these embedding levels (0 and 2 read left
  // to right, 1 right to left): from the highest level down to the lowest odd one, every
  // stretch of pieces at or above that level is reversed.
  static std::vector<size_t> VisualOrder(const std::vector<int>& levels);
};

}  // namespace engine

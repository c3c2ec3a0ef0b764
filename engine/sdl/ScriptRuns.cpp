/*
 * Cuts UTF-8 text into stretches of one script and one direction. ScriptOf classifies the code
 * points Decode yields, and Split starts a new run when a character of another script appears.
 * SplitNumbers then takes the left-to-right numbers out of a right-to-left run, and VisualOrder
 * turns embedding levels into drawing order. Runs are byte offsets into the text, follow each
 * other without gaps and begin and end on the boundaries Decode finds.
 */
#include "engine/sdl/ScriptRuns.h"

#include <algorithm>

namespace engine {

// Needs pos < s.size() and moves pos forward by at least one byte, which is what ends the callers'
// loops. For example, C3 A9 has one extra byte: 0x03 shifted by 6 gives 0xC0, and 0x29 added makes
// U+00E9.
char32_t ScriptRuns::Decode(std::string_view s, size_t& pos) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char c = byte(pos);
  int extra = 0;
  char32_t cp = 0;
  if (c < 0x80) {
    ++pos;
    return c;
  } else if ((c & 0xE0) == 0xC0) {
    extra = 1;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3;
    cp = c & 0x07;
  } else {
    ++pos;
    return 0xFFFD;
  }
  for (int i = 1; i <= extra; ++i) {
    // A broken sequence yields one U+FFFD and skips only the bytes accepted so far. The byte that
    // broke it is decoded afresh by the next call, so a letter after a cut-off sequence is not
    // lost.
    if (pos + i >= s.size() || (byte(pos + i) & 0xC0) != 0x80) {
      pos += i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte(pos + i) & 0x3F);
  }
  pos += extra + 1;
  return cp;
}

// Returns false for neutral characters such as digits, spaces and punctuation and leaves script
// unset, so callers may read it only after true.
bool ScriptRuns::ScriptOf(char32_t c, Script& script) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7) ||
      (c >= 0x1E00 && c <= 0x1EFF)) {
    script = Script::Latin;
    return true;
  }
  if ((c >= 0x0400 && c <= 0x052F) || (c >= 0x2DE0 && c <= 0x2DFF) || (c >= 0xA640 && c <= 0xA69F)) {
    script = Script::Cyrillic;
    return true;
  }
  // Arabic letters; Arabic-Indic digits (U+0660..0669) count as Arabic too so they stay in the run.
  if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
      (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)) {
    if (c == 0x060C || c == 0x061B || c == 0x061F) return false;  // comma, semicolon, question mark
    script = Script::Arabic;
    return true;
  }
  if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F)) {
    script = Script::Kana;
    return true;
  }
  if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7AF)) {
    script = Script::Hangul;
    return true;
  }
  // U+3005 (the repeat mark) and U+3007 (the ideographic zero) lie outside the ideograph blocks
  // but are written as part of Han text.
  if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) ||
      (c >= 0x20000 && c <= 0x2FFFF) || c == 0x3005 || c == 0x3007) {
    script = Script::Han;
    return true;
  }
  return false;
}

Script ScriptRuns::ScriptForLanguage(std::string_view lang) {
  const auto is = [&](std::string_view prefix) { return lang.substr(0, prefix.size()) == prefix; };
  if (is("ar")) return Script::Arabic;
  if (is("ru")) return Script::Cyrillic;
  if (is("ja")) return Script::Kana;
  if (is("ko")) return Script::Hangul;
  if (is("zh")) return Script::Han;
  return Script::Latin;
}

// The first character with a script decides, whatever follows: "12 abc" before Arabic letters is
// left to right. Only text without such a character falls back to the language.
bool ScriptRuns::ParagraphRightToLeft(std::string_view utf8, std::string_view languageHint) {
  size_t pos = 0;
  while (pos < utf8.size()) {
    Script s;
    if (ScriptOf(Decode(utf8, pos), s)) return s == Script::Arabic;
  }
  return ScriptForLanguage(languageHint) == Script::Arabic;
}

// Neutral characters stay with the run before them. "Hi, " followed by five Arabic letters gives a
// Latin run of bytes 0 to 4 and an Arabic one of 4 to 14.
std::vector<ScriptRun> ScriptRuns::Split(std::string_view utf8, std::string_view languageHint) {
  std::vector<ScriptRun> runs;
  // Neutral characters before the first strong one belong to the first run.
  bool haveScript = false;
  Script current = ScriptForLanguage(languageHint);
  size_t runBegin = 0;
  size_t pos = 0;
  while (pos < utf8.size()) {
    size_t at = pos;
    Script s;
    if (!ScriptOf(Decode(utf8, pos), s)) continue;
    // Han inside Japanese text shapes with the kana around it; keep one run so the font stays the same.
    if (haveScript &&
        ((s == Script::Han && current == Script::Kana) || (s == Script::Kana && current == Script::Han))) {
      // The whole run becomes Kana, including Han characters already in it, so a sentence opening
      // with Han is not split at its first kana.
      current = Script::Kana;
      continue;
    }
    if (!haveScript) {
      haveScript = true;
      current = s;
      continue;
    }
    if (s != current) {
      // The run ends at the start of the current character, since pos has already moved past it.
      runs.push_back({current, runBegin, at, current == Script::Arabic});
      runBegin = at;
      current = s;
    }
  }
  // Closes the last run. Empty text gives no runs, and text with only neutral characters gives one
  // in the language's script: "12:30" in "ar" is a single right-to-left run.
  if (runBegin < utf8.size() || runs.empty()) {
    if (!haveScript) current = ScriptForLanguage(languageHint);
    if (runBegin < utf8.size()) runs.push_back({current, runBegin, utf8.size(), current == Script::Arabic});
  }
  return runs;
}

// The tags are ISO 15924 script codes; Kana uses the Hiragana one for katakana as well.
const char* ScriptRuns::ShapingTag(Script script) {
  switch (script) {
    case Script::Latin:
      return "Latn";
    case Script::Cyrillic:
      return "Cyrl";
    case Script::Arabic:
      return "Arab";
    case Script::Han:
      return "Hani";
    case Script::Kana:
      return "Hira";
    case Script::Hangul:
      return "Hang";
  }
  return "Latn";
}

namespace {

bool IsDigit(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9);
}
// Separators that stay inside a number when a digit follows them.
bool IsNumberSeparator(char32_t c) {
  return c == U'.' || c == U',' || c == U':' || c == U'/' || c == 0x066B || c == 0x066C;
}
bool IsPercent(char32_t c) { return c == U'%' || c == 0x066A; }

}  // namespace

// Works on one run from Split, and the pieces keep logical order. A two-byte Arabic letter, a
// space and "12.5%" become a right-to-left piece of bytes 0 to 3 and a left-to-right number of 3
// to 8.
std::vector<ScriptRun> ScriptRuns::SplitNumbers(std::string_view utf8, const ScriptRun& run) {
  if (!run.rightToLeft) return {run};
  std::vector<ScriptRun> pieces;
  auto add = [&](size_t begin, size_t end, bool number) {
    if (begin >= end) return;
    // Joins neighbours of the same direction: "5%6" is scanned as two numbers but comes out as one
    // piece.
    if (!pieces.empty() && pieces.back().rightToLeft == !number && pieces.back().end == begin) {
      pieces.back().end = end;
      return;
    }
    pieces.push_back({run.script, begin, end, !number});
  };
  size_t pos = run.begin;
  size_t textBegin = run.begin;
  while (pos < run.end) {
    size_t at = pos;
    char32_t c = Decode(utf8, pos);
    if (!IsDigit(c)) continue;
    // A number: digits, separators followed by a digit, then percent signs.
    size_t numberEnd = pos;
    size_t scan = pos;
    while (scan < run.end) {
      size_t next = scan;
      char32_t d = Decode(utf8, next);
      if (IsDigit(d)) {
        numberEnd = scan = next;
        continue;
      }
      // The separator is taken only together with the digit after it, so the full stop in "12."
      // stays with the surrounding text.
      if (IsNumberSeparator(d) && next < run.end) {
        size_t after = next;
        if (IsDigit(Decode(utf8, after))) {
          numberEnd = scan = after;
          continue;
        }
      }
      break;
    }
    while (numberEnd < run.end) {
      size_t next = numberEnd;
      if (!IsPercent(Decode(utf8, next))) break;
      numberEnd = next;
    }
    add(textBegin, at, false);
    add(at, numberEnd, true);
    textBegin = pos = numberEnd;
  }
  add(textBegin, run.end, false);
  // Happens only for an empty run, which is handed back unchanged so the result has at least one
  // piece.
  if (pieces.empty()) pieces.push_back(run);
  return pieces;
}

// Reverses each stretch at or above a level, from the highest level down to the lowest odd one, as
// the Unicode bidirectional algorithm does. Levels {1, 2, 2, 1} first give 0 2 1 3, then 3 1 2 0:
// the line runs right to left while the inner pair keeps its order.
std::vector<size_t> ScriptRuns::VisualOrder(const std::vector<int>& levels) {
  std::vector<size_t> order(levels.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  if (levels.empty()) return order;
  const int highest = *std::max_element(levels.begin(), levels.end());
  // Starting above the highest level means the loop below does nothing when no level is odd, and
  // the order stays as it was.
  int lowestOdd = highest + 1;
  for (int level : levels)
    if (level % 2 == 1) lowestOdd = std::min(lowestOdd, level);
  for (int level = highest; level >= lowestOdd; --level) {
    for (size_t i = 0; i < order.size();) {
      // Levels are looked up through order, because earlier passes have already moved entries.
      if (levels[order[i]] < level) {
        ++i;
        continue;
      }
      size_t j = i;
      while (j < order.size() && levels[order[j]] >= level) ++j;
      std::reverse(order.begin() + long(i), order.begin() + long(j));
      i = j;
    }
  }
  return order;
}

}  // namespace engine

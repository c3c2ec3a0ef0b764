#include "engine/sdl/ScriptRuns.h"

namespace engine {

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
    if (pos + i >= s.size() || (byte(pos + i) & 0xC0) != 0x80) {
      pos += i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte(pos + i) & 0x3F);
  }
  pos += extra + 1;
  return cp;
}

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

bool ScriptRuns::ParagraphRightToLeft(std::string_view utf8, std::string_view languageHint) {
  size_t pos = 0;
  while (pos < utf8.size()) {
    Script s;
    if (ScriptOf(Decode(utf8, pos), s)) return s == Script::Arabic;
  }
  return ScriptForLanguage(languageHint) == Script::Arabic;
}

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
    if (haveScript && ((s == Script::Han && current == Script::Kana) || (s == Script::Kana && current == Script::Han))) {
      current = Script::Kana;
      continue;
    }
    if (!haveScript) {
      haveScript = true;
      current = s;
      continue;
    }
    if (s != current) {
      runs.push_back({current, runBegin, at, current == Script::Arabic});
      runBegin = at;
      current = s;
    }
  }
  if (runBegin < utf8.size() || runs.empty()) {
    if (!haveScript) current = ScriptForLanguage(languageHint);
    if (runBegin < utf8.size()) runs.push_back({current, runBegin, utf8.size(), current == Script::Arabic});
  }
  return runs;
}

const char* ScriptRuns::ShapingTag(Script script) {
  switch (script) {
    case Script::Latin: return "Latn";
    case Script::Cyrillic: return "Cyrl";
    case Script::Arabic: return "Arab";
    case Script::Han: return "Hani";
    case Script::Kana: return "Hira";
    case Script::Hangul: return "Hang";
  }
  return "Latn";
}

}  // namespace engine

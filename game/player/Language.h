#pragma once

#include <array>
#include <string_view>

// Interface languages. The value is also the column of the language in the term table.
enum class Language {
  Engilsh = 0,
  SimplifiedChinese = 1,
  TraditionalChinese = 2,
  French = 3,
  German = 4,
  Korean = 5,
  Portuguese = 6,
  Russian = 7,
  Spanish = 8,
  Japanese = 9,
  Arabic = 10,
  Indonesian = 11,
};

// The twelve language codes, indexed by Language value.
inline constexpr std::array<std::string_view, 12> kLanguageCodes = {"en", "zh-CN", "zh-TW", "fr", "de", "ko",
                                                                    "pt", "ru",    "es",    "ja", "ar", "id"};

// The twelve enumerator names, indexed by Language value (for log lines).
inline constexpr std::array<std::string_view, 12> kLanguageNames = {
    "Engilsh", "SimplifiedChinese", "TraditionalChinese", "French", "German",    "Korean", "Portuguese",
    "Russian", "Spanish",           "Japanese",           "Arabic", "Indonesian"};

// Each language's name in its own language and script, as the language dialog lists them (a
// player looks for the language they read, so these are never translated).
inline constexpr std::array<std::string_view, 12> kLanguageNativeNames = {
    "English",   "简体中文", "繁體中文", "Français", "Deutsch", "한국어",
    "Português", "Русский",  "Español",  "日本語",   "العربية", "Bahasa Indonesia"};

// Whether value names one of the twelve languages.
constexpr bool IsKnownLanguage(int value) { return value >= 0 && value < static_cast<int>(kLanguageCodes.size()); }

// The code of a known language value; "en" for anything else.
constexpr std::string_view LanguageCode(int value) { return IsKnownLanguage(value) ? kLanguageCodes[value] : "en"; }

// The value whose code equals code exactly, or -1.
constexpr int LanguageFromCode(std::string_view code) {
  for (size_t i = 0; i < kLanguageCodes.size(); ++i)
    if (kLanguageCodes[i] == code) return static_cast<int>(i);
  return -1;
}

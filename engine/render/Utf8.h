#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// Decodes the code point starting at text[pos] and advances pos past it. Malformed or
// truncated sequences yield U+FFFD and advance by one byte, so a walk always terminates.
char32_t DecodeUtf8(std::string_view text, size_t& pos);

// The longest start of text of at most maxBytes bytes that does not end inside a code point.
std::string_view Utf8Prefix(std::string_view text, size_t maxBytes);

// True for code points drawn about one em wide: CJK ideographs, kana, Hangul, full-width forms.
bool IsWideCodePoint(char32_t cp);

}  // namespace engine

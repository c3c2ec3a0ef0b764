/*
 * Supplies the ad layer's stateless helpers: a bounded random draw, parsing of numbers held as
 * text, a lookup in a URL's query, MD5 names and file writes. ParserInt and ParserDouble trim
 * their text first and hand back the caller's default for input they refuse, so callers need no
 * error path. The file operations use the error_code forms of the filesystem calls and report
 * failure as false rather than as an exception. CreateFile relies on CreateFolder for its parent
 * folder, and GetUrlParameter on IsAbsoluteUrl to screen its input.
 */
#include "game/ads/AdUtils.h"

#include <openssl/evp.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

#include "engine/services/Random.h"
#include "engine/services/Services.h"
#include "game/foundation/QBLog.h"

namespace fs = std::filesystem;

namespace {

// Compares plain values instead of calling isspace, so the locale has no effect and a negative
// char is no problem.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Only narrows the view: the result still points into the caller's text, and all-blank text comes
// back empty.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int AdUtils::GetRandomInt(int max) {
  if (max <= 0) return 0;
  engine::Random* random = engine::Services::Current().random;
  if (!random) {
    QBLog::Warning("AdUtils GetRandomInt: no random generator installed, using 0");
    return 0;
  }
  return random->Range(0, max);
}

int AdUtils::ParserInt(std::string_view text, int defVal) { return TryParseInt(text).value_or(defVal); }

std::optional<int> AdUtils::TryParseInt(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Catches blank text and a lone sign, which would otherwise skip the loop and come out as 0.
  if (text.empty()) return std::nullopt;
  // Digits only; accumulated as a wide value so that out-of-range text is rejected, not wrapped.
  int64_t value = 0;
  for (char c : text) {
    if (!IsAsciiDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
    // Leaves room for one past the largest int, because the digits of "-2147483648" are still
    // positive here; the range check after the sign is applied refuses a plain "2147483648".
    // Stopping this early also keeps value far from overflowing, however long the text is.
    if (value > int64_t{std::numeric_limits<int>::max()} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

double AdUtils::ParserDouble(std::string_view text, int defVal) {
  text = Trim(text);
  // from_chars does not accept a leading plus, so it is dropped by hand.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // from_chars takes a "-" itself; "+-1" and "++1" are not numbers.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) return defVal;
  }
  if (text.empty()) return defVal;
  // Only digits, one point, sign and exponent: from_chars alone would also take "inf" and "nan".
  for (char c : text) {
    if (!IsAsciiDigit(c) && c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E') return defVal;
  }
  double value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
  // The character filter still lets "1-2" through: from_chars reads 1 and leaves end at the minus,
  // which differs from last. "1e999" is refused through error, as out of range.
  if (error != std::errc() || end != last || !std::isfinite(value)) return defVal;
  return value;
}

bool AdUtils::IsAbsoluteUrl(std::string_view text) {
  const size_t colon = text.find(':');
  // The colon tests come first because they guarantee that text[0] exists.
  if (colon == std::string_view::npos || colon == 0 || !IsAsciiLetter(text[0])) return false;
  for (size_t i = 1; i < colon; ++i) {
    const char c = text[i];
    if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

std::string AdUtils::GetUrlParameter(std::string_view url, std::string_view parameterKey) {
  if (!IsAbsoluteUrl(url)) {
    QBLog::Warning("AdUtils GetUrlParameter: not an absolute URL: " + std::string(url));
    return "";
  }
  const size_t question = url.find('?');
  if (question == std::string_view::npos) return "";
  std::string_view query = url.substr(question + 1);
  // Cuts off the fragment; without a "#", find gives npos and substr keeps the whole query.
  query = query.substr(0, query.find('#'));

  std::string found;
  size_t start = 0;
  // A later match overwrites found, so in "a=1&a=2&b=x=y" the key a gives "2", while b gives ""
  // because its piece has a second "=". Values come back as written, without percent-decoding. The
  // last piece moves start to size + 1, which ends the loop.
  while (start <= query.size()) {
    size_t amp = query.find('&', start);
    if (amp == std::string_view::npos) amp = query.size();
    const std::string_view piece = query.substr(start, amp - start);
    const size_t eq = piece.find('=');
    // Exactly two parts: one "=" and no second one.
    if (eq != std::string_view::npos && piece.find('=', eq + 1) == std::string_view::npos &&
        piece.substr(0, eq) == parameterKey) {
      found = std::string(piece.substr(eq + 1));
    }
    start = amp + 1;
  }
  return found;
}

std::string AdUtils::Md5Sum(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1) {
    QBLog::Error("AdUtils Md5Sum: the digest failed");
    return std::string(32, '0');
  }
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // The high four bits go first, so the byte 0x3f becomes "3f".
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 0x0f]);
  }
  if (hex.size() < 32) hex.insert(0, 32 - hex.size(), '0');
  return hex;
}

bool AdUtils::isFileExists(const std::string& path) {
  if (path.empty()) return false;
  std::error_code error;
  return fs::is_regular_file(fs::path(path), error);
}

bool AdUtils::CreateFolder(const std::string& path) {
  if (path.empty()) {
    QBLog::Warning("AdUtils CreateFolder: empty path");
    return false;
  }
  std::error_code error;
  if (fs::is_directory(fs::path(path), error)) return true;
  fs::create_directories(fs::path(path), error);
  // create_directories also returns false when it had nothing to create, so its result is ignored
  // and the folder is looked up again.
  if (error || !fs::is_directory(fs::path(path), error)) {
    QBLog::Warning("AdUtils CreateFolder: cannot create " + path + ": " + error.message());
    return false;
  }
  return true;
}

bool AdUtils::CreateFile(const std::string& filePath, const std::vector<uint8_t>& content) {
  if (filePath.empty() || filePath.back() == '/') {
    QBLog::Warning("AdUtils CreateFile: no file name in \"" + filePath + "\"");
    return false;
  }
  const size_t slash = filePath.rfind('/');
  // A name without "/" lands in the current directory and "/name" in the root, so neither has a
  // folder to create.
  if (slash != std::string::npos && slash > 0 && !CreateFolder(filePath.substr(0, slash))) return false;

  // Written beside the target and renamed over it, so a reader never sees half a file.
  const std::string temp = filePath + ".part";
  {
    // The inner braces close the stream before the rename below.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
    if (!out) {
      QBLog::Warning("AdUtils CreateFile: cannot write " + filePath);
      std::error_code ignored;
      fs::remove(temp, ignored);
      return false;
    }
  }
  std::error_code error;
  fs::rename(temp, filePath, error);
  if (error) {
    QBLog::Warning("AdUtils CreateFile: cannot replace " + filePath + ": " + error.message());
    fs::remove(temp, error);
    return false;
  }
  return true;
}

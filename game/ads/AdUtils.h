#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Small static helpers of the ad layer: random draws, lenient number parsing, URL query
// lookup, MD5 names for cached downloads and the file operations of that cache.
class AdUtils {
 public:
  // 1970-01-01 00:00:00 UTC as seconds since the epoch: the origin of the ad layer's time stamps.
  static constexpr int64_t unixTimeStampStart = 0;

  // Uniform whole number in [0, max) from the engine's generator; 0 when max <= 0 or no
  // generator is installed.
  static int GetRandomInt(int max);
  // A decimal integer (white space around it and a leading sign allowed), else defVal.
  static int ParserInt(std::string_view text, int defVal);
  // The same, with none for text that is not such an integer.
  static std::optional<int> TryParseInt(std::string_view text);
  // A finite decimal number (white space around it, sign, fraction, exponent), else defVal.
  static double ParserDouble(std::string_view text, int defVal);
  // The last value of parameterKey in the query of an absolute URL ("" when none); a string
  // that is not an absolute URL gives "" and a warning.
  static std::string GetUrlParameter(std::string_view url, std::string_view parameterKey);
  // Lower-case hexadecimal MD5 of the bytes, 32 characters.
  static std::string Md5Sum(std::string_view text);
  // Whether a regular file exists at path.
  static bool isFileExists(const std::string& path);
  // Writes content to filePath, creating its folder (the text before the last "/") when
  // missing; an existing file is replaced whole, never left half written. False (and a
  // warning) when it could not be written.
  static bool CreateFile(const std::string& filePath, const std::vector<uint8_t>& content);
  // Creates the folder (and its parents) when missing; false (and a warning) on failure.
  static bool CreateFolder(const std::string& path);

  // Whether text starts with a URL scheme and ":" ("https:", "market:").
  static bool IsAbsoluteUrl(std::string_view text);
};

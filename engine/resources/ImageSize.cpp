/*
 * Finds a picture's native size from its markup or header bytes, without drawing or decoding the
 * picture. For SVG, the first svg start tag is cut out, its attributes are scanned into views, and
 * their text is parsed as lengths; the viewBox supplies what width and height do not. For PNG, two
 * big-endian integers are read at fixed offsets. The views point into the caller's text, so they
 * hold only while that text lives. Failures come back as nullopt and nothing is logged.
 */
#include "engine/resources/ImageSize.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <string>

namespace engine {
namespace {

// std::isspace is undefined for negative values and char may be signed, so bytes from 0x80 up need
// the cast.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Leading number of text; the suffix must be empty or "px" (other units have no pixel size).
std::optional<float> ParseLength(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  float value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || value <= 0) return std::nullopt;
  // What follows the number decides: "12.5px" leaves "px" and gives 12.5, while "50%" leaves "%"
  // and is refused.
  std::string_view unit(end, text.data() + text.size() - end);
  if (!unit.empty() && unit != "px") return std::nullopt;
  return value;
}

std::optional<ImageSize> ParseViewBox(std::string_view text) {
  float values[4];
  int count = 0;
  const char* p = text.data();
  const char* last = text.data() + text.size();
  while (count < 4) {
    while (p < last && (IsSpace(*p) || *p == ',')) ++p;
    if (p >= last) break;
    auto [end, ec] = std::from_chars(p, last, values[count]);
    if (ec != std::errc()) return std::nullopt;
    p = end;
    ++count;
  }
  // The first two numbers are read only to reach the size: "0,0 64 32" gives 64 by 32. Text after
  // the fourth number is ignored.
  if (count != 4 || values[2] <= 0 || values[3] <= 0) return std::nullopt;
  return ImageSize{values[2], values[3]};
}

// The body of the first <svg ...> start tag, without "<svg" and ">".
std::optional<std::string_view> SvgTag(std::string_view text) {
  for (size_t at = text.find("<svg"); at != std::string_view::npos; at = text.find("<svg", at + 4)) {
    const size_t bodyStart = at + 4;
    if (bodyStart < text.size() && !IsSpace(text[bodyStart]) && text[bodyStart] != '>') continue;  // <svgfoo
    size_t pos = bodyStart;
    char quote = 0;
    for (; pos < text.size(); ++pos) {
      const char c = text[pos];
      // A '>' inside a quoted value does not end the tag, and only the mark that opened the value
      // closes it.
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '>') {
        return text.substr(bodyStart, pos - bodyStart);
      }
    }
    return std::nullopt;
  }
  return std::nullopt;
}

struct SvgAttributes {
  std::optional<std::string_view> width, height, viewBox;
};

// The last of several equal names wins, and names must match exactly, including case.
SvgAttributes ScanAttributes(std::string_view tag) {
  SvgAttributes found;
  size_t pos = 0;
  while (pos < tag.size()) {
    while (pos < tag.size() && (IsSpace(tag[pos]) || tag[pos] == '/')) ++pos;
    const size_t nameStart = pos;
    while (pos < tag.size() && !IsSpace(tag[pos]) && tag[pos] != '=') ++pos;
    const std::string_view name = tag.substr(nameStart, pos - nameStart);
    while (pos < tag.size() && IsSpace(tag[pos])) ++pos;
    if (pos >= tag.size() || tag[pos] != '=') continue;  // attribute without a value
    ++pos;
    while (pos < tag.size() && IsSpace(tag[pos])) ++pos;
    if (pos >= tag.size()) break;
    std::string_view value;
    if (tag[pos] == '"' || tag[pos] == '\'') {
      const char quote = tag[pos++];
      const size_t end = tag.find(quote, pos);
      if (end == std::string_view::npos) break;
      value = tag.substr(pos, end - pos);
      pos = end + 1;
    } else {
      const size_t valueStart = pos;
      while (pos < tag.size() && !IsSpace(tag[pos])) ++pos;
      value = tag.substr(valueStart, pos - valueStart);
    }
    if (name == "width")
      found.width = value;
    else if (name == "height")
      found.height = value;
    else if (name == "viewBox")
      found.viewBox = value;
  }
  return found;
}

}  // namespace

std::optional<ImageSize> ParseSvgSize(std::string_view svgText) {
  const auto tag = SvgTag(svgText);
  if (!tag) return std::nullopt;
  const SvgAttributes attributes = ScanAttributes(*tag);
  // 0 stands for "no usable length" (lengths are positive).
  const float width = attributes.width ? ParseLength(*attributes.width).value_or(0) : 0;
  const float height = attributes.height ? ParseLength(*attributes.height).value_or(0) : 0;
  if (width > 0 && height > 0) return ImageSize{width, height};
  const std::optional<ImageSize> box = attributes.viewBox ? ParseViewBox(*attributes.viewBox) : std::nullopt;
  if (!box) return std::nullopt;
  // One explicit side keeps the viewBox's aspect ratio, as a browser would.
  if (width > 0) return ImageSize{width, width * box->height / box->width};
  // ParseViewBox returns only positive sides, so the division is defined. Height 50 with a 200 by
  // 100 viewBox gives width 50 * 200 / 100 = 100.
  if (height > 0) return ImageSize{height * box->width / box->height, height};
  return box;
}

std::optional<ImageSize> ParsePngSize(std::string_view bytes) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // Signature 8, chunk length 4, chunk type 4, width 4 and height 4 make 24 bytes, so the reads
  // below stay in range.
  if (bytes.size() < 24) return std::nullopt;
  for (int i = 0; i < 8; ++i)
    if (static_cast<unsigned char>(bytes[i]) != kSignature[i]) return std::nullopt;
  if (bytes.substr(12, 4) != "IHDR") return std::nullopt;
  const auto be32 = [&](size_t at) {
    uint32_t v = 0;
    // The highest byte comes first: 00 00 01 2C gives 300.
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  const uint32_t width = be32(16), height = be32(20);
  if (width == 0 || height == 0) return std::nullopt;
  return ImageSize{static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace engine

#include "engine/services/UrlOpener.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

// The host of "//host[:port]/..." after a web scheme, or "" when there is none.
std::string_view HostOf(std::string_view rest) {
  if (rest.substr(0, 2) != "//") return {};
  rest.remove_prefix(2);
  const size_t end = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, end);
  // A user part ("name@host") is refused outright: it only ever serves to disguise the host.
  if (authority.find('@') != std::string_view::npos) return {};
  const size_t colon = authority.rfind(':');
  if (colon != std::string_view::npos && authority.find(']') == std::string_view::npos)
    authority = authority.substr(0, colon);
  return authority;
}

// The link as a log line may show it: cut short, control characters replaced.
std::string Printable(std::string_view url) {
  std::string shown(url.substr(0, 200));
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return shown;
}

}  // namespace

std::string UrlOpener::Refusal(std::string_view url) {
  if (url.empty()) return "empty link";
  if (url.size() > kMaxUrlLength) return "link longer than " + std::to_string(kMaxUrlLength) + " characters";
  for (const char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F) return "space or control character in the link";
  }
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return "no scheme";
  const std::string scheme = Lower(url.substr(0, colon));
  const std::string_view rest = url.substr(colon + 1);
  if (scheme == "http" || scheme == "https") {
    if (HostOf(rest).empty()) return "web link without a host";
    return "";
  }
  if (scheme == "market" || scheme == "itms-apps") {
    if (rest.empty()) return "store link without a page";
    return "";
  }
  return "scheme \"" + scheme + "\" is not opened";
}

bool UrlOpener::Open(const std::string& url) {
  if (const std::string why = Refusal(url); !why.empty()) {
    Log::Warning("UrlOpener: refused (" + why + "): " + Printable(url));
    return false;
  }
  return Launch(url);
}

}  // namespace engine

/*
 * Reduces locale names to the codes the game uses. The environment lookup picks one variable and
 * passes its value to CodeFromLocale, which strips codeset and modifier, splits the rest into
 * lower-case parts and judges those.
 */
#include "engine/localization/SystemLocale.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

namespace engine {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  // Taken as unsigned char because std::tolower is undefined for negative values other than EOF.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

bool IsAlpha(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c); });
}

}  // namespace

std::string SystemLocale::CodeFromLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]; BCP 47 style "zh-Hant-TW" is accepted as well.
  const size_t end = locale.find_first_of(".@");
  std::string_view body = locale.substr(0, end);
  std::vector<std::string> parts;
  size_t start = 0;
  // The <= lets empty text or a trailing separator yield an empty part, so parts has at least one
  // entry and front() is valid.
  while (start <= body.size()) {
    const size_t cut = body.find_first_of("_-", start);
    parts.push_back(Lower(body.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start)));
    if (cut == std::string_view::npos) break;
    start = cut + 1;
  }
  const std::string& language = parts.front();
  if (!IsAlpha(language) || language.size() < 2 || language.size() > 3) return {};  // "C", "POSIX", junk
  if (language != "zh") return language;
  // A written script decides before the region: simplified Chinese in Hong Kong is still zh-CN.
  bool traditionalRegion = false;
  // "zh_HK.UTF-8" gives the parts "zh" and "hk", so zh-TW. "zh-Hans-HK" returns zh-CN at "hans",
  // before the region is looked at.
  for (size_t i = 1; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    if (part == "hant") return "zh-TW";
    if (part == "hans") return "zh-CN";
    if (part == "tw" || part == "hk" || part == "mo") traditionalRegion = true;
  }
  return traditionalRegion ? "zh-TW" : "zh-CN";
}

std::string SystemLocale::CodeFromEnvironment(const EnvReader& env) {
  // The order the C library itself gives these variables for messages.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::optional<std::string> value = env(name);
    if (!value || value->empty()) continue;
    // The first non-empty variable decides even when it names no language: LC_ALL=C with
    // LANG=pt_BR gives an empty code.
    return CodeFromLocale(*value);
  }
  return {};
}

std::string SystemLocale::CodeFromEnvironment() {
  return CodeFromEnvironment([](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
  });
}

}  // namespace engine

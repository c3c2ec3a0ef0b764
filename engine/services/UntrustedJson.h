#pragma once

#include <optional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// JSON from outside the program (stored records, the remote-settings cache, server answers)
// is read through here. Trees deeper than this are refused before they are built: nlohmann's
// dump and every recursive reader of the tree would overflow the stack on them, and no text of
// ours nests more than a few levels.
inline constexpr int kMaxJsonDepth = 64;

// Why the text must not be parsed at all, or nothing: a NUL byte (the parser would stop there
// and take the text before it as the whole), or brackets nested deeper than kMaxJsonDepth.
std::optional<std::string> UntrustedJsonRefusal(std::string_view text);

// The parsed text, or nothing with the reason (the parser's message or the refusal above).
// Never throws; the caller logs the reason in its own line.
template <class Json = nlohmann::json>
std::optional<Json> ParseUntrustedJson(std::string_view text, std::string& reason) {
  if (std::optional<std::string> refusal = UntrustedJsonRefusal(text)) {
    reason = std::move(*refusal);
    return std::nullopt;
  }
  try {
    return Json::parse(text);
  } catch (const typename Json::exception& error) {
    reason = error.what();
    return std::nullopt;
  }
}

}  // namespace engine

/*
 * Loads the shipped table once and then answers lookups from memory. Init fetches the text
 * resource, turns away content holding a NUL byte, and hands the rest to ParseTable, which cuts it
 * into lines and then fields with Split and fills defaultParams. The ready flag is set last, and
 * GetValue gives an empty string until then.
 */
#include "game/ads/DefaultConfig.h"

#include <optional>
#include <vector>

#include "engine/resources/Resources.h"
#include "game/foundation/QBLog.h"

namespace {

// Returns views into text, so text must outlive them. Empty parts are kept: "a,,b" gives three
// parts, and a text ending in the separator gives an empty last part, which is why a table ending
// in a newline logs an empty-line warning.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

}  // namespace

void DefaultConfig::ParseTable(std::string_view text, std::map<std::string, std::string>& params) {
  const std::vector<std::string_view> lines = Split(text, '\n');
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (line.empty()) {
      QBLog::Warning("default line : " + std::to_string(i) + " is empty!");
      continue;
    }
    // There is no quoting: "k,note,5,x" stores "5" under "k" and ignores the fourth field.
    const std::vector<std::string_view> fields = Split(line, ',');
    if (fields.size() < 3) {
      // Without a value field there is nothing to store; the key keeps its earlier value, if any.
      QBLog::Warning("default line : " + std::to_string(i) + " has " + std::to_string(fields.size()) +
                     " field(s), needs key,description,value; skipped");
      continue;
    }
    std::string key(fields[0]);
    std::string value(fields[2]);
    QBLog::Debug("DefaultConfig init key: " + key + ", val: " + value);
    params[std::move(key)] = std::move(value);
  }
}

void DefaultConfig::Init() {
  const std::optional<std::string> text = engine::Resources::LoadText(ResourcePath);
  if (!text) return;  // Resources has logged the miss
  if (text->find('\0') != std::string::npos) {
    QBLog::Warning(std::string("DefaultConfig: ") + ResourcePath +
                   " is not text; the shipped configuration is not used");
    return;
  }
  ParseTable(*text, defaultParams);
  ready = true;
}

std::string DefaultConfig::GetValue(const std::string& key) {
  std::string result;
  if (ready) {
    auto it = defaultParams.find(key);
    if (it != defaultParams.end()) result = it->second;
  }
  QBLog::Debug("DefaultConfig StringValue key: " + key + ", value: " + result);
  return result;
}

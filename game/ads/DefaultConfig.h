#pragma once

#include <map>
#include <string>
#include <string_view>

#include "game/ads/RemoteConfigProvider.h"

// The configuration shipped with the game: the text resource "Text/default", one key per
// line as "key,description,value" after a header line. Ready once the table has loaded.
class DefaultConfig : public RemoteConfigProvider {
 public:
  static constexpr const char* ResourcePath = "Text/default";

  std::map<std::string, std::string> defaultParams;
  bool ready = false;

  // Loads the shipped table; stays not ready when the resource is missing or not text.
  void Init() override;
  bool Ready() override { return ready; }
  RemoteMode GetMode() override { return RemoteMode::Local; }
  // The stored value of key once ready, else "".
  std::string GetValue(const std::string& key) override;

  // Reads a table's text into params: lines split at "\n" only (a "\r" stays in the value),
  // the header line skipped, field 0 the key and field 2 the value; a later key replaces an
  // earlier one. Empty lines and lines of fewer than three fields are skipped with a warning.
  static void ParseTable(std::string_view text, std::map<std::string, std::string>& params);
};

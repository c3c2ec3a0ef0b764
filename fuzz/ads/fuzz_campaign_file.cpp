// Feeds arbitrary text to the self-promotion campaign file parser and checks what the fetch
// routine and the views rely on: every kept entry splits again, names stay inside their folder,
// every kept campaign has an id and a link the URL opener would open, and the caps hold.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/services/UrlOpener.h"
#include "fuzz/ads/FuzzSupport.h"
#include "game/ads/JsonSelfAd.h"

using fuzz_ads::Require;

namespace {

void CheckEntries(const std::vector<std::string>& entries) {
  Require(entries.size() <= JsonSelfAd::kMaxEntries);
  for (const std::string& text : entries) {
    std::string error;
    const auto entry = JsonSelfAd::ParseEntry(text, error);
    Require(entry.has_value());
    Require(JsonSelfAd::IsPlainFileName(entry->file));
    Require(entry->file.find('/') == std::string::npos && entry->file.find("..") == std::string::npos);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_ads::QuietLogs();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto file = JsonSelfAd::FromJson(text, error);
  if (!file) {
    Require(!error.empty());
    return 0;
  }
  CheckEntries(file->icon);
  Require(file->app.size() <= JsonSelfAd::kMaxCampaigns);
  for (const JsonSelfAdJsonApp& app : file->app) {
    Require(!app.id.empty());
    Require(engine::UrlOpener::IsAllowed(app.url));
    CheckEntries(app.portrait_pic);
  }
  // Any single entry line, too.
  std::string why;
  if (const auto entry = JsonSelfAd::ParseEntry(text, why)) Require(JsonSelfAd::IsPlainFileName(entry->file));
  return 0;
}

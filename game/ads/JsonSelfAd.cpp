/*
 * Turns the text of a campaign file into checked structures. FromJson bounds the size, parses, and
 * walks the members through the typed Read helpers, which report failure by returning false and
 * filling error. ParseEntry and IsPlainFileName judge the picture and icon entries on the way. Two
 * outcomes must be kept apart: a wrong shape refuses the whole file, while an unusable entry or
 * campaign is logged and skipped.
 */
#include "game/ads/JsonSelfAd.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/services/UntrustedJson.h"
#include "engine/services/UrlOpener.h"
#include "game/foundation/QBLog.h"

using nlohmann::json;

namespace {

// Strips spaces and tabs at both ends, no other whitespace. The result is a view into the caller's
// text, empty when nothing else was there.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Reads member name of object into out when present; false (with the reason) when its type is wrong.
bool ReadString(const json& object, const char* name, std::string& out, std::string& error) {
  const auto it = object.find(name);
  // A missing member and an explicit null are treated alike: out keeps the default it came with,
  // and the read counts as a success.
  if (it == object.end() || it->is_null()) return true;
  if (!it->is_string()) {
    error = std::string("\"") + name + "\" is not a string";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

bool ReadInt(const json& object, const char* name, int& out, std::string& error) {
  const auto it = object.find(name);
  if (it == object.end() || it->is_null()) return true;
  // The type test comes first so that the range comparisons see integers alone. A value written as
  // 2.0 is a floating-point number in the parsed JSON and is refused.
  if (!it->is_number_integer() || *it > std::numeric_limits<int>::max() || *it < std::numeric_limits<int>::min()) {
    error = std::string("\"") + name + "\" is not an integer";
    return false;
  }
  out = it->get<int>();
  return true;
}

bool ReadStrings(const json& object, const char* name, std::vector<std::string>& out, std::string& error) {
  const auto it = object.find(name);
  if (it == object.end() || it->is_null()) return true;
  if (!it->is_array()) {
    error = std::string("\"") + name + "\" is not a list";
    return false;
  }
  // The cap counts the raw entries, including those that would be left out below: 32 pass, 33
  // refuse the file.
  if (it->size() > JsonSelfAd::kMaxEntries) {
    error = std::string("\"") + name + "\" has more than " + std::to_string(JsonSelfAd::kMaxEntries) + " entries";
    return false;
  }
  for (const json& entry : *it) {
    if (!entry.is_string()) {
      error = std::string("an entry of \"") + name + "\" is not a string";
      return false;
    }
    // The entry is split and checked as it is read, so that a broken one refuses the file here.
    std::string why;
    if (!JsonSelfAd::ParseEntry(entry.get<std::string>(), why)) {
      // Relies on the wording of ParseEntry's message. If the word were dropped there, a broken
      // priority would skip its entry instead of refusing the file.
      if (why.find("priority") != std::string::npos) {
        error = why;
        return false;
      }
      QBLog::Warning("SelfAd: entry left out: " + why);
      continue;
    }
    // The entry is stored unsplit, in its original spelling; the parse above serves as a check,
    // and its result is discarded.
    out.push_back(entry.get<std::string>());
  }
  return true;
}

bool ReadApp(const json& entry, JsonSelfAdJsonApp& app, std::string& error) {
  if (!entry.is_object()) {
    error = "a campaign is not an object";
    return false;
  }
  // The chain stops at the first member that fails, so error describes that one and the later
  // members stay unread.
  return ReadStrings(entry, "portrait_pic", app.portrait_pic, error) && ReadString(entry, "url", app.url, error) &&
         ReadInt(entry, "priority", app.priority, error) && ReadString(entry, "id", app.id, error) &&
         ReadString(entry, "title", app.title, error) && ReadString(entry, "desc", app.desc, error) &&
         ReadInt(entry, "reward", app.reward, error);
}

}  // namespace

bool JsonSelfAd::IsPlainFileName(std::string_view name) {
  if (name.empty() || name.size() > kMaxFileName || name.front() == '.') return false;
  char previous = 0;
  for (const char c : name) {
    const bool word =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    // A dot passes when the character before it is not a dot: "a.b.png" is accepted, "a..png" is
    // not. Leading dots were already turned away above.
    if (!word && !(c == '.' && previous != '.')) return false;
    previous = c;
  }
  return true;
}

std::optional<SelfAdEntry> JsonSelfAd::ParseEntry(std::string_view entry, std::string& error) {
  std::vector<std::string_view> fields;
  for (size_t start = 0;;) {
    const size_t comma = entry.find(',', start);
    // The piece after the last comma is added before the loop ends, so fields holds at least one
    // element, even for an empty entry, and fields[0] below is valid.
    fields.push_back(
        Trim(entry.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  SelfAdEntry parsed;
  if (!IsPlainFileName(fields[0])) {
    error = "\"" + std::string(fields[0].substr(0, 64)) + "\" is not a plain file name";
    return std::nullopt;
  }
  parsed.file = std::string(fields[0]);
  if (fields.size() >= 2) {
    const std::string_view number = fields[1];
    const char* end = number.data() + number.size();
    const auto [stop, code] = std::from_chars(number.data(), end, parsed.priority);
    // The number must fill the whole field. "12" passes; "1.5" and "3x" stop early, "+3" does not
    // start a number for from_chars, and one too big for int sets the error code. "a.png," has an
    // empty second field and fails too, whereas "a.png" keeps priority 1.
    if (number.empty() || code != std::errc() || stop != end) {
      error = "the priority \"" + std::string(number.substr(0, 32)) + "\" of " + parsed.file + " is not an integer";
      return std::nullopt;
    }
  }
  if (fields.size() >= 3) parsed.package = std::string(fields[2]);
  return parsed;
}

std::optional<JsonSelfAd> JsonSelfAd::FromJson(std::string_view text, std::string& error) {
  // Checked before parsing, so an oversized text costs no parsing work.
  if (text.size() > kMaxTextBytes) {
    error = "the file is longer than " + std::to_string(kMaxTextBytes) + " bytes";
    return std::nullopt;
  }
  std::optional<json> root = engine::ParseUntrustedJson(text, error);
  if (!root) return std::nullopt;
  if (!root->is_object()) {
    error = "the file is not a JSON object";
    return std::nullopt;
  }
  JsonSelfAd file;
  if (!ReadStrings(*root, "icon", file.icon, error)) return std::nullopt;
  const auto apps = root->find("app");
  // A file without campaigns is valid and still delivers its icons.
  if (apps == root->end() || apps->is_null()) return file;
  if (!apps->is_array()) {
    error = "\"app\" is not a list";
    return std::nullopt;
  }
  if (apps->size() > kMaxCampaigns) {
    error = "more than " + std::to_string(kMaxCampaigns) + " campaigns";
    return std::nullopt;
  }
  for (const json& entry : *apps) {
    JsonSelfAdJsonApp app;
    if (!ReadApp(entry, app, error)) return std::nullopt;
    // Comes after ReadApp, so a campaign with a wrongly typed member refuses the file even when it
    // has no id.
    if (app.id.empty()) {
      QBLog::Warning("SelfAd: a campaign without an id is left out");
      continue;
    }
    // Refusal gives the reason a link would be rejected; an empty reason lets the campaign
    // through.
    if (const std::string why = engine::UrlOpener::Refusal(app.url); !why.empty()) {
      QBLog::Warning("SelfAd: campaign " + app.id.substr(0, 64) + " left out, its link would not open (" + why + ")");
      continue;
    }
    file.app.push_back(std::move(app));
  }
  return file;
}

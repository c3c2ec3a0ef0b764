#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One campaign of the campaign file.
struct JsonSelfAdJsonApp {
  std::vector<std::string> portrait_pic;  // "file[,priority]"
  std::string url;                        // opened on a click
  int priority = 0;
  std::string id;  // package identifier of the promoted app, and the campaign's
  std::string title;
  std::string desc;
  int reward = 0;
};

// One "icon" or "portrait_pic" entry, split.
struct SelfAdEntry {
  std::string file;     // a plain file name under its folder
  int priority = 1;     // 1 when the entry has no priority
  std::string package;  // icons only: "" when the entry has fewer than three fields
};

// The self-promotion campaign file, read from the asset server. It is outside input: every
// member is checked for its type, picture and icon names must be plain file names (so no URL
// made from them leaves its folder), campaigns need an id and a link the URL opener would open,
// and the lists are capped. A file that breaks the shape is refused whole, with the reason.
struct JsonSelfAd {
  static constexpr size_t kMaxTextBytes = 256 * 1024;
  static constexpr size_t kMaxCampaigns = 64;
  static constexpr size_t kMaxEntries = 32;  // per icon or picture list
  static constexpr size_t kMaxFileName = 128;

  std::vector<std::string> icon;  // "file[,priority[,package]]"
  std::vector<JsonSelfAdJsonApp> app;

  // The file's campaigns, or nothing with the reason in error. Entries and campaigns that are
  // unsafe but do not break the shape (a picture name with a path, a link with a refused
  // scheme) are left out with a warning each.
  static std::optional<JsonSelfAd> FromJson(std::string_view text, std::string& error);

  // Splits an entry at ","; nothing (and the reason) when its priority is not an integer or its
  // file is not a plain file name.
  static std::optional<SelfAdEntry> ParseEntry(std::string_view entry, std::string& error);
  // Whether a name from the file can follow a folder URL: letters, digits, "_", "-", "." (not
  // first, never two in a row), no "/", "\\", "%", "?", "#" or spaces.
  static bool IsPlainFileName(std::string_view name);
};

/*
 * Checks the assets folder before the game starts and reports all the gaps in one line. A missing
 * root ends the check at once, since everything below it would be missing too.
 */
#include "app/AssetsCheck.h"

#include <filesystem>
#include <system_error>

#include "engine/resources/Resources.h"

namespace {

namespace fs = std::filesystem;

// The text assets read at start: the terms of every label and the tables every deal comes from.
constexpr const char* kRequiredTexts[] = {"Localization/terms", "Level/level1", "Level/level2", "Level/levelEasy",
                                          "Level/DailyLevel"};
constexpr const char* kPictureFolder = "Img";

}  // namespace

std::string MissingAssets() {
  const std::string& root = engine::Resources::AssetsRoot();
  // With an error code the folder tests don't throw; a folder that can't be examined counts as
  // missing.
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return "the assets folder " + root + " does not exist";
  std::string missing;
  auto note = [&missing](const std::string& what) { missing += (missing.empty() ? "" : ", ") + what; };
  if (!fs::is_directory(fs::path(root) / kPictureFolder, ec)) note(std::string(kPictureFolder) + "/");
  // A text that is there but empty is reported as well.
  for (const char* text : kRequiredTexts)
    if (engine::Resources::TextFile(text).empty()) note(text);
  if (missing.empty()) return {};
  return "the assets folder " + root + " is incomplete (missing " + missing + ")";
}

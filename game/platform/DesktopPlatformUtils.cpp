/*
 * Finds out whether an app is installed by looking for its desktop entry file. FromEnvironment
 * builds the list of data folders, Lookup checks the name with IsEntryName before it becomes part
 * of a path, and IsPackageInstalled reduces the three-way answer to a bool.
 */
#include "game/platform/DesktopPlatformUtils.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "game/foundation/QBLog.h"

namespace fs = std::filesystem;

namespace {

// The environment variables of the XDG base directories.
constexpr const char* XDG_DATA_HOME = "XDG_DATA_HOME";
constexpr const char* XDG_DATA_DIRS = "XDG_DATA_DIRS";
constexpr const char* HOME = "HOME";

std::string Environment(const char* name) {
  // getenv gives null for an unset variable, which a std::string must not be built from; callers
  // treat unset and empty alike.
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

DesktopPlatformUtils DesktopPlatformUtils::FromEnvironment() {
  std::vector<std::string> dirs;
  std::string home = Environment(XDG_DATA_HOME);
  if (home.empty() && !Environment(HOME).empty()) home = Environment(HOME) + "/.local/share";
  if (!home.empty()) dirs.push_back(home);
  std::string system = Environment(XDG_DATA_DIRS);
  if (system.empty()) system = "/usr/local/share:/usr/share";
  std::stringstream list(system);
  // Empty parts are skipped: "/a::/b" adds /a and /b.
  for (std::string dir; std::getline(list, dir, ':');)
    if (!dir.empty()) dirs.push_back(dir);
  return DesktopPlatformUtils(std::move(dirs));
}

bool DesktopPlatformUtils::IsEntryName(const std::string& packageName) {
  if (packageName.empty() || packageName.size() > 255) return false;
  // Starting as if after a dot makes a leading dot fail like a doubled one: "a.b" passes, ".a" and
  // "a..b" fail here, and "a." fails at the final check.
  char previous = '.';
  for (const char c : packageName) {
    const bool word =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!word && !(c == '.' && previous != '.')) return false;
    previous = c;
  }
  return packageName.back() != '.';
}

DesktopPlatformUtils::Answer DesktopPlatformUtils::Lookup(const std::string& packageName) const {
  if (!IsEntryName(packageName)) return Answer::NotInstalled;
  bool anyFolder = false;
  // With an error code the file checks return false instead of throwing, so a folder that cannot
  // be examined is passed over.
  std::error_code error;
  for (const std::string& dir : dataDirs_) {
    const fs::path folder = fs::path(dir) / "applications";
    if (!fs::is_directory(folder, error)) continue;
    anyFolder = true;
    if (fs::is_regular_file(folder / (packageName + ".desktop"), error)) return Answer::Installed;
  }
  // One existing folder is enough to turn a miss into NotInstalled.
  return anyFolder ? Answer::NotInstalled : Answer::Unknown;
}

bool DesktopPlatformUtils::IsPackageInstalled(const std::string& packageName) {
  const Answer answer = Lookup(packageName);
  if (answer == Answer::Unknown && !unknownLogged_) {
    unknownLogged_ = true;
    QBLog::Warning("DesktopPlatformUtils: no applications folder in the XDG data folders; installed apps are unknown");
  }
  return answer == Answer::Installed;
}

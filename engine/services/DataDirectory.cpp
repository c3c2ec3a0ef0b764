/*
 * Picks the folder for the game's files from the command line and the environment without looking
 * at the disk, so the resolved path may not exist until Ensure has run on it.
 */
#include "engine/services/DataDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Unset and empty read alike, so an empty variable falls through to the next choice.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}
}  // namespace

std::string DataDirectory::Resolve(std::string_view commandLineDirectory) {
  if (!commandLineDirectory.empty()) return std::string(commandLineDirectory);
  // Taken as it stands, like the command line: /data stays /data, while XDG_DATA_HOME=/data gives
  // /data/solitaire.
  if (std::string dir = Env(kEnvironmentVariable); !dir.empty()) return dir;
  // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
  if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/') {
    return (std::filesystem::path(xdg) / kGameFolder).string();
  }
  if (std::string home = Env("HOME"); !home.empty()) {
    return (std::filesystem::path(home) / ".local" / "share" / kGameFolder).string();
  }
  Log::Warning("[DataDirectory] neither XDG_DATA_HOME nor HOME is set; using the working directory");
  return ".";
}

bool DataDirectory::Ensure(const std::string& directory) {
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error || !std::filesystem::is_directory(directory, error)) {
    Log::Error("[DataDirectory] cannot create data directory '" + directory + "': " + error.message());
    return false;
  }
  return true;
}

}  // namespace engine

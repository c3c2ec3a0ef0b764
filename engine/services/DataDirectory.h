#pragma once

#include <string>
#include <string_view>

namespace engine {

// Where the desktop game keeps its files (preference database, analytics journal, ...).
class DataDirectory {
 public:
  // The environment variable that overrides the user data directory.
  static constexpr const char* kEnvironmentVariable = "SOLITAIRE_DATA_DIR";
  // The folder name below the XDG data home.
  static constexpr const char* kGameFolder = "solitaire";

  // First non-empty of: the command-line directory, $SOLITAIRE_DATA_DIR, $XDG_DATA_HOME/solitaire,
  // $HOME/.local/share/solitaire; "." when nothing is known. Does not create the folder.
  static std::string Resolve(std::string_view commandLineDirectory = {});
  // Creates the folder and its parents; false (with an error line) when that fails.
  static bool Ensure(const std::string& directory);
};

}  // namespace engine

/*
 * Runs the game as one shell command and hands back its exit status, with stdout and stderr
 * collected in a .out file beside the log. The command grows left to right: env with its unsets
 * and assignments, the Xvfb wrapper, then the game and its options. What comes from the caller
 * passes through Quoted, so the shell keeps each piece as one word. AssetsWithLocalConfiguration
 * builds a folder fit for the assets argument.
 */
#include "tests/app/reminders/GameRun.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  // A single quote cannot stand inside single quotes, so each one closes the string, adds an
  // escaped quote and opens it again: it's becomes 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

int RunGame(const std::vector<std::string>& environment, const std::vector<std::string>& arguments,
            const std::string& logFile, const std::string& assets) {
  // env takes its -u options before the assignments.
  std::string command = "env";
  for (const std::string& entry : environment) {
    if (entry.starts_with("-")) command += " -u " + Quoted(entry.substr(1));
  }
  // Comes before the caller's assignments, so an SDL_AUDIODRIVER entry among them would win.
  command += " SDL_AUDIODRIVER=dummy";
  for (const std::string& entry : environment) {
    if (!entry.starts_with("-")) command += " " + Quoted(entry);
  }
  command += " " + Quoted(XVFB_RUN) + " -a -s " + Quoted("-screen 0 1600x2400x24") + " " + Quoted(SOLITAIRE_BINARY);
  command += " --assets " + Quoted(assets) + " --window 720x1280 --log-file " + Quoted(logFile);
  for (const std::string& argument : arguments) command += " " + Quoted(argument);
  command += " >" + Quoted(logFile + ".out") + " 2>&1";
  const int status = std::system(command.c_str());
  // A command ended by a signal has no exit status and gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string AssetsWithLocalConfiguration(const std::string& folder) {
  namespace fs = std::filesystem;
  const fs::path shipped = SOLITAIRE_ASSETS_DIR;
  const fs::path made = fs::path(folder) / "assets_local_configuration";
  // Links left by an earlier run would make the linking below throw; remove_all deletes the links,
  // not the shipped files behind them.
  fs::remove_all(made);
  fs::create_directories(made / "QBSdk");
  for (const fs::directory_entry& entry : fs::directory_iterator(shipped)) {
    // QBSdk stays a real folder, otherwise the write at the end would go through the link into the
    // shipped assets.
    if (entry.path().filename() != "QBSdk") fs::create_directory_symlink(entry.path(), made / entry.path().filename());
  }
  nlohmann::json settings = nlohmann::json::parse(ReadText((shipped / "QBSdk/Settings.json").string()));
  settings["remoteConfigMode"] = 1;  // the shipped table
  std::ofstream(made / "QBSdk/Settings.json") << settings.dump(2);
  return made.string();
}

#pragma once

#include <string>
#include <vector>

// One run of the desktop game under Xvfb at the design size, with the environment given
// (NAME=value sets, -NAME unsets). Returns the exit status; the log is in `logFile`. The shipped
// assets unless `assets` names others.
int RunGame(const std::vector<std::string>& environment, const std::vector<std::string>& arguments,
            const std::string& logFile, const std::string& assets = SOLITAIRE_ASSETS_DIR);

// The shipped assets (linked, not copied) with a framework settings asset that reads the shipped
// configuration table at once, instead of after the remote settings' wait. Made under `folder`.
std::string AssetsWithLocalConfiguration(const std::string& folder);

std::string ReadText(const std::string& path);

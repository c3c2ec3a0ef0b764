#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Clock.h"

// The command line of the desktop game.
struct Options {
  bool help = false;
  std::string dataDir;    // empty: the user's data directory
  std::string assetsDir;  // empty: the assets folder found next to the program
  int windowWidth = 0;    // 0: a 9:16 window that fits the screen
  int windowHeight = 0;
  int safeTop = 0;  // pixels covered by an emulated notch
  int safeBottom = 0;
  bool fullscreen = false;
  bool showFps = false;                 // the frame-rate overlay
  std::string language;                 // empty: the OS locale
  long frames = 0;                      // 0: run until the window closes
  std::string screenshot;               // PNG written from the last frame before quitting
  std::string script;                   // input script played over the frames
  std::string shotsDir;                 // where the script's "shot NAME" pictures go
  bool fastScript = false;              // --fast-script: scripted frames back to back
  std::string logFile;                  // log lines are appended here as well as to stderr
  std::optional<engine::DateTime> now;  // a clock that stands at this local time for the whole run
  std::optional<uint64_t> seed;         // --seed: the same draws (fish places, paths) every run
  bool analytics = true;                // --no-analytics: no analytics file is written
  bool testAds = false;                 // --ads test: the local test ad network serves ads
  std::string adsSettings;              // its settings file (JSON)
  std::optional<double> adsDelay;       // seconds before each load answers
  std::optional<double> adsFill;        // share of loads that fill, 0 to 1
  std::vector<int> adsFailures;         // error codes of loads that do not fill

  // Parses the arguments after the program name. On failure error says what was wrong.
  static std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error);
  // "2026-12-25T10:00:00" (or a date alone, at midnight) as a local time; none when it is not
  // one, such as 2026-02-30 or 24:00.
  static std::optional<engine::DateTime> ParseNow(std::string_view text);
  // The --help text.
  static std::string Usage();
};

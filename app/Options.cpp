/*
 * Turns the program's arguments into an Options value by way of a table of flags, where each row
 * holds a name, whether a value follows, and a function that checks and stores that value. Parse
 * looks each argument up in the table, finds its value after "=" or in the next argument, and
 * stops at the first problem. Conditions that involve several flags are tested after the loop, so
 * the flags can come in any order. The small parsers at the top do the checking for the rows and
 * for ParseNow.
 */
#include "app/Options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <string_view>

#include "engine/sdl/SdlPlatform.h"

namespace {

// Succeeds only when the whole text is one number within low and high: "12x", " 12" and "+12" are
// refused. The range is tested after the number is stored, so out can hold an out-of-range number
// when the result is false; callers read it only on success.
bool ParseInt(std::string_view text, long& out, long low, long high) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= low && out <= high;
}

// The longest load delay and the highest network error code the test ad network takes.
constexpr double kMaxAdDelaySeconds = 60;
constexpr long kMaxAdErrorCode = 999;
// Seeds are written by hand in scripts and tests; nine digits are plenty.
constexpr long kMaxSeed = 999999999;

// Works as ParseInt does, with a decimal point whatever the locale. from_chars also reads "nan"
// and "inf": NaN fails both comparisons and infinity fails the upper bound, so neither gets
// through.
bool ParseDouble(std::string_view text, double& out, double low, double high) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= low && out <= high;
}

// Splits at the first separator: "1080x2340" gives 1080 and 2340. In "1x2x3" the second half is
// "2x3", which ParseInt refuses. When the first number is bad, b is never written.
bool ParsePair(std::string_view text, char separator, long& a, long& b, long low, long high) {
  size_t at = text.find(separator);
  if (at == std::string_view::npos) return false;
  return ParseInt(text.substr(0, at), a, low, high) && ParseInt(text.substr(at + 1), b, low, high);
}

// BCP 47 shaped: "en", "pt-BR", "zh-TW". Codes outside the game's twelve fall back to English later.
bool LooksLikeLanguage(std::string_view code) {
  size_t dash = code.find('-');
  // Without a dash, dash is npos and substr takes the whole code. "zh-TW" gives "zh" here and "TW"
  // as the rest.
  std::string_view primary = code.substr(0, dash);
  if (primary.size() < 2 || primary.size() > 3) return false;
  if (!std::all_of(primary.begin(), primary.end(), [](char c) { return c >= 'a' && c <= 'z'; })) return false;
  if (dash == std::string_view::npos) return true;
  std::string_view rest = code.substr(dash + 1);
  // The eight characters cover everything after the first dash, further dashes included: "Hant-TW"
  // has seven and passes.
  return !rest.empty() && rest.size() <= 8 && std::all_of(rest.begin(), rest.end(), [](char c) {
    // The cast is needed because isalnum is undefined for negative char values, which bytes
    // outside ASCII can be.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
  });
}

bool EndsWithPng(std::string_view file) {
  // Five characters are ".png" and at least one before it, so a bare ".png" is refused. The test
  // also keeps size() - 4 below from wrapping around on short names.
  if (file.size() < 5) return false;
  std::string ext(file.substr(file.size() - 4));
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return ext == ".png";
}

// One row of the option table. When takesValue is false, Parse refuses a value and calls apply
// with an empty one.
struct Flag {
  const char* name;
  bool takesValue;
  // Applies the value; returns an explanation of a bad value, or an empty string.
  std::function<std::string(Options&, std::string_view)> apply;
};

// Stores a value that must not be empty; what is the flag's name for the message. An empty field
// in Options means "use the default", so "--data-dir=" is refused here instead of passing for a
// flag that was not given.
std::string NonEmpty(std::string& field, std::string_view value, const char* what) {
  if (value.empty()) return std::string(what) + " must not be empty";
  field = std::string(value);
  return {};
}

// Built on the first call and shared by the later ones. Parse relies on this: it takes begin() and
// end() from separate calls, and they must belong to the same vector.
const std::vector<Flag>& Flags() {
  static const std::vector<Flag> flags = {
      {"--help", false,
       [](Options& o, std::string_view) {
         o.help = true;
         return std::string();
       }},
      {"--data-dir", true, [](Options& o, std::string_view v) { return NonEmpty(o.dataDir, v, "--data-dir"); }},
      {"--assets", true, [](Options& o, std::string_view v) { return NonEmpty(o.assetsDir, v, "--assets"); }},
      {"--window", true,
       [](Options& o, std::string_view v) {
         long w, h;
         // w and h start without a value, so they may be read only after ParsePair has succeeded.
         // The limits apply to both sides alike.
         if (!ParsePair(v, 'x', w, h, 64, 16384))
           return "--window wants WIDTHxHEIGHT in pixels (64 to 16384), got \"" + std::string(v) + "\"";
         o.windowWidth = int(w);
         o.windowHeight = int(h);
         return std::string();
       }},
      {"--safe-area", true,
       [](Options& o, std::string_view v) {
         long t, b;
         if (!ParsePair(v, ',', t, b, 0, 4096))
           return "--safe-area wants TOP,BOTTOM in pixels (0 to 4096), got \"" + std::string(v) + "\"";
         o.safeTop = int(t);
         o.safeBottom = int(b);
         return std::string();
       }},
      {"--fullscreen", false,
       [](Options& o, std::string_view) {
         o.fullscreen = true;
         return std::string();
       }},
      {"--no-analytics", false,
       [](Options& o, std::string_view) {
         o.analytics = false;
         return std::string();
       }},
      {"--show-fps", false,
       [](Options& o, std::string_view) {
         o.showFps = true;
         return std::string();
       }},
      {"--lang", true,
       [](Options& o, std::string_view v) {
         if (!LooksLikeLanguage(v))
           return "--lang wants a language code such as en, fr or zh-TW, got \"" + std::string(v) + "\"";
         o.language = std::string(v);
         return std::string();
       }},
      {"--frames", true,
       [](Options& o, std::string_view v) {
         long n;
         // The upper limit fits a 32-bit long, which is what some platforms have, so the
         // comparison holds there too.
         if (!ParseInt(v, n, 1, 100000000))
           return "--frames wants a positive number of frames, got \"" + std::string(v) + "\"";
         o.frames = n;
         return std::string();
       }},
      {"--screenshot", true,
       [](Options& o, std::string_view v) {
         if (!EndsWithPng(v)) return "--screenshot wants a file name ending in .png, got \"" + std::string(v) + "\"";
         o.screenshot = std::string(v);
         return std::string();
       }},
      {"--script", true, [](Options& o, std::string_view v) { return NonEmpty(o.script, v, "--script"); }},
      {"--fast-script", false,
       [](Options& o, std::string_view) {
         o.fastScript = true;
         return std::string();
       }},
      {"--shots-dir", true, [](Options& o, std::string_view v) { return NonEmpty(o.shotsDir, v, "--shots-dir"); }},
      {"--now", true,
       [](Options& o, std::string_view v) {
         o.now = Options::ParseNow(v);
         if (!o.now) return "--now wants a local time such as 2026-12-25T10:00:00, got \"" + std::string(v) + "\"";
         return std::string();
       }},
      {"--seed", true,
       [](Options& o, std::string_view v) {
         long n;
         // Nine digits fit even a 32-bit long, and the lower limit of 0 keeps the conversion to
         // unsigned below from wrapping.
         if (!ParseInt(v, n, 0, kMaxSeed))
           return "--seed wants a whole number from 0 to " + std::to_string(kMaxSeed) + ", got \"" + std::string(v) +
                  "\"";
         o.seed = uint64_t(n);
         return std::string();
       }},
      {"--log-file", true, [](Options& o, std::string_view v) { return NonEmpty(o.logFile, v, "--log-file"); }},
      {"--ads", true,
       [](Options& o, std::string_view v) {
         if (v != "test" && v != "off") return "--ads wants test or off, got \"" + std::string(v) + "\"";
         // "off" is stored as well, so the last --ads on the line decides: "--ads test --ads off"
         // leaves the test network off.
         o.testAds = v == "test";
         return std::string();
       }},
      {"--ads-settings", true,
       [](Options& o, std::string_view v) { return NonEmpty(o.adsSettings, v, "--ads-settings"); }},
      {"--ads-delay", true,
       [](Options& o, std::string_view v) {
         double seconds = 0;
         // The message below spells out 60, so it has to change together with kMaxAdDelaySeconds.
         if (!ParseDouble(v, seconds, 0, kMaxAdDelaySeconds))
           return "--ads-delay wants seconds from 0 to 60, got \"" + std::string(v) + "\"";
         o.adsDelay = seconds;
         return std::string();
       }},
      {"--ads-fill", true,
       [](Options& o, std::string_view v) {
         double fill = 0;
         if (!ParseDouble(v, fill, 0, 1)) return "--ads-fill wants a share from 0 to 1, got \"" + std::string(v) + "\"";
         o.adsFill = fill;
         return std::string();
       }},
      {"--ads-failure", true,
       [](Options& o, std::string_view v) {
         // A repeated --ads-failure replaces the earlier list and does not add to it.
         o.adsFailures.clear();
         for (std::string_view rest = v; !rest.empty();) {
           // For "2,3" the first round finds the comma at 1, stores 2 and leaves "3". The second
           // finds none, so substr takes all that is left, 3 is stored and the empty rest ends the
           // loop. A gap as in "2,,3" hands ParseInt an empty text, which it refuses.
           const size_t comma = rest.find(',');
           long code = 0;
           if (!ParseInt(rest.substr(0, comma), code, 0, kMaxAdErrorCode))
             return "--ads-failure wants error codes such as 3 or 2,3, got \"" + std::string(v) + "\"";
           o.adsFailures.push_back(int(code));
           rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
         }
         // Reached with an empty list when the value itself is empty, as in "--ads-failure=",
         // since the loop then never runs.
         if (o.adsFailures.empty()) return std::string("--ads-failure wants at least one error code");
         return std::string();
       }},
  };
  return flags;
}

}  // namespace

std::optional<Options> Options::Parse(const std::vector<std::string>& args, std::string& error) {
  Options options;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::string_view name = arg;
    std::optional<std::string_view> inlineValue;
    // Splits "--lang=fr" into "--lang" and "fr". The first "=" counts, so a value may contain more
    // of them.
    if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }
    // Names must match in full; there are no abbreviations. The search uses the part before "=",
    // while the messages below quote the whole argument.
    auto flag = std::find_if(Flags().begin(), Flags().end(), [&](const Flag& f) { return name == f.name; });
    if (flag == Flags().end()) {
      error = arg.starts_with("-") ? "unknown option \"" + std::string(arg) + "\""
                                   : "unexpected argument \"" + std::string(arg) + "\"";
      return std::nullopt;
    }
    std::string_view value;
    if (flag->takesValue) {
      // An inline value is taken as it stands, even when it begins with "--", which the separate
      // form does not allow.
      if (inlineValue) {
        value = *inlineValue;
      } else if (i + 1 < args.size() && !std::string_view(args[i + 1]).starts_with("--")) {
        // "--data-dir --frames 30" forgot the folder; the next flag is not the value.
        value = args[++i];
      } else {
        // Reached when the flag is the last argument or another "--" argument follows. A next
        // argument with a single dash, such as "-5", is taken as the value and left to the flag's
        // own check.
        error = std::string(flag->name) + " needs a value";
        return std::nullopt;
      }
    } else if (inlineValue) {
      error = std::string(flag->name) + " takes no value";
      return std::nullopt;
    }
    if (std::string problem = flag->apply(options, value); !problem.empty()) {
      error = problem;
      return std::nullopt;
    }
  }
  // Tested after the loop so that "--ads-delay 2 --ads test" works in either order. The optionals
  // tell whether a flag was given, so "--ads-delay 0" counts as well.
  if (!options.testAds &&
      (!options.adsSettings.empty() || options.adsDelay || options.adsFill || !options.adsFailures.empty())) {
    error = "--ads-settings, --ads-delay, --ads-fill and --ads-failure set up the test network: add --ads test";
    return std::nullopt;
  }
  // Without --window the size is known once the display is; the platform checks it then.
  if (std::string problem =
          engine::SdlPlatformConfig::SafeAreaProblem(options.safeTop, options.safeBottom, options.windowHeight);
      options.windowHeight > 0 && !problem.empty()) {
    error = problem;
    return std::nullopt;
  }
  // The caller's string may still hold an earlier message; success leaves it empty.
  error.clear();
  return options;
}

// Reads each number from its fixed place, so month and day need both digits: "2026-1-5" is
// refused.
std::optional<engine::DateTime> Options::ParseNow(std::string_view text) {
  // Fixed widths: YYYY-MM-DD, then optionally THH:MM:SS.
  auto field = [&text](size_t at, size_t width, long low, long high, long& out) {
    // The length test comes first because substr throws when the start lies beyond the end, and a
    // short text would give a field with too few digits.
    return at + width <= text.size() && ParseInt(text.substr(at, width), out, low, high);
  };
  auto separator = [&text](size_t at, char c) { return at < text.size() && text[at] == c; };
  long year, month, day, hour = 0, minute = 0, second = 0;
  if (!field(0, 4, 1970, 9999, year) || !separator(4, '-') || !field(5, 2, 1, 12, month) || !separator(7, '-') ||
      !field(8, 2, 1, 31, day))
    return std::nullopt;
  // Ten characters are a date alone, nineteen a date and time. Any other length is refused, so
  // nothing can trail behind a valid time. With a date alone the zeros set above remain.
  if (text.size() != 10 &&
      (text.size() != 19 || !separator(10, 'T') || !field(11, 2, 0, 23, hour) || !separator(13, ':') ||
       !field(14, 2, 0, 59, minute) || !separator(16, ':') || !field(17, 2, 0, 59, second)))
    return std::nullopt;
  engine::DateTime now{int(year), int(month), int(day), int(hour), int(minute), int(second), 0};
  // The field check lets any day up to 31 through. The length of the month depends on the year as
  // well, so it can be tested only once the date is put together: 2026-02-30 fails here.
  if (now.day > now.DaysInMonth()) return std::nullopt;
  return now;
}

// Written by hand, not made from Flags(): a new flag or a changed limit has to be entered here
// too.
std::string Options::Usage() {
  return "Usage: solitaire [options]\n"
         "  --help                 show this text and quit\n"
         "  --data-dir DIR         keep the saved game and settings in DIR\n"
         "  --assets DIR           load pictures, sounds and tables from DIR\n"
         "  --window WxH           window size in pixels, e.g. 1080x2340 to emulate a phone\n"
         "  --safe-area TOP,BOTTOM pixels at the top and bottom covered by a notch\n"
         "  --fullscreen           start in fullscreen (F11 toggles)\n"
         "  --show-fps             show the frames drawn per second in the top-left corner\n"
         "  --lang CODE            interface language, e.g. en, fr, zh-TW, ar\n"
         "  --frames N             quit after N frames\n"
         "  --screenshot FILE.png  save the last frame before quitting\n"
         "  --script FILE          play scripted input: tap x y | drag x1 y1 x2 y2 ms | back | wait ms |\n"
         "                         pause | resume [seconds away] | shot NAME\n"
         "  --shots-dir DIR        where the script's shot NAME lines save NAME.png (made if missing)\n"
         "  --fast-script          play the script's frames back to back, not 60 a second (each still\n"
         "                         moves the game on by 1/60 s, so the run plays the same, only sooner)\n"
         "  --log-file FILE        also write the log to FILE\n"
         "  --now YYYY-MM-DDTHH:MM:SS  the local date and time for the whole run (the clock stands still),\n"
         "                         e.g. 2026-12-25T10:00:00 to open that day's daily challenge\n"
         "  --seed N               draw every random choice (fish places and paths, coin drops) from\n"
         "                         seed N, so a script meets the same game every run\n"
         "  --no-analytics         keep no analytics file (analytics.jsonl in the data folder)\n"
         "  --ads test             serve ads from the local test network (clearly labelled test ads):\n"
         "                         banner, interstitial after every game, rewarded videos, app-open ad\n"
         "                         on return after 10 minutes away; without it the game shows no ads\n"
         "  --ads-delay SECONDS    test network: seconds before each ad load answers (default 1)\n"
         "  --ads-fill SHARE       test network: share of loads that fill, 0 to 1 (default 1; 0: no fill)\n"
         "  --ads-failure CODES    test network: error codes of loads that do not fill, e.g. 3 or 2,3\n"
         "                         (0 internal error, 1 invalid request, 2 network error, 3 no fill)\n"
         "  --ads-settings FILE    test network settings and ad configuration keys as JSON (docs/ads.md)\n";
}

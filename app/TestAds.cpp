/*
 * Sets up the local test ad network and the ad configuration that goes with it. The configuration
 * is built in layers, each overriding the one before: the shipped table, the built-in test keys,
 * then the "config" part of the settings file. The network's settings start from their defaults
 * and are changed first by the file and then by the command line. Create runs these steps in that
 * order and returns an object that holds both results, or null with an error when the file can't
 * be used.
 */
#include "app/TestAds.h"

#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/Options.h"
#include "engine/resources/Resources.h"

namespace {

// The test network's unit names: any name fills; these say which slot an ad came from.
const std::map<std::string, std::string> kTestKeys = {
    // The mediation path: only it starts app-open ads. Two adapters share the full-screen
    // formats by priority; the second one's interstitials get the ad break first.
    {"adm_provider", "admobm=1;admob2=1"},
    {"ad_opts",
     "banner_on=1;full_on=1;rewardedvideo_on=1;rvfull_on=1;rect_on=0;skip_version=;retry_times=3;"
     "retry_interval=5;mediation=1;mediation2=0;banner_type=0"},
    {"admobm_ids",
     "admobm_b=test-banner;admobm_f=test-interstitial;admobm_v=test-video;admobm_rf=test-rewarded-interstitial;"
     "app_key=test-app"},
    {"admob2_ids", "admob2_f=test-interstitial-2;admob2_v=test-video-2"},
    {"banner_opts", "admobm_b=1"},
    {"full_opts", "admobm_f=2;admob2_f=1"},
    {"video_opts", "admobm_v=2;admob2_v=1"},
    {"rfull_opts", "admobm_rf=1"},
    {"ad_break", "admob2=1"},
    {"app_opts", "force_redirect=0;redirect_url=;switch_menu=0;ad_after_rate=0;resume_ad=3;rate_pop=3"},
    {"full_opts_extra", "video_menu=10;delay=1;times=1;cd=0;full_mode=0"},
    {"openad_id", "admob=test-app-open;adbreak=1;delay=1"},
};

// The shipped table "Text/default": a header line, then key,description,value lines.
std::map<std::string, std::string> ShippedTable() {
  // Stays empty when the table can't be loaded, so the test keys then stand alone.
  std::map<std::string, std::string> table;
  const std::optional<std::string> text = engine::Resources::LoadText("Text/default");
  if (!text) return table;
  std::istringstream lines(*text);
  std::string line;
  std::getline(lines, line);  // header
  while (std::getline(lines, line)) {
    const size_t first = line.find(',');
    // Without a first comma, second becomes npos too, and the line is skipped as incomplete.
    const size_t second = first == std::string::npos ? first : line.find(',', first + 1);
    if (second == std::string::npos) continue;
    // The value is everything after the second comma, further commas included: "a,b,c,d" stores
    // "c,d" under "a". When a key appears twice, the later line wins.
    table[line.substr(0, first)] = line.substr(second + 1);
  }
  return table;
}

// The format names a settings file may use under fillByFormat. The message for an unknown format
// lists them by hand, so a new one belongs there too.
const std::map<std::string, engine::AdFormat> kFormatNames = {
    {"banner", engine::AdFormat::Banner},
    {"interstitial", engine::AdFormat::Interstitial},
    {"rewarded_video", engine::AdFormat::RewardedVideo},
    {"rewarded_interstitial", engine::AdFormat::RewardedInterstitial},
    {"app_open", engine::AdFormat::AppOpen},
};

// Refuses anything but a JSON number, so "0.5" in quotes fails. out is written before the range is
// tested and can hold a bad value when the result is false.
bool Fraction(const nlohmann::json& value, double& out) {
  if (!value.is_number()) return false;
  out = value.get<double>();
  return out >= 0 && out <= 1;
}

}  // namespace

std::map<std::string, std::string> TestAds::TestConfiguration() {
  std::map<std::string, std::string> configuration = ShippedTable();
  // A test key replaces the shipped value as a whole; the parameters inside the two strings are
  // not merged.
  for (const auto& [key, value] : kTestKeys) configuration[key] = value;
  return configuration;
}

// Writes into settings and configuration while it reads, so after a failure both may be partly
// changed. Create drops them in that case, and any other caller must do the same.
bool TestAds::ParseSettings(const std::string& text, engine::TestAdNetworkSettings& settings,
                            std::map<std::string, std::string>& configuration, std::string& error) {
  // With exceptions turned off, malformed text gives a discarded value, which the next line
  // reports along with valid JSON that is not an object.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = "is not a JSON object";
    return false;
  }
  // Returns false so that a failed check can store its message and leave in one statement.
  auto bad = [&](const std::string& what) {
    error = what;
    return false;
  };
  for (const auto& [name, value] : root.items()) {
    if (name == "loadDelaySeconds") {
      if (!value.is_number() || value.get<double>() < 0) return bad("loadDelaySeconds wants seconds of 0 or more");
      settings.loadDelaySeconds = value.get<double>();
    } else if (name == "fillRate") {
      if (!Fraction(value, settings.fillRate)) return bad("fillRate wants a number from 0 to 1");
    } else if (name == "fillByFormat") {
      if (!value.is_object()) return bad("fillByFormat wants an object of format -> fill rate");
      for (const auto& [format, rate] : value.items()) {
        auto known = kFormatNames.find(format);
        // Read into a local first, so a rate that is refused never reaches the map.
        double fill = 0;
        if (known == kFormatNames.end())
          return bad("fillByFormat: unknown format \"" + format +
                     "\" (banner, interstitial, rewarded_video, rewarded_interstitial, app_open)");
        if (!Fraction(rate, fill)) return bad("fillByFormat: " + format + " wants a number from 0 to 1");
        settings.fillByFormat[known->second] = fill;
      }
    } else if (name == "failureCodes") {
      if (!value.is_array() || value.empty()) return bad("failureCodes wants a list of network error codes");
      // The file's list replaces the codes already there.
      settings.failureCodes.clear();
      for (const auto& code : value) {
        if (!code.is_number_integer()) return bad("failureCodes wants whole numbers");
        settings.failureCodes.push_back(code.get<int>());
      }
    } else if (name == "videoSeconds" || name == "interstitialSeconds") {
      if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > 600)
        return bad(name + " wants seconds from 0 to 600");
      (name == "videoSeconds" ? settings.videoSeconds : settings.interstitialSeconds) = value.get<float>();
    } else if (name == "seed") {
      // Refuses negative numbers and fractions: -1 and 1.5 both fail.
      if (!value.is_number_unsigned()) return bad("seed wants a whole number of 0 or more");
      settings.seed = value.get<uint64_t>();
    } else if (name == "config") {
      if (!value.is_object()) return bad("config wants an object of configuration key -> parameter string");
      for (const auto& [key, params] : value.items()) {
        if (!params.is_string()) return bad("config: " + key + " wants a parameter string such as \"a=1;b=2\"");
        // Replaces this one key and leaves the others as TestConfiguration set them.
        configuration[key] = params.get<std::string>();
      }
    } else {
      // An unknown name is an error, so a misspelled setting is reported instead of being passed
      // over.
      return bad("unknown setting \"" + name + "\"");
    }
  }
  return true;
}

std::unique_ptr<TestAds> TestAds::Create(const Options& options, std::string& error) {
  engine::TestAdNetworkSettings settings;
  std::map<std::string, std::string> configuration = TestConfiguration();
  if (!options.adsSettings.empty()) {
    std::ifstream file(options.adsSettings);
    if (!file) {
      error = "cannot read the ad settings file " + options.adsSettings;
      return nullptr;
    }
    std::stringstream text;
    text << file.rdbuf();
    if (!ParseSettings(text.str(), settings, configuration, error)) {
      // Puts the file's name before the message from ParseSettings, whose texts are worded to
      // follow it.
      error = "ad settings file " + options.adsSettings + ": " + error;
      return nullptr;
    }
  }
  // The command line has the last word.
  if (options.adsDelay) settings.loadDelaySeconds = *options.adsDelay;
  // Sets the general rate only; the rates a file gave under fillByFormat stay as they are.
  if (options.adsFill) settings.fillRate = *options.adsFill;
  // An empty list means the flag was not given, and the codes from the file or the defaults
  // remain.
  if (!options.adsFailures.empty()) settings.failureCodes = options.adsFailures;
  auto ads = std::make_unique<TestAds>();
  ads->network_ = std::make_unique<engine::TestAdNetwork>(std::move(settings));
  ads->configuration_.Set(std::move(configuration));
  return ads;
}

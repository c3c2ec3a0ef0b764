#pragma once

#include <filesystem>
#include <string>

#include "engine/services/Services.h"
#include "tests/game/ads/AdsFixture.h"

namespace promo_test {

// The first bytes of a PNG picture, enough for the downloader's content check.
inline std::string PngBytes() { return std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, 'p'); }

// Points the services' HTTP loader and cache folder somewhere for one test and puts them back.
class NetworkScope {
 public:
  NetworkScope(engine::HttpLoader* http, const std::string& cache)
      : previousHttp_(engine::Services::Current().http), previousCache_(engine::Services::Current().cacheDirectory) {
    engine::Services::Current().http = http;
    engine::Services::Current().cacheDirectory = cache;
  }
  ~NetworkScope() {
    engine::Services::Current().http = previousHttp_;
    engine::Services::Current().cacheDirectory = previousCache_;
  }
  NetworkScope(const NetworkScope&) = delete;
  NetworkScope& operator=(const NetworkScope&) = delete;

 private:
  engine::HttpLoader* previousHttp_;
  std::string previousCache_;
};

// The names of the files in a folder and everything under it.
inline std::vector<std::string> FilesUnder(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec))
    if (entry.is_regular_file()) names.push_back(std::filesystem::relative(entry.path(), folder).string());
  return names;
}

}  // namespace promo_test

#pragma once

#include <string>
#include <string_view>

namespace engine {

// Opens links outside the game (store pages, campaign links, the new-version page). Every link
// passes one check before an implementation sees it: only web pages (http and https with a
// host) and the two store schemes ("market:" and "itms-apps:") are opened, and nothing with
// spaces, control characters or a leading dash, so a link from a server can never become a
// command or an option of the opener. A refused link gets one log line and is not opened.
class UrlOpener {
 public:
  static constexpr size_t kMaxUrlLength = 2048;

  virtual ~UrlOpener() = default;

  // Checks url and hands it to the platform; false when it was refused or could not be handed on.
  bool Open(const std::string& url);

  // Why url must not be opened, or "" when it may.
  static std::string Refusal(std::string_view url);
  static bool IsAllowed(std::string_view url) { return Refusal(url).empty(); }

 protected:
  // Hands a checked link to the platform's opener.
  virtual bool Launch(const std::string& url) = 0;
};

}  // namespace engine

#pragma once

#include <string>

#include "engine/services/UrlOpener.h"

namespace engine {

// The desktop's opener: runs the desktop's link handler ("xdg-open", or the program named by
// SOLITAIRE_URL_OPENER) with the link as its single argument. No shell is involved, so nothing
// in a link is ever interpreted; the child is reaped in the background.
class DesktopUrlOpener : public UrlOpener {
 public:
  static constexpr const char* kEnvironmentVariable = "SOLITAIRE_URL_OPENER";
  static constexpr const char* kDefaultProgram = "xdg-open";

  DesktopUrlOpener();
  explicit DesktopUrlOpener(std::string program) : program_(std::move(program)) {}

  const std::string& program() const { return program_; }

 protected:
  bool Launch(const std::string& url) override;

 private:
  std::string program_;
};

}  // namespace engine

#pragma once

#include <string>
#include <vector>

#include "game/platform/PlatformUtilsAbstract.h"

// Installed apps on a Linux desktop, from the desktop's application entries: an app counts as
// installed when "<package>.desktop" is in one of the applications folders of the XDG data
// folders (the name app stores and sandboxes give their entries). When none of those folders
// exists the desktop cannot tell, which is logged once and answered as not installed.
class DesktopPlatformUtils : public PlatformUtilsAbstract {
 public:
  enum class Answer { Installed, NotInstalled, Unknown };

  // The data folders to look in, most important first (each gets "/applications").
  explicit DesktopPlatformUtils(std::vector<std::string> dataDirs) : dataDirs_(std::move(dataDirs)) {}
  // $XDG_DATA_HOME (else ~/.local/share), then $XDG_DATA_DIRS (else /usr/local/share:/usr/share).
  static DesktopPlatformUtils FromEnvironment();

  bool IsPackageInstalled(const std::string& packageName) override;
  // The three-way answer behind it.
  Answer Lookup(const std::string& packageName) const;
  // Whether a package identifier can name an entry file: letters, digits, "_", "-" and single
  // dots between them; nothing that could leave the folder.
  static bool IsEntryName(const std::string& packageName);

  const std::vector<std::string>& dataDirs() const { return dataDirs_; }

 private:
  std::vector<std::string> dataDirs_;
  bool unknownLogged_ = false;
};

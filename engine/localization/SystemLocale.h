#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Turns an OS locale into the language code the game uses.
class SystemLocale {
 public:
  // Reads an environment variable; none when unset.
  using EnvReader = std::function<std::optional<std::string>(const char* name)>;

  // The language subtag of a locale ("pt_BR.UTF-8" -> "pt"), except Chinese: "zh-TW" for
  // Taiwan, Hong Kong, Macau and traditional script, "zh-CN" otherwise. Empty for "C", "POSIX"
  // and text that is not a locale.
  static std::string CodeFromLocale(std::string_view locale);
  // The code of the first set of LC_ALL, LC_MESSAGES, LANG (empty when none gives a language).
  static std::string CodeFromEnvironment(const EnvReader& env);
  // The same from this process's environment.
  static std::string CodeFromEnvironment();
};

}  // namespace engine

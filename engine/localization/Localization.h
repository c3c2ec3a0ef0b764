#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TermTable;

// The localization service: the current language code and the term table with one column per
// language. The game reaches the installed service through Current().
class Localization {
 public:
  virtual ~Localization() = default;

  // The current language code ("en", "pt", "zh-TW", ...).
  virtual std::string CurrentLanguageCode() const = 0;
  // Makes code the current language (remembered between launches where the service can).
  virtual void SetCurrentLanguageCode(std::string_view code) = 0;
  // The term table every lookup reads.
  virtual const TermTable& Terms() const = 0;

  // The term in the current language, else in English, else the key itself.
  std::string GetTerm(std::string_view key) const;
  // The term in the language column (0 is English), else in English, else the key itself.
  std::string GetTermInColumn(std::string_view key, int column) const;
  // The language codes of the term table's columns, in column order.
  std::vector<std::string> Languages() const;

  // The installed service, or null before the app or a test installs one.
  static Localization* Current();
  // Installs a service (null uninstalls) and returns the previous one.
  static Localization* Install(Localization* service);
};

}  // namespace engine

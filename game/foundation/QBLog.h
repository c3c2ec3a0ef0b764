#pragma once

#include <atomic>
#include <string>
#include <string_view>

// The framework logger: a time-stamped, tagged line per call, filtered by a level mask.
// Called from the main thread and from ad callback threads; the mask is the only state.
class QBLog {
 public:
  static constexpr const char* TAG = "[QB]";
  static constexpr const char* TAG_INTEGRATION = "[QB.Integration]";

  static constexpr int Enable_None = 0;
  static constexpr int Enable_Debug = 1;
  static constexpr int Enable_Info = 2;
  static constexpr int Enable_Warning = 4;
  static constexpr int Enable_Error = 8;

  // Current level mask; every level is allowed until SetLogType changes it.
  static inline std::atomic<int> flag{Enable_Debug | Enable_Info | Enable_Warning | Enable_Error};

  // "yyyy-MM-dd HH:mm:ss " from the clock service, then the tag, a blank and the text.
  static std::string Format(std::string_view tag, std::string_view text);

  // Debug and info lines go to the platform log's info channel.
  static void Debug(std::string_view text);
  static void Debug(std::string_view module, std::string_view text);
  static void Info(std::string_view text);
  static void Info(std::string_view module, std::string_view text);
  // Warning channel.
  static void Warning(std::string_view text);
  static void Warning(std::string_view module, std::string_view text);
  // Error channel.
  static void Error(std::string_view text);
  static void Error(std::string_view module, std::string_view text);
  // Info(TAG_INTEGRATION, text).
  static void IntegrationLog(std::string_view text);

  // Whether every bit of the permission is in the mask.
  static bool IsAllow(int permission);
  // Sets the mask, switches the platform log off for Enable_None (on otherwise) and reports
  // the four levels with unfiltered lines.
  static void SetLogType(int logType);
};

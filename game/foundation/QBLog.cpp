/*
 * Turns log calls into stamped, tagged lines for the engine log. The level methods pass their
 * level bit, channel and tag to Write, which asks IsAllow before it calls Format, so a filtered
 * line costs no clock read or string building. SetLogType replaces the mask that these checks
 * read.
 */
#include "game/foundation/QBLog.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/services/Clock.h"
#include "engine/services/Services.h"
#include "engine/services/SystemClock.h"

namespace {

engine::DateTime LocalNow() {
  // Looked up on each call, so a clock installed later takes over from the fallback.
  if (const engine::Clock* clock = engine::Services::Current().clock) return clock->Now();
  // Lines logged before the app installs its services (or after the harness removed them)
  // still carry a real time stamp.
  static const engine::SystemClock fallback;
  return fallback.Now();
}

void Write(int level, engine::LogChannel channel, std::string_view tag, std::string_view text) {
  if (!QBLog::IsAllow(level)) return;
  engine::Log::Write(channel, QBLog::Format(tag, text));
}

}  // namespace

std::string QBLog::Format(std::string_view tag, std::string_view text) {
  const engine::DateTime now = LocalNow();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d ", now.year, now.month, now.day, now.hour,
                now.minute, now.second);
  std::string line;
  // The stamp takes 20 characters with a four-digit year, and the 1 is the blank after the tag.
  line.reserve(20 + tag.size() + 1 + text.size());
  line.append(stamp).append(tag).append(" ").append(text);
  return line;
}

void QBLog::Debug(std::string_view text) { Write(Enable_Debug, engine::LogChannel::Info, TAG, text); }
void QBLog::Debug(std::string_view module, std::string_view text) {
  Write(Enable_Debug, engine::LogChannel::Info, module, text);
}
void QBLog::Info(std::string_view text) { Write(Enable_Info, engine::LogChannel::Info, TAG, text); }
void QBLog::Info(std::string_view module, std::string_view text) {
  Write(Enable_Info, engine::LogChannel::Info, module, text);
}
void QBLog::Warning(std::string_view text) { Write(Enable_Warning, engine::LogChannel::Warning, TAG, text); }
void QBLog::Warning(std::string_view module, std::string_view text) {
  Write(Enable_Warning, engine::LogChannel::Warning, module, text);
}
void QBLog::Error(std::string_view text) { Write(Enable_Error, engine::LogChannel::Error, TAG, text); }
void QBLog::Error(std::string_view module, std::string_view text) {
  Write(Enable_Error, engine::LogChannel::Error, module, text);
}
void QBLog::IntegrationLog(std::string_view text) { Info(TAG_INTEGRATION, text); }

// With mask 12, permission 4 gives 12 & 4 = 4 and passes, while 2 gives 0 and fails. A permission
// of 0 passes under any mask.
bool QBLog::IsAllow(int permission) { return (flag.load() & permission) == permission; }

void QBLog::SetLogType(int logType) {
  // Stored before the reports below, because IsAllow reads the new mask.
  flag = logType;
  engine::Log::SetEnabled(logType != Enable_None);
  const auto report = [](const char* name, int level) {
    // Bypasses Write, which would drop these lines whenever the new mask lacks Enable_Info.
    engine::Log::Info(std::string("IsAllow ") + name + (IsAllow(level) ? "True" : "False"));
  };
  report("Enable_Debug", Enable_Debug);
  report("Enable_Info", Enable_Info);
  report("Enable_Warning", Enable_Warning);
  report("Enable_Error", Enable_Error);
}

#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogChannel { Info, Warning, Error };

const char* LogChannelName(LogChannel channel);

// The platform log: every engine and game log line goes through here. Lines are handed to
// every registered sink in order; the default sink writes "[channel] text" to stderr.
// Safe to call from any thread (ad callbacks log from their own threads).
class Log {
 public:
  using Sink = std::function<void(LogChannel, std::string_view)>;

  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogChannel channel, std::string_view text);

  // Switching the log off drops every line before any sink sees it.
  static void SetEnabled(bool enabled);
  static bool Enabled();

  // The stderr sink can be silenced (tests) without turning the log off.
  static void SetStderr(bool on);

  // Returns a token for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int token);

  // Outside text made fit for a log line: bytes other than printable ASCII are written as
  // \xNN, and a text longer than maxBytes is cut there, with its full length said.
  static std::string Printable(std::string_view text, size_t maxBytes = 64);
};

// Collects log lines while it lives; tests read them by channel.
class LogCapture {
 public:
  struct Line {
    LogChannel channel;
    std::string text;
  };

  explicit LogCapture(bool silenceStderr = true);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Line> Lines() const;
  std::vector<std::string> Texts(LogChannel channel) const;
  // Whether any line of the channel contains the fragment.
  bool Contains(LogChannel channel, std::string_view fragment) const;
  bool Contains(std::string_view fragment) const;
  size_t Count(LogChannel channel) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
  int token_ = 0;
  bool restoreStderr_ = false;
};

}  // namespace engine

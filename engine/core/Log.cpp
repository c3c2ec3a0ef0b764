/*
 * Filters each log line through the enabled switch, then writes it to stderr and hands it to the
 * registered sinks under one process-wide mutex. That state is created on first use and shared by
 * the static calls. LogCapture plugs in as an ordinary sink that copies lines into its own vector,
 * guarded by a second mutex because readers and logging threads may overlap.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <map>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::map<int, Log::Sink> sinks;
  // Tokens only grow, so the map's key order is registration order and a removed token is not
  // handed out again.
  int nextToken = 1;
  std::atomic<bool> enabled{true};
  std::atomic<bool> toStderr{true};
};

LogState& State() {
  static LogState* state = new LogState();  // never destroyed: logging stays valid during exit
  return *state;
}

}  // namespace

const char* LogChannelName(LogChannel channel) {
  switch (channel) {
    case LogChannel::Info:
      return "info";
    case LogChannel::Warning:
      return "warning";
    case LogChannel::Error:
      return "error";
  }
  return "info";
}

// Backslash is escaped too, so a literal \x41 in the input can't pass for an escaped byte.
// maxBytes counts input bytes, each of which may take four characters: with a limit of 2, "a",
// newline, "b" gives a\x0a... (3 bytes).
std::string Log::Printable(std::string_view text, size_t maxBytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  const std::string_view shown = text.substr(0, maxBytes);
  out.reserve(shown.size() + 32);
  for (const char c : shown) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f && c != '\\') {
      out += c;
    } else {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    }
  }
  if (shown.size() < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

void Log::Info(std::string_view text) { Write(LogChannel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogChannel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogChannel::Error, text); }

void Log::Write(LogChannel channel, std::string_view text) {
  LogState& state = State();
  if (!state.enabled.load()) return;
  // Held through the sink calls, which keeps lines whole and in one order, but means a sink must
  // not log or add or remove sinks: the mutex isn't recursive.
  std::lock_guard<std::mutex> lock(state.mutex);
  if (state.toStderr.load()) {
    std::fprintf(stderr, "[%s] %.*s\n", LogChannelName(channel), static_cast<int>(text.size()), text.data());
  }
  for (auto& [token, sink] : state.sinks) sink(channel, text);
}

void Log::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Log::Enabled() { return State().enabled.load(); }
void Log::SetStderr(bool on) { State().toStderr = on; }

int Log::AddSink(Sink sink) {
  LogState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  int token = state.nextToken++;
  state.sinks.emplace(token, std::move(sink));
  return token;
}

void Log::RemoveSink(int token) {
  LogState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.sinks.erase(token);
}

LogCapture::LogCapture(bool silenceStderr) {
  // Remembers only a switch it made itself, so a capture nested in another leaves stderr silent
  // when it ends.
  if (silenceStderr && State().toStderr.load()) {
    Log::SetStderr(false);
    restoreStderr_ = true;
  }
  token_ = Log::AddSink([this](LogChannel channel, std::string_view text) {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.push_back({channel, std::string(text)});
  });
}

LogCapture::~LogCapture() {
  // RemoveSink waits for a Write in progress, so once it returns no thread can reach this object
  // through the sink.
  Log::RemoveSink(token_);
  if (restoreStderr_) Log::SetStderr(true);
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lines_;
}

std::vector<std::string> LogCapture::Texts(LogChannel channel) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> out;
  for (const auto& line : lines_)
    if (line.channel == channel) out.push_back(line.text);
  return out;
}

bool LogCapture::Contains(LogChannel channel, std::string_view fragment) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& line : lines_)
    if (line.channel == channel && line.text.find(fragment) != std::string::npos) return true;
  return false;
}

bool LogCapture::Contains(std::string_view fragment) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& line : lines_)
    if (line.text.find(fragment) != std::string::npos) return true;
  return false;
}

size_t LogCapture::Count(LogChannel channel) const {
  std::lock_guard<std::mutex> lock(mutex_);
  size_t n = 0;
  for (const auto& line : lines_)
    if (line.channel == channel) ++n;
  return n;
}

void LogCapture::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  lines_.clear();
}

}  // namespace engine

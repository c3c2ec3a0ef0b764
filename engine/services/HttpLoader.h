#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// What one GET ended with. ok means the transfer finished with a 2xx status; otherwise error
// says why in words fit for a log line.
struct HttpResult {
  bool ok = false;
  int status = 0;     // the HTTP status, 0 when no answer came
  std::string body;   // the text of a text GET (empty for a file GET)
  std::string error;  // empty when ok
};

// GETs texts and files in the background. Every request ends with exactly one call of its
// completion, on the main thread (through the main-thread queue), unless it was cancelled first
// or the loader went away. Requests are made and cancelled on the main thread.
class HttpLoader {
 public:
  using RequestId = uint64_t;  // 0 is never a request
  using Completion = std::function<void(const HttpResult&)>;
  // Work on a text answer that must not cost the main thread, such as parsing it: runs on the
  // loader's own thread with the body of a text GET that ended ok, before the completion is
  // handed over. It keeps what it made where its completion finds it and may take the body,
  // so only that crosses to the main thread. What it throws fails the request.
  using Prepare = std::function<void(std::string& body)>;

  virtual ~HttpLoader() = default;

  // Fetches url as text; prepare, when given, runs on the loader's thread before done.
  virtual RequestId GetText(const std::string& url, Completion done, Prepare prepare) = 0;
  RequestId GetText(const std::string& url, Completion done) { return GetText(url, std::move(done), nullptr); }
  // Fetches url into the file at path; the file appears whole or not at all.
  virtual RequestId GetFile(const std::string& url, const std::string& path, Completion done) = 0;
  // Drops the request: its completion is not called. A finished or unknown id is ignored.
  virtual void Cancel(RequestId id) = 0;

  // Whether the loader takes this URL at all: http or https with a host.
  static bool IsHttpUrl(const std::string& url);
};

}  // namespace engine

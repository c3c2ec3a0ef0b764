#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/HttpLoader.h"

namespace engine {

// The desktop HTTP loader: libcurl's multi interface driven by one worker thread, so any number
// of transfers share that thread and the main thread never waits on the network. Only http and
// https, also after redirects. Failures end the request with an error and a log line; nothing
// is thrown across threads. Destruction cancels what is still running and joins the worker.
// A cancelled request's completion may be destroyed on the worker, never called there.
class CurlHttpLoader : public HttpLoader {
 public:
  struct Options {
    long connectTimeoutSeconds = 10;
    long totalTimeoutSeconds = 30;  // the whole transfer, redirects included
    long maxRedirects = 5;
    size_t maxBodyBytes = 8u << 20;  // a longer answer is an error, not a truncated body
  };

  CurlHttpLoader() : CurlHttpLoader(Options{}) {}
  explicit CurlHttpLoader(const Options& options);
  ~CurlHttpLoader() override;
  CurlHttpLoader(const CurlHttpLoader&) = delete;
  CurlHttpLoader& operator=(const CurlHttpLoader&) = delete;

  using HttpLoader::GetText;
  RequestId GetText(const std::string& url, Completion done, Prepare prepare) override;
  RequestId GetFile(const std::string& url, const std::string& path, Completion done) override;
  void Cancel(RequestId id) override;

  // Requests not yet finished (cancelled ones count until the worker has dropped them).
  size_t InFlight() const;

  // One transfer; shared by the main thread (cancel, delivery) and the worker.
  struct Request;

 private:
  RequestId Start(const std::string& url, const std::string& path, bool toFile, Completion done, Prepare prepare);
  void Run();
  // Ends a request on the worker: its result goes to the main thread unless it was cancelled.
  void Finish(const std::shared_ptr<Request>& request, HttpResult result);

  Options options_;
  void* multi_ = nullptr;  // CURLM*, owned by the worker once it runs

  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<Request>> incoming_;  // made on the main thread, not yet in the multi
  std::vector<RequestId> cancelled_;                // to be removed from the multi by the worker
  // Requests by id until their completion has run: the delivery holds the last strong
  // reference, so an expired entry is one that is over.
  std::map<RequestId, std::weak_ptr<Request>> live_;
  size_t inFlight_ = 0;
  bool stopping_ = false;
  RequestId nextId_ = 1;
  std::thread worker_;
};

}  // namespace engine

/*
 * Runs HTTP GETs on one worker thread over a libcurl multi handle and delivers each result through
 * the main thread's queue. A call makes a shared Request, puts it in incoming_ under the mutex and
 * wakes the worker; Run drives the transfer, turns its outcome into an HttpResult and passes it to
 * Finish, which posts the completion. Cancel only sets a flag and queues the id, so transfers are
 * touched by the worker alone. While the worker runs, curl_multi_wakeup is the one multi call made
 * from other threads.
 */
#include "engine/services/CurlHttpLoader.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

namespace engine {

struct CurlHttpLoader::Request {
  RequestId id = 0;
  std::string url;
  std::string path;  // empty for a text GET
  Completion done;
  Prepare prepare;  // run by the worker on a text answer that ended ok
  // Atomic because Cancel and the destructor set it while the worker and the posted completion
  // read it without the mutex.
  std::atomic<bool> cancelled{false};

  // Worker-side transfer state.
  CURL* easy = nullptr;
  std::string body;
  // The download goes here first and is renamed to path once complete, so a failed transfer never
  // leaves half an answer at path.
  std::string partPath;
  FILE* file = nullptr;
  size_t received = 0;
  size_t maxBytes = 0;
  bool oversize = false;
  bool writeFailed = false;
  // libcurl writes here while the easy handle lives, so the buffer must outlast the handle; empty
  // means it gave no detail.
  char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

// Shared by all loaders, because libcurl's global setup is per process.
std::once_flag curlInit;

// Checks the cap before storing a piece: with 8388608 bytes allowed and 8388000 received, 1000
// more would make 8389000, so the piece is dropped and the transfer ends. A piece that lands
// exactly on the cap is taken. The flags keep the cause, since libcurl reports the same write
// error for both.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* request = static_cast<CurlHttpLoader::Request*>(user);
  const size_t bytes = size * count;
  if (request->received + bytes > request->maxBytes) {
    request->oversize = true;
    return 0;  // anything but bytes ends the transfer with a write error
  }
  request->received += bytes;
  if (request->file) {
    if (std::fwrite(data, 1, bytes, request->file) != bytes) {
      request->writeFailed = true;
      return 0;
    }
  } else {
    request->body.append(data, bytes);
  }
  return bytes;
}

// Runs the request's own step on the worker; what it throws ends the request as failed.
void RunPrepare(CurlHttpLoader::Request& request, HttpResult& result) {
  try {
    request.prepare(result.body);
  } catch (const std::exception& error) {
    // Clears the status and body too, so the completion sees nothing of the answer beside the
    // error.
    result = HttpResult{};
    result.error = std::string("reading the answer failed: ") + error.what();
  }
}

// Does nothing without an open file, so text requests can pass through it as well. A finished
// download is closed in Run instead, where the result of fclose decides success.
void CloseFile(CurlHttpLoader::Request& request, bool keep) {
  if (!request.file) return;
  std::fclose(request.file);
  request.file = nullptr;
  if (!keep) std::remove(request.partPath.c_str());
}

}  // namespace

CurlHttpLoader::CurlHttpLoader(const Options& options) : options_(options) {
  std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
  if (!multi_) {
    Log::Error("HTTP loader: libcurl could not start; every request will fail");
    return;
  }
  // Started last, because Run reads multi_ and options_ without the lock. Without a multi handle
  // there is no worker, and Start refuses each request.
  worker_ = std::thread([this] { Run(); });
}

CurlHttpLoader::~CurlHttpLoader() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    // Completions already on their way to the main thread must not run for a loader that is gone.
    for (auto& [id, weak] : live_) {
      if (auto request = weak.lock()) request->cancelled = true;
    }
    live_.clear();
  }
  // The stop flag is set before this wake-up so that the worker finds it on its next turn. The
  // multi handle goes after the join, since Run still removes its transfers from it while ending.
  if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
  if (worker_.joinable()) worker_.join();
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpLoader::RequestId CurlHttpLoader::GetText(const std::string& url, Completion done, Prepare prepare) {
  return Start(url, "", false, std::move(done), std::move(prepare));
}

// toFile is passed apart from the path so that an empty path is refused instead of turning into a
// text GET.
HttpLoader::RequestId CurlHttpLoader::GetFile(const std::string& url, const std::string& path, Completion done) {
  return Start(url, path, true, std::move(done), nullptr);
}

HttpLoader::RequestId CurlHttpLoader::Start(const std::string& url, const std::string& path, bool toFile,
                                            Completion done, Prepare prepare) {
  auto request = std::make_shared<Request>();
  request->url = url;
  request->path = path;
  request->done = std::move(done);
  request->prepare = std::move(prepare);
  request->maxBytes = options_.maxBodyBytes;

  std::string refusal;
  if (!IsHttpUrl(url))
    refusal = "not an http or https URL";
  else if (toFile && path.empty())
    refusal = "no file to write to";
  else if (!multi_)
    refusal = "libcurl did not start";

  {
    std::lock_guard<std::mutex> lock(mutex_);
    request->id = nextId_++;
    // Finished requests are not erased elsewhere, so without this sweep live_ would grow with each
    // request.
    for (auto it = live_.begin(); it != live_.end();) it = it->second.expired() ? live_.erase(it) : std::next(it);
    live_[request->id] = request;
    // A refused request still has an id and can be cancelled, but it is neither queued nor
    // counted; the completion posted below keeps it alive.
    if (refusal.empty()) {
      incoming_.push_back(request);
      ++inFlight_;
    }
  }
  if (!refusal.empty()) {
    HttpResult result;
    result.error = refusal;
    Log::Warning("HTTP GET " + url + " failed: " + refusal);
    // Still on the main thread's next drain, never from inside the call.
    MainThreadQueue::Post([request, result] {
      if (!request->cancelled && request->done) request->done(result);
    });
    return request->id;
  }
  // Without this a sleeping worker could leave the request waiting for up to 60 seconds.
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  return request->id;
}

// The flag alone silences the completion; the queued id lets the worker end the transfer early and
// delete its part file. An unknown id is ignored.
void CurlHttpLoader::Cancel(RequestId id) {
  bool wake = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = live_.find(id);
    if (it == live_.end()) return;
    if (auto request = it->second.lock()) {
      request->cancelled = true;
      cancelled_.push_back(id);
      wake = true;
    }
    live_.erase(it);
  }
  if (wake && multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

size_t CurlHttpLoader::InFlight() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return inFlight_;
}

// The count drops before the completion runs, so InFlight can be 0 while results still wait in the
// queue.
void CurlHttpLoader::Finish(const std::shared_ptr<Request>& request, HttpResult result) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    --inFlight_;
  }
  if (request->cancelled) return;
  if (!result.ok) Log::Warning("HTTP GET " + request->url + " failed: " + result.error);
  MainThreadQueue::Post([request, result = std::move(result)] {
    // Tested again because a Cancel or the destructor can come between the post and the drain.
    if (!request->cancelled && request->done) request->done(result);
  });
}

// Each turn takes over queued work, adds and drops transfers, lets libcurl move data, collects
// what finished and sleeps. The lists are swapped out so that the mutex is not held during libcurl
// or file calls.
void CurlHttpLoader::Run() {
  auto* multi = static_cast<CURLM*>(multi_);
  // Owns the requests whose raw pointers libcurl holds; an entry must stay until its easy handle
  // can no longer call WriteBody.
  std::map<RequestId, std::shared_ptr<Request>> active;

  auto drop = [&](const std::shared_ptr<Request>& request) {
    curl_multi_remove_handle(multi, request->easy);
    curl_easy_cleanup(request->easy);
    request->easy = nullptr;
  };

  for (;;) {
    std::vector<std::shared_ptr<Request>> incoming;
    std::vector<RequestId> cancelled;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stopping_) break;
      incoming.swap(incoming_);
      cancelled.swap(cancelled_);
    }

    for (auto& request : incoming) {
      // Cancelled before it became a transfer: only the count needs correcting, and its id finds
      // nothing in active below.
      if (request->cancelled) {
        std::lock_guard<std::mutex> lock(mutex_);
        --inFlight_;
        continue;
      }
      if (!request->path.empty()) {
        request->partPath = request->path + ".part";
        request->file = std::fopen(request->partPath.c_str(), "wb");
        if (!request->file) {
          HttpResult result;
          result.error = "cannot write " + request->partPath;
          Finish(request, std::move(result));
          continue;
        }
      }
      CURL* easy = curl_easy_init();
      if (!easy) {
        CloseFile(*request, false);
        HttpResult result;
        result.error = "libcurl could not make a transfer";
        Finish(request, std::move(result));
        continue;
      }
      request->easy = easy;
      curl_easy_setopt(easy, CURLOPT_URL, request->url.c_str());
      curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
      // Start checks only the first URL; this holds redirects to the same two schemes.
      curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
      curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
      curl_easy_setopt(easy, CURLOPT_MAXREDIRS, options_.maxRedirects);
      curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, options_.connectTimeoutSeconds);
      curl_easy_setopt(easy, CURLOPT_TIMEOUT, options_.totalTimeoutSeconds);
      curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // signals would hit whatever thread the game runs
      // Stops early when the server announces too large a size; WriteBody catches answers that
      // announce none or unpack to more.
      curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBodyBytes));
      curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // the cap counts the decoded bytes
      curl_easy_setopt(easy, CURLOPT_USERAGENT, "solitaire");
      curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
      curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
      curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->errorText);
      curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
      curl_multi_add_handle(multi, easy);
      active[request->id] = request;
    }

    for (RequestId id : cancelled) {
      auto it = active.find(id);
      if (it == active.end()) continue;  // already finished, or never started
      drop(it->second);
      CloseFile(*it->second, false);
      active.erase(it);
      std::lock_guard<std::mutex> lock(mutex_);
      --inFlight_;
    }

    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      Request* raw = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &raw);
      // Copied now, because the message does not survive the removal of its handle in drop.
      const CURLcode code = message->data.result;
      auto it = raw ? active.find(raw->id) : active.end();
      if (it == active.end()) continue;
      // Taken before the erase, which may release the last other owner.
      std::shared_ptr<Request> request = it->second;
      active.erase(it);

      long status = 0;
      curl_easy_getinfo(request->easy, CURLINFO_RESPONSE_CODE, &status);
      HttpResult result;
      result.status = static_cast<int>(status);
      // The loader's own flags come before libcurl's code, whose plain write error would hide the
      // cause. A transfer that went well still fails on its status outside 200 to 299, so 304 is
      // an error.
      if (request->oversize || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = "the answer is larger than " + std::to_string(options_.maxBodyBytes) + " bytes";
      } else if (request->writeFailed) {
        result.error = "cannot write " + request->partPath;
      } else if (code != CURLE_OK) {
        result.error = request->errorText[0] ? request->errorText : curl_easy_strerror(code);
      } else if (status < 200 || status > 299) {
        result.error = "HTTP status " + std::to_string(status);
      } else {
        result.ok = true;
      }
      drop(request);

      if (request->file) {
        // Buffered bytes may reach the disk only at close, so a full disk can show up here; the
        // rename has to wait for this answer.
        bool closed = std::fclose(request->file) == 0;
        request->file = nullptr;
        if (result.ok && !closed) {
          result.ok = false;
          result.error = "cannot write " + request->partPath;
        }
        if (result.ok && std::rename(request->partPath.c_str(), request->path.c_str()) != 0) {
          result.ok = false;
          result.error = "cannot write " + request->path;
        }
        if (!result.ok) std::remove(request->partPath.c_str());
      } else {
        // A failed status such as 404 still carries its body, but prepare runs only on an ok
        // answer that is still wanted.
        result.body = std::move(request->body);
        if (result.ok && request->prepare && !request->cancelled) RunPrepare(*request, result);
      }
      Finish(request, std::move(result));
    }

    // libcurl shortens the wait to its own next timeout; idle, only a wake-up ends it.
    curl_multi_poll(multi, nullptr, 0, active.empty() ? 60 * 1000 : 1000, nullptr);
  }

  // Transfers cut off by the stop get no completion, and their part files are deleted.
  for (auto& [id, request] : active) {
    drop(request);
    CloseFile(*request, false);
  }
}

}  // namespace engine

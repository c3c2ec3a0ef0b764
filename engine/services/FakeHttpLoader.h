#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/HttpLoader.h"

namespace engine {

// An HTTP loader for tests: it records every request and answers only when the test says so.
// Answers still arrive through the main-thread queue, as the real loader's do.
class FakeHttpLoader : public HttpLoader {
 public:
  struct Call {
    RequestId id = 0;
    std::string url;
    std::string path;  // empty for a text GET
  };

  FakeHttpLoader() = default;
  // Answers not yet delivered are dropped, as the real loader drops them.
  ~FakeHttpLoader() override;
  FakeHttpLoader(const FakeHttpLoader&) = delete;
  FakeHttpLoader& operator=(const FakeHttpLoader&) = delete;

  using HttpLoader::GetText;
  RequestId GetText(const std::string& url, Completion done, Prepare prepare) override;
  RequestId GetFile(const std::string& url, const std::string& path, Completion done) override;
  void Cancel(RequestId id) override;

  // Answers the oldest open request of url; a file GET that is ok gets the body written to its
  // file, a text GET that is ok is handed to its prepare step here, as the real loader does on
  // its thread before delivery. Returns false when no request of url is open.
  bool Respond(const std::string& url, HttpResult result);
  // Every request made, answered or not.
  const std::vector<Call>& Calls() const { return calls_; }
  // Requests neither answered nor cancelled.
  size_t OpenCount() const { return open_.size(); }

 private:
  struct Open {
    Call call;
    Completion done;
    Prepare prepare;
    std::shared_ptr<bool> cancelled = std::make_shared<bool>(false);
  };

  RequestId Add(const std::string& url, const std::string& path, Completion done, Prepare prepare);

  std::vector<Call> calls_;
  std::vector<Open> open_;
  std::vector<std::pair<RequestId, std::shared_ptr<bool>>> delivering_;  // answered, not yet drained
  RequestId nextId_ = 1;
};

}  // namespace engine

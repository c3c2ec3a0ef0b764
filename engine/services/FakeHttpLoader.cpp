/*
 * Records requests and holds each one open until a test answers or cancels it. Respond does the
 * file write or the prepare step at once, then posts the completion to the main-thread queue. A
 * flag shared between the loader and the posted closure lets a cancel or the destructor still
 * silence an answer waiting there.
 */
#include "engine/services/FakeHttpLoader.h"

#include <algorithm>
#include <exception>
#include <fstream>

#include "engine/core/MainThreadQueue.h"

namespace engine {

HttpLoader::RequestId FakeHttpLoader::GetText(const std::string& url, Completion done, Prepare prepare) {
  return Add(url, "", std::move(done), std::move(prepare));
}

HttpLoader::RequestId FakeHttpLoader::GetFile(const std::string& url, const std::string& path, Completion done) {
  return Add(url, path, std::move(done), nullptr);
}

HttpLoader::RequestId FakeHttpLoader::Add(const std::string& url, const std::string& path, Completion done,
                                          Prepare prepare) {
  Call call{nextId_++, url, path};
  calls_.push_back(call);
  open_.push_back({call, std::move(done), std::move(prepare)});
  return call.id;
}

FakeHttpLoader::~FakeHttpLoader() {
  // The posted closures outlive the loader but hold their own share of the flag, so they can still
  // read it.
  for (auto& [id, cancelled] : delivering_) *cancelled = true;
}

void FakeHttpLoader::Cancel(RequestId id) {
  // An answered request has already left open_, so only its flag can stop the completion.
  for (auto& [delivered, cancelled] : delivering_) {
    if (delivered == id) *cancelled = true;
  }
  open_.erase(std::remove_if(open_.begin(), open_.end(), [id](const Open& o) { return o.call.id == id; }), open_.end());
}

bool FakeHttpLoader::Respond(const std::string& url, HttpResult result) {
  auto it = std::find_if(open_.begin(), open_.end(), [&](const Open& o) { return o.call.url == url; });
  if (it == open_.end()) return false;
  Open open = std::move(*it);
  open_.erase(it);
  if (!open.call.path.empty() && result.ok) {
    std::ofstream file(open.call.path, std::ios::binary | std::ios::trunc);
    file << result.body;
    // A file that could not be opened also ends here, turning the ok result into a failure.
    if (!file) {
      result.ok = false;
      result.error = "cannot write " + open.call.path;
    }
    result.body.clear();
  } else if (result.ok && open.prepare) {
    try {
      open.prepare(result.body);
    } catch (const std::exception& error) {
      // Replaces the whole result, so the completion sees neither the old status nor a half-read
      // body.
      result = HttpResult{false, 0, "", std::string("reading the answer failed: ") + error.what()};
    }
  }
  // A cancel between now and the drain still silences the answer, as with the real loader.
  std::erase_if(delivering_, [](const auto& entry) { return entry.second.use_count() == 1; });
  // Kept until the closure is gone; a use count of 1 then marks the entry for removal.
  delivering_.emplace_back(open.call.id, open.cancelled);
  MainThreadQueue::Post([cancelled = open.cancelled, done = std::move(open.done), result = std::move(result)] {
    if (!*cancelled && done) done(result);
  });
  return true;
}

}  // namespace engine

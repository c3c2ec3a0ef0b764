/*
 * Fetches text and pictures over HTTP one at a time and keeps the pictures in the cache folder.
 * Download answers a cached picture at once, joins a request already queued for the same URL, or
 * queues a new task and calls RunNext. taskList holds the tasks in order, the one in flight at the
 * front, and taskDict the callbacks waiting on each key. The loader's answer reaches Finished,
 * which retries, drops or completes the front task and starts the next. Callbacks hear of success
 * only.
 */
#include "game/ads/AssetDownloader.h"

#include <filesystem>
#include <fstream>

#include "engine/services/HttpLoader.h"
#include "engine/services/Services.h"
#include "game/ads/AdUtils.h"
#include "game/foundation/QBLog.h"

namespace fs = std::filesystem;

// The name depends on the URL alone, so the same URL maps to the same file in a later run. An
// empty result means there is no cache folder.
std::string AssetDownloader::CachePath(const std::string& url) {
  const std::string& folder = engine::Services::Current().cacheDirectory;
  if (folder.empty()) return "";
  return folder + "/" + AdUtils::Md5Sum(url);
}

// Presence is all that counts; the file's age is not looked at.
bool AssetDownloader::IsAssetCached(const std::string& url) const {
  const std::string path = CachePath(url);
  return !path.empty() && AdUtils::isFileExists(path);
}

std::string AssetDownloader::GetCachedAssetFilePath(const std::string& url) const {
  return IsAssetCached(url) ? CachePath(url) : "";
}

namespace {

// The tags of a WebP file: "RIFF", its length, then "WEBP".
constexpr std::string_view RIFF = "RIFF";
constexpr std::string_view WEBP = "WEBP";

}  // namespace

bool AssetDownloader::LooksLikePicture(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char head[12] = {};
  in.read(head, sizeof head);
  // gcount trims the buffer to what was read, so a missing or very short file fails the
  // comparisons instead of matching on padding zeros. The size test before compare(8, ...) matters
  // too, since compare throws when the position lies past the end.
  const std::string bytes(head, static_cast<size_t>(in.gcount()));
  auto starts = [&](std::string_view magic) { return bytes.compare(0, magic.size(), magic) == 0; };
  return starts("\x89PNG\r\n\x1a\n") || starts("\xFF\xD8\xFF") || starts("GIF87a") || starts("GIF89a") ||
         (starts(RIFF) && bytes.size() >= 12 && bytes.compare(8, 4, WEBP) == 0);
}

void AssetDownloader::Download(bool isContent, const std::string& url, float delay, int retry, bool disableCache,
                               Done callback) {
  if (!engine::HttpLoader::IsHttpUrl(url)) {
    QBLog::Warning("AssetDownloader: not an http or https URL, not fetched: " + url.substr(0, 200));
    return;
  }
  const std::string key = AdUtils::Md5Sum(url);
  if (!isContent && CachePath(url).empty()) {
    QBLog::Warning("AssetDownloader: no cache folder on this platform, not fetched: " + url);
    return;
  }
  // A cached file is not handed out while a task for its URL is pending, for instance a refetch
  // with disableCache; the caller then waits for that result. On a cache hit the callback runs
  // before Download returns.
  if (!isContent && !disableCache && IsAssetCached(url) && !IsTaskExisted(key)) {
    if (callback) callback(CachePath(url));
    return;
  }
  if (IsTaskExisted(key)) {
    taskDict[key].push_back(std::move(callback));
    QBLog::Debug("AssetDownloader Task already existed, url: " + url);
    return;
  }
  // Negative retry counts as 0. A retry of 2 allows three attempts: the first and two repeats.
  taskList.push_back({url, isContent, delay, std::max(retry, 0), key, disableCache});
  taskDict[key].push_back(std::move(callback));
  RunNext();
}

void AssetDownloader::RunNext() {
  // Keeps a single transfer in flight; Finished calls again when it ends.
  if (isRunning || taskList.empty()) return;
  engine::HttpLoader* http = engine::Services::Current().http;
  if (!http) {
    QBLog::Warning("AssetDownloader: no network on this platform; " + std::to_string(taskList.size()) +
                   " download(s) dropped");
    taskList.clear();
    taskDict.clear();
    return;
  }
  isRunning = true;
  const DownloadTask& task = taskList.front();
  engine::Ref<AssetDownloader> self(this);
  if (task.isContent) {
    requestId_ = http->GetText(task.url, [self](const engine::HttpResult& result) {
      // The downloader may be gone by the time the answer arrives, in which case the answer is
      // ignored.
      if (AssetDownloader* downloader = self.Get()) {
        const bool fits = result.body.size() <= kMaxTextBytes;
        downloader->Finished(result.ok && fits, result.body, fits ? result.error : "answer over the size cap");
      }
    });
    return;
  }
  // The transfer lands beside the cache file and becomes it only once checked, so the cache
  // never holds a file that is not a whole picture, not even for a moment.
  const std::string path = CachePath(task.url);
  const std::string arriving = path + ".download";
  AdUtils::CreateFolder(fs::path(path).parent_path().string());
  requestId_ = http->GetFile(task.url, arriving, [self, path, arriving](const engine::HttpResult& result) {
    AssetDownloader* downloader = self.Get();
    if (!downloader) return;
    if (!result.ok) return downloader->Finished(false, "", result.error);
    std::error_code ec;
    const auto size = fs::file_size(arriving, ec);
    std::string problem;
    // The checks run in order and stop at the first problem, so the rename happens only after the
    // size and the leading bytes have passed.
    if (ec)
      problem = "the file did not arrive";
    else if (size > kMaxFileBytes)
      problem = "picture over the size cap";
    else if (!LooksLikePicture(arriving))
      problem = "the answer is not a picture";
    else if (fs::rename(arriving, path, ec); ec)
      problem = "cannot keep the file: " + ec.message();
    if (!problem.empty()) fs::remove(arriving, ec);
    downloader->Finished(problem.empty(), path, problem);
  });
}

void AssetDownloader::Finished(bool ok, const std::string& payload, const std::string& error) {
  // Both are reset first, because RunNext below does nothing while isRunning is set.
  requestId_ = 0;
  isRunning = false;
  if (taskList.empty()) return;
  DownloadTask& task = taskList.front();
  if (!ok) {
    QBLog::Warning("AssetDownloader: " + error + " (" + task.url + ")");
    // The task stays at the front with its callbacks, so the repeat runs before anything queued
    // behind it.
    if (task.retry > 0) {
      --task.retry;
    } else {
      // task refers to the list's front, so its key has to be used before pop_front destroys it.
      taskDict.erase(task.hashKey);
      taskList.pop_front();
    }
    RunNext();
    return;
  }
  // Moved out and erased before any callback runs, so a callback asking for the same URL again
  // starts afresh and cannot alter the list being walked.
  std::vector<Done> callbacks = std::move(taskDict[task.hashKey]);
  taskDict.erase(task.hashKey);
  taskList.pop_front();
  // The next transfer starts before the callbacks run: one of them may queue more.
  RunNext();
  for (const Done& callback : callbacks)
    if (callback) callback(payload);
}

void AssetDownloader::OnDestroy() {
  // requestId_ is 0 when no transfer is in flight, which leaves nothing to cancel.
  if (engine::HttpLoader* http = engine::Services::Current().http; http && requestId_) http->Cancel(requestId_);
  requestId_ = 0;
}

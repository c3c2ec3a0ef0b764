#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/foundation/Singleton.h"

// The framework's download queue: one transfer at a time over the platform's HTTP loader (its
// own thread does the network), in queue order, with a file cache keyed by the MD5 of the URL.
// Cache files are named by that digest only, never by anything from the server, and appear
// whole or not at all: a body cut off, over the size cap or not a picture leaves no file.
// Requests for a URL already queued or running share its one transfer.
class AssetDownloader : public Singleton<AssetDownloader> {
 public:
  using Done = std::function<void(const std::string&)>;
  static constexpr size_t kMaxTextBytes = 256 * 1024;
  static constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;

  struct DownloadTask {
    std::string url;
    bool isContent = false;  // deliver the body as text rather than a file path
    float delay = 0;         // kept with the task; the queue runs without waiting
    int retry = 0;           // attempts left after the current one
    std::string hashKey;     // MD5 of url
    bool disableCache = false;
  };

  std::deque<DownloadTask> taskList;
  std::map<std::string, std::vector<Done>> taskDict;  // hash key -> callbacks waiting on it
  bool isRunning = false;

  // Queues a download; callback gets the text, or the cached file's path, once it arrived.
  // A file already cached (and a cache not disabled) is handed over at once without a
  // transfer. A task that runs out of attempts is dropped and its callbacks never run.
  void Download(bool isContent, const std::string& url, float delay, int retry, bool disableCache, Done callback);
  void DownloadContent(const std::string& url, float delay, int retry, Done callback) {
    Download(true, url, delay, retry, false, std::move(callback));
  }
  void DownloadFile(const std::string& url, float delay, int retry, Done callback) {
    Download(false, url, delay, retry, false, std::move(callback));
  }
  void DownloadFileDisableCache(const std::string& url, float delay, int retry, Done callback) {
    Download(false, url, delay, retry, true, std::move(callback));
  }

  // Whether url's cache file exists; its path, or "" when it does not.
  bool IsAssetCached(const std::string& url) const;
  std::string GetCachedAssetFilePath(const std::string& url) const;
  // Where url's file is (or would be) cached; "" without a cache folder.
  static std::string CachePath(const std::string& url);
  // A task for that key is queued or running.
  bool IsTaskExisted(const std::string& hashKey) const { return taskDict.count(hashKey) > 0; }
  // Whether a file's first bytes are those of a PNG, JPEG, GIF or WebP picture.
  static bool LooksLikePicture(const std::string& path);

 protected:
  void OnDestroy() override;

 private:
  // Starts the first task unless one is running.
  void RunNext();
  // The end of an attempt of the first task.
  void Finished(bool ok, const std::string& payload, const std::string& error);

  uint64_t requestId_ = 0;
};

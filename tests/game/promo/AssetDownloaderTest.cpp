// The download queue and its file cache: shared transfers, retries, and that nothing but a
// whole picture ever becomes a cache file, under a name the downloader made.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/services/CurlHttpLoader.h"
#include "engine/services/FakeHttpLoader.h"
#include "game/ads/AdUtils.h"
#include "game/ads/AssetDownloader.h"
#include "tests/game/promo/PromoFixture.h"
#include "tests/support/Harness.h"
#include "tests/support/http/LocalHttpServer.h"
#include "tests/support/http/MainThreadPump.h"

namespace {

namespace fs = std::filesystem;
using engine::HttpResult;
using engine::testing::LocalHttpServer;
using promo_test::PngBytes;

// Drives the downloader singleton twice: with a fake loader whose answers are given by hand, and
// with the curl loader against a local server. Each test gets its own scratch folder, and a
// NetworkScope hands the loader and that folder to the downloader. In the fake runs a transfer
// stays open until Respond answers it, and a frame is run before the outcome is checked. In the
// server runs Fetch pumps the main thread until the queue is idle. The digest of a URL serves both
// as the task's key and as the name of its cache file.
class AssetDownloaderTest : public ::testing::Test {
 protected:
  engine::testing::Harness harness;
  ads_test::ScratchDir cache{"promo-cache"};
};

TEST_F(AssetDownloaderTest, RequestsForOneUrlShareOneTransferAndRunInQueueOrder) {
  engine::FakeHttpLoader loader;
  promo_test::NetworkScope network(&loader, cache.str());
  AssetDownloader* downloader = AssetDownloader::Instance();
  std::vector<std::string> got;
  const std::string a = "http://assets.example/pic/a.png", b = "http://assets.example/conf";
  // Both requests name the same URL but bring their own callback. The prefixes 1 and 2 show that
  // neither callback is lost and that they run in the order they were added.
  downloader->DownloadFile(a, 2.5f, 1, [&](const std::string& path) { got.push_back("1:" + path); });
  downloader->DownloadFile(a, 2.5f, 1, [&](const std::string& path) { got.push_back("2:" + path); });
  downloader->DownloadContent(b, 0, 3, [&](const std::string& text) { got.push_back("3:" + text); });
  // One transfer at a time: the text waits behind the picture.
  ASSERT_EQ(loader.Calls().size(), 1u);
  // A task counts as existing both while its transfer is open and while it still waits, so a
  // repeated request can join it in either state.
  EXPECT_TRUE(downloader->IsTaskExisted(AdUtils::Md5Sum(a)));
  EXPECT_TRUE(downloader->IsTaskExisted(AdUtils::Md5Sum(b)));

  // One answer settles both picture requests and also frees the queue, which is why the second
  // call in the loader's list appears only after this.
  ASSERT_TRUE(loader.Respond(a, HttpResult{true, 200, PngBytes(), ""}));
  harness.RunFrame();
  const std::string cached = cache / AdUtils::Md5Sum(a);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], "1:" + cached);
  EXPECT_EQ(got[1], "2:" + cached);
  EXPECT_TRUE(downloader->IsAssetCached(a));
  ASSERT_EQ(loader.Calls().size(), 2u);
  EXPECT_EQ(loader.Calls()[1].url, b);
  // A text request gives the loader no target path: the body goes straight to the callback and no
  // file is involved.
  EXPECT_TRUE(loader.Calls()[1].path.empty());

  ASSERT_TRUE(loader.Respond(b, HttpResult{true, 200, "{\"app\":[]}", ""}));
  harness.RunFrame();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[2], "3:{\"app\":[]}");
  // A drained queue must leave both the running flag and the task table cleared, since a leftover
  // entry would make a later request for that URL join a task that is already over.
  EXPECT_FALSE(downloader->isRunning);
  EXPECT_TRUE(downloader->taskDict.empty());
}

TEST_F(AssetDownloaderTest, FailedAttemptsAreRetriedThenTheTaskIsDroppedSilently) {
  engine::FakeHttpLoader loader;
  promo_test::NetworkScope network(&loader, cache.str());
  AssetDownloader* downloader = AssetDownloader::Instance();
  int calls = 0;
  const std::string url = "http://assets.example/pic/a.png";
  // The third argument is the number of retries, not of attempts: with 1, the first failure leads
  // to a second call and the second failure ends the task.
  downloader->DownloadFile(url, 2.5f, 1, [&](const std::string&) { ++calls; });
  const HttpResult broken{false, 0, "", "connection reset"};
  ASSERT_TRUE(loader.Respond(url, broken));
  harness.RunFrame();
  ASSERT_EQ(loader.Calls().size(), 2u);  // the retry
  // A dropped connection and an HTTP error draw on the same allowance, so this failure is the last
  // one even though its cause differs from the first.
  ASSERT_TRUE(loader.Respond(url, HttpResult{false, 500, "", "HTTP 500"}));
  harness.RunFrame();
  EXPECT_EQ(loader.Calls().size(), 2u);  // out of attempts
  // The callback runs on success only. A caller that has to know about a failure cannot wait for
  // it and must look at the task or the cache instead.
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(downloader->IsTaskExisted(AdUtils::Md5Sum(url)));
  EXPECT_TRUE(harness.log().Contains("AssetDownloader: connection reset"));
  EXPECT_TRUE(promo_test::FilesUnder(cache.path()).empty());

  // The queue runs on afterwards.
  downloader->DownloadContent("http://assets.example/conf", 0, 0, [&](const std::string&) { ++calls; });
  // The third call goes out without a frame in between, so the dropped task no longer holds the
  // single transfer slot.
  EXPECT_EQ(loader.Calls().size(), 3u);
}

TEST_F(AssetDownloaderTest, OnlyWebUrlsAreFetchedAndFilesNeedACacheFolder) {
  engine::FakeHttpLoader loader;
  promo_test::NetworkScope network(&loader, "");
  AssetDownloader* downloader = AssetDownloader::Instance();
  // These are refused before they are queued, by their scheme or for having none.
  for (const char* url : {"file:///etc/passwd", "ftp://a.example/x", "market://details?id=a", ""})
    downloader->DownloadContent(url, 0, 0, nullptr);
  // The scheme is acceptable here, so the lack of a folder is the only reason left to refuse the
  // request.
  downloader->DownloadFile("http://assets.example/a.png", 0, 0, nullptr);  // no cache folder
  EXPECT_TRUE(loader.Calls().empty());
  // An empty call list alone would not do: a refused request left waiting in the list could still
  // go out later.
  EXPECT_TRUE(downloader->taskList.empty());
}

// The real loader against a local server: what arrives broken never lands in the cache.
class AssetDownloaderNetworkTest : public AssetDownloaderTest {
 protected:
  // Downloads url as a file and runs the main-thread queue until it is over.
  bool Fetch(const std::string& url, std::string& path) {
    // Failure is silent, so a callback that did not run is the only sign of it; path then keeps
    // the value the caller gave it.
    bool called = false;
    AssetDownloader* downloader = AssetDownloader::Instance();
    // No retries, so a single bad answer finishes the task. The callback writes to locals of this
    // call, which is why the function must not return before the queue is idle.
    downloader->DownloadFile(url, 0, 0, [&](const std::string& got) {
      called = true;
      path = got;
    });
    // Waits for the queue and not for the callback, because after a broken answer the callback
    // does not come.
    engine::testing::PumpMainThreadUntil([&] { return !downloader->isRunning; });
    return called;
  }

  // The order of these members matters: network holds a pointer to loader, so it is built after it
  // and destroyed before it.
  LocalHttpServer server;
  engine::CurlHttpLoader loader;
  promo_test::NetworkScope network{&loader, cache.str()};
};

TEST_F(AssetDownloaderNetworkTest, BrokenAnswersLeaveNoFileInTheCache) {
  ASSERT_TRUE(server.Listening());
  LocalHttpServer::Reply cut(200, PngBytes());
  cut.closeAfter = 10;  // the length promised, the connection closed early
  server.SetReply("/cut.png", cut);
  // The status is 200 and the body complete, so only a look at the content can tell that this is
  // no picture.
  server.SetReply("/page.png", LocalHttpServer::Reply(200, "<html>not a picture</html>"));
  server.SetReply("/missing.png", LocalHttpServer::Reply(404, "no"));
  // Starts with a real picture and exceeds the limit by exactly that picture's length, so a check
  // of the first bytes alone would let it through.
  LocalHttpServer::Reply huge(200, PngBytes() + std::string(AssetDownloader::kMaxFileBytes, 'x'));
  server.SetReply("/huge.png", huge);
  for (const char* path : {"/cut.png", "/page.png", "/missing.png", "/huge.png"}) {
    std::string got;
    EXPECT_FALSE(Fetch(server.Url(path), got)) << path;
    EXPECT_FALSE(AssetDownloader::Instance()->IsAssetCached(server.Url(path))) << path;
    EXPECT_EQ(AssetDownloader::Instance()->GetCachedAssetFilePath(server.Url(path)), "") << path;
  }
  // Looks at the whole folder, so a partial or temporary file left under some other name would be
  // found too.
  EXPECT_TRUE(promo_test::FilesUnder(cache.path()).empty());
}

TEST_F(AssetDownloaderNetworkTest, APictureIsCachedUnderItsDigestAndServedFromThereNextTime) {
  ASSERT_TRUE(server.Listening());
  server.SetReply("/pic/a.png", LocalHttpServer::Reply(200, PngBytes()));
  // A name from the server that climbs out of its folder reaches the server as it is, but the
  // file lands under the digest of the whole URL, inside the cache folder.
  server.SetReply("/etc/escape.png", LocalHttpServer::Reply(200, PngBytes()));
  const std::string url = server.Url("/pic/a.png");
  std::string path;
  ASSERT_TRUE(Fetch(url, path));
  EXPECT_EQ(path, cache / AdUtils::Md5Sum(url));
  EXPECT_EQ(server.Connections(), 1);

  std::string again;
  ASSERT_TRUE(Fetch(url, again));
  EXPECT_EQ(again, path);
  // The count is still 1 after two fetches, so the second one made no new connection.
  EXPECT_EQ(server.Connections(), 1);  // from the cache

  const std::string escape = server.Url("/pic/../../etc/escape.png");
  std::string escaped;
  ASSERT_TRUE(Fetch(escape, escaped));
  // The digest is taken over the URL text as written, dots included, so a lookup has to use the
  // same spelling.
  EXPECT_EQ(escaped, cache / AdUtils::Md5Sum(escape));
  // One file for each distinct URL: the repeated fetch of the first picture added none.
  EXPECT_EQ(promo_test::FilesUnder(cache.path()).size(), 2u);
  for (const std::string& name : promo_test::FilesUnder(cache.path())) {
    // An MD5 digest is 128 bits, which makes 32 hexadecimal digits, with no extension added.
    EXPECT_EQ(name.size(), 32u) << name;
    EXPECT_EQ(name.find('/'), std::string::npos) << name;
  }
}

}  // namespace

/*
 * Tests how HttpRemoteSettings fetches a flat JSON object, caches it in the preferences and
 * announces it on the main thread. Some tests use the curl loader against a local server and pump
 * the main-thread queue until a condition holds; others use a fake loader, answer the request by
 * hand and drain the queue. The preference store lives as long as the test, so a second service
 * built on it behaves like the next start of the app.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/services/CurlHttpLoader.h"
#include "engine/services/FakeHttpLoader.h"
#include "engine/services/HttpRemoteSettings.h"
#include "engine/services/MemoryPreferenceStore.h"
#include "tests/support/http/LocalHttpServer.h"
#include "tests/support/http/MainThreadPump.h"

namespace engine {
namespace {

using testing::LocalHttpServer;
using testing::PumpMainThreadUntil;

// Five settings of mixed JSON types; the counts of 5 in the tests below come from here.
constexpr const char* kGood = R"({"app_opts":"rate_pop=5;rate_max=3","flag":"1","ratio":"0.25","count":7,"on":true})";

// Turns the periodic fetch off, so tests that count connections or open requests see just the ones
// they caused.
HttpRemoteSettings::Options NoRefresh() {
  HttpRemoteSettings::Options options;
  options.refreshSeconds = 0;
  return options;
}

class HttpRemoteSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The queue is shared by the whole process, so tasks left by an earlier test would otherwise
    // run in this one.
    MainThreadQueue::Clear();
    ASSERT_TRUE(server_.Listening());
  }
  void TearDown() override { MainThreadQueue::Clear(); }

  // A service over the real loader that has finished its first fetch.
  std::unique_ptr<HttpRemoteSettings> Fetched(const std::string& path) {
    // A new service reports Fetching at once, so this wait cannot end before the first fetch has.
    // EXPECT is used because ASSERT cannot return from a function that has a result; on a timeout
    // the service is still handed back.
    auto service = std::make_unique<HttpRemoteSettings>(server_.Url(path), &prefs_, &loader_, NoRefresh());
    EXPECT_TRUE(PumpMainThreadUntil([&] { return !service->Fetching(); }));
    return service;
  }

  LogCapture log_;
  LocalHttpServer server_;
  // Services are given pointers to the store and the loader. As fixture fields these outlive every
  // service a test creates.
  MemoryPreferenceStore prefs_;
  CurlHttpLoader loader_;
};

TEST_F(HttpRemoteSettingsTest, FetchedAnswerIsHeldAndAnnouncedOnTheMainThread) {
  server_.SetJson("/cfg", kGood);
  HttpRemoteSettings service(server_.Url("/cfg"), &prefs_, &loader_, NoRefresh());
  EXPECT_EQ(service.Count(), 0);  // nothing cached yet, and the answer is not in

  const auto mainThread = std::this_thread::get_id();
  int announced = 0;
  // No real count is -1, so a listener that never ran cannot pass for one that saw an empty
  // service.
  int countWhenAnnounced = -1;
  std::thread::id announcedOn;
  // Adding the listener after construction misses nothing: the answer is delivered through the
  // main-thread queue, which has not been pumped yet.
  service.AddUpdatedListener([&] {
    ++announced;
    countWhenAnnounced = service.Count();
    announcedOn = std::this_thread::get_id();
  });
  ASSERT_TRUE(PumpMainThreadUntil([&] { return announced > 0; }));
  EXPECT_EQ(announcedOn, mainThread);
  EXPECT_EQ(countWhenAnnounced, 5);  // the whole answer at once
  EXPECT_EQ(service.GetString("app_opts"), "rate_pop=5;rate_max=3");
  EXPECT_TRUE(service.GetBool("flag"));
  EXPECT_FLOAT_EQ(service.GetFloat("ratio"), 0.25f);
  EXPECT_EQ(service.GetString("count"), "7");  // numbers and booleans are held as their text
  EXPECT_TRUE(service.GetBool("on"));
  EXPECT_FALSE(service.Has("missing"));
  EXPECT_TRUE(prefs_.HasKey(HttpRemoteSettings::kCacheKey));
  EXPECT_EQ(announced, 1);
}

TEST_F(HttpRemoteSettingsTest, NextStartHasTheLastGoodAnswerAtOnce) {
  server_.SetJson("/cfg", kGood);
  // The returned service is destroyed at the end of this statement; its cache in prefs_ is what
  // remains.
  Fetched("/cfg");

  // The network is gone on the next start: the cached answer is read off the main thread,
  // announced, and held before the first fetch is made.
  server_.SetReply("/cfg", {500, "down"});
  // Taken before the service exists, so the difference checked below is its own traffic.
  const int connections = server_.Connections();
  HttpRemoteSettings next(server_.Url("/cfg"), &prefs_, &loader_, NoRefresh());
  int countWhenAnnounced = -1;
  next.AddUpdatedListener([&] { countWhenAnnounced = next.Count(); });
  EXPECT_TRUE(next.Fetching());
  // Ends at the announcement of the cached answer. The failed fetch is waited for separately
  // below, to show that it takes nothing away.
  ASSERT_TRUE(PumpMainThreadUntil([&] { return countWhenAnnounced >= 0; }));
  EXPECT_EQ(countWhenAnnounced, 5);
  EXPECT_EQ(next.GetString("app_opts"), "rate_pop=5;rate_max=3");
  ASSERT_TRUE(PumpMainThreadUntil([&] { return !next.Fetching(); }));
  // One connection for the fetch; reading the cache made none.
  EXPECT_EQ(server_.Connections(), connections + 1);
  EXPECT_EQ(next.Count(), 5);
}

// One unusable reply and a piece of the warning it must cause.
struct BadAnswer {
  const char* name;
  LocalHttpServer::Reply reply;
  const char* logFragment;
};

TEST_F(HttpRemoteSettingsTest, BadAnswerKeepsTheCacheAndSaysWhy) {
  // The status is 200, so only the early end of the connection makes this a failure.
  LocalHttpServer::Reply cut(200, R"({"app_opts":"rate_pop=9","flag":"0"})");
  cut.closeAfter = 12;
  // Several rows put a well-formed app_opts of rate_pop=9 beside the faulty part. A service that
  // stored values as it read them would then show 9 where the test expects the cached 5.
  const std::vector<BadAnswer> cases = {
      {"not JSON", {200, "<html>hello</html>"}, "rejected the answer of"},
      {"truncated JSON", {200, R"({"a":"1")"}, "not JSON"},
      {"array", {200, R"(["a","b"])"}, "not an object"},
      {"string", {200, R"("rate_pop=5")"}, "not an object"},
      {"nested object", {200, R"({"app_opts":"rate_pop=9","x":{"y":"1"}})"}, R"(the value of "x" is a object)"},
      {"array value", {200, R"({"app_opts":"rate_pop=9","x":[1]})"}, R"(the value of "x" is a array)"},
      {"null value", {200, R"({"app_opts":"rate_pop=9","x":null})"}, R"(the value of "x" is a null)"},
      {"deeply nested", {200, std::string(100000, '[') + std::string(100000, ']')}, "nested deeper than 64"},
      {"bad UTF-8", {200, "{\"app_opts\":\"rate_pop=9\xff\"}"}, "not JSON"},
      {"server error", {500, R"({"app_opts":"rate_pop=9"})"}, "HTTP status 500"},
      {"closed early", cut, "failed"},
  };

  server_.SetJson("/cfg", kGood);
  Fetched("/cfg");
  // Compared as text after each round, so even a rewrite with the same settings in another form
  // would be noticed.
  const std::string cached = *prefs_.GetString(HttpRemoteSettings::kCacheKey);

  // The rounds share one store, so a bad answer that harmed the cache would fail the following
  // rounds as well.
  for (const BadAnswer& c : cases) {
    SCOPED_TRACE(c.name);
    server_.SetReply("/cfg", c.reply);
    // Otherwise a warning from the round before could satisfy the checks below.
    log_.Clear();
    HttpRemoteSettings service(server_.Url("/cfg"), &prefs_, &loader_, NoRefresh());
    int announced = 0;
    service.AddUpdatedListener([&] { ++announced; });
    // Waits for the fetch and not for an announcement, since the cached answer is announced first,
    // before the bad one has arrived.
    ASSERT_TRUE(PumpMainThreadUntil([&] { return !service.Fetching(); }));
    EXPECT_EQ(announced, 1);  // the cached answer only
    EXPECT_EQ(service.Count(), 5);
    EXPECT_EQ(service.GetString("app_opts"), "rate_pop=5;rate_max=3");  // no part of the bad answer
    EXPECT_EQ(*prefs_.GetString(HttpRemoteSettings::kCacheKey), cached);
    EXPECT_TRUE(log_.Contains(LogChannel::Warning, c.logFragment));
    EXPECT_TRUE(log_.Contains(LogChannel::Warning, "keeping 5 settings"));
  }
}

TEST_F(HttpRemoteSettingsTest, UnconfiguredHoldsNothingAndAsksNobody) {
  server_.SetJson("/cfg", kGood);
  Fetched("/cfg");  // an earlier run with a URL left its cache

  FakeHttpLoader fake;
  HttpRemoteSettings service("", &prefs_, &fake);
  EXPECT_FALSE(service.Configured());
  EXPECT_EQ(service.Count(), 0);
  EXPECT_FALSE(service.Has("app_opts"));
  service.Refresh();
  // Runs whatever Refresh might have queued, so an empty call list means no request was made and
  // not merely that it was late.
  MainThreadQueue::Drain();
  EXPECT_TRUE(fake.Calls().empty());
  EXPECT_EQ(server_.Connections(), 1);  // only the earlier run's fetch
}

TEST_F(HttpRemoteSettingsTest, CacheOfAnotherUrlOrUnreadableIsNotUsed) {
  server_.SetJson("/cfg", kGood);
  Fetched("/cfg");
  FakeHttpLoader fake;
  {
    HttpRemoteSettings other(server_.Url("/other"), &prefs_, &fake, NoRefresh());
    EXPECT_EQ(other.Count(), 0);
  }
  // Unreadable cache text is moved to this key instead of being thrown away.
  const std::string corruptKey = std::string(HttpRemoteSettings::kCacheKey) + ".corrupt";
  // "U" is a placeholder for the server's URL, which is known only at run time. In the last row
  // the NUL is added as a char, because a C string literal would be cut off at it.
  const std::vector<std::pair<std::string, const char*>> broken = {
      {"not json", "parse error"},
      {R"({"url":5})", "not an object with a url and settings"},
      {R"(["x"])", "not an object with a url and settings"},
      {R"({"url":"U","settings":{"a":[1]}})", R"(the value of "a" is a array)"},
      // Used to overflow the stack on every start until the data was deleted by hand.
      {R"({"url":"U","settings":)" + std::string(100000, '[') + std::string(100000, ']') + "}",
       "nested deeper than 64"},
      {std::string(R"({"url":"U","settings":{}})") + '\0' + "junk", "NUL byte"},
  };
  for (const auto& [pattern, reason] : broken) {
    // Shortened because one row is over 200,000 characters long.
    SCOPED_TRACE(pattern.substr(0, 40));
    std::string text = pattern;
    // Looks for the three characters "U" with their quotes. Rows without them, such as {"url":5},
    // stay as they are.
    if (size_t at = text.find("\"U\""); at != std::string::npos) text.replace(at, 3, "\"" + server_.Url("/cfg") + "\"");
    prefs_.SetString(HttpRemoteSettings::kCacheKey, text);
    log_.Clear();
    {
      HttpRemoteSettings service(server_.Url("/cfg"), &prefs_, &fake, NoRefresh());
      // The first fetch starts only after the cache has been read, so an open request means the
      // cached text has been judged. The count is 0 before this because services from earlier
      // rounds cancelled their requests when they went away.
      ASSERT_TRUE(PumpMainThreadUntil([&] { return fake.OpenCount() > 0; }));
      EXPECT_EQ(service.Count(), 0);
      ASSERT_EQ(log_.Count(LogChannel::Warning), 1u);
      const std::string warning = log_.Texts(LogChannel::Warning)[0];
      EXPECT_NE(warning.find("cached answer is unreadable"), std::string::npos) << warning;
      EXPECT_NE(warning.find(reason), std::string::npos) << warning;
      EXPECT_NE(warning.find("'" + corruptKey + "'"), std::string::npos) << warning;
      // Kept for a look, and gone from the cache, so the next start is not warned again.
      EXPECT_EQ(prefs_.GetString(corruptKey), text);
      EXPECT_FALSE(prefs_.HasKey(HttpRemoteSettings::kCacheKey));
    }
    // Drops tasks left by the first service, so that any warning counted below comes from the
    // second.
    MainThreadQueue::Clear();
    log_.Clear();
    HttpRemoteSettings again(server_.Url("/cfg"), &prefs_, &fake, NoRefresh());
    EXPECT_EQ(log_.Count(LogChannel::Warning), 0u);
  }
}

TEST_F(HttpRemoteSettingsTest, OnlyAChangedAnswerIsAnnounced) {
  FakeHttpLoader fake;
  const std::string url = "https://config.example/app.json";
  HttpRemoteSettings service(url, &prefs_, &fake, NoRefresh());
  int announced = 0;
  service.AddUpdatedListener([&] { ++announced; });
  // With nothing cached there is no read to wait for: the request is open before the queue is
  // pumped.
  ASSERT_EQ(fake.OpenCount(), 1u);

  service.Refresh();  // one fetch at a time
  EXPECT_EQ(fake.OpenCount(), 1u);

  // Respond completes the open request, and the service takes the answer in when the queue is
  // drained.
  ASSERT_TRUE(fake.Respond(url, {true, 200, R"({"a":"1"})", ""}));
  MainThreadQueue::Drain();
  EXPECT_EQ(announced, 1);

  // Stands for storage wiped while the app runs. The service still holds the answer in memory and
  // compares the next one with that.
  prefs_.DeleteKey(HttpRemoteSettings::kCacheKey);
  service.Refresh();
  ASSERT_TRUE(fake.Respond(url, {true, 200, R"({"a":"1"})", ""}));
  MainThreadQueue::Drain();
  EXPECT_EQ(announced, 1);                                    // same answer: nothing new to tell...
  EXPECT_TRUE(prefs_.HasKey(HttpRemoteSettings::kCacheKey));  // ...but a wiped cache is written again

  service.Refresh();
  ASSERT_TRUE(fake.Respond(url, {true, 200, R"({"a":"2"})", ""}));
  MainThreadQueue::Drain();
  EXPECT_EQ(announced, 2);
  EXPECT_EQ(service.GetString("a"), "2");
  EXPECT_TRUE(prefs_.HasKey(HttpRemoteSettings::kCacheKey));
}

TEST_F(HttpRemoteSettingsTest, UrlThatIsNotUtf8StillHasItsAnswerStored) {
  FakeHttpLoader fake;
  // The byte 0xFF never occurs in UTF-8. The cache stores the URL beside the settings, and
  // nlohmann's JSON writer throws on such text by default, so this URL needs handling before it
  // can be stored.
  const std::string url = "https://config.example/\xff.json";
  HttpRemoteSettings service(url, &prefs_, &fake, NoRefresh());
  ASSERT_TRUE(fake.Respond(url, {true, 200, R"({"a":"1"})", ""}));
  MainThreadQueue::Drain();
  EXPECT_EQ(service.GetString("a"), "1");
  EXPECT_TRUE(prefs_.HasKey(HttpRemoteSettings::kCacheKey));
}

TEST_F(HttpRemoteSettingsTest, GoingAwayWithAFetchOpenCancelsIt) {
  FakeHttpLoader fake;
  const std::string url = "https://config.example/app.json";
  {
    HttpRemoteSettings service(url, &prefs_, &fake, NoRefresh());
    ASSERT_EQ(fake.OpenCount(), 1u);
  }
  // The destructor cancels the request. The late reply below then finds nothing open and returns
  // false, so no callback reaches the destroyed service.
  EXPECT_EQ(fake.OpenCount(), 0u);
  EXPECT_FALSE(fake.Respond(url, {true, 200, R"({"a":"1"})", ""}));
}

TEST_F(HttpRemoteSettingsTest, FetchesAgainWhileRunning) {
  server_.SetJson("/cfg", R"({"round":"1"})");
  HttpRemoteSettings::Options options;
  options.refreshSeconds = 0.02;
  HttpRemoteSettings service(server_.Url("/cfg"), &prefs_, &loader_, options);
  ASSERT_TRUE(PumpMainThreadUntil([&] { return service.GetString("round") == "1"; }));

  server_.SetJson("/cfg", R"({"round":"2"})");
  int announced = 0;
  // Added once round 1 is held. Fetches that bring the same answer again announce nothing, so the
  // single call expected is the change to round 2.
  service.AddUpdatedListener([&] { ++announced; });
  ASSERT_TRUE(PumpMainThreadUntil([&] { return service.GetString("round") == "2"; }));
  EXPECT_EQ(announced, 1);
  // A lower bound only, since timing decides how many fetches fit in.
  EXPECT_GE(server_.Paths().size(), 2u);
}

TEST_F(HttpRemoteSettingsTest, FailedFetchIsTriedAgainSoonNotAfterTheLongWait) {
  server_.SetReply("/cfg", {500, "down"});
  HttpRemoteSettings::Options options;
  // With an hour between refreshes, a second request within this test can only be the 10 ms retry.
  options.refreshSeconds = 3600;
  options.retrySeconds = 0.01;
  HttpRemoteSettings service(server_.Url("/cfg"), &prefs_, &loader_, options);
  ASSERT_TRUE(PumpMainThreadUntil([&] { return server_.Paths().size() >= 2; }));  // the retry
  server_.SetJson("/cfg", R"({"back":"1"})");
  ASSERT_TRUE(PumpMainThreadUntil([&] { return service.Has("back"); }));

  // Once it has a good answer the next fetch waits for the refresh period: no more requests.
  const size_t asked = server_.Paths().size();
  // Watches for at least 50 x 2 = 100 ms, ten times the retry wait, so a retry timer still running
  // would show up as another request.
  for (int i = 0; i < 50; ++i) {
    MainThreadQueue::Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(server_.Paths().size(), asked);
}

TEST_F(HttpRemoteSettingsTest, RejectedAnswerIsNotAskedForAgainSoon) {
  // Arrives with a good status but is not an object. The fetch worked and only the content is
  // refused, which must lead to the long wait and not to the retry.
  server_.SetJson("/cfg", "[1]");
  HttpRemoteSettings::Options options;
  options.refreshSeconds = 3600;
  options.retrySeconds = 0.001;
  HttpRemoteSettings service(server_.Url("/cfg"), &prefs_, &loader_, options);
  ASSERT_TRUE(PumpMainThreadUntil([&] { return !service.Fetching(); }));
  // At least 100 ms against a retry wait of 1 ms: a retry would raise the request count above 1.
  for (int i = 0; i < 50; ++i) {
    MainThreadQueue::Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(server_.Paths().size(), 1u);
}

}  // namespace
}  // namespace engine

/*
 * Drives CurlHttpLoader over real sockets on the loopback address and checks what reaches the
 * caller. A GET is started from the main thread, a worker carries out the transfer, and the
 * completion goes into MainThreadQueue, so nothing is delivered until a test drains that queue,
 * usually through PumpMainThreadUntil. The fixture supplies a local HTTP server and a log capture,
 * and clears the shared queue before and after each test. SilentPort stands in for a server that
 * never answers or, once closed, one that refuses. Completions capture test locals by reference,
 * so one must not run after its test body has returned.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/services/CurlHttpLoader.h"
#include "tests/engine/services/TempDir.h"
#include "tests/support/http/LocalHttpServer.h"
#include "tests/support/http/MainThreadPump.h"

namespace engine {
namespace {

using testing::LocalHttpServer;
using testing::PumpMainThreadUntil;

// A socket on 127.0.0.1 that listens and never accepts: connections are made and never answered.
class SilentPort {
 public:
  SilentPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // The address has port 0, so bind lets the kernel pick a free port and getsockname reads back
    // which one it was. If a step fails, port_ stays 0.
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 && ::listen(fd_, 4) == 0 &&
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
      port_ = ntohs(address.sin_port);
    }
  }
  ~SilentPort() { Close(); }
  // Resetting fd_ makes a second call harmless. Without it the destructor, running after an
  // explicit Close, could close a descriptor number that has since been given to another socket.
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

class CurlHttpLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The queue is static and shared by the tests in this process, so a completion left by an
    // earlier one could otherwise run here and write to locals that are gone.
    MainThreadQueue::Clear();
    ASSERT_TRUE(server_.Listening());
  }
  void TearDown() override { MainThreadQueue::Clear(); }

  // Starts a text GET and waits for its completion.
  std::optional<HttpResult> Fetch(CurlHttpLoader& loader, const std::string& url) {
    // Filled by the completion, which runs inside the pump below, on this thread. If the pump
    // gives up, the result stays empty, which is why callers assert on it before reading it. The
    // check is an EXPECT because gtest's fatal ASSERT macros need a function that returns void.
    std::optional<HttpResult> got;
    loader.GetText(url, [&](const HttpResult& result) { got = result; });
    EXPECT_TRUE(PumpMainThreadUntil([&] { return got.has_value(); }));
    return got;
  }

  LogCapture log_;
  LocalHttpServer server_;
};

TEST_F(CurlHttpLoaderTest, TextArrivesOnTheMainThreadOnlyWhenTheQueueRuns) {
  server_.SetJson("/settings.json", R"({"a":"1"})");
  CurlHttpLoader loader;
  const auto mainThread = std::this_thread::get_id();
  std::optional<HttpResult> got;
  std::thread::id calledOn;
  loader.GetText(server_.Url("/settings.json"), [&](const HttpResult& result) {
    got = result;
    calledOn = std::this_thread::get_id();
  });
  // The worker finishes on its own, but the completion waits for the main thread's drain.
  while (MainThreadQueue::Pending() == 0 && loader.InFlight() > 0) std::this_thread::yield();
  // The loop above only yields and does not drain, so even with the completion already queued
  // nothing may have been delivered yet.
  EXPECT_FALSE(got.has_value());
  ASSERT_TRUE(PumpMainThreadUntil([&] { return got.has_value(); }));
  EXPECT_EQ(calledOn, mainThread);
  EXPECT_TRUE(got->ok) << got->error;
  EXPECT_EQ(got->status, 200);
  EXPECT_EQ(got->body, R"({"a":"1"})");
  // Exactly one request reached the server, so the loader neither repeated the GET nor probed the
  // URL first.
  EXPECT_EQ(server_.Paths(), std::vector<std::string>{"/settings.json"});
}

// A large answer is worked on by the worker; the main thread gets only what came of it.
TEST_F(CurlHttpLoaderTest, PrepareRunsOnTheWorkerAndHandsOverOnlyItsResult) {
  server_.SetJson("/big.json", R"({"a":"1"})");
  server_.SetReply("/gone", {404, "missing"});
  CurlHttpLoader loader;
  const auto mainThread = std::this_thread::get_id();
  std::thread::id preparedOn;
  // Counts across all the requests of this test, so it must still be 1 after the failed GET
  // further down.
  int prepared = 0;
  size_t size = 0;
  // Runs on the worker and writes to locals of this thread. The main thread reads them only once
  // the completion has run. Clearing the body shows that the completion gets the string as the
  // prepare step left it: size records the 9 bytes that arrived, while got->body is empty.
  auto prepare = [&](std::string& body) {
    preparedOn = std::this_thread::get_id();
    ++prepared;
    size = body.size();
    body.clear();
  };
  std::optional<HttpResult> got;
  loader.GetText(
      server_.Url("/big.json"), [&](const HttpResult& result) { got = result; }, prepare);
  ASSERT_TRUE(PumpMainThreadUntil([&] { return got.has_value(); }));
  EXPECT_TRUE(got->ok) << got->error;
  EXPECT_EQ(prepared, 1);
  EXPECT_NE(preparedOn, mainThread);
  EXPECT_EQ(got->body, "");
  EXPECT_EQ(size, std::string(R"({"a":"1"})").size());

  // A failed GET is not prepared; a prepare step that throws fails the request instead.
  got.reset();
  loader.GetText(
      server_.Url("/gone"), [&](const HttpResult& result) { got = result; }, prepare);
  ASSERT_TRUE(PumpMainThreadUntil([&] { return got.has_value(); }));
  EXPECT_FALSE(got->ok);
  EXPECT_EQ(prepared, 1);
  got.reset();
  // The throw happens on the worker, where an exception leaving the thread function would end the
  // process. The loader has to catch it and pass its text on in the error, even though the
  // transfer itself succeeded.
  loader.GetText(
      server_.Url("/big.json"), [&](const HttpResult& result) { got = result; },
      [](std::string&) { throw std::runtime_error("bad answer"); });
  ASSERT_TRUE(PumpMainThreadUntil([&] { return got.has_value(); }));
  EXPECT_FALSE(got->ok);
  EXPECT_NE(got->error.find("bad answer"), std::string::npos) << got->error;
}

TEST_F(CurlHttpLoaderTest, FollowsRedirectsWithinTheLimit) {
  // The Location is relative, so it has to be resolved against the URL that was asked for.
  server_.SetReply("/old", {302, "", {"Location: /new"}});
  server_.SetJson("/new", "moved here");
  CurlHttpLoader loader;
  auto got = Fetch(loader, server_.Url("/old"));
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->ok) << got->error;
  EXPECT_EQ(got->body, "moved here");
}

// One way for a GET to fail, with what the result must then hold. The table below runs the cases
// one after another through the same loader.
struct FailureCase {
  const char* name;
  std::function<void(LocalHttpServer&)> serve;  // sets up the server for /x
  std::string url;                              // empty: the server's /x
  // Only a part of the message is compared, since the rest may be libcurl's own wording.
  const char* errorFragment;
  // The status of the last response received, or 0 when no response came at all. It can be 200 for
  // a failed request, when the headers were fine but the body was not.
  int status;
  // False for URLs that must be turned down before a connection is made, and for the refused port,
  // which belongs to another socket.
  bool reachesServer;
};

TEST_F(CurlHttpLoaderTest, FailuresEndTheRequestWithAnErrorAndALogLine) {
  SilentPort closed;
  const std::string refusedUrl = closed.Url();
  closed.Close();  // nothing listens there any more: the connection is refused

  // Twice the limit of 1000 bytes set in the options below. The serve lambdas capture it by
  // reference, so it has to outlive the table.
  const std::string big(2000, 'x');
  const std::vector<FailureCase> cases = {
      {"server error",
       [](LocalHttpServer& s) {
         s.SetReply("/x", {500, "oops"});
       },
       "", "HTTP status 500", 500, true},
      {"not found", [](LocalHttpServer&) {}, "", "HTTP status 404", 404, true},
      {"refused port", [](LocalHttpServer&) {}, refusedUrl, "connect", 0, false},
      {"ftp scheme", [](LocalHttpServer&) {}, "ftp://127.0.0.1/x", "not an http or https URL", 0, false},
      {"file scheme", [](LocalHttpServer&) {}, "file:///etc/hostname", "not an http or https URL", 0, false},
      {"no scheme", [](LocalHttpServer&) {}, "127.0.0.1/x", "not an http or https URL", 0, false},
      {"no host", [](LocalHttpServer&) {}, "http:///x", "not an http or https URL", 0, false},
      {"space in URL", [](LocalHttpServer&) {}, "http://127.0.0.1/a b", "not an http or https URL", 0, false},
      {"oversize with length",
       [&](LocalHttpServer& s) {
         s.SetReply("/x", {200, big});
       },
       "", "larger than 1000 bytes", 200, true},
      {"oversize without length",
       [&](LocalHttpServer& s) {
         LocalHttpServer::Reply reply{200, big};
         // With no length announced, the limit can only be noticed by counting the body as it
         // comes in, whereas the case above can be turned down from its headers.
         reply.sendLength = false;
         s.SetReply("/x", reply);
       },
       "", "larger than 1000 bytes", 200, true},
      {"closed early",
       [](LocalHttpServer& s) {
         LocalHttpServer::Reply reply{200, R"({"a":"1","b":"2"})"};
         // The body is 17 bytes long and the connection ends after 5. The status has already
         // arrived by then, so a 200 alone must not count as success.
         reply.closeAfter = 5;
         s.SetReply("/x", reply);
       },
       "", "transfer closed", 200, true},
      {"redirect loop",
       [](LocalHttpServer& s) {
         // The path redirects to itself, so only maxRedirects ends the request, and the last
         // status seen is 302.
         s.SetReply("/x", {302, "", {"Location: /x"}});
       },
       "", "redirect", 302, true},
      {"redirect to a file",
       [](LocalHttpServer& s) {
         // The first URL is plain http and passes the scheme check, so the refusal has to come
         // when the redirect is followed. Without that, a server could make the loader read local
         // files.
         s.SetReply("/x", {302, "", {"Location: file:///etc/hostname"}});
       },
       "", "not supported", 302, true},
  };

  CurlHttpLoader::Options options;
  options.maxBodyBytes = 1000;
  options.maxRedirects = 3;
  CurlHttpLoader loader(options);
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh server for each case, so that Connections() counts this case alone and the path /x
    // carries no reply from the case before.
    LocalHttpServer server;
    ASSERT_TRUE(server.Listening());
    c.serve(server);
    const std::string url = c.url.empty() ? server.Url("/x") : c.url;
    // Drops the lines of earlier cases, so the warning found below must come from this request.
    log_.Clear();
    auto got = Fetch(loader, url);
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->ok);
    EXPECT_FALSE(got->error.empty());
    EXPECT_NE(got->error.find(c.errorFragment), std::string::npos) << got->error;
    EXPECT_EQ(got->status, c.status);
    // The log line has to carry the same error text as the result, not a wording of its own.
    EXPECT_TRUE(log_.Contains(LogChannel::Warning, "HTTP GET " + url + " failed: " + got->error));
    EXPECT_EQ(server.Connections() > 0, c.reachesServer);
  }
  // The loader is still good after every kind of failure.
  server_.SetJson("/ok", "fine");
  auto after = Fetch(loader, server_.Url("/ok"));
  ASSERT_TRUE(after);
  EXPECT_TRUE(after->ok) << after->error;
}

TEST_F(CurlHttpLoaderTest, SilentServerTimesOut) {
  SilentPort silent;
  CurlHttpLoader::Options options;
  // The kernel completes the connection from the listen backlog although nobody accepts it, so
  // connecting succeeds and only the limit on the whole transfer can end the request.
  options.totalTimeoutSeconds = 1;
  CurlHttpLoader loader(options);
  auto got = Fetch(loader, silent.Url());
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->ok);
  EXPECT_NE(got->error.find("timed out"), std::string::npos) << got->error;
}

TEST_F(CurlHttpLoaderTest, CancelledRequestNeverCompletes) {
  server_.SetJson("/a", "a");
  server_.SetJson("/b", "b");
  CurlHttpLoader loader;
  bool cancelledCalled = false;
  std::optional<HttpResult> other;
  auto id = loader.GetText(server_.Url("/a"), [&](const HttpResult&) { cancelledCalled = true; });
  loader.GetText(server_.Url("/b"), [&](const HttpResult& result) { other = result; });
  // Cancelled from the main thread before any drain, so the completion cannot have run yet,
  // however far the transfer has come.
  loader.Cancel(id);
  loader.Cancel(id);      // twice: ignored
  loader.Cancel(424242);  // unknown: ignored
  ASSERT_TRUE(PumpMainThreadUntil([&] { return other.has_value() && loader.InFlight() == 0; }));
  // One more drain after both transfers have ended, so a completion for /a that was queued by
  // mistake would run here and be caught.
  MainThreadQueue::Drain();
  EXPECT_FALSE(cancelledCalled);
  EXPECT_EQ(other->body, "b");
}

TEST_F(CurlHttpLoaderTest, CancelAfterTheTransferEndedStillSilencesTheCompletion) {
  server_.SetJson("/a", "a");
  CurlHttpLoader loader;
  bool called = false;
  auto id = loader.GetText(server_.Url("/a"), [&](const HttpResult&) { called = true; });
  // Wait until the answer is queued for the main thread, then cancel before it runs.
  while (MainThreadQueue::Pending() == 0) std::this_thread::yield();
  // The completion already sits in the queue, so stopping the transfer is not enough: the
  // cancellation has to be honoured when the queued entry runs.
  loader.Cancel(id);
  MainThreadQueue::Drain();
  EXPECT_FALSE(called);
}

TEST_F(CurlHttpLoaderTest, DestroyingTheLoaderWithATransferOpenJoinsAndDropsIt) {
  SilentPort silent;
  bool called = false;
  {
    // The inner scope ends with the request still open on a server that never answers, so the
    // destructor itself has to break off the transfer. If it waited for an answer, the test would
    // hang until a timeout.
    CurlHttpLoader loader;
    loader.GetText(silent.Url(), [&](const HttpResult&) { called = true; });
    while (loader.InFlight() == 0) std::this_thread::yield();
  }
  // A completion queued during destruction would run here, after the loader is gone.
  MainThreadQueue::Drain();
  EXPECT_FALSE(called);
}

TEST_F(CurlHttpLoaderTest, FileArrivesWholeOrNotAtAll) {
  TempDir dir;
  const std::string path = dir.File("pic.svg");
  server_.SetReply("/pic", {200, "<svg/>"});
  LocalHttpServer::Reply cut{200, "<svg>long picture</svg>"};
  cut.closeAfter = 4;
  server_.SetReply("/cut", cut);

  CurlHttpLoader loader;
  std::optional<HttpResult> got;
  loader.GetFile(server_.Url("/pic"), path, [&](const HttpResult& result) { got = result; });
  ASSERT_TRUE(PumpMainThreadUntil([&] { return got.has_value(); }));
  EXPECT_TRUE(got->ok) << got->error;
  // The content goes to the file, so the result carries no copy of it.
  EXPECT_TRUE(got->body.empty());
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "<svg/>");

  // A cut transfer leaves the earlier file as it was and no part file behind.
  got.reset();
  // Uses the same target path as the finished download. A loader that wrote straight into the
  // target would have replaced the good picture with the 4 bytes that arrived.
  loader.GetFile(server_.Url("/cut"), path, [&](const HttpResult& result) { got = result; });
  ASSERT_TRUE(PumpMainThreadUntil([&] { return got.has_value(); }));
  EXPECT_FALSE(got->ok);
  std::ifstream again(path);
  std::string kept((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "<svg/>");
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));

  // A folder that does not exist cannot take the file.
  got.reset();
  // The server still answers /pic in full, so the failure can only come from the writing side.
  loader.GetFile(server_.Url("/pic"), dir.File("missing/pic.svg"), [&](const HttpResult& result) { got = result; });
  ASSERT_TRUE(PumpMainThreadUntil([&] { return got.has_value(); }));
  EXPECT_FALSE(got->ok);
  EXPECT_NE(got->error.find("cannot write"), std::string::npos) << got->error;
}

}  // namespace
}  // namespace engine

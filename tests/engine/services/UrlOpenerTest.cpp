// Which links leave the game: web pages and the two store schemes only, nothing that could
// become a command or an option, and the desktop opener runs its program without a shell.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/services/DesktopUrlOpener.h"
#include "engine/services/FakeUrlOpener.h"
#include "tests/engine/services/TempDir.h"

namespace {

using engine::UrlOpener;

TEST(UrlOpener, OpensOnlyWebPagesAndStorePages) {
  struct Case {
    // A std::string, so that a row can hold a NUL byte: the one with length 22 is 20 characters of
    // address, the NUL and an x.
    std::string url;
    bool allowed;
  } cases[] = {
      {"https://example.org/app?id=1", true},
      {"http://example.org", true},
      {"HTTPS://Example.org/", true},
      {"https://example.org:8080/x#top", true},
      {"market://details?id=com.maker.game", true},
      {"itms-apps://itunes.apple.com/app/id123", true},
      {"", false},
      {"example.org", false},  // no scheme
      {":foo", false},
      {"file:///etc/passwd", false},   // local files
      {"javascript:alert(1)", false},  // scripts
      {"intent://x#Intent;end", false},
      {"data:text/html,hi", false},
      {"sms:123", false},
      {"-https://example.org", false},  // an option of the opener
      {"--help", false},
      {"https:/example.org", false},  // no host
      {"https://", false},
      {"https://user@evil.example/", false},
      {"https://example.org/a b", false},  // spaces and control characters
      {"https://example.org/\nrm", false},
      {std::string("https://example.org/\0x", 22), false},
      {"https://example.org/;$(reboot)", true},  // no shell ever reads it, so it is only a path
      {"market:", false},
      {"https://example.org/" + std::string(UrlOpener::kMaxUrlLength, 'a'), false},
  };
  for (const Case& c : cases) {
    // The message shows at most 60 characters, which keeps the overlong link from flooding the
    // output.
    EXPECT_EQ(UrlOpener::IsAllowed(c.url), c.allowed) << c.url.substr(0, 60);
    // Whatever is not allowed must also come with a reason to log.
    if (!c.allowed) EXPECT_FALSE(UrlOpener::Refusal(c.url).empty());
  }
}

TEST(UrlOpener, ARefusedLinkIsLoggedOnceAndNeverReachesThePlatform) {
  engine::LogCapture log;
  engine::FakeUrlOpener opener;
  EXPECT_FALSE(opener.Open("file:///etc/shadow"));
  EXPECT_FALSE(opener.Open("https://example.org/\r\nforged line"));
  EXPECT_TRUE(opener.Open("market://details?id=a.b"));
  // The fake records the links that got past the check, so the two refused ones must not appear
  // here.
  EXPECT_EQ(opener.opened, std::vector<std::string>{"market://details?id=a.b"});
  EXPECT_EQ(log.Count(engine::LogChannel::Warning), 2u);
  EXPECT_TRUE(log.Contains("scheme \"file\" is not opened"));
  // The second refused link holds a line break, which must not reach the log as it is.
  for (const std::string& line : log.Texts(engine::LogChannel::Warning))
    EXPECT_EQ(line.find('\n'), std::string::npos) << "a link never forges a log line";
}

TEST(DesktopUrlOpener, HandsTheLinkAsOneArgumentWithoutAShell) {
  TempDir dir;
  const std::string script = dir.File("opener.sh");
  const std::string record = dir.File("args");
  {
    std::ofstream out(script);
    // The script writes the number of its arguments and then each argument, with a bar after each:
    // a single argument gives "1|link|".
    out << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << record << "'\n";
  }
  // The opener starts the script directly as a program, so the file needs the execute permission.
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  engine::LogCapture log;
  engine::DesktopUrlOpener opener(script);
  // Were a shell to read this link, the semicolon would end the command and touch would create the
  // file that is checked for below.
  const std::string url = "https://example.org/a;touch${IFS}" + dir.File("pwned") + "&x=`id`";
  ASSERT_TRUE(opener.Open(url));
  std::string args;
  // The script may still be running when Open returns, so its output is polled for, up to 200
  // times 10 ms, or about two seconds.
  for (int i = 0; i < 200 && args.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record);
    std::getline(in, args);
  }
  EXPECT_EQ(args, "1|" + url + "|");
  EXPECT_FALSE(std::filesystem::exists(dir.File("pwned")));

  engine::DesktopUrlOpener missing(dir.File("no-such-program"));
  // A program that cannot be started must make Open return false, even though the link itself is
  // allowed.
  EXPECT_FALSE(missing.Open("https://example.org/"));
  EXPECT_TRUE(log.Contains("cannot run"));
}

}  // namespace

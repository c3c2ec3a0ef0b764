// URL query lookup, MD5 names and the download cache's file operations.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "game/ads/AdUtils.h"
#include "tests/game/ads/AdsFixture.h"
#include "tests/support/Harness.h"

namespace {

namespace fs = std::filesystem;

// Drives the ad helpers with literal inputs and compares the results with literal answers. Query
// lookup and MD5 run through case tables, the file helpers work inside a ScratchDir that takes its
// contents away at the end, and the random draw runs under an engine harness. Warnings count as
// part of the behaviour: one test matches their text and another counts them, so a helper that
// starts or stops logging fails here.
TEST(GetUrlParameter, LastValueOfTheNameInTheQuery) {
  struct Case {
    const char* url;
    const char* key;
    const char* expected;
  } cases[] = {
      {"market://details?id=com.example.app&x=1", "id", "com.example.app"},
      {"https://h/p?a=1&b=2&a=3", "a", "3"},
      {"https://h/p?a=1&b=2", "b", "2"},
      {"https://h/p?A=1", "a", ""},  // case-sensitive
      {"https://h/p?a=1=2&a=4", "a", "4"},
      {"https://h/p?a=4&a=1=2", "a", "4"},  // a piece of three parts does not count
      {"https://h/p?a", "a", ""},
      {"https://h/p?a=", "a", ""},
      {"https://h/p?=1", "", "1"},
      {"https://h/p", "a", ""},
      {"https://h/p?a=1#frag&a=2", "a", "1"},  // the fragment is not part of the query
      {"https://h/p?&&a=5&", "a", "5"},
      {"mailto:x@y?subject=hi", "subject", "hi"},
  };
  // The a=1=2 piece appears in both orders on purpose. With a=4 last, 4 would win simply by being
  // last; only a=4&a=1=2 shows that the three-part piece is dropped instead of overriding the
  // earlier value.
  for (const auto& c : cases) EXPECT_EQ(AdUtils::GetUrlParameter(c.url, c.key), c.expected) << c.url << " " << c.key;
}

TEST(GetUrlParameter, TextThatIsNotAnAbsoluteUrlGivesNothingAndAWarning) {
  engine::LogCapture log;
  for (const char* text : {"", "details?id=x", "/path?id=x", "1http://h?id=x", ":x?id=1", "ht tp://h?id=x"}) {
    // Without this, the warning from an earlier text would satisfy the check for a later one.
    log.Clear();
    EXPECT_EQ(AdUtils::GetUrlParameter(text, "id"), "") << text;
    EXPECT_TRUE(log.Contains(engine::LogChannel::Warning, "not an absolute URL")) << text;
  }
}

TEST(Md5Sum, LowerCaseHexOfTheBytes) {
  struct Case {
    // A std::string and not a C string, since the three-byte case has a zero in the middle and
    // would otherwise be hashed as the single byte "a".
    std::string text;
    const char* digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
      {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},  // bytes, not a C string
      {"\xc3\xa9", "66ddcd97cfdeabb2f6fb8a999b4bc76f"},              // UTF-8 bytes of an accented letter
      {"jk8ssl", "0000000018e6137ac2caab16074784a6"},                // leading zero bytes stay
  };
  // Digests are compared as text at their full 32 characters. The jk8ssl digest starts with eight
  // zeros, so hex output that did not pad each byte to two digits would come out shorter and fail.
  for (const Case& c : cases) EXPECT_EQ(AdUtils::Md5Sum(c.text), c.digest) << c.text;
}

using TempDir = ads_test::ScratchDir;

// Reads raw bytes, without line-end translation or skipping of white space. A file that cannot be
// opened also reads as "", so a check for empty content needs an existence check beside it.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(AdUtilsFiles, CreateFileMakesItsFolderAndReplacesTheWholeFile) {
  TempDir dir("adutils");
  const std::string file = dir / "cache/icon/a.png";
  EXPECT_FALSE(AdUtils::isFileExists(file));
  ASSERT_TRUE(AdUtils::CreateFile(file, {'l', 'o', 'n', 'g', 0, 'x'}));
  EXPECT_TRUE(AdUtils::isFileExists(file));
  EXPECT_EQ(Read(file), std::string("long\0x", 6));

  // One byte over the earlier six: overwriting in place without truncating would leave "song", a
  // zero byte and "x".
  ASSERT_TRUE(AdUtils::CreateFile(file, {'s'}));
  EXPECT_EQ(Read(file), "s") << "a shorter content leaves no tail of the old one";
  EXPECT_FALSE(AdUtils::isFileExists(file + ".part"));

  ASSERT_TRUE(AdUtils::CreateFile(file, {}));
  EXPECT_TRUE(AdUtils::isFileExists(file));
  EXPECT_EQ(Read(file), "");
}

TEST(AdUtilsFiles, FailuresAreReportedNotThrown) {
  TempDir dir("adutils");
  engine::LogCapture log;
  EXPECT_FALSE(AdUtils::CreateFile("", {'x'}));
  // A path ending in a slash names a folder and leaves no file name to write to.
  EXPECT_FALSE(AdUtils::CreateFile(dir / "folder/", {'x'}));
  // A file where the folder should be.
  ASSERT_TRUE(AdUtils::CreateFile(dir / "blocker", {'x'}));
  EXPECT_FALSE(AdUtils::CreateFile(dir / "blocker/inside.png", {'x'}));
  EXPECT_FALSE(AdUtils::CreateFolder(dir / "blocker/sub"));
  EXPECT_FALSE(AdUtils::CreateFolder(""));
  // A folder where the file should be.
  ASSERT_TRUE(AdUtils::CreateFolder(dir / "taken"));
  EXPECT_FALSE(AdUtils::CreateFile(dir / "taken", {'x'}));
  EXPECT_FALSE(AdUtils::isFileExists(dir / "taken")) << "a folder is not a file";
  // One warning for each of the six refused calls: four to CreateFile and two to CreateFolder. The
  // successful calls and the isFileExists query on a folder must add none.
  EXPECT_EQ(log.Count(engine::LogChannel::Warning), 6u);
}

TEST(AdUtilsFiles, CreateFolderMakesParentsAndAcceptsAnExistingOne) {
  TempDir dir("adutils");
  EXPECT_TRUE(AdUtils::CreateFolder(dir / "a/b/c"));
  EXPECT_TRUE(fs::is_directory(dir / "a/b/c"));
  // std::filesystem::create_directories returns false when the folder is already there, so success
  // cannot be read from its return value alone.
  EXPECT_TRUE(AdUtils::CreateFolder(dir / "a/b/c"));
}

TEST(GetRandomInt, UniformOverZeroToMaxExclusiveFromTheEngineGenerator) {
  engine::testing::Harness harness;
  std::set<int> seen;
  // For a uniform draw, the chance that 400 tries miss one of the four values is about 4 *
  // 0.75^400, below 1e-49, so the size check further down does not fail by bad luck.
  for (int i = 0; i < 400; ++i) {
    const int value = AdUtils::GetRandomInt(4);
    ASSERT_GE(value, 0);
    ASSERT_LT(value, 4);
    seen.insert(value);
  }
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(AdUtils::GetRandomInt(1), 0);
  // Zero and negative limits describe an empty range; the answer is then 0, not an error.
  EXPECT_EQ(AdUtils::GetRandomInt(0), 0);
  EXPECT_EQ(AdUtils::GetRandomInt(-5), 0);

  // The same seed gives the same draws: the value comes from the installed generator.
  harness.Seed(7);
  std::vector<int> first;
  for (int i = 0; i < 8; ++i) first.push_back(AdUtils::GetRandomInt(1000));
  harness.Seed(7);
  std::vector<int> second;
  for (int i = 0; i < 8; ++i) second.push_back(AdUtils::GetRandomInt(1000));
  // Eight draws out of 1000 values would match by accident about once in 1e24 runs, so equality
  // shows that the seed decides them.
  EXPECT_EQ(first, second);
}

}  // namespace

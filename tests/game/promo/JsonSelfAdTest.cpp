// The campaign file as the asset server may send it: well formed, damaged, or written to harm.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/JsonSelfAd.h"

namespace {

// Feeds campaign texts to the parser and checks which of three outcomes follows. A sound file
// comes back with its entries in order; a file with broken structure, wrong types or a bad
// priority gives no value and a reason; a well-formed file with unacceptable names or addresses is
// returned without them. ParseEntry is also tested alone, and there a bad name is an error like a
// bad priority. It is the whole-file parser that treats the two differently.
const char* kGood = R"({
  "icon": ["solitaire_icon.png,2,com.maker.solitaire", "puzzle.png", "dup.png,5"],
  "app": [
    {"portrait_pic": ["a.jpg,3", "b.png"], "url": "market://details?id=com.maker.solitaire", "priority": 4,
     "id": "com.maker.solitaire", "title": "Solitaire", "desc": "Cards", "reward": 10},
    {"portrait_pic": [], "url": "https://example.org/app", "id": "com.maker.puzzle"}
  ]
})";

TEST(JsonSelfAdTest, AGoodFileKeepsEveryFieldInFileOrder) {
  std::string error;
  const auto file = JsonSelfAd::FromJson(kGood, error);
  ASSERT_TRUE(file) << error;
  // Icon entries stay as raw text, priority and package included; splitting them is left to
  // ParseEntry.
  EXPECT_EQ(file->icon,
            (std::vector<std::string>{"solitaire_icon.png,2,com.maker.solitaire", "puzzle.png", "dup.png,5"}));
  ASSERT_EQ(file->app.size(), 2u);
  const JsonSelfAdJsonApp& first = file->app[0];
  EXPECT_EQ(first.portrait_pic, (std::vector<std::string>{"a.jpg,3", "b.png"}));
  EXPECT_EQ(first.url, "market://details?id=com.maker.solitaire");
  EXPECT_EQ(first.priority, 4);
  EXPECT_EQ(first.id, "com.maker.solitaire");
  EXPECT_EQ(first.title, "Solitaire");
  EXPECT_EQ(first.desc, "Cards");
  EXPECT_EQ(first.reward, 10);
  EXPECT_EQ(file->app[1].id, "com.maker.puzzle");
  // The second campaign also lacks priority, title and desc, so absent members must not make the
  // file fail.
  EXPECT_EQ(file->app[1].reward, 0);  // missing members keep their defaults
}

TEST(JsonSelfAdTest, EntriesSplitIntoFilePriorityAndPackage) {
  struct Case {
    const char* entry;
    bool ok;
    const char* file;
    int priority;
    const char* package;
  } cases[] = {
      {"icon.png", true, "icon.png", 1, ""},  // file only: priority 1, no package
      {"icon.png,7", true, "icon.png", 7, ""},
      {"icon.png, 7 ,com.a.b", true, "icon.png", 7, "com.a.b"},
      {"icon.png,-2,com.a.b,extra", true, "icon.png", -2, "com.a.b"},
      {"icon.png,x", false, "", 0, ""},  // a priority that is not an integer
      {"icon.png,", false, "", 0, ""},   // an empty priority
      {"icon.png,1.5", false, "", 0, ""},
      {"icon.png,99999999999", false, "", 0, ""},
      {"", false, "", 0, ""},
      {"../icon.png", false, "", 0, ""},  // names that would leave the folder
      {"sub/icon.png", false, "", 0, ""},
      {"..", false, "", 0, ""},
      {".hidden", false, "", 0, ""},
      {"a..b.png", false, "", 0, ""},
      {"icon.png?x=1", false, "", 0, ""},
      {"%2e%2e%2fetc", false, "", 0, ""},
      {"c:\\\\x.png", false, "", 0, ""},
      {"https://evil.example/x.png", false, "", 0, ""},
  };
  // Spaces around the priority are dropped, a negative one is allowed, and whatever follows the
  // third part is ignored: "icon.png,-2,com.a.b,extra" gives icon.png, -2 and com.a.b. The value
  // 99999999999 is refused because it does not fit a 32-bit int.
  for (const Case& c : cases) {
    std::string error;
    const auto entry = JsonSelfAd::ParseEntry(c.entry, error);
    EXPECT_EQ(entry.has_value(), c.ok) << c.entry;
    // For refused entries the last three columns of the table are only fillers; what counts is
    // that a reason was given.
    if (!entry) {
      EXPECT_FALSE(error.empty()) << c.entry;
      continue;
    }
    EXPECT_EQ(entry->file, c.file) << c.entry;
    EXPECT_EQ(entry->priority, c.priority) << c.entry;
    EXPECT_EQ(entry->package, c.package) << c.entry;
  }
}

TEST(JsonSelfAdTest, DamagedFilesAreRefusedWholeWithTheReason) {
  // The brackets balance, so this is valid JSON, nested 200 levels deep.
  const std::string deep = std::string(200, '[') + std::string(200, ']');
  std::string campaigns = R"({"app":[)";
  // The <= makes one campaign more than the limit. Each is acceptable by itself, so their number
  // is the only thing wrong.
  for (size_t i = 0; i <= JsonSelfAd::kMaxCampaigns; ++i)
    campaigns += std::string(i ? "," : "") + R"({"id":"a","url":"https://a.example/"})";
  campaigns += "]}";
  // The zero byte sits inside the text, before the closing brace. It is appended as a char because
  // a literal converted from const char* would end there.
  const std::string nul = std::string(R"({"icon":["a.png"])") + '\0' + "}";
  const char* cases[] = {
      "",
      "{",
      "[]",
      "null",
      R"({"icon": "a.png"})",
      R"({"icon": [1]})",
      R"({"icon": ["a.png,high"]})",  // a broken priority refuses the whole file
      R"({"app": {}})",
      R"({"app": [1]})",
      R"({"app": [{"id": 5}]})",
      R"({"app": [{"id": "a", "reward": "ten"}]})",
      R"({"app": [{"id": "a", "priority": 1e40}]})",
      R"({"app": [{"id": "a", "portrait_pic": ["p.png,?"]}]})",
  };
  // Copying each literal into a string ends it at its first zero byte, so the text with an
  // embedded zero cannot go in this table and is tested in the loop below.
  for (const std::string text : cases) {
    std::string error;
    EXPECT_FALSE(JsonSelfAd::FromJson(text, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  // The last text is one byte over the size limit.
  for (const std::string& text : {deep, campaigns, nul, std::string(JsonSelfAd::kMaxTextBytes + 1, ' ')}) {
    std::string error;
    // Prints only the first 40 characters on failure, as these inputs are very long.
    EXPECT_FALSE(JsonSelfAd::FromJson(text, error)) << text.substr(0, 40);
    EXPECT_FALSE(error.empty());
  }
}

TEST(JsonSelfAdTest, HostileEntriesAndCampaignsAreLeftOutAndTheRestKept) {
  const char* text = R"json({
    "icon": ["../../../../home/user/.bashrc,1,com.a", "ok.png,1,com.a", "x/y.png"],
    "app": [
      {"id": "com.a", "url": "https://a.example/", "portrait_pic": ["..%2f..%2fsecret", "../p.png", "fine.jpg"]},
      {"id": "com.shell", "url": "file:///etc/passwd"},
      {"id": "com.js", "url": "javascript:alert(1)"},
      {"id": "com.cmd", "url": "https://a.example/;rm -rf ~"},
      {"id": "com.opt", "url": "--help"},
      {"id": "", "url": "https://nameless.example/"},
      {"id": "com.b", "url": "market://details?id=com.b"}
    ]
  })json";
  std::string error;
  const auto file = JsonSelfAd::FromJson(text, error);
  // Unlike a broken priority, a bad name or address must not cost the rest of the file.
  ASSERT_TRUE(file) << error;
  EXPECT_EQ(file->icon, (std::vector<std::string>{"ok.png,1,com.a"}));
  // Two of seven campaigns remain. The others fall out for a scheme that is not accepted, for
  // having no scheme, for an empty id, or, in the case of com.cmd, for what follows an otherwise
  // good https address.
  ASSERT_EQ(file->app.size(), 2u);
  EXPECT_EQ(file->app[0].id, "com.a");
  // Pictures are filtered one by one: the campaign stays although two of its three names are
  // dropped.
  EXPECT_EQ(file->app[0].portrait_pic, (std::vector<std::string>{"fine.jpg"}));
  EXPECT_EQ(file->app[1].id, "com.b");
}

}  // namespace

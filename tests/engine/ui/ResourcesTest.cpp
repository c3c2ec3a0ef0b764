/*
 * Checks how image sizes are read from SVG and PNG data, and how asset names become files, sprite
 * lists, text and nodes built from templates. The parser tests work on strings alone. The folder
 * tests write a small assets tree to a temporary directory and point Resources at it. The assets
 * root and the registered templates are state shared by the whole process, so the root is put back
 * afterwards and the templates are cleared. Misses are expected to give an empty result, in
 * several cases with a log line that is checked as well.
 */
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(ImageSize, SvgSizeFromAttributesOrViewBox) {
  struct Case {
    const char* name;
    const char* svg;
    std::optional<ImageSize> size;
  };
  // Plain numbers and px count as sizes, while percent and mm do not and fall back to the viewBox
  // if there is one. With only a width of 80 and a 40 x 20 viewBox, the height follows the aspect:
  // 80 * 20 / 40 = 40. The rows with stroke-width, svgx and a quoted > guard against matching by
  // plain text search.
  const Case cases[] = {
      {"width and height", R"(<svg xmlns="http://www.w3.org/2000/svg" width="130" height="180">)", ImageSize{130, 180}},
      {"px units", R"(<svg width="64px" height='32px' viewBox="0 0 8 4"></svg>)", ImageSize{64, 32}},
      {"viewBox only", R"(<?xml version="1.0"?><!-- c --><svg viewBox="0 0 720 1280"/>)", ImageSize{720, 1280}},
      {"viewBox with commas", R"(<svg viewBox="0,0,50,25">)", ImageSize{50, 25}},
      {"percent falls back", R"(<svg width="100%" height="100%" viewBox="0 0 40 20">)", ImageSize{40, 20}},
      {"one side keeps aspect", R"(<svg width="80" viewBox="0 0 40 20">)", ImageSize{80, 40}},
      {"stroke-width is not width", R"(<svg stroke-width="3" viewBox="0 0 10 20">)", ImageSize{10, 20}},
      {"later svg tag name prefix", R"(<svgx width="1" height="1"><svg width="5" height="6">)", ImageSize{5, 6}},
      {"quoted > in attribute", R"(<svg data-x="a>b" width="7" height="8">)", ImageSize{7, 8}},
      {"nothing usable", R"(<svg width="10mm" height="5mm">)", std::nullopt},
      {"not svg", "hello", std::nullopt},
      {"zero viewBox", R"(<svg viewBox="0 0 0 10">)", std::nullopt},
      {"unterminated tag", R"(<svg width="5" height="6")", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseSvgSize(c.svg), c.size) << c.name;
}

// Builds just the first 29 bytes of a PNG, enough to hold the size but no picture data.
std::string PngHeader(uint32_t w, uint32_t h) {
  std::string bytes = "\x89PNG\r\n\x1a\n";
  // The length is passed because the text holds zero bytes, and a string built from the bare
  // pointer would end at the first one.
  bytes += std::string("\0\0\0\x0dIHDR", 8);
  // PNG stores numbers with the highest byte first, so 300 is written as 00 00 01 2C.
  for (uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xFF);
  bytes += std::string("\x08\x06\0\0\0", 5);
  return bytes;
}

TEST(ImageSize, PngSizeFromHeader) {
  EXPECT_EQ(ParsePngSize(PngHeader(300, 2)), (ImageSize{300, 2}));
  // 70000 does not fit in 16 bits, so reading only the two low bytes would give 4464.
  EXPECT_EQ(ParsePngSize(PngHeader(70000, 1)), (ImageSize{70000, 1}));
  EXPECT_EQ(ParsePngSize(PngHeader(0, 5)), std::nullopt);
  // The width takes bytes 16 to 19 and the height 20 to 23, so cutting at 20 leaves a header with
  // no height.
  EXPECT_EQ(ParsePngSize(PngHeader(5, 5).substr(0, 20)), std::nullopt);
  std::string notPng = PngHeader(5, 5);
  // Spoils one byte of the signature, so the size must be refused although its own bytes are
  // intact.
  notPng[1] = 'J';
  EXPECT_EQ(ParsePngSize(notPng), std::nullopt);
}

// A throw-away assets folder with a few sprites and text files.
class ResourcesFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep runs that happen at the same time out of each
    // other's folders.
    root_ = fs::temp_directory_path() / ("ui_resources_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run under the same name may have left, since stray files would change
    // the folder listing.
    fs::remove_all(root_);
    Write("poker/b_2.svg", R"(<svg width="40" height="60"/>)");
    Write("poker/a_1.png", PngHeader(12, 34));
    // Same name as the PNG above but another size, so the size that comes back tells which file
    // was chosen.
    Write("poker/a_1.svg", R"(<svg width="99" height="99"/>)");
    Write("poker/readme.txt", "not a sprite");
    Write("poker/sub/c.svg", R"(<svg width="1" height="1"/>)");
    Write("Img/Broken.svg", "<svg>");
    Write("Level/level1", "1;2;3\n");
    Write("Text/default.txt", "key,value\n");
    Write("Text/default.json", "{}");
    // Read before the new root is set, as TearDown needs the old one.
    previousRoot_ = Resources::AssetsRoot();
    Resources::SetAssetsRoot(root_.string());
  }
  void TearDown() override {
    Resources::SetAssetsRoot(previousRoot_);
    // A template registered by a test may capture that test's local variables, which are gone by
    // now, so it must not stay callable.
    Resources::ClearTemplates();
    fs::remove_all(root_);
  }
  // Creates the folders on the way. Binary mode keeps the PNG bytes from being changed as line
  // ends, and the temporary stream closes at the end of its statement, so the file is complete
  // when this returns.
  void Write(const std::string& relative, const std::string& contents) {
    const fs::path file = root_ / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << contents;
  }

  fs::path root_;
  std::string previousRoot_;
};

TEST_F(ResourcesFolder, SpriteLookupPrefersSvgAndReportsMisses) {
  EXPECT_EQ(Resources::SpriteFile("poker/a_1"), (root_ / "poker/a_1.svg").string());
  EXPECT_EQ(Resources::SpriteFile("poker/a_1.png"), (root_ / "poker/a_1.png").string());
  // 99 x 99 comes from the SVG; the PNG beside it would give 12 x 34.
  EXPECT_EQ(Resources::SpriteSize("poker/a_1"), (ImageSize{99, 99}));
  EXPECT_EQ(Resources::SpriteSize("poker/b_2"), (ImageSize{40, 60}));

  LogCapture log;
  EXPECT_EQ(Resources::SpriteSize("poker/none"), std::nullopt);
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "sprite not found: \"poker/none\""));
  // The file exists but its tag has no size, which is logged differently from a missing file.
  EXPECT_EQ(Resources::SpriteSize("Img/Broken"), std::nullopt);
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "cannot read the size of sprite \"Img/Broken\""));
  EXPECT_FALSE(Resources::HasSprite("../poker/a_1"));
}

// A downloaded picture outside the assets, named as the renderer names it: its size is known,
// so an image that keeps its aspect is not stretched over its rect.
TEST_F(ResourcesFolder, AnAbsoluteFilePictureIsSizedAsARaster) {
  // The name has no extension, so the kind of picture has to be told from its bytes.
  Write("cache/0123abcd", PngHeader(600, 900));
  const std::string picture = "file://" + (root_ / "cache/0123abcd").string();
  EXPECT_EQ(Resources::SpriteFile(picture), (root_ / "cache/0123abcd").string());
  EXPECT_EQ(Resources::SpriteSize(picture), (ImageSize{600, 900}));
  EXPECT_EQ(Resources::SpriteFile("file://cache/0123abcd"), "") << "only absolute paths";
  EXPECT_EQ(Resources::SpriteFile("file://" + (root_ / "cache/none").string()), "");
}

TEST_F(ResourcesFolder, FolderListingHoldsEachSpriteOnceSorted) {
  const auto sprites = Resources::LoadAllSprites("poker");
  // Five files lie under this folder, but the SVG and PNG of a_1 count once, and the text file and
  // the subfolder's sprite are left out.
  ASSERT_EQ(sprites.size(), 2u);
  EXPECT_EQ(sprites[0].name, "a_1");
  EXPECT_EQ(sprites[0].path, "poker/a_1");
  EXPECT_EQ(sprites[1].name, "b_2");
  EXPECT_EQ(sprites[1].path, "poker/b_2");

  LogCapture log;
  EXPECT_TRUE(Resources::LoadAllSprites("Map").empty());
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "sprite folder not found: \"Map\""));
}

TEST_F(ResourcesFolder, TextAssetsWithAndWithoutExtension) {
  EXPECT_EQ(Resources::LoadText("Level/level1"), "1;2;3\n");
  EXPECT_EQ(Resources::LoadText("Text/default"), "key,value\n");  // .txt before .json
  LogCapture log;
  EXPECT_EQ(Resources::LoadText("Level/level9"), std::nullopt);
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "text asset not found: \"Level/level9\""));
  // An absolute path is not looked up as a text asset.
  EXPECT_EQ(Resources::LoadText("/etc/hostname"), std::nullopt);
  // Only joins the name to the root: the folder holds no such sound, and the path comes back all
  // the same.
  EXPECT_EQ(Resources::StreamingAssetPath("Sound/se_btnclick.wav"), (root_ / "Sound/se_btnclick.wav").string());
}

TEST_F(ResourcesFolder, TemplateMissLogsAndReturnsNull) {
  LogCapture log;
  // Nothing registered and a builder that returns null both end in a null node, so the log text is
  // what tells them apart.
  EXPECT_EQ(Resources::Instantiate("Prefabs/UITipWin", nullptr), nullptr);
  EXPECT_TRUE(log.Contains(LogChannel::Error, "no template registered at \"Prefabs/UITipWin\""));

  int built = 0;
  Resources::RegisterTemplate("Prefabs/Empty", [&](Node*) -> Node* {
    ++built;
    return nullptr;
  });
  EXPECT_TRUE(Resources::HasTemplate("Prefabs/Empty"));
  EXPECT_EQ(Resources::Instantiate("Prefabs/Empty", nullptr), nullptr);
  // One build after RegisterTemplate, HasTemplate and Instantiate shows that only Instantiate runs
  // the builder.
  EXPECT_EQ(built, 1);
  EXPECT_TRUE(log.Contains(LogChannel::Error, "template \"Prefabs/Empty\" built nothing"));
}

// The committed art: every picture of the folders the game lists has a readable size.
TEST(ResourcesAssets, ShippedSpriteFoldersHaveNativeSizes) {
  const std::string previous = Resources::AssetsRoot();
  Resources::SetAssetsRoot(SOLITAIRE_ASSETS_DIR);
  for (const char* folder : {"poker", "Img"}) {
    const auto sprites = Resources::LoadAllSprites(folder);
    EXPECT_FALSE(sprites.empty()) << folder;
    for (const SpriteAsset& sprite : sprites) {
      const auto size = Resources::SpriteSize(sprite.path);
      // Has to hold before the size is read through the optional below.
      ASSERT_TRUE(size) << sprite.path;
      EXPECT_GT(size->width, 0) << sprite.path;
      EXPECT_GT(size->height, 0) << sprite.path;
    }
  }
  Resources::SetAssetsRoot(previous);
}

}  // namespace
}  // namespace engine

/*
 * Checks that MissingAssets returns an empty text for a complete assets folder and names what is
 * absent from a damaged one. The table test builds a miniature folder per case, damages it, makes
 * it the assets root and looks for a fragment of the message; a second test does the same check on
 * the shipped folder. The assets root is shared by the whole process, so the fixture puts it back
 * after each test.
 */
#include "app/AssetsCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/resources/Resources.h"
#include "tests/engine/services/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A complete assets folder in miniature: the picture folder, the term table, the level tables.
void MakeComplete(const fs::path& root) {
  fs::create_directories(root / "Img");
  fs::create_directories(root / "Localization");
  fs::create_directories(root / "Level");
  std::ofstream(root / "Localization" / "terms.csv") << "Key,en\n";
  for (const char* table : {"level1", "level2", "levelEasy", "DailyLevel"})
    std::ofstream(root / "Level" / table) << "\n";
}

class AssetsCheck : public ::testing::Test {
 protected:
  ~AssetsCheck() override { engine::Resources::SetAssetsRoot(previous_); }
  TempDir dir_;
  // Read while the fixture is constructed, before a test body can change the root.
  std::string previous_ = engine::Resources::AssetsRoot();
};

TEST_F(AssetsCheck, NamesWhatIsMissing) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
    const char* fragment;  // empty: the folder is complete
  } cases[] = {
      {"Complete", [](const fs::path&) {}, ""},
      {"NoFolder", [](const fs::path& root) { fs::remove_all(root); }, "does not exist"},
      {"FileNotFolder",
       [](const fs::path& root) {
         // The folder has to go first, as a file cannot be opened for writing where a directory
         // stands. A plain file at the root must give the same message as no folder at all.
         fs::remove_all(root);
         std::ofstream(root) << "x";
       },
       "does not exist"},
      {"NoTermTable", [](const fs::path& root) { fs::remove(root / "Localization" / "terms.csv"); },
       "incomplete (missing Localization/terms)"},
      {"NoLevelTables", [](const fs::path& root) { fs::remove_all(root / "Level"); },
       "missing Level/level1, Level/level2, Level/levelEasy, Level/DailyLevel"},
      {"NoPictures", [](const fs::path& root) { fs::remove_all(root / "Img"); }, "missing Img/"},
  };
  for (const Case& c : cases) {
    // Each case has its own folder, so the damage done by one does not reach the next.
    const fs::path root = dir_.Path() / c.name;
    MakeComplete(root);
    c.damage(root);
    engine::Resources::SetAssetsRoot(root.string());
    const std::string problem = MissingAssets();
    if (*c.fragment == '\0') {
      EXPECT_EQ(problem, "") << c.name;
    } else {
      EXPECT_NE(problem.find(c.fragment), std::string::npos) << c.name << ": " << problem;
    }
  }
}

TEST_F(AssetsCheck, TheShippedFolderIsComplete) {
  engine::Resources::SetAssetsRoot(SOLITAIRE_ASSETS_DIR);
  EXPECT_EQ(MissingAssets(), "");
}

}  // namespace

#pragma once

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/FakeSoundPlayer.h"
#include "engine/services/Random.h"
#include "game/screens/UIGame.h"
#include "game/solitaire/DataSolitaireRule.h"
#include "game/solitaire/UICard.h"
#include "tests/support/Harness.h"
#include "tests/support/ui/UiDriver.h"

namespace table_test {

// A random service that always answers the same number (clamped to the range asked for), so
// a test chooses the level windows.
class FixedRandom : public engine::Random {
 public:
  int value = 0;
  int Range(int lo, int hi) override { return hi <= lo ? lo : std::clamp(value, lo, hi - 1); }
  int RangeInclusive(int lo, int hi) override { return std::clamp(value, lo, hi); }
  float Range(float lo, float hi) override { return lo; }
  void Seed(uint64_t) override {}
};

// The identity deal: codes 0 to 51 in order.
std::string IdentityLine();
// A line from a card order.
std::string LineOf(const std::vector<int>& codes);

// Piles to lay out directly (codes bottom first); the rest of the deck stays off the table.
struct Layout {
  std::vector<int> stock, waste;
  std::vector<std::vector<int>> win = std::vector<std::vector<int>>(4);
  std::vector<std::vector<int>> play = std::vector<std::vector<int>>(7);
  std::vector<int> faceDown = std::vector<int>(7, 0);  // face-down cards at the bottom of each tableau pile
};

struct SceneOptions {
  // Level tables written for this scene, by name ("level1", ...); missing ones get one identity line.
  std::map<std::string, std::vector<std::string>> tables;
  std::vector<std::string> absent;  // tables not written at all
  bool shippedTables = false;       // read the game's own level tables instead
  int windowStart = 0;              // what the random service answers
  bool draw3 = false;
  bool sound = true;
  int pixelWidth = 720, pixelHeight = 1280;
  // The window's safe area in pixels from its top-left corner (w 0: the whole window).
  engine::PixelRect safeArea;
  // Stored game-in-progress record text, written before the level tables are read.
  std::string playingRecord;
};

// A headless table: harness, UI, root controller, game screen with its 52 cards, fake sound,
// and level tables of the test's own under a scratch assets root.
class TableScene {
 public:
  explicit TableScene(const SceneOptions& options = {});
  ~TableScene();

  engine::testing::Harness harness;
  engine::testing::UiDriver driver{harness, 720, 1280};
  engine::FakeSoundPlayer sound;
  FixedRandom random;
  UIGame* game = nullptr;
  DataSolitaireRule* rule = nullptr;

  UICard* Card(int uc) const;
  // Deals line `level` of `chapter` as a new game and lets the deal animation finish.
  bool Deal(int level = 1, int chapter = 1, bool settle = true);
  // Puts the given piles on the table as a game in play, all still.
  void Arrange(const Layout& layout);
  // Every pile idle, no card moving or turning, no undone draw in flight.
  bool AtRest() const;
  // Runs frames until nothing moves (every pile idle, no tween left); false when it never settles.
  bool Settle(int maxFrames = 240);
  // Window pixel of a point of a card's visible top strip (below the next card's edge).
  engine::Vec2 PixelOfCard(int uc);
  engine::Vec2 PixelOf(engine::Vec3 design);
  // Tap and drag a card through the input router, a frame per step.
  void TapCard(int uc);
  void DragCard(int uc, engine::Vec3 designDelta, int steps = 6);
  // Drags a card (with those above it) and releases it right over target's top card or empty place.
  void DragOnto(UICard* card, const UISlot* target);
  // Codes of a pile, bottom first.
  std::vector<int> Codes(const UISlot* slot) const;
  std::vector<std::string> Played() const { return sound.PlayedNames(); }

  // Every broken table rule after this frame, empty when the table is sound. At rest this
  // includes every card lying where its pile's layout puts it.
  std::vector<std::string> CheckInvariants(bool checkScore) const;

 private:
  std::filesystem::path assets_;
  std::string previousRoot_;
};

}  // namespace table_test

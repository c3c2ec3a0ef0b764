/*
 * Plays long runs of random actions on full deals and checks the table's invariants throughout.
 * RandomPlay chooses an action in each Step, sends it to the scene through the pointer driver or a
 * button handler, and then runs a few frames. Check follows every frame and every pointer event,
 * so a rule broken only in mid-gesture is caught as well. The seeds are fixed, so a failing run
 * can be repeated with the same standard library.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "game/solitaire/DataMoveHistory.h"
#include "game/solitaire/UIDeckSlot.h"
#include "game/solitaire/UIDrawSlot.h"
#include "game/solitaire/UIPlaySlot.h"
#include "game/solitaire/UIWinSlot.h"
#include "tests/game/solitaire/TableScene.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using table_test::LineOf;
using table_test::SceneOptions;
using table_test::TableScene;

// Random taps, drags, draws, recycles and undos over several deals, with every table rule
// checked after every frame.
class RandomPlay {
 public:
  // With the wand its points are outside the history, so the score is not compared then.
  RandomPlay(TableScene& scene, unsigned seed, bool wand) : scene_(scene), rng_(seed), wand_(wand) {}

  void Frame() {
    scene_.harness.RunFrame();
    Check();
  }
  void Check() {
    ++frames_;
    const std::vector<std::string> broken = scene_.CheckInvariants(!scene_.game->isWin && !wand_);
    // The score is left out once the game is won or when the wand is in play. Only the first five
    // failures are reported, since one broken rule tends to repeat on every later frame; the run
    // itself goes on.
    if (!broken.empty() && failures_++ < 5) {
      std::string recent;
      for (const std::string& a : log_) recent += a + "\n";
      ADD_FAILURE() << "frame " << frames_ << ": " << broken.front() << "\nlast actions:\n" << recent;
    }
  }

  // Gives 0 to n - 1, so n must be at least 1; an empty range is not allowed for the distribution.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  // A card that is on the table and shown.
  UICard* AnyShownCard() {
    std::vector<UICard*> shown;
    for (UISlot* slot : scene_.rule->AllSlots())
      for (UICard* card : slot->cardList)
        if (card->GetCardActive()) shown.push_back(card);
    return shown.empty() ? nullptr : shown[Pick(static_cast<int>(shown.size()))];
  }

  // Of 21 rolls, 7 tap, 6 drag, 5 draw or recycle, 2 undo, and the last one gives a hint or, in
  // wand runs, half the time the wand.
  void Step() {
    const int roll = Pick(21);
    if (roll < 7) {
      if (UICard* card = AnyShownCard()) Tap(card);
    } else if (roll < 13) {
      if (UICard* card = AnyShownCard()) Drag(card);
    } else if (roll < 18) {
      if (UICard* top = scene_.rule->deckSlot->Peek()) {
        Tap(top);
      } else {
        Note("recycle");
        scene_.game->BtnResetDeckCard();
      }
    } else if (roll < 20) {
      Note("undo");
      scene_.game->BtnUndo();
    } else if (wand_ && Pick(2) == 0) {
      Note("wand");
      if (UICard* card = scene_.rule->GetMagicWandCard()) scene_.rule->PlayMagicWandAni(card);
    } else {
      Note("hint");
      scene_.game->BtnHint();  // copies slide over the table but belong to no pile
    }
    // Three times in four at most 2 frames follow, otherwise up to 24. Zero is possible, so the
    // next action often meets cards still on their way.
    for (int i = Pick(4) == 0 ? Pick(25) : Pick(3); i > 0; --i) Frame();
  }

  void Tap(UICard* card) {
    Note("tap " + std::to_string(card->uc) + " in pile " + std::to_string(card->parentSlot->uc));
    // The pixel is worked out once, before the press, so that the release happens at the same
    // point even if the card has moved by then.
    const Vec2 at = scene_.PixelOfCard(card->uc);
    scene_.driver.Down(at);
    Check();
    scene_.driver.Up(at);
    Check();
  }

  void Drag(UICard* card) {
    std::vector<UISlot*> slots = scene_.rule->AllSlots();
    // The target may be the card's own pile or one that must refuse it; both belong to the test.
    UISlot* target = slots[Pick(static_cast<int>(slots.size()))];
    Note("drag " + std::to_string(card->uc) + " in pile " + std::to_string(card->parentSlot->uc) + " to " +
         std::to_string(target->uc));
    // Aims at the top card of the target, or at the pile's own position when it is empty. The
    // scatter added next runs from -70 to 70 across and from -90 to 50 in height, so some drops
    // miss.
    const Vec3 to = target->cardList.empty() ? target->GetPosition() : target->Peek()->GetPosition();
    const Vec3 delta =
        to - card->GetPosition() + Vec3{static_cast<float>(Pick(141) - 70), static_cast<float>(Pick(141) - 90), 0};
    const Vec2 start = scene_.PixelOfCard(card->uc);
    // Height grows upwards on the table but downwards in pixels, hence the changed sign.
    const Vec2 end = start + Vec2{delta.x, -delta.y};
    scene_.driver.Down(start);
    Check();
    const int steps = 2 + Pick(5);
    for (int i = 1; i <= steps; ++i) {
      // The cast comes before the division, which would otherwise give 0 until the last step. At i
      // == steps the pointer is exactly at the end.
      scene_.driver.Move(Vec2::Lerp(start, end, static_cast<float>(i) / steps));
      Check();
    }
    scene_.driver.Up(end);
    Check();
  }

  int frames() const { return frames_; }

 private:
  // Held by reference, so the scene must outlive the player.
  TableScene& scene_;
  std::mt19937 rng_;
  bool wand_ = false;
  // Counts calls of Check, including those between pointer events, so it runs ahead of the frames
  // drawn.
  int frames_ = 0;
  int failures_ = 0;
  std::vector<std::string> log_;  // the latest actions, for the failure message
  void Note(const std::string& what) {
    log_.push_back(std::to_string(frames_) + " " + what);
    // Keeps the last 12 actions, dropping the oldest.
    if (log_.size() > 12) log_.erase(log_.begin());
  }
};

TEST(RandomPlay, TableRulesHoldAfterEveryFrame) {
  std::mt19937 shuffle(2024);
  std::vector<std::string> lines;
  for (int i = 0; i < 6; ++i) {
    std::vector<int> codes(52);
    for (int c = 0; c < 52; ++c) codes[c] = c;
    std::shuffle(codes.begin(), codes.end(), shuffle);
    lines.push_back(LineOf(codes));
  }
  struct Run {
    const char* name;
    bool draw3, wand;
    unsigned seed;
  };
  for (const Run run : {Run{"draw one", false, false, 11}, Run{"draw three", true, false, 7},
                        Run{"draw one with the wand", false, true, 5}}) {
    SCOPED_TRACE(run.name);
    const bool draw3 = run.draw3;
    SceneOptions options;
    options.tables["level1"] = lines;
    options.draw3 = draw3;
    TableScene scene(options);
    RandomPlay play(scene, run.seed, run.wand);
    // The same player goes through all three levels, so its random sequence carries on from one
    // deal to the next.
    for (int level = 1; level <= 3; ++level) {
      ASSERT_TRUE(scene.Deal(level, 1, false));
      for (int i = 0; i < 250; ++i) play.Step();
      // Let everything land, then the table must be whole again.
      ASSERT_TRUE(scene.Settle(600));
      play.Check();
      int cards = 0;
      for (UISlot* slot : scene.rule->AllSlots()) cards += slot->Count();
      // Together with the checks before it, this shows that no card was lost between piles.
      EXPECT_EQ(cards, 52);
    }
  }
}

}  // namespace

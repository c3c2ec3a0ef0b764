/*
 * Checks how the tracker decides what to repaint by comparing a draw list with the one from the
 * Update before. The answer is Everything, Nothing, or Region with one rectangle or several. The
 * fixture runs a first Update so that a baseline exists, and the tests then change commands and
 * look at the answer. Each Update makes its own list the new baseline, so the loops pass the
 * original list again after each case.
 */
#include "engine/sdl/DamageTracker.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

DrawCommand Sprite(const char* path, PixelRect dest) {
  DrawCommand c;
  c.sprite.sprite = path;
  c.sprite.dest = dest;
  return c;
}

// Reports the bounds as known for any command and takes them from the rectangle the command was
// given. Tests can then work out the expected regions from dest and box alone.
DamageTracker::BoundsFn DestBounds() {
  return [](const DrawCommand& c, bool, PixelRect& r) {
    r = c.kind == DrawCommand::Kind::Sprite ? c.sprite.dest : c.text.box;
    return true;
  };
}

class DamageTrackerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tracker.SetScreen(1000, 1000);
    list.commands = {Sprite("bg", {0, 0, 1000, 1000}), Sprite("card", {100, 100, 50, 70}),
                     Sprite("card2", {300, 300, 50, 70})};
    // There is no earlier list to compare with, so the answer must be Everything. This call also
    // sets the baseline the tests start from.
    ASSERT_EQ(tracker.Update(list, DestBounds(), region), DamageTracker::Result::Everything)
        << "the first frame is whole";
  }
  DamageTracker tracker;
  DrawList list;
  PixelRect region;
};

TEST_F(DamageTrackerTest, UnchangedListRepaintsNothing) {
  EXPECT_EQ(tracker.Update(list, DestBounds(), region), DamageTracker::Result::Nothing);
}

TEST_F(DamageTrackerTest, MovedSpriteRepaintsItsOldAndNewPlace) {
  list.commands[1].sprite.dest = {120, 90, 50, 70};
  ASSERT_EQ(tracker.Update(list, DestBounds(), region), DamageTracker::Result::Region);
  // The old place spans x 100 to 150 and y 100 to 170, the new one x 120 to 170 and y 90 to 160.
  // Together they reach from 100 to 170 and from 90 to 170, hence 70 by 80.
  EXPECT_FLOAT_EQ(region.x, 100);
  EXPECT_FLOAT_EQ(region.y, 90);
  EXPECT_FLOAT_EQ(region.w, 70);
  EXPECT_FLOAT_EQ(region.h, 80);
}

TEST_F(DamageTrackerTest, EveryChangedPropertyCounts) {
  // Each entry alters one property and leaves dest alone, so the comparison has to notice the
  // property itself and not a moved rectangle.
  std::vector<std::function<void(DrawCommand&)>> changes = {
      [](DrawCommand& c) { c.sprite.color.a = 0.5f; },   [](DrawCommand& c) { c.sprite.rotationDegrees = 5; },
      [](DrawCommand& c) { c.sprite.sprite = "other"; }, [](DrawCommand& c) { c.sprite.fillAmount = 0.3f; },
      [](DrawCommand& c) { c.sprite.sliceLeft = 4; },    [](DrawCommand& c) { c.sprite.clipped = true; },
      [](DrawCommand& c) { c.sprite.pivotX = 0; },       [](DrawCommand& c) { c.sprite.fill = FillMethod::Radial360; },
  };
  for (size_t i = 0; i < changes.size(); ++i) {
    DrawList changed = list;
    changes[i](changed.commands[2]);
    EXPECT_EQ(tracker.Update(changed, DestBounds(), region), DamageTracker::Result::Region) << "change " << i;
    // Without this the next change would be compared with the previous one. Undoing that one would
    // count as a difference and hide a property the tracker fails to compare.
    tracker.Update(list, DestBounds(), region);  // back to the original
  }
}

TEST_F(DamageTrackerTest, TextChangesCount) {
  DrawCommand text;
  text.kind = DrawCommand::Kind::Text;
  text.text.runs = {{"Score 10", Color::White()}};
  text.text.box = {10, 900, 200, 40};
  list.commands.push_back(text);
  // The added command makes this a list of another length. The call only moves the baseline on, so
  // that the updates below differ in the text alone.
  tracker.Update(list, DestBounds(), region);
  // The box stays the same, so only a comparison of the runs can show that something changed.
  list.commands.back().text.runs[0].utf8 = "Score 20";
  EXPECT_EQ(tracker.Update(list, DestBounds(), region), DamageTracker::Result::Region);
  list.commands.back().text.runs[0].color = Color::Black();
  EXPECT_EQ(tracker.Update(list, DestBounds(), region), DamageTracker::Result::Region);
  EXPECT_FLOAT_EQ(region.y, 900);
}

TEST_F(DamageTrackerTest, RepaintsEverythingWhenItCannotMatchOrBound) {
  DrawList longer = list;
  longer.commands.push_back(Sprite("new", {0, 0, 10, 10}));
  EXPECT_EQ(tracker.Update(longer, DestBounds(), region), DamageTracker::Result::Everything) << "a command appeared";

  longer.clearColor = Color::White();
  EXPECT_EQ(tracker.Update(longer, DestBounds(), region), DamageTracker::Result::Everything)
      << "the clear colour changed";

  longer.commands[1].sprite.dest.x += 5;
  // A bounds function that returns false gives no rectangle to repaint. The moved command then
  // forces a full repaint, as leaving it out would keep stale pixels on the screen.
  auto unknown = [](const DrawCommand&, bool, PixelRect&) { return false; };
  EXPECT_EQ(tracker.Update(longer, unknown, region), DamageTracker::Result::Everything) << "bounds unknown";

  longer.commands[0].sprite.color.a = 0.9f;  // the full-screen background
  EXPECT_EQ(tracker.Update(longer, DestBounds(), region), DamageTracker::Result::Everything) << "most of the screen";

  tracker.Invalidate();
  // The list is the same as in the call before, which would give Nothing had Invalidate not
  // discarded the baseline.
  EXPECT_EQ(tracker.Update(longer, DestBounds(), region), DamageTracker::Result::Everything) << "after Invalidate";
}

TEST_F(DamageTrackerTest, ChangesFarApartStaySeparateAndNearOnesMerge) {
  struct Case {
    const char* what;
    std::vector<PixelRect> moves;  // new places of card and card2 (x, y only)
    size_t regions;
  };
  // In the second case the card covers x 100 to 154 over its old and new place, and card2 lands on
  // 140 to 190. These overlap and become one region, while card2's old place at 300, 300 stays a
  // second. In the third case card2 does not move, so both regions belong to the card.
  const Case cases[] = {
      {"both cards step a little, far apart", {{104, 100, 0, 0}, {304, 300, 0, 0}}, 2},
      {"card2 jumps onto the stepping card: one region there, one where it was",
       {{104, 100, 0, 0}, {140, 100, 0, 0}},
       2},
      {"a card jumps: its old and new place apart", {{700, 700, 0, 0}, {300, 300, 0, 0}}, 2},
  };
  for (const Case& c : cases) {
    DrawList moved = list;
    // Only x and y are taken over. The zero sizes in the table are not used, and the sprites stay
    // 50 by 70.
    moved.commands[1].sprite.dest.x = c.moves[0].x;
    moved.commands[1].sprite.dest.y = c.moves[0].y;
    moved.commands[2].sprite.dest.x = c.moves[1].x;
    moved.commands[2].sprite.dest.y = c.moves[1].y;
    std::vector<PixelRect> regions;
    ASSERT_EQ(tracker.Update(moved, DestBounds(), regions), DamageTracker::Result::Region) << c.what;
    EXPECT_EQ(regions.size(), c.regions) << c.what;
    for (size_t i = 0; i < regions.size(); ++i)
      for (size_t j = i + 1; j < regions.size(); ++j)
        EXPECT_FALSE(DamageTracker::Intersects(regions[i], regions[j])) << c.what << ": regions overlap";
    tracker.Update(list, DestBounds(), region);  // back to the original
  }
}

TEST_F(DamageTrackerTest, ChangesOutOfTheWindowRepaintNothing) {
  DrawList moved = list;
  moved.commands[1].sprite.dest = {-300, 100, 50, 70};  // a jump out of sight: only its old place
  std::vector<PixelRect> regions;
  ASSERT_EQ(tracker.Update(moved, DestBounds(), regions), DamageTracker::Result::Region);
  ASSERT_EQ(regions.size(), 1u);
  EXPECT_FLOAT_EQ(regions[0].x, 100);
  moved.commands[1].sprite.dest = {-320, 100, 50, 70};  // moving about out there
  // The card went from x -300 to -250 over to -320 to -270, both left of the window, so there is
  // nothing visible to repaint.
  EXPECT_EQ(tracker.Update(moved, DestBounds(), regions), DamageTracker::Result::Nothing);
}

TEST(DamageTrackerRegions, BeyondTheLimitTheClosestMerge) {
  std::vector<PixelRect> regions;
  // The gaps between the five rectangles are 90, 290, 390 and 10 units. The fifth goes over the
  // limit, so the pair with the gap of 10 merges and four remain.
  for (float x : {0.0f, 100.0f, 400.0f, 800.0f, 820.0f}) DamageTracker::AddRegion(regions, {x, 0, 10, 10});
  ASSERT_EQ(regions.size(), DamageTracker::kMaxRegions);
  // The two 10 units apart became one; the rest stay as they were.
  bool merged = false;
  // The pair spans 800 to 830, the gap included, hence the width of 30.
  for (const PixelRect& r : regions) merged = merged || (r.x == 800 && r.w == 30);
  EXPECT_TRUE(merged);
  DamageTracker::AddRegion(regions, {95, 0, 320, 10});  // touches 100 and 400: all three merge
  // The new rectangle runs from 95 to 415 and takes in the two it touches. What is left is the one
  // at 0, this one and the merged one at 800.
  EXPECT_EQ(regions.size(), 3u);
}

}  // namespace
}  // namespace engine

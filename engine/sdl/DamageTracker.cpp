/*
 * Compares each draw list with a stored copy of the last one and reports whether nothing, a few
 * rectangles or everything must be repainted. Update pairs commands by index, asks the caller's
 * bounds function for the old and new area of a pair that differs, and passes these to AddRegion,
 * which keeps the rectangles disjoint and few. The first call, and the next one after Invalidate,
 * report Everything. Each call replaces the stored copy, so a list passed in without being drawn
 * would hide its changes from the next comparison.
 */
#include "engine/sdl/DamageTracker.h"

#include <algorithm>

namespace engine {

namespace {

bool SameRect(const PixelRect& a, const PixelRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool SameSprite(const DrawSprite& a, const DrawSprite& b) {
  // The clip rectangle counts only when clipping is on; leftover values in an unclipped sprite
  // cause no repaint.
  return a.sprite == b.sprite && SameRect(a.dest, b.dest) && a.color == b.color &&
         a.rotationDegrees == b.rotationDegrees && a.pivotX == b.pivotX && a.pivotY == b.pivotY && a.fill == b.fill &&
         a.fillAmount == b.fillAmount && a.fillOrigin == b.fillOrigin && a.sliceLeft == b.sliceLeft &&
         a.sliceRight == b.sliceRight && a.sliceTop == b.sliceTop && a.sliceBottom == b.sliceBottom &&
         a.sourceSliceLeft == b.sourceSliceLeft && a.sourceSliceRight == b.sourceSliceRight &&
         a.sourceSliceTop == b.sourceSliceTop && a.sourceSliceBottom == b.sourceSliceBottom && a.clipped == b.clipped &&
         (!a.clipped || SameRect(a.clip, b.clip));
}

bool SameText(const DrawText& a, const DrawText& b) {
  if (a.runs.size() != b.runs.size()) return false;
  for (size_t i = 0; i < a.runs.size(); ++i)
    if (a.runs[i].utf8 != b.runs[i].utf8 || !(a.runs[i].color == b.runs[i].color)) return false;
  return SameRect(a.box, b.box) && a.fontPixels == b.fontPixels && a.align == b.align && a.hasOutline == b.hasOutline &&
         a.outlineColor == b.outlineColor && a.outlinePixels == b.outlinePixels && a.wrap == b.wrap &&
         a.language == b.language && a.rotationDegrees == b.rotationDegrees && a.clipped == b.clipped &&
         (!a.clipped || SameRect(a.clip, b.clip));
}

}  // namespace

bool DamageTracker::Same(const DrawCommand& a, const DrawCommand& b) {
  if (a.kind != b.kind) return false;
  // Only the member that kind selects is compared; the other one may hold anything.
  return a.kind == DrawCommand::Kind::Sprite ? SameSprite(a.sprite, b.sprite) : SameText(a.text, b.text);
}

PixelRect DamageTracker::Union(const PixelRect& a, const PixelRect& b) {
  // An empty rectangle adds nothing: {} with {50, 50, 10, 10} gives the second, not a box
  // stretched to the origin.
  if (a.w <= 0 || a.h <= 0) return b;
  if (b.w <= 0 || b.h <= 0) return a;
  float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool DamageTracker::Intersects(const PixelRect& a, const PixelRect& b) {
  // The comparisons are strict, so rectangles that merely share an edge stay separate: x 0 to 10
  // and x 10 to 20 do not intersect.
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

PixelRect DamageTracker::OnScreen(const PixelRect& r) const {
  const float x0 = std::max(r.x, 0.0f), y0 = std::max(r.y, 0.0f);
  const float x1 = std::min(r.x + r.w, screenWidth_), y1 = std::min(r.y + r.h, screenHeight_);
  // A rectangle at x -50 with width 30 gives x0 = 0 and x1 = -20; the clamp turns that into width
  // 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void DamageTracker::AddRegion(std::vector<PixelRect>& regions, PixelRect rect) {
  if (rect.w <= 0 || rect.h <= 0) return;
  // A merged region can reach others it did not touch before: merge until none is touched.
  for (size_t i = 0; i < regions.size();) {
    if (Intersects(regions[i], rect)) {
      rect = Union(rect, regions[i]);
      regions.erase(regions.begin() + static_cast<long>(i));
      i = 0;
    } else {
      ++i;
    }
  }
  regions.push_back(rect);
  while (regions.size() > kMaxRegions) {
    size_t bestA = 0, bestB = 1;
    float bestGrowth = -1;
    for (size_t a = 0; a < regions.size(); ++a)
      for (size_t b = a + 1; b < regions.size(); ++b) {
        const PixelRect u = Union(regions[a], regions[b]);
        // Growth is the unchanged area a merge would add: two 10 by 10 squares at x 0 and x 20
        // have a 30 by 10 union, so 300 - 200 = 100. Disjoint rectangles cannot outgrow their
        // union, which leaves -1 free to mean that no pair is chosen yet.
        const float growth = u.w * u.h - regions[a].w * regions[a].h - regions[b].w * regions[b].h;
        if (bestGrowth < 0 || growth < bestGrowth) {
          bestGrowth = growth;
          bestA = a;
          bestB = b;
        }
      }
    const PixelRect merged = Union(regions[bestA], regions[bestB]);
    // bestB is the higher index, so erasing it first keeps bestA valid.
    regions.erase(regions.begin() + static_cast<long>(bestB));
    regions.erase(regions.begin() + static_cast<long>(bestA));
    // The merged box may now touch other regions, so it goes through the full insertion again. Two
    // regions went out and one comes in, so the recursion ends.
    AddRegion(regions, merged);
  }
}

DamageTracker::Result DamageTracker::Update(const DrawList& list, const BoundsFn& bounds,
                                            std::vector<PixelRect>& regions) {
  Result result = Result::Nothing;
  regions.clear();
  // A different length would pair unrelated commands, and the clear color shows wherever nothing
  // is drawn, so neither case can be narrowed to regions.
  if (!valid_ || list.commands.size() != previous_.commands.size() || !(list.clearColor == previous_.clearColor)) {
    result = Result::Everything;
  } else {
    for (size_t i = 0; i < list.commands.size() && result != Result::Everything; ++i) {
      if (Same(previous_.commands[i], list.commands[i])) continue;
      PixelRect before, after;
      // Both places are needed: the old one to remove what was drawn there, the new one to draw it
      // again.
      if (!bounds(previous_.commands[i], true, before) || !bounds(list.commands[i], false, after)) {
        result = Result::Everything;
        break;
      }
      // What happens out of the window (a fish waiting beyond the edge) repaints nothing.
      if (screenWidth_ > 0) {
        before = OnScreen(before);
        after = OnScreen(after);
      }
      // Old and new place as one when they meet (a small step), else apart (a jump).
      if (before.w <= 0 || before.h <= 0 || after.w <= 0 || after.h <= 0) {
        // AddRegion drops an empty side, so a command entering or leaving the window adds only its
        // visible place.
        AddRegion(regions, before);
        AddRegion(regions, after);
      } else if (Intersects(before, after)) {
        AddRegion(regions, Union(before, after));
      } else {
        AddRegion(regions, before);
        AddRegion(regions, after);
      }
      result = Result::Region;
    }
    // Changes that lie wholly off screen leave no region behind.
    if (result == Result::Region && regions.empty()) result = Result::Nothing;
    float area = 0;
    for (const PixelRect& r : regions) area += r.w * r.h;
    // On an 800 by 600 screen the limit is 240000 pixels: two 400 by 300 regions just reach it and
    // stay separate, and anything more repaints everything. Without a screen size the test is off.
    if (result == Result::Region && area > 0.5f * screenWidth_ * screenHeight_ && screenWidth_ > 0)
      result = Result::Everything;
    if (result == Result::Region && regions.empty()) result = Result::Nothing;
  }
  // Regions gathered before the result became Everything are dropped, so the vector is filled only
  // for Region.
  if (result != Result::Region) regions.clear();
  // This runs for each result, even Nothing, because off-screen changes must also be known to the
  // next comparison.
  previous_ = list;
  valid_ = true;
  return result;
}

DamageTracker::Result DamageTracker::Update(const DrawList& list, const BoundsFn& bounds, PixelRect& region) {
  // The half-screen test has already been made on the separate regions, so the single box around
  // them may cover more than half the screen.
  const Result result = Update(list, bounds, scratch_);
  region = {};
  for (const PixelRect& r : scratch_) region = Union(region, r);
  return result;
}

}  // namespace engine

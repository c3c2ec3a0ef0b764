/*
 * Checks the small language that plays input into the game: its parser, its file loader and its
 * playback. Parse and Load return a script, or nothing and an error text. A parsed script is
 * played by calling Advance once per frame with the milliseconds passed. Each call returns the
 * events due on that frame, and Done turns true once the last step has been played.
 */
#include "engine/sdl/InputScript.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/engine/services/TempDir.h"

namespace engine {
namespace {

using Kind = InputScript::Event::Kind;

TEST(InputScript, ParsesCommandsCommentsAndBlankLines) {
  std::string error;
  auto script =
      InputScript::Parse("# warm up\n\nwait 200\ntap 360 640  # the deck\ndrag 100 200 300 400 250\nback\n", error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->steps().size(), 4u);
  EXPECT_EQ(script->steps()[0].kind, InputScript::Step::Kind::Wait);
  EXPECT_EQ(script->steps()[0].ms, 200);
  EXPECT_EQ(script->steps()[1].kind, InputScript::Step::Kind::Tap);
  EXPECT_EQ(script->steps()[1].line, 4);
  EXPECT_EQ(script->steps()[2].x2, 300);
  EXPECT_EQ(script->steps()[3].kind, InputScript::Step::Kind::Back);
}

TEST(InputScript, RejectsBadLinesNamingTheLine) {
  // The fragment may stand anywhere in the error, so the rows fix the line number and the reason
  // but not the whole wording.
  struct Case {
    const char* text;
    const char* fragment;
  } cases[] = {
      {"tap 1", "line 1: expected \"tap X Y\""},
      {"wait 10\nswipe 1 2", "line 2: unknown command \"swipe\""},
      {"tap 1 two", "\"two\" is not a number"},
      {"drag 1 2 3 4", "expected \"drag X1 Y1 X2 Y2 MS\""},
      {"wait -5", "must not be negative"},
      {"back 1", "expected \"back\""},
      {"tap 1 2 3", "expected \"tap X Y\""},
      {"pause 5", "expected \"pause\""},
      {"resume 1 2", "expected \"resume [SECONDS]\""},
      {"resume -60", "time away must not be negative"},
      {"shot", "expected \"shot NAME\""},
      {"shot table fish", "expected \"shot NAME\""},
      {"wait 1\nshot ../table", "line 2: the shot name \"../table\" holds a path separator"},
      {"shot /tmp/table", "holds a path separator"},
      {"shot table\\fish", "holds a path separator"},
      {"shot ..", "holds \"..\""},
      {"shot table..png", "holds \"..\""},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << c.text << " -> " << error;
  }
}

TEST(InputScript, LoadsOnlyRegularFilesUnderTheSizeCap) {
  TempDir dir;
  auto write = [&](const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(dir.File(name), std::ios::binary) << text;
    return dir.File(name);
  };
  const std::string good = write("good.script", "wait 100\ntap 10 20\n");
  // A file of newlines parses as an empty script, so nothing but its size can make it fail. At the
  // cap it loads, and one byte more is refused.
  const std::string atCap = write("at_cap.script", std::string(InputScript::kMaxFileBytes, '\n'));
  const std::string overCap = write("over_cap.script", std::string(InputScript::kMaxFileBytes + 1, '\n'));
  const std::string badLine = write("bad.script", "tap 1\n");
  // The directory and /dev/zero both exist, so a check for existence would let them through.
  // /dev/zero never runs out of bytes, so it has to be refused by its type and not by reading up
  // to the cap.
  struct Case {
    std::string path;
    const char* fragment;  // empty: loads
  } cases[] = {
      {good, ""},
      {atCap, ""},
      {overCap, "is larger than 1024 KiB"},
      {dir.Path().string(), "is not a regular file"},
      {"/dev/zero", "is not a regular file"},
      {dir.File("missing.script"), "no such file"},
      {badLine, "bad.script: line 1: expected \"tap X Y\""},
  };
  for (const Case& c : cases) {
    std::string error;
    auto script = InputScript::Load(c.path, error);
    if (*c.fragment == '\0') {
      ASSERT_TRUE(script) << c.path << ": " << error;
    } else {
      EXPECT_FALSE(script) << c.path;
      // For a bad line the error puts the file name before the line number that Parse reports.
      EXPECT_NE(error.find(c.fragment), std::string::npos) << c.path << ": " << error;
    }
  }
  std::string error;
  // The loop above only checks that the file loads; this makes sure its content came through.
  EXPECT_EQ(InputScript::Load(good, error)->steps().size(), 2u);
}

TEST(InputScript, TapPressesThenReleasesOnTheNextFrame) {
  std::string error;
  auto script = *InputScript::Parse("tap 10 20\nback", error);
  auto first = script.Advance(16);
  // One call gives the press alone. If the release came with it, the game would never see a frame
  // with the pointer down.
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].kind, Kind::Down);
  EXPECT_EQ(first[0].x, 10);
  auto second = script.Advance(16);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].kind, Kind::Up);
  EXPECT_FALSE(script.Done());
  auto third = script.Advance(16);
  ASSERT_EQ(third.size(), 1u);
  EXPECT_EQ(third[0].kind, Kind::Back);
  // Done is true right after the call that returned the last event, so a caller has to handle
  // those events before it stops. Further calls return nothing.
  EXPECT_TRUE(script.Done());
  EXPECT_TRUE(script.Advance(16).empty());
}

TEST(InputScript, PauseAndResumeCarryTheTimeAway) {
  std::string error;
  auto script = *InputScript::Parse("pause\nresume 660\npause\nresume", error);
  // The away time is in the unit the script uses, seconds. It is 0 for a pause and for a resume
  // without a number.
  std::vector<std::pair<Kind, float>> seen;
  while (!script.Done())
    for (const auto& e : script.Advance(16)) seen.emplace_back(e.kind, e.away);
  EXPECT_EQ(seen, (std::vector<std::pair<Kind, float>>{
                      {Kind::Pause, 0}, {Kind::Resume, 660}, {Kind::Pause, 0}, {Kind::Resume, 0}}));
}

TEST(InputScript, ShotNamesThePictureOfItsFrameBetweenTheOtherSteps) {
  std::string error;
  // The trailing comment is not part of the name. A single dot is allowed, as in fish.bar, while
  // two in a row are refused by the parser.
  auto script = *InputScript::Parse("wait 10\nshot 01_table-720 # after the deal\ntap 5 6\nshot fish.bar", error);
  EXPECT_EQ(script.FirstShotLine(), 2);
  // The wait yields no event and the tap yields two without a name, so four events come from four
  // steps.
  std::vector<std::pair<Kind, std::string>> seen;
  while (!script.Done())
    for (const auto& e : script.Advance(16)) seen.emplace_back(e.kind, e.name);
  EXPECT_EQ(seen, (std::vector<std::pair<Kind, std::string>>{
                      {Kind::Shot, "01_table-720"}, {Kind::Down, ""}, {Kind::Up, ""}, {Kind::Shot, "fish.bar"}}));
  // Lines count from 1, which leaves 0 free to mean that the script takes no shot.
  EXPECT_EQ(InputScript::Parse("tap 1 2\nwait 5", error)->FirstShotLine(), 0);
}

TEST(InputScript, DragMovesAlongTheLineOverItsDurationThenReleasesAtTheEnd) {
  std::string error;
  auto script = *InputScript::Parse("drag 0 0 100 200 100", error);
  // The press takes a frame of its own, and its 16 ms do not count towards the drag. The first
  // move below is therefore at 25 ms and not at 41.
  EXPECT_EQ(script.Advance(16)[0].kind, Kind::Down);
  std::vector<InputScript::Event> moves;
  InputScript::Event up;
  // The limit of 20 frames makes a drag that never releases fail at the checks below, where an
  // open loop would hang.
  for (int frame = 0; frame < 20; ++frame) {
    auto events = script.Advance(25);
    ASSERT_EQ(events.size(), 1u);
    if (events[0].kind == Kind::Up) {
      up = events[0];
      break;
    }
    moves.push_back(events[0]);
  }
  ASSERT_EQ(moves.size(), 4u);  // 25, 50, 75, 100 ms
  // After 25 of 100 ms a quarter of the way is done: x = 25 of 100. The second move, at 50 ms, is
  // halfway, so y = 100 of 200.
  EXPECT_FLOAT_EQ(moves[0].x, 25);
  EXPECT_FLOAT_EQ(moves[1].y, 100);
  EXPECT_FLOAT_EQ(moves[3].x, 100);
  EXPECT_EQ(up.kind, Kind::Up);
  // The release comes one frame after the last move and at the same end point, so the drop lands
  // where the script says.
  EXPECT_FLOAT_EQ(up.x, 100);
  EXPECT_FLOAT_EQ(up.y, 200);
  EXPECT_TRUE(script.Done());
}

TEST(InputScript, InstantDragStillMovesOnceBeforeReleasing) {
  std::string error;
  auto script = *InputScript::Parse("drag 0 0 50 50 0", error);
  EXPECT_EQ(script.Advance(16)[0].kind, Kind::Down);
  auto move = script.Advance(16);
  // With a duration of 0 the single move goes straight to the end point. Press, move and release
  // still take three frames, so the game sees a drag and not a tap.
  ASSERT_EQ(move.size(), 1u);
  EXPECT_EQ(move[0].kind, Kind::Move);
  EXPECT_FLOAT_EQ(move[0].x, 50);
  EXPECT_EQ(script.Advance(16)[0].kind, Kind::Up);
}

TEST(InputScript, WaitHoldsTheNextStepUntilItsTimeHasPassed) {
  std::string error;
  auto script = *InputScript::Parse("wait 100\ntap 1 1", error);
  // The times add up over the calls: 60 + 39 = 99, and 1 more makes 100. The frame that completes
  // the wait returns nothing itself, so the tap starts on the one after.
  EXPECT_TRUE(script.Advance(60).empty());
  EXPECT_TRUE(script.Advance(39).empty()) << "99 ms is not yet 100";
  EXPECT_TRUE(script.Advance(1).empty());  // the wait ends on this frame
  auto tap = script.Advance(16);
  ASSERT_EQ(tap.size(), 1u);
  EXPECT_EQ(tap[0].kind, Kind::Down);
}

}  // namespace
}  // namespace engine

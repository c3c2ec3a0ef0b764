// Writes the input script that wins one deal on the real game's table: a date's daily deal or
// one of a new player's first deals. The solver's certificate for the deal is played through
// the player's taps and drags on the headless table (the same screen and layout as the
// 720 x 1280 window), every touch is recorded, and the touches go out as script lines with the
// pauses the table needed.
//
// daily_win_script [--window WxH [--safe-area TOP,BOTTOM]] MONTH DAY OUT [BEFORE [AFTER]]
//   the script of MONTH/DAY's deal (draw one, as a new player's settings have it) between the
//   lines of the script files BEFORE and AFTER, played on a table of that window size and notch
//   (720 x 1280 and none when not given)
// daily_win_script [--window WxH [--safe-area TOP,BOTTOM]] --easy LINE OUT [BEFORE [AFTER]]
//   the same for line LINE of the easy table: a new player's first deals are its lines 0, 1, ...
// daily_win_script --seed-month-done YEAR MONTH DAY SKIP DATA_DIR
//   the calendar of a first start on YEAR-MONTH-DAY in a new data folder, with every day of the
//   month before finished but SKIP, so that winning SKIP completes that month
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/services/SqlitePreferenceStore.h"
#include "engine/ui/InputRouter.h"
#include "game/foundation/RecordJson.h"
#include "game/daily/DataGameDaily.h"
#include "tests/game/solitaire/CertificateReplay.h"
#include "tests/game/solitaire/TableScene.h"
#include "tools/levelgen/Deal.h"
#include "tools/levelgen/Generator.h"
#include "tools/levelgen/Replayer.h"
#include "tools/levelgen/Solver.h"

namespace {

constexpr float kFrameMs = 1000.0f / 60.0f;
// The window's frames are not the harness's: every pause gets this much more, and a little.
constexpr float kPauseFactor = 1.3f;
constexpr float kPauseExtraMs = 60;
constexpr int kEasyChapter = 4;

struct Touch {
  engine::InputEvent::Type type;
  engine::Vec2 at;
  long frame;
};

// The window the table is played in. Script lines are in design units centred on the window
// (720 x 1280 scaled to fit, as the real window reads them), so a touch's pixel is turned back
// into that frame.
struct Window {
  int width = 720, height = 1280;
  int notchTop = 0, notchBottom = 0;

  float Scale() const { return width * 16 < height * 9 ? width / 720.0f : height / 1280.0f; }
  engine::Vec2 ScriptPoint(engine::Vec2 pixel) const {
    return {360.0f + (pixel.x - width / 2.0f) / Scale(), 640.0f + (pixel.y - height / 2.0f) / Scale()};
  }
};

int Fail(const std::string& why) {
  std::fprintf(stderr, "daily_win_script: %s\n", why.c_str());
  return 1;
}

std::string Number(float value) { return std::to_string(std::lround(value)); }

// Down ... Up groups as "tap" or "drag" lines, each after the pause since the last one.
std::string ScriptOf(const std::vector<Touch>& touches, const Window& window) {
  std::ostringstream script;
  long lastUp = -1;
  for (size_t i = 0; i < touches.size(); ++i) {
    if (touches[i].type != engine::InputEvent::Type::PointerDown) continue;
    size_t up = i + 1;
    bool moved = false;
    while (up < touches.size() && touches[up].type != engine::InputEvent::Type::PointerUp) {
      moved = true;
      ++up;
    }
    if (up == touches.size()) break;
    if (lastUp >= 0)
      script << "wait " << Number((touches[i].frame - lastUp) * kFrameMs * kPauseFactor + kPauseExtraMs) << "\n";
    const Touch& down = touches[i];
    const Touch& release = touches[up];
    const engine::Vec2 from = window.ScriptPoint(down.at), to = window.ScriptPoint(release.at);
    if (!moved && down.at == release.at) {
      script << "tap " << Number(from.x) << " " << Number(from.y) << "\n";
    } else {
      const float ms = std::max(4.0f, static_cast<float>(release.frame - down.frame)) * kFrameMs;
      script << "drag " << Number(from.x) << " " << Number(from.y) << " " << Number(to.x) << " " << Number(to.y) << " "
             << Number(ms) << "\n";
    }
    lastUp = release.frame;
    i = up;
  }
  return script.str();
}

std::string FileText(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The calendar a first start on today's date builds, with the month before today's finished
// but for one day, written to a new data folder's store.
int SeedMonthDone(int year, int month, int day, int skip, const std::string& folder) {
  DataGameDailySave save(year, month);
  for (DataMonthState& shown : save.monthList) shown.UnlockAll();
  DataMonthState& current = save.monthList.back();
  for (DataDayState& entry : current.dayList)
    if (entry.day > day) entry.dayState = Define::DayState::isLock;
  DataMonthState& done = save.monthList[save.monthList.size() - 2];
  for (DataDayState& entry : done.dayList)
    if (entry.day != skip) entry.SetDayState(Define::DayState::isFinish, DataDayState::MaxMetal, 1000);
  std::unique_ptr<engine::SqlitePreferenceStore> store = engine::SqlitePreferenceStore::OpenInDataDirectory(folder);
  if (!store) return Fail("cannot open the store in " + folder);
  store->SetString(DataGameDaily::DataGameDailySaveName, RecordJson::ToText(save));
  store->Flush();
  return 0;
}

// The deal a script wins: its table line and how the headless table deals it.
struct Target {
  std::string table;  // the level table's asset name
  int line = 0;
  std::string title;  // what the script's first line says it wins
};

std::optional<Target> TargetOf(int argc, char** argv, std::string& error) {
  if (std::string(argv[1]) == "--easy") {
    const int line = std::atoi(argv[2]);
    if (line < 0) error = "no easy line " + std::string(argv[2]);
    if (line < 0) return std::nullopt;
    return Target{"levelEasy", line,
                  "easy deal " + std::to_string(line) + " (a new player's deal " + std::to_string(line + 1) + ")"};
  }
  const int month = std::atoi(argv[1]), day = std::atoi(argv[2]);
  if (month < 1 || month > 12 || day < 1 || day > 31) {
    error = "no such date";
    return std::nullopt;
  }
  const int line = DataGameDaily::DealIndex(month, day);
  return Target{
      "DailyLevel", line,
      "daily deal of " + std::to_string(month) + "/" + std::to_string(day) + " (line " + std::to_string(line) + ")"};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "--seed-month-done") {
    if (argc != 7) return Fail("usage: daily_win_script --seed-month-done YEAR MONTH DAY SKIP DATA_DIR");
    return SeedMonthDone(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), argv[6]);
  }
  Window window;
  // The window flags come first; what follows is read as before.
  while (argc >= 3 && (std::string(argv[1]) == "--window" || std::string(argv[1]) == "--safe-area")) {
    const bool size = std::string(argv[1]) == "--window";
    int first = 0, second = 0;
    char between = 0;
    std::istringstream value(argv[2]);
    if (!(value >> first >> between >> second) || between != (size ? 'x' : ',') || first < 0 || second < 0 ||
        (size && (first < 64 || second < 64)))
      return Fail(std::string("bad ") + argv[1] + " value \"" + argv[2] + "\"");
    (size ? window.width : window.notchTop) = first;
    (size ? window.height : window.notchBottom) = second;
    argc -= 2;
    argv += 2;
  }
  if (argc < 4 || argc > 6)
    return Fail(
        "usage: daily_win_script [--window WxH [--safe-area TOP,BOTTOM]] {MONTH DAY | --easy LINE} OUT "
        "[BEFORE [AFTER]]");
  std::string error;
  const std::optional<Target> target = TargetOf(argc, argv, error);
  if (!target) return Fail(error);
  std::ifstream file(std::string(SOLITAIRE_ASSETS_DIR) + "/Level/" + target->table, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  const std::vector<levelgen::TableLine> table = levelgen::SplitTable(text.str());
  const int index = target->line;
  if (index >= static_cast<int>(table.size()))
    return Fail("the table " + target->table + " has no line " + std::to_string(index));
  const std::optional<levelgen::Deal> deal = levelgen::Deal::Parse(table[index].text, error);
  if (!deal) return Fail(error);
  const levelgen::SolveResult solved = levelgen::Solver(levelgen::TableSolverOptions(1, 100'000)).Solve(*deal);
  if (solved.verdict != levelgen::Verdict::won) return Fail("the solver does not win " + target->title);
  if (const auto checked = levelgen::Replayer::Replay(*deal, 1, solved.moves); !checked.won)
    return Fail("the certificate does not replay: " + checked.error);

  // Dealt as a first easy deal, whichever table it comes from: the layout is the same.
  table_test::SceneOptions options;
  options.tables["levelEasy"].push_back(table[index].text);
  options.pixelWidth = window.width;
  options.pixelHeight = window.height;
  if (window.notchTop > 0 || window.notchBottom > 0)
    options.safeArea = {0, static_cast<float>(window.notchTop), static_cast<float>(window.width),
                        static_cast<float>(window.height - window.notchTop - window.notchBottom)};
  table_test::TableScene scene(options);
  if (!scene.Deal(0, kEasyChapter)) return Fail("the table does not deal " + target->title);
  std::vector<Touch> touches;
  scene.driver.ui().input().onPush.Add([&](const engine::InputEvent& event) {
    touches.push_back({event.type, event.position, scene.harness.time().frameCount});
  });
  if (std::string why = table_test::CertificateReplay(scene, target->title).Play(*deal, solved.moves); !why.empty())
    return Fail(why);

  std::ofstream out(argv[3], std::ios::binary);
  out << "# Wins the " << target->title << ", draw one: " << solved.moves.size()
      << " moves, written by daily_win_script.\n"
      << (argc > 4 ? FileText(argv[4]) : "") << ScriptOf(touches, window) << (argc > 5 ? FileText(argv[5]) : "");
  if (!out) return Fail(std::string("cannot write ") + argv[3]);
  return 0;
}

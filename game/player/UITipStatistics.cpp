/*
 * Builds the table of game figures, three columns by six rows, and fills it from DataStatistics.
 * RegisterTemplate creates empty cells, Awake looks up their texts by path and keeps them in the
 * fields, and SetText formats the current figures into them. kRows and kColumns supply the node
 * names on both sides, so template and lookup agree as long as both use these tables. SetText runs
 * in Awake and again in BeforeShow, so figures that changed in between appear at the next show.
 */
#include "game/player/UITipStatistics.h"

#include <cstdio>

#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/player/DataStatistics.h"
#include "game/framework/DialogHost.h"
#include "game/framework/DialogParts.h"
#include "game/framework/UIButton.h"

namespace ui = engine::ui;

namespace {

constexpr float kPanelWidth = 680, kPanelHeight = 900;
constexpr float kHeaderY = 325, kFirstRowY = 250, kRowStep = 76;
constexpr float kLabelX = -180, kLabelWidth = 250;
// Centres are 120 apart and cells 116 wide, which leaves 4 units between neighbouring columns.
constexpr float kColumnX[3] = {2, 122, 242};
constexpr float kColumnWidth = 116;
constexpr float kSmallestFont = 20;

// The figure rows, top to bottom: the row's node name, its term and English fallback.
struct RowSpec {
  const char* name;
  const char* term;
  const char* fallback;
};
// The order must match the field table in Awake, where row r is paired with the field at place r
// of each column. RegisterTemplate and Awake both count six rows by hand, so a new row needs those
// loops changed too.
constexpr RowSpec kRows[] = {
    {"GamePlayed", "STAT_GAMES_PLAYED", "Games played"}, {"GameWon", "STAT_GAMES_WON", "Games won"},
    {"WinRatio", "STAT_WIN_RATIO", "Win rate"},          {"BestMoves", "STAT_BEST_MOVES", "Fewest moves"},
    {"BestTime", "STAT_BEST_TIME", "Best time"},         {"BestScore", "STAT_BEST_SCORE", "Best score"},
};
// The columns, left to right: both modes, one-card draw, three-card draw.
constexpr const char* kColumns[] = {"All", "Mode1", "Mode2"};

ui::NodeSpec HeaderRow() {
  // In the order of kColumns; a swap here would head a column with another mode's name.
  const char* terms[][2] = {{"STAT_ALL", "All"}, {"STAT_DRAW_ONE", "1 Card"}, {"STAT_DRAW_THREE", "3 Cards"}};
  ui::NodeSpec row = ui::Image("Header")
                         .Sprite("UI/Statistics/HeaderBar")
                         .Sliced({24, 24, 0, 0})
                         .Size(630, 64)
                         .Pos(0, kHeaderY)
                         .RaycastTarget(false);
  for (int c = 0; c < 3; ++c)
    row.Child(ui::Text(kColumns[c])
                  .Label(DialogParts::Term(terms[c][0], terms[c][1]))
                  .FontSize(24)
                  .Align(engine::TextAlign::MiddleCenter)
                  .Outline(DialogParts::kLabelOutline, 2)
                  .Size(kColumnWidth, 56)
                  .Pos(kColumnX[c], 0)
                  .RaycastTarget(false));
  return row;
}

ui::NodeSpec FigureRow(int index) {
  const RowSpec& spec = kRows[index];
  // Every other row on a light stripe, so a figure is easy to follow across.
  ui::NodeSpec row =
      index % 2 == 0
          ? ui::Image(spec.name).Sprite("UI/Statistics/RowStripe").Sliced({20, 20, 0, 0}).RaycastTarget(false)
          : ui::Panel(spec.name);
  row.Size(630, kRowStep - 6).Pos(0, kFirstRowY - kRowStep * index);
  row.Child(DialogParts::Label("Label", DialogParts::Term(spec.term, spec.fallback), 26)
                .Align(engine::TextAlign::MiddleLeft)
                .Wrap()
                .Size(kLabelWidth, kRowStep - 8)
                .Pos(kLabelX, 0));
  // A cell is named column first, then row, such as Mode1BestTime, and stays empty until SetText
  // fills it.
  for (int c = 0; c < 3; ++c)
    row.Child(
        DialogParts::Label(std::string(kColumns[c]) + spec.name, "", 32).Size(kColumnWidth, 56).Pos(kColumnX[c], 0));
  return row;
}

engine::Text* TextAt(engine::Node* panel, const std::string& path) {
  engine::Node* node = panel ? panel->FindPath(path) : nullptr;
  return node ? node->GetComponent<engine::Text>() : nullptr;
}

void Put(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.Get()) t->SetText(value);
}

}  // namespace

void UITipStatistics::RegisterTemplate() {
  ui::RegisterTemplate(TemplatePath, [] {
    std::vector<ui::NodeSpec> children;
    children.push_back(ui::Panel("Table").Stretch().Child(HeaderRow()));
    // back() is the Table panel here, because nothing else has been added yet; the rows must go in
    // before the buttons are pushed.
    for (int i = 0; i < 6; ++i) children.back().Child(FigureRow(i));
    children.push_back(
        DialogParts::Button("BtnReset", DialogParts::Orange, DialogParts::Term("STAT_RESET", "Reset"), 270)
            .Pos(0, -240));
    // Sharing has nowhere to go on this platform, so the button stays hidden like the win dialog's.
    children.push_back(DialogParts::Button("BtnShare", DialogParts::Blue, DialogParts::Term("STAT_SHARE", "Share"), 270)
                           .Pos(150, -240)
                           .Active(false));
    return DialogParts::Frame("UITipStatistics", kPanelWidth, kPanelHeight,
                              DialogParts::Term("STATISTICS", "Statistics"), std::move(children))
        .Add<UITipStatistics>()
        .Then([](engine::Node& root) { DialogParts::WireFrame(*root.GetComponent<UITipStatistics>(), root); });
  });
}

void UITipStatistics::Awake() {
  engine::Node* panel = DialogParts::PanelOf(*node());
  // Without a panel the rest still runs: the lookups give null fields, and Put skips those.
  if (!panel) engine::Log::Error("UITipStatistics: the dialog has no Panel");
  engine::Ref<engine::Text>* fields[3][6] = {
      {&AllGamePlayed, &AllGameWon, &AllWinRatio, &AllBestMoves, &AllBestTime, &AllBestScore},
      {&Mode1GamePlayed, &Mode1GameWon, &Mode1WinRatio, &Mode1BestMoves, &Mode1BestTime, &Mode1BestScore},
      {&Mode2GamePlayed, &Mode2GameWon, &Mode2WinRatio, &Mode2BestMoves, &Mode2BestTime, &Mode2BestScore}};
  // For c = 1 and r = 4 the path is Table/BestTime/Mode1BestTime, and the text goes into the field
  // Mode1BestTime.
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 6; ++r)
      *fields[c][r] = TextAt(panel, std::string("Table/") + kRows[r].name + "/" + kColumns[c] + kRows[r].name);

  engine::Ref<UITipStatistics> self(this);
  auto wire = [&](const char* name, void (UITipStatistics::*action)()) {
    engine::Node* button = panel ? panel->Find(name) : nullptr;
    SetBtnOnClick(button ? button->GetComponent<UIButton>() : nullptr, [self, action] {
      if (UITipStatistics* tip = self.Get(); tip && !tip->IsClosing()) (tip->*action)();
    });
  };
  if (panel) {
    // The limits sit a little inside the boxes: 230 of a 270-wide button and 110 of a 116-wide
    // column.
    for (const char* button : {"BtnReset/Text", "BtnShare/Text"}) FitLabel(panel->FindPath(button), 230);
    for (const char* column : kColumns)
      FitLabel(panel->FindPath(std::string("Table/Header/") + column), kColumnWidth - 6);
  }
  wire("BtnReset", &UITipStatistics::BtnReset);
  wire("BtnShare", &UITipStatistics::BtnShare);
  // Filled now as well as before the show, so the pop-in never shows empty cells.
  SetText();
  UIFloatDialog::Awake();
}

void UITipStatistics::BeforeShow() { SetText(); }

void UITipStatistics::FitLabel(engine::Node* label, float width) {
  engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr;
  if (!text) return;
  // Each pass takes 2 off the size and measures again. A header of size 24 can go to 22 and then
  // 20, where the loop ends even if the text is still too wide.
  float size = text->fontSize();
  while (size > kSmallestFont && text->preferredWidth() > width) text->SetFontSize(size -= 2);
}

std::string UITipStatistics::RatioText(double ratio) {
  // Fifteen significant digits hide the binary tail of ratio * 100 (0.67 * 100 is
  // 67.00000000000001), so whole percentages print without decimals.
  char buffer[40];
  // A ratio of 0.5 prints as 50%, while one third prints as 33.3333333333333%, since %g drops
  // trailing zeros but does not round to whole numbers.
  std::snprintf(buffer, sizeof buffer, "%.15g", ratio * 100);
  return std::string(buffer) + "%";
}

std::string UITipStatistics::MovesText(int moves) {
  // The stored marker for no result has to be caught here, or it would be printed as a real count.
  return moves == DataStatisticsSave::NoBestMoves ? "---" : std::to_string(moves);
}

std::string UITipStatistics::TimeText(int seconds) {
  if (seconds == DataStatisticsSave::NoBestTimes) return "--:--";
  char buffer[32];
  // Minutes are not carried into hours: 125 seconds give 02:05 and 3725 give 62:05.
  std::snprintf(buffer, sizeof buffer, "%02d:%02d", seconds / 60, seconds % 60);
  return buffer;
}

// Zero stands for no score yet, so a best score that is really 0 also shows as dashes.
std::string UITipStatistics::ScoreText(int score) { return score == 0 ? "---" : std::to_string(score); }

void UITipStatistics::SetText() {
  const DataStatistics* statistics = DataStatistics::Instance();
  if (!statistics) return;  // application quitting
  const DataStatisticsSave& s = statistics->dataSave;
  // The All figures are read as stored, not added up here from the two modes.
  Put(AllGamePlayed, std::to_string(s.Allplaytimes));
  Put(AllGameWon, std::to_string(s.Allwintimes));
  Put(AllWinRatio, RatioText(s.Allwinratio));
  Put(AllBestMoves, MovesText(s.Allbestmoves));
  Put(AllBestTime, TimeText(s.Allbesttimes));
  Put(AllBestScore, ScoreText(s.Allbestscore));
  Put(Mode1GamePlayed, std::to_string(s.Mode1playtimes));
  Put(Mode1GameWon, std::to_string(s.Mode1wintimes));
  Put(Mode1WinRatio, RatioText(s.Mode1winratio));
  Put(Mode1BestMoves, MovesText(s.Mode1bestmoves));
  Put(Mode1BestTime, TimeText(s.Mode1besttimes));
  Put(Mode1BestScore, ScoreText(s.Mode1bestscore));
  Put(Mode2GamePlayed, std::to_string(s.Mode2playtimes));
  Put(Mode2GameWon, std::to_string(s.Mode2wintimes));
  Put(Mode2WinRatio, RatioText(s.Mode2winratio));
  Put(Mode2BestMoves, MovesText(s.Mode2bestmoves));
  Put(Mode2BestTime, TimeText(s.Mode2besttimes));
  Put(Mode2BestScore, ScoreText(s.Mode2bestscore));
}

void UITipStatistics::BtnReset() {
  // Nothing is erased and no cell is rewritten here; the press just asks the host for a further
  // dialog.
  if (DialogHost* host = DialogHost::Current()) host->ShowTipStatisticsSure(true, true);
}

void UITipStatistics::BtnShare() {}

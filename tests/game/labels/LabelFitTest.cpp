#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/localization/TermTable.h"
#include "engine/sdl/SdlFontMetrics.h"
#include "engine/sdl/TextShaper.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/daily/DataGameDaily.h"
#include "game/daily/UIDaily.h"
#include "game/daily/UIDailyItem.h"
#include "game/screens/UIControl.h"
#include "game/screens/UIGame.h"
#include "game/screens/UITipChest.h"
#include "tests/support/game/GameBoot.h"

namespace {

// Labels whose term changes with the game's state: the mode name and the win dialog's
// button say something else in a daily game.
// The calendar's month label shows the start-up month (June) and every other one in turn.
const std::map<std::string, std::vector<std::string>> kOtherTerms = {
    {"CLASSIC", {"DAILY"}},
    {"TIP_WIN_BUTTON_PLAY", {"TIP_WIN_BUTTON_DONE"}},
    {"JUNE",
     {"JANUARY", "FEBRUARY", "MARCH", "APRIL", "MAY", "JULY", "AUGUST", "SEPTEMBER", "OCTOBER", "NOVEMBER",
      "DECEMBER"}},
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A label found in the scene: its text's settings and the keys of the terms it shows.
struct Label {
  std::string path;
  const engine::Text* text = nullptr;
  float width = 0, height = 0;
  std::set<std::string> keys;
  std::string number;  // what fills the term's "{0}"
};

// The key of the English term text shows, with what fills its "{0}"; false when it shows none.
bool TermOf(const engine::TermTable& table, const std::string& shown, std::string& key, std::string& number) {
  const int english = table.ColumnOf("en");
  for (const std::string& k : table.keys()) {
    const std::string term = table.Find(k, english).value_or("");
    if (term.empty()) continue;
    if (shown == term || shown == k) {
      key = k;
      return true;
    }
    const size_t at = term.find("{0}");
    if (at == std::string::npos || shown.size() <= term.size() - 3) continue;
    const std::string before = term.substr(0, at), after = term.substr(at + 3);
    const std::string middle = shown.substr(before.size(), shown.size() - before.size() - after.size());
    if (shown.starts_with(before) && shown.ends_with(after) && !middle.empty() &&
        middle.find_first_not_of("0123456789") == std::string::npos) {
      key = k;
      number = middle;
      return true;
    }
  }
  return false;
}

void Collect(const engine::Node& node, const engine::TermTable& table, std::map<std::string, Label>& labels) {
  const auto* text = node.GetComponent<engine::Text>();
  const auto* rect = engine::RectTransform::Of(&node);
  std::string key, number;
  if (text && rect && TermOf(table, text->text(), key, number)) {
    Label& label = labels[node.Path()];
    label.path = node.Path();
    label.text = text;
    label.width = rect->rect().width;
    label.height = rect->rect().height;
    label.keys.insert(key);
    if (auto other = kOtherTerms.find(key); other != kOtherTerms.end())
      label.keys.insert(other->second.begin(), other->second.end());
    label.number = number;
  }
  for (const auto& child : node.children()) Collect(*child, table, labels);
}

class LabelFitTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(TTF_Init(), 0); }
  void TearDown() override {
    boot_.reset();
    shaper_.reset();
    fonts_.reset();
    TTF_Quit();
  }

  std::unique_ptr<engine::FontLibrary> fonts_ = std::make_unique<engine::FontLibrary>();
  std::unique_ptr<engine::TextShaper> shaper_ = std::make_unique<engine::TextShaper>(*fonts_);
  engine::SdlFontMetrics metrics_{*shaper_};
  std::unique_ptr<game_testing::GameBoot> boot_;
};

TEST_F(LabelFitTest, EveryTermOfEveryLanguageFitsTheBoxOfEachLabelThatShowsIt) {
  const engine::TermTable table =
      engine::TermTable::Parse(ReadFile(std::string(SOLITAIRE_ASSETS_DIR) + "/Localization/terms.csv"));
  ASSERT_FALSE(table.empty());

  // The real game at the design size (one pixel per unit), measuring with the real fonts as
  // the desktop game does, so labels sized from their text get the sizes the player sees.
  boot_ = std::make_unique<game_testing::GameBoot>();
  boot_->driver.ui().SetFontMetrics(&metrics_);
  ASSERT_TRUE(boot_->BootToTable());
  UIControl* control = boot_->control();
  ASSERT_NE(control, nullptr);

  // Every dialog that shows terms, opened as the player opens it; the table itself first.
  const std::vector<std::function<void()>> openers = {
      [] {},
      [&] { control->ShowTipGame(false); },
      [&] { control->ShowTipWin(false); },
      [&] { control->ShowTipStatistics(false); },
      [&] { control->ShowTipStatisticsSure(true, false); },
      [&] { control->ShowTipStatisticsSure(false, false); },
      [&] { control->ShowTipScore(false); },
      [&] { control->ShowTipRate(false); },
      [&] { control->ShowTipDailyLogin(false); },
      [&] { control->ShowTipOption(false); },
      [&] {
        // The notice is hidden until a draw-mode change shows it.
        if (auto* notice = boot_->harness.root().FindPath("CanvasFloat/UITipOption/Panel/TextCardHolder/TextCard"))
          notice->SetActive(true);
      },
      [&] { control->ShowTipLanguage(false); },
      // The daily calendar on today, then on a day already won (its play button says "Replay").
      [&] { boot_->game()->ShowDaily(); },
      [&] {
        DataGameDaily::Instance()->FinishOneDailyChallenge(2024, 6, 14, Define::DayState::isFinish, 3, 100);
        if (UIDaily* daily = control->uiDaily.Get()) daily->SelectDay(daily->CellOfDay(14));
      },
      [&] { control->ShowTipDailyGuide(false); },
      // The month's chest before the pick, with its prize shown, and with its two overlays.
      [&] { control->ShowTipChest(false, false, {}); },
      [&] {
        if (UITipChest* chest = control->uiTipChest.Get()) chest->BtnChest2();
      },
      [&] {
        if (UITipChest* chest = control->uiTipChest.Get()) {
          chest->ShowVideoOpen();
          chest->ShowVideoUnavailable();
        }
      },
  };
  std::map<std::string, Label> labels;
  for (const auto& open : openers) {
    open();
    boot_->harness.RunSeconds(1);
    Collect(boot_->harness.root(), table, labels);
  }
  std::set<std::string> shown;
  for (const auto& [path, label] : labels) shown.insert(label.keys.begin(), label.keys.end());
  for (const char* key : {"DAILY", "TIP_WIN_BUTTON_PLAY", "SCORE", "STAT_RESET_STATISTICS_ASK", "RATE_CONTENT", "JUNE",
                          "REPLAY", "WEEK_WED", "TIP_DAILY_GUIDE_STEP2", "TIP_CHEST_PICK", "TIP_CHEST_DOUBLE",
                          "TIP_CHEST_VIDEO_WAIT", "TIP_CHEST_NO_VIDEO"})
    EXPECT_TRUE(shown.count(key)) << "no label found showing " << key;

  std::vector<std::string> overflows;
  for (const auto& [path, label] : labels) {
    for (const std::string& key : label.keys) {
      for (size_t column = 0; column < table.languages().size(); ++column) {
        std::string term = table.Find(key, int(column)).value_or("");
        if (const size_t at = term.find("{0}"); at != std::string::npos) term.replace(at, 3, label.number);
        if (term.empty()) continue;
        engine::DrawText t;
        t.runs = {{term, engine::Color::White()}};
        t.box = {0, 0, label.width, label.height};
        t.fontPixels = label.text->fontSize();
        t.minFontPixels = label.text->fitToRect() ? label.text->minFontSize() : 0;
        t.align = label.text->alignment();
        t.wrap = label.text->wrap();
        t.hasOutline = label.text->hasOutline();
        t.outlinePixels = label.text->outlineWidth();
        t.language = table.languages()[column];
        engine::ShapedText shaped = shaper_->Render(t);
        if (!shaped.fill) {
          overflows.push_back(t.language + " " + key + " in " + path + ": nothing drawn");
          continue;
        }
        // The picture holds the laid-out text with the outline around it.
        const int width = shaped.fill->w - 2 * shaped.outlinePixels;
        const int height = shaped.fill->h - 2 * shaped.outlinePixels;
        if (float(width) > label.width + 0.5f || float(height) > label.height + 0.5f)
          overflows.push_back(t.language + " " + key + " \"" + term + "\" in " + path + ": " + std::to_string(width) +
                              "x" + std::to_string(height) + " in " + std::to_string(int(label.width)) + "x" +
                              std::to_string(int(label.height)));
      }
    }
  }
  std::string report;
  for (size_t i = 0; i < overflows.size() && i < 40; ++i) report += "\n  " + overflows[i];
  EXPECT_TRUE(overflows.empty()) << overflows.size() << " texts spill out of their labels:" << report;
}

}  // namespace

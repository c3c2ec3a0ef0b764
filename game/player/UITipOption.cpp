/*
 * Builds the options dialog, shows the stored settings on its switches and writes each change
 * straight back. Two tables describe the switch rows: kSwitches, whose rows have a handler method
 * each, and kSolverSwitches, whose rows carry their own getter and setter. RegisterTemplate makes
 * nodes from the tables and Awake finds them again by the same names. Awake also sets the switches
 * to their stored values, with isFirstTime holding back sounds and notices meanwhile. The buttons
 * for other dialogs close this one first and open the next from the after-close callback.
 */
#include "game/player/UITipOption.h"

#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Sequence.h"
#include "engine/core/Tween.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "game/foundation/GameAnalytics.h"
#include "game/framework/DialogHost.h"
#include "game/framework/DialogParts.h"
#include "game/player/DataSetting.h"
#include "game/player/DataSolverSetting.h"
#include "game/player/Language.h"
#include "game/player/NotificationManager.h"
#include "game/solitaire/Define.h"

namespace ui = engine::ui;

namespace {

constexpr float kPanelWidth = 640, kPanelHeight = 1180;
// Rows are 78 apart. The five switches stand at 470, 392, 314, 236 and 158, the heading at 88 and
// the four solver rows at 22, -56, -134 and -212. A fifth solver row would land at -290, just 30
// above the centre of the language row.
constexpr float kRowWidth = 520, kFirstRowY = 470, kRowStep = 78;
// The solver's switches stand under their own heading below the others.
constexpr float kSolverHeadingY = 88, kFirstSolverRowY = 22, kSolverFontSize = 28;
constexpr float kLanguageY = -320, kButtonsY = -440;
constexpr float kFlagWidth = 94, kFlagHeight = 64;
constexpr float kNoticeWidth = 600, kNoticeHeight = 90;
constexpr engine::Color kNoticeInk = engine::Color::FromRgba(0xFFE066FF);
constexpr engine::Color kNoticeOutline = engine::Color::FromRgba(0x5A3B1EFF);

// The switch rows, top to bottom: node name, term and English fallback.
struct SwitchSpec {
  const char* name;
  const char* term;
  const char* fallback;
};
// The order is that of SwitchIndex, since Awake uses one index for this table, its wirings and
// isFirstTime. A row moved here alone would pair its switch with another row's handler and stored
// value.
constexpr SwitchSpec kSwitches[UITipOption::kSwitchCount] = {
    {"Sound", "OPTION_SOUND", "Sound"},
    {"Music", "OPTION_MUSIC", "Music"},
    {"CardNum", "OPTION_DRAW_THREE", "Draw three cards"},
    {"HandType", "OPTION_LEFT_HAND", "Left-handed"},
    {"Notification", "OPTION_NOTIFICATIONS", "Notifications"},
};

// The solver's switch rows: node name, term, English fallback and the stored value.
struct SolverSwitchSpec {
  const char* name;
  const char* term;
  const char* fallback;
  bool (DataSolverSetting::*stored)() const;
  void (DataSolverSetting::*store)(bool);
};
constexpr SolverSwitchSpec kSolverSwitches[] = {
    {"DeadEndNotice", "OPTION_DEAD_END", "Tell me when the deal can't be won any more",
     &DataSolverSetting::GetDeadEndNotice, &DataSolverSetting::SetDeadEndNotice},
    {"WarnLosingMove", "OPTION_WARN_LOSING", "Warn me before a move that loses the deal",
     &DataSolverSetting::GetWarnLosingMove, &DataSolverSetting::SetWarnLosingMove},
    {"LineHints", "OPTION_LINE_HINTS", "Hints follow a winning line", &DataSolverSetting::GetLineHints,
     &DataSolverSetting::SetLineHints},
    {"FourColourSuits", "OPTION_FOUR_COLOURS", "Four-colour suits", &DataSolverSetting::GetFourColourSuits,
     &DataSolverSetting::SetFourColourSuits},
};

std::string BoolText(bool value) { return value ? "True" : "False"; }

ui::NodeSpec LanguageRow() {
  // The flags share one spot, centred at -260 + 47 = -213, and start hidden; BeforeShow turns one
  // on. The button is 396 wide and centred at 62, which leaves a gap of 30 beside the flag.
  ui::NodeSpec flags = ui::Panel("Flags").Size(kFlagWidth, kFlagHeight).Pos(-kRowWidth / 2 + kFlagWidth / 2, 0);
  for (std::string_view code : kLanguageCodes)
    flags.Child(ui::Image(std::string(code))
                    .Sprite("UI/Flag/" + std::string(code))
                    .Size(kFlagWidth, kFlagHeight)
                    .RaycastTarget(false)
                    .Active(false));
  return ui::Panel("Language")
      .Size(kRowWidth, DialogParts::kButtonHeight)
      .Pos(0, kLanguageY)
      .Child(std::move(flags))
      .Child(DialogParts::Button("BtnShowLanguage", DialogParts::Blue, DialogParts::Term("LANGUAGE", "Language"),
                                 kRowWidth - kFlagWidth - 30)
                 .Pos(kFlagWidth / 2 + 15, 0));
}

}  // namespace

void UITipOption::RegisterTemplate() {
  ui::RegisterTemplate(TemplatePath, [] {
    std::vector<ui::NodeSpec> children;
    for (int i = 0; i < kSwitchCount; ++i)
      children.push_back(DialogParts::SwitchRow(kSwitches[i].name,
                                                DialogParts::Term(kSwitches[i].term, kSwitches[i].fallback), kRowWidth)
                             .Pos(0, kFirstRowY - kRowStep * i));
    children.push_back(DialogParts::Label("SolverHeading", DialogParts::Term("OPTION_SOLVER", "Winnable deals"), 34)
                           .Size(kRowWidth, 56)
                           .Pos(0, kSolverHeadingY));
    for (size_t i = 0; i < std::size(kSolverSwitches); ++i)
      children.push_back(DialogParts::SwitchRow(kSolverSwitches[i].name,
                                                DialogParts::Term(kSolverSwitches[i].term, kSolverSwitches[i].fallback),
                                                kRowWidth, false, kSolverFontSize)
                             .Pos(0, kFirstSolverRowY - kRowStep * static_cast<float>(i)));
    children.push_back(LanguageRow());
    const float half = kRowWidth / 2 - 5;
    children.push_back(DialogParts::Button("BtnShowStatistics", DialogParts::Green,
                                           DialogParts::Term("STATISTICS", "Statistics"), kRowWidth / 2 - 10)
                           .Pos(-half / 2 - 5, kButtonsY));
    children.push_back(DialogParts::Button("BtnShowScore", DialogParts::Orange,
                                           DialogParts::Term("STAT_BEST_SCORES", "Best Scores"), kRowWidth / 2 - 10)
                           .Pos(half / 2 + 5, kButtonsY));
    // Sharing has nowhere to go on this platform, so the button stays hidden like the win dialog's.
    children.push_back(DialogParts::Button("BtnShare", DialogParts::Blue, DialogParts::Term("STAT_SHARE", "Share"))
                           .Pos(0, kButtonsY - 120)
                           .Active(false));
    // The notice floats up from the draw-mode row, over the rows above it.
    children.push_back(
        ui::Panel("TextCardHolder")
            .Size(kNoticeWidth, kNoticeHeight)
            .Pos(0, kFirstRowY - kRowStep * static_cast<float>(kCardNum))
            .Child(ui::Text("TextCard")
                       .Label(DialogParts::Term("OPTION_DRAW_NOTICE", "The new draw applies from the next deal"))
                       .FontSize(32)
                       .Tint(kNoticeInk)
                       .Outline(kNoticeOutline, 4)
                       .Align(engine::TextAlign::MiddleCenter)
                       .Wrap()
                       .Size(kNoticeWidth, kNoticeHeight)
                       .RaycastTarget(false)
                       .Active(false)));
    return DialogParts::Frame("UITipOption", kPanelWidth, kPanelHeight, DialogParts::Term("OPTIONS", "Options"),
                              std::move(children))
        .Add<UITipOption>()
        .Then([](engine::Node& root) { DialogParts::WireFrame(*root.GetComponent<UITipOption>(), root); });
  });
}

void UITipOption::Awake() {
  engine::Node* panel = DialogParts::PanelOf(*node());
  if (!panel) {
    engine::Log::Error("UITipOption: the dialog has no Panel");
    // The base class still gets its Awake. mFlag stays empty and mTextCard null, and both
    // BeforeShow and the notice cope with that.
    UIFloatDialog::Awake();
    return;
  }
  engine::Ref<UITipOption> self(this);
  auto wire = [&](const char* name, void (UITipOption::*action)()) {
    engine::Node* button = panel->FindPath(name);
    SetBtnOnClick(button ? button->GetComponent<UIButton>() : nullptr, [self, action] {
      // A press that arrives while the dialog is closing is dropped, so it cannot replace the
      // after-close callback or open a second dialog.
      if (UITipOption* tip = self.Get(); tip && !tip->IsClosing()) (tip->*action)();
    });
  };
  wire("Language/BtnShowLanguage", &UITipOption::BtnShowLanguage);
  wire("BtnShowStatistics", &UITipOption::BtnShowStatistics);
  wire("BtnShowScore", &UITipOption::BtnShowScore);
  wire("BtnShare", &UITipOption::BtnShare);

  if (engine::Node* text = panel->FindPath("TextCardHolder/TextCard")) mTextCard = text->GetComponent<engine::Text>();
  // An entry is added even when its picture is missing, so position i stays language value i for
  // BeforeShow.
  mFlag.clear();
  for (std::string_view code : kLanguageCodes)
    mFlag.emplace_back(panel->FindPath("Language/Flags/" + std::string(code)));

  // Each switch is set to its stored value with its handler attached, as a player would see
  // it; the true isFirstTime entry keeps that first call silent.
  isFirstTime.fill(true);
  const DataSetting* setting = DataSetting::Instance();
  struct Wiring {
    engine::Ref<engine::Toggle>* field;
    void (UITipOption::*handler)(bool);
    bool (DataSetting::*stored)() const;
  };
  const Wiring wirings[kSwitchCount] = {
      {&ToggleSound, &UITipOption::ClickToggleSound, &DataSetting::GetGameSound},
      {&ToggleMusic, &UITipOption::ClickToggleMusic, &DataSetting::GetGameMusic},
      {&ToggleCardNum, &UITipOption::ClickToggleCardNum, &DataSetting::GetIsDraw3Card},
      {&ToggleHandType, &UITipOption::ClickToggleHandType, &DataSetting::GetIsLeftHand},
      {&ToggleNotification, &UITipOption::ClickToggleNotification, &DataSetting::GetNotification},
  };
  for (int i = 0; i < kSwitchCount; ++i) {
    engine::Node* row = panel->FindPath(std::string(kSwitches[i].name) + "/Toggle");
    engine::Toggle* toggle = row ? row->GetComponent<engine::Toggle>() : nullptr;
    *wirings[i].field = toggle;
    if (toggle) {
      toggle->onValueChanged.Add([self, handler = wirings[i].handler](bool isOn) {
        if (UITipOption* tip = self.Get()) (tip->*handler)(isOn);
      });
      if (setting) toggle->SetIsOn((setting->*wirings[i].stored)());
    }
    // Cleared once this switch holds its value, so later changes count as the player's. Clearing
    // it before SetIsOn could sound a click and float the draw notice while the dialog is being
    // built.
    isFirstTime[i] = false;
  }
  WireSolverSwitches(*panel);
  UIFloatDialog::Awake();
}

void UITipOption::WireSolverSwitches(engine::Node& panel) {
  // Set before their handlers are attached, so setting them up is silent.
  engine::Ref<UITipOption> self(this);
  DataSolverSetting* solver = DataSolverSetting::Instance();
  for (const SolverSwitchSpec& spec : kSolverSwitches) {
    engine::Node* row = panel.FindPath(std::string(spec.name) + "/Toggle");
    engine::Toggle* toggle = row ? row->GetComponent<engine::Toggle>() : nullptr;
    if (!toggle || !solver) continue;
    toggle->SetIsOn((solver->*spec.stored)());
    // The name and the member pointer come from a constant table, so the copies stay valid for as
    // long as the handler lives. The setting is looked up again at each change and written even
    // when the dialog can no longer be reached.
    toggle->onValueChanged.Add([self, name = spec.name, store = spec.store](bool isOn) {
      engine::Log::Info(std::string("Solver switch ") + name + " is " + BoolText(isOn));
      if (DataSolverSetting* setting = DataSolverSetting::Instance()) (setting->*store)(isOn);
      if (UITipOption* tip = self.Get()) tip->PlayClick(kSwitchCount);
    });
  }
}

void UITipOption::BeforeShow() {
  const DataSetting* setting = DataSetting::Instance();
  // With no settings object the first flag is shown. An index past the end of mFlag hides them
  // all.
  const size_t current = setting ? static_cast<size_t>(setting->GetLanguageIndex()) : 0;
  for (size_t i = 0; i < mFlag.size(); ++i)
    if (engine::Node* flag = mFlag[i].Get()) flag->SetActive(i == current);
}

void UITipOption::PlayClick(SwitchIndex index) const {
  const DataSetting* setting = DataSetting::Instance();
  // The range test comes first because isFirstTime has five entries and kSwitchCount is 5; reading
  // that entry would run past the array. The sound setting is read here, after ClickToggleSound
  // has stored its new value.
  if ((index < kSwitchCount && isFirstTime[index]) || !setting || !setting->GetGameSound()) return;
  if (DialogHost* host = DialogHost::Current()) host->PlayEffect("se_btnclick");
}

void UITipOption::ClickToggleSound(bool isOn) {
  engine::Log::Info("ToggleSound is " + BoolText(isOn));
  // Stored before the click is asked for: turning sound on is heard at once, turning it off is
  // silent.
  if (DataSetting* setting = DataSetting::Instance()) setting->SetGameSound(isOn);
  if (DialogHost* host = DialogHost::Current()) host->SetGameSound(isOn);
  PlayClick(kSound);
}

void UITipOption::ClickToggleMusic(bool isOn) {
  engine::Log::Info("ToggleMusic is " + BoolText(isOn));
  if (DataSetting* setting = DataSetting::Instance()) setting->SetGameMusic(isOn);
  if (DialogHost* host = DialogHost::Current()) host->SetGameMusic(isOn);
  PlayClick(kMusic);
}

void UITipOption::ClickToggleCardNum(bool isOn) {
  engine::Log::Info("Is draw three card " + BoolText(isOn));
  if (DataSetting* setting = DataSetting::Instance()) setting->SetIsDraw3Card(isOn);
  // During set-up the stored value is just written back; sound and notice wait for a real change
  // by the player.
  if (isFirstTime[kCardNum]) return;
  PlayClick(kCardNum);
  // A further flip while the notice is up changes the setting but starts no second animation on
  // the same text.
  if (isShowingAni) return;
  // The deal on the table keeps its draw mode; the notice tells when the new one starts, and
  // is not needed when the table already draws this way.
  const DialogHost* host = DialogHost::Current();
  // With a one-card table on screen, switching to three cards shows the notice and switching back
  // does not. Away from the game screen no table is compared, so either choice shows the notice.
  if (host && host->IsGameScreenShown() && host->TableIsDraw3Card() == isOn) return;
  ShowAnimationTextCard();
}

void UITipOption::ClickToggleHandType(bool isOn) {
  engine::Log::Info("Is left hand " + BoolText(isOn));
  if (DataSetting* setting = DataSetting::Instance()) setting->SetIsLeftHand(isOn);
  if (isFirstTime[kHandType]) return;
  PlayClick(kHandType);
  if (DialogHost* host = DialogHost::Current(); host && host->IsGameScreenShown()) host->RefreshHandType();
}

void UITipOption::ClickToggleNotification(bool isOn) {
  PlayClick(kNotification);
  // There is no early return for set-up here: a call made while Awake sets the switch also hands
  // the stored value to the notification manager.
  if (DataSetting* setting = DataSetting::Instance()) setting->SetNotification(isOn);
  if (NotificationManager* manager = NotificationManager::Instance()) manager->SetNotificationsEnabled(isOn);
}

void UITipOption::ShowAnimationTextCard() {
  engine::Text* text = mTextCard.Get();
  // Returning before isShowingAni is set matters: with no text there is no tween to clear it
  // again, and later notices would be blocked.
  if (!text) return;
  isShowingAni = true;
  // Both alphas start at zero, since the letters and their outline are faded separately; the
  // colours themselves are kept.
  engine::Color ink = text->color(), outline = text->outlineColor();
  ink.a = 0;
  outline.a = 0;
  text->SetColor(ink);
  text->SetOutline(outline, text->outlineWidth());
  engine::Node* notice = text->node();
  // The holder is centred on the draw-mode row at 314, so the notice travels from 364 to 464 in
  // panel units.
  notice->SetLocalPosition({0, NoticeStartY, 0});
  notice->SetActive(true);

  // Fade, hold and fade take 0.2 + 1.1 + 0.2 = 1.5 seconds, the same as the rise. The completion
  // of the rise hides the text, so a shorter rise would cut off the fade-out.
  engine::Sequence::Create()
      .Append(engine::Tween::Fade(text, 1, NoticeFadeSeconds))
      .AppendInterval(NoticeHoldSeconds)
      .Append(engine::Tween::Fade(text, 0, NoticeFadeSeconds));
  engine::Ref<engine::Text> held(text);
  // This pair lets the tween read and write the outline's colour. Either copes with a text that is
  // gone, and the outline width is carried over because SetOutline takes both.
  auto outlineColor = [held] { return held ? held->outlineColor() : engine::Color{}; };
  auto setOutline = [held](const engine::Color& c) {
    if (engine::Text* t = held.Get()) t->SetOutline(c, t->outlineWidth());
  };
  engine::Sequence::Create()
      .Append(engine::Tween::Fade(text, outlineColor, setOutline, 1, NoticeFadeSeconds))
      .AppendInterval(NoticeHoldSeconds)
      .Append(engine::Tween::Fade(text, outlineColor, setOutline, 0, NoticeFadeSeconds));
  engine::Ref<UITipOption> self(this);
  engine::Tween::LocalMoveY(notice, NoticeEndY, NoticeRiseSeconds).OnComplete([self] {
    UITipOption* tip = self.Get();
    if (!tip) return;
    if (engine::Text* t = tip->mTextCard.Get()) t->node()->SetActive(false);
    tip->isShowingAni = false;
  });
}

void UITipOption::CloseThenOpen(void (DialogHost::*open)(bool)) {
  // The callback is set before Close so that it is in place whenever closing ends. The host is
  // looked up when it runs, not when the button is pressed.
  SetAfterCloseCallback([open] {
    if (DialogHost* host = DialogHost::Current()) (host->*open)(true);
  });
  Close(true);
}

void UITipOption::BtnShowLanguage() { CloseThenOpen(&DialogHost::ShowTipLanguage); }

void UITipOption::BtnShowStatistics() {
  GameAnalytics::Send(Define::UMENG_CLICK_MENU_BUTTON, "Statistics");
  CloseThenOpen(&DialogHost::ShowTipStatistics);
}

void UITipOption::BtnShowScore() {
  GameAnalytics::Send(Define::UMENG_CLICK_MENU_BUTTON, "Score");
  CloseThenOpen(&DialogHost::ShowTipScore);
}

void UITipOption::BtnShare() {}

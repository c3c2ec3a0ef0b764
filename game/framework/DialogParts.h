#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Node.h"
#include "engine/ui/UiBuilder.h"

class UIDialog;
class UIFloatDialog;

// The pieces every pop-up's template is made of, so that all dialogs share one look: a dimmed
// backdrop that swallows taps, the cream panel with its blue frame, the red title ribbon, the
// coloured buttons and the round close button. Layout numbers are design units (720 x 1280).
//
//   DialogParts::Frame("UITipStatistics", 600, 760, "Statistics",
//                      {DialogParts::Button("BtnOk", DialogParts::Green, "OK").Pos(0, -300)})
//
// gives  UITipStatistics / Mask  and  UITipStatistics / Panel / { Title / Text, BtnOk / Text, BtnClose }.
class DialogParts {
 public:
  enum ButtonColor { Green, Blue, Orange, Grey };

  static constexpr float kButtonHeight = 96;
  static constexpr float kButtonWidth = 260;
  static constexpr float kCloseSize = 80;
  static constexpr float kPopSeconds = 0.25f;
  // The ink of labels on the cream panel, and the outline of labels on coloured art.
  static constexpr engine::Color kInk = engine::Color::FromRgba(0x5A3B1EFF);
  static constexpr engine::Color kLabelOutline = engine::Color::FromRgba(0x00000066);

  // A full-screen black veil at this opacity; it is a hit target, so taps never reach the views
  // under the dialog.
  static engine::ui::NodeSpec Backdrop(std::string name = "Mask", float alpha = 0.6f);
  // The dialog panel (nine-sliced, so any size keeps its rounded frame), centred.
  static engine::ui::NodeSpec Panel(std::string name, float width, float height);
  // The title ribbon across the top edge of its parent, with its label in child "Text".
  static engine::ui::NodeSpec TitleRibbon(std::string name, std::string label, float width = 520);
  // A coloured button (a UIButton, so it clicks audibly) with its label in child "Text".
  static engine::ui::NodeSpec Button(std::string name, ButtonColor color, std::string label,
                                     float width = kButtonWidth);
  // The round close button, in the top-right corner of its parent.
  static engine::ui::NodeSpec CloseButton(std::string name = "BtnClose");
  // A text in the panel's ink, centred, for body copy and values.
  static engine::ui::NodeSpec Label(std::string name, std::string text, float fontSize = 34);
  // An on/off switch (a Toggle) whose "On" child is the lit picture, set to on without notifying.
  static engine::ui::NodeSpec Switch(std::string name, bool on = false);
  // A progress bar: the frame with a horizontally filled child "Fill" at this amount (0 to 1).
  static engine::ui::NodeSpec ProgressBar(std::string name, float width, float amount = 0);
  // A setting row across the panel: the label on the left (wrapped when long), the switch
  // "Toggle" on the right.
  static engine::ui::NodeSpec SwitchRow(std::string name, std::string label, float width, bool on = false,
                                        float fontSize = 36);
  // The panel's entry animation: a quick grow with a slight overshoot (plays backwards to close).
  static engine::ui::NodeSpec& PopIn(engine::ui::NodeSpec& panel);

  // A whole pop-up: a stretched root, the backdrop "Mask" and the panel "Panel" with its pop-in,
  // a title ribbon "Title" (left out when title is empty), panelChildren, and the close button
  // "BtnClose" drawn above them.
  static engine::ui::NodeSpec Frame(std::string name, float width, float height, std::string title,
                                    std::vector<engine::ui::NodeSpec> panelChildren = {}, bool closeButton = true);

  // The panel of a dialog built with Frame, or null.
  static engine::Node* PanelOf(engine::Node& root);
  // Fills a dialog made with Frame: its pop-in as the entry animation and, for a pop-up, the
  // close button in mCloseBtn. Call it from the template's Then step.
  static void WireFrame(UIDialog& view, engine::Node& root);
  static void WireFrame(UIFloatDialog& view, engine::Node& root);

  // A template's label in the current language: the term of key, or fallback when the term
  // table has none (so a template still reads in English without the table).
  static std::string Term(const char* key, const char* fallback);

  // The sprite of a button colour ("UI/Dialog/BtnGreen").
  static std::string ButtonSprite(ButtonColor color);
};

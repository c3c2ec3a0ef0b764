#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/framework/QBFloatDialog.h"
#include "game/platform/MsgBtnData.h"

namespace engine {
class Button;
class HorizontalLayoutGroup;
class Node;
class Text;
}  // namespace engine

// The framework's message dialog: a title, a text and a row of buttons made from data. Any
// button runs its callback and closes the dialog.
class QBCommonMsgDialog : public QBFloatDialog {
 public:
  static constexpr const char* TemplatePath = "Prefabs/QBCommonMsgDialog";
  // The template each button of the row is made from.
  static constexpr const char* ButtonTemplatePath = "Prefabs/QBCommonMsgDialogBtn";
  static constexpr float kSpacingFew = 50;   // fewer than three buttons
  static constexpr float kSpacingMany = 10;  // three or more
  static constexpr engine::Color kCancelColor = engine::Color::FromRgba(0xA9A9A9FF);
  static constexpr engine::Color kOkColor = engine::Color::FromRgba(0x51C5C1FF);

  engine::Ref<engine::Text> uiTitle;
  engine::Ref<engine::Text> uiContent;
  std::string btnItem = ButtonTemplatePath;
  engine::Ref<engine::HorizontalLayoutGroup> btnLayoutGroup;
  std::vector<engine::Ref<engine::Button>> buttons;
  std::vector<MsgBtnData> btnDataList;

  // Registers "Prefabs/QBCommonMsgDialog" and its button.
  static void RegisterTemplate();

  // "Cancel" (cancel) on the left, "Ok" (confirm) on the right.
  static QBCommonMsgDialog* Show(const std::string& title, const std::string& content, Callback<> confirm,
                                 Callback<> cancel, engine::Node* parent);
  // One "Ok" button (confirm).
  static QBCommonMsgDialog* Show(const std::string& title, const std::string& content, Callback<> confirm,
                                 engine::Node* parent);
  // The buttons given; none: a warning and no dialog.
  static QBCommonMsgDialog* Show(const std::string& title, const std::string& content,
                                 const std::vector<MsgBtnData>& btnDatas, engine::Node* parent);

  // Fills the texts and makes the buttons.
  void Set(const std::string& title, const std::string& content, const std::vector<MsgBtnData>& btnDatas);
  // Adds one button per data, in order, to the row.
  void AddBtns(const std::vector<MsgBtnData>& btnDatas);
  // A button: its callback, then the close.
  void OnBtnClickCallback(const MsgBtnData& data);

 protected:
  void Awake() override;
};

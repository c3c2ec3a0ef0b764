/*
 * Shows messages whose buttons are made from data. The two short Show overloads each prepare a
 * list of MsgBtnData and pass it to the list overload, which creates the dialog, activates it so
 * that Awake finds the parts, fills it through Set and then shows it. Set keeps a copy of the
 * list, and a pressed button looks its entry up there by index before OnBtnClickCallback runs it.
 */
#include "game/platform/QBCommonMsgDialog.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/foundation/QBLog.h"
#include "game/framework/DialogParts.h"
#include "game/framework/UIButton.h"

namespace ui = engine::ui;

namespace {

constexpr float kPanelWidth = 620, kPanelHeight = 500;
// The button row is kPanelWidth - 40 = 580 wide; two buttons of this width with kSpacingFew
// between them take 220 + 50 + 220 = 490.
constexpr float kButtonWidth = 220, kButtonHeight = 90;

}  // namespace

void QBCommonMsgDialog::RegisterTemplate() {
  ui::RegisterTemplate(ButtonTemplatePath, [] {
    // White art, so the data's background colour shows as it is.
    return ui::Image("Btn")
        .Sprite("UI/Dialog/BtnWhite")
        .Sliced({48, 48, 0, 0})
        .Size(kButtonWidth, kButtonHeight)
        .Add<UIButton>()
        .Child(
            ui::Text("Text").Stretch().FontSize(MsgBtnData::kDefaultTextSize).Outline(DialogParts::kLabelOutline, 2));
  });
  ui::RegisterTemplate(TemplatePath, [] {
    // Title and Content start empty because Set fills them. Awake looks the nodes up by these
    // names, so a rename has to be made in both places.
    return DialogParts::Frame(
               "QBCommonMsgDialog", kPanelWidth, kPanelHeight, "",
               {DialogParts::Label("Title", "", 40).Size(540, 60).Pos(0, 170),
                DialogParts::Label("Content", "", 32).Wrap().Size(540, 200).Pos(0, 20),
                ui::Panel("Buttons")
                    .Size(kPanelWidth - 40, kButtonHeight)
                    .Pos(0, -165)
                    .Add<engine::HorizontalLayoutGroup>(nullptr,
                                                        [](engine::HorizontalLayoutGroup& row) {
                                                          // Keeps a short row, such as a single "Ok", in the
                                                          // middle.
                                                          row.SetChildAlignment(engine::TextAlign::MiddleCenter);
                                                        })},
               false)
        .Add<QBCommonMsgDialog>();
  });
}

void QBCommonMsgDialog::Awake() {
  engine::Node* panel = DialogParts::PanelOf(*node());
  // On this path the Refs stay empty: Set then skips the texts and AddBtns logs an error and adds
  // no buttons.
  if (!panel) {
    engine::Log::Error("QBCommonMsgDialog: the dialog has no Panel");
    return;
  }
  if (engine::Node* title = panel->Find("Title")) uiTitle = title->GetComponent<engine::Text>();
  if (engine::Node* content = panel->Find("Content")) uiContent = content->GetComponent<engine::Text>();
  if (engine::Node* row = panel->Find("Buttons")) btnLayoutGroup = row->GetComponent<engine::HorizontalLayoutGroup>();
}

QBCommonMsgDialog* QBCommonMsgDialog::Show(const std::string& title, const std::string& content, Callback<> confirm,
                                           Callback<> cancel, engine::Node* parent) {
  // The order of the entries is the order in the row, which is the reverse of the parameters:
  // cancel goes into entry 0 and confirm into entry 1.
  std::vector<MsgBtnData> buttons(2);
  buttons[0].id = 1;
  buttons[0].text = DialogParts::Term("MSG_CANCEL", "Cancel");
  buttons[0].bgColor = kCancelColor;
  buttons[0].callback = std::move(cancel);
  buttons[1].id = 2;
  buttons[1].text = DialogParts::Term("MSG_OK", "Ok");
  buttons[1].bgColor = kOkColor;
  buttons[1].callback = std::move(confirm);
  return Show(title, content, buttons, parent);
}

QBCommonMsgDialog* QBCommonMsgDialog::Show(const std::string& title, const std::string& content, Callback<> confirm,
                                           engine::Node* parent) {
  std::vector<MsgBtnData> buttons(1);
  buttons[0].id = 1;
  buttons[0].text = DialogParts::Term("MSG_OK", "Ok");
  buttons[0].bgColor = kOkColor;
  buttons[0].textSize = MsgBtnData::kDefaultTextSize;
  buttons[0].callback = std::move(confirm);
  return Show(title, content, buttons, parent);
}

QBCommonMsgDialog* QBCommonMsgDialog::Show(const std::string& title, const std::string& content,
                                           const std::vector<MsgBtnData>& btnDatas, engine::Node* parent) {
  if (btnDatas.empty()) {
    QBLog::Warning("Msg dialog btnDatas is null");
    return nullptr;
  }
  auto* dialog = QBFloatDialog::Create<QBCommonMsgDialog>(parent);
  if (!dialog) return nullptr;
  // The template is built inactive; its creation step runs with its first activation.
  dialog->node()->SetActive(true);
  // Set needs the Refs that Awake fills, so it has to follow the activation; earlier, the texts
  // would be skipped and no button row found.
  dialog->Set(title, content, btnDatas);
  // The base class has to be named because the static Show overloads of this class hide its Show.
  dialog->QBFloatDialog::Show(true);
  return dialog;
}

void QBCommonMsgDialog::Set(const std::string& title, const std::string& content,
                            const std::vector<MsgBtnData>& btnDatas) {
  // The copy outlives the caller's list, which may be gone by the time a button is pressed.
  btnDataList = btnDatas;
  buttons.clear();
  if (engine::Text* text = uiTitle.Get()) text->SetText(title);
  if (engine::Text* text = uiContent.Get()) text->SetText(content);
  AddBtns(btnDatas);
}

void QBCommonMsgDialog::AddBtns(const std::vector<MsgBtnData>& btnDatas) {
  engine::HorizontalLayoutGroup* row = btnLayoutGroup.Get();
  if (!row) {
    engine::Log::Error("QBCommonMsgDialog: the dialog has no button row");
    return;
  }
  row->SetSpacing(btnDatas.size() < 3 ? kSpacingFew : kSpacingMany);
  engine::Ref<QBCommonMsgDialog> self(this);
  for (size_t i = 0; i < btnDatas.size(); ++i) {
    const MsgBtnData& data = btnDatas[i];
    engine::Node* made = engine::Resources::Instantiate(btnItem, row->node());
    // A button that cannot be made is skipped. The others still find their own data, since they
    // keep the index into btnDataList and not their place in the row.
    if (!made) continue;
    // The id serves only as the node's name here; presses go by index, so two entries with the
    // same id still run their own callbacks.
    made->SetName(std::to_string(data.id));
    made->SetLocalScale({1, 1, 1});
    made->SetActive(true);
    if (auto* image = made->GetComponent<engine::Image>()) image->SetColor(data.bgColor);
    if (engine::Node* label = made->Find("Text"))
      if (auto* text = label->GetComponent<engine::Text>()) {
        text->SetText(data.text);
        text->SetColor(data.textColor);
        text->SetFontSize(static_cast<float>(data.textSize));
      }
    auto* button = made->GetComponent<UIButton>();
    // Captures the index and not a reference to data, which belongs to the caller. The size check
    // covers a list that has since been replaced by a shorter one, and the closing check lets one
    // press count while the dialog goes away.
    SetBtnOnClick(button, [self, i] {
      QBCommonMsgDialog* dialog = self.Get();
      if (dialog && !dialog->IsClosing() && i < dialog->btnDataList.size())
        dialog->OnBtnClickCallback(dialog->btnDataList[i]);
    });
    buttons.emplace_back(button);
  }
}

void QBCommonMsgDialog::OnBtnClickCallback(const MsgBtnData& data) {
  // The view (and data with it) is destroyed only at the end of the frame, after both steps.
  data.SefeCallback();
  // Reached with an empty callback too, so a button without one simply closes the dialog.
  Close(true);
}

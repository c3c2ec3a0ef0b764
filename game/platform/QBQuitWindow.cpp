/*
 * Registers the quit prompt's template and, when a window is created, binds its two buttons to
 * member functions that both close it.
 */
#include "game/platform/QBQuitWindow.h"

#include "engine/ui/UiBuilder.h"
#include "game/framework/DialogParts.h"
#include "game/framework/UIButton.h"
#include "game/platform/Utils.h"

namespace ui = engine::ui;

void QBQuitWindow::RegisterTemplate() {
  ui::RegisterTemplate(TemplatePath, [] {
    return DialogParts::Frame(
               "QBQuitWindow", 600, 440, DialogParts::Term("QUIT_TITLE", "Quit"),
               {DialogParts::Label("Message", DialogParts::Term("QUIT_CONTENT", "Do you want to leave the game?"), 34)
                    .Wrap()
                    .Size(520, 150)
                    .Pos(0, 40),
                DialogParts::Button("BtnCancel", DialogParts::Green, DialogParts::Term("QUIT_CANCEL", "Cancel"), 240)
                    .Pos(-135, -130),
                DialogParts::Button("BtnExit", DialogParts::Orange, DialogParts::Term("QUIT_EXIT", "Exit"), 240)
                    .Pos(135, -130)},
               false)
        .Add<QBQuitWindow>();
  });
}

void QBQuitWindow::Awake() {
  engine::Ref<QBQuitWindow> self(this);
  // Taking the action as a member pointer gives both buttons the same guard: a press does nothing
  // once the window is gone or closing, so Exit cannot follow Cancel during the close.
  auto wire = [&](const char* path, void (QBQuitWindow::*action)()) {
    engine::Node* button = node()->FindPath(path);
    SetBtnOnClick(button ? button->GetComponent<UIButton>() : nullptr, [self, action] {
      if (QBQuitWindow* window = self.Get(); window && !window->IsClosing()) (window->*action)();
    });
  };
  // These paths must match the button names given in RegisterTemplate.
  wire("Panel/BtnExit", &QBQuitWindow::Exit);
  wire("Panel/BtnCancel", &QBQuitWindow::Cancel);
}

void QBQuitWindow::Exit() {
  // The close is requested first, so the prompt is already on its way out when the app leaves the
  // screen.
  Close(true);
  Utils::SentToBack();
}

void QBQuitWindow::Cancel() { Close(true); }

#pragma once

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "game/foundation/TypeName.h"
#include "game/framework/FloatView.h"
#include "game/framework/QBView.h"

// A framework pop-up (quit window, message, consent, ad break...): stacks like a game pop-up
// but has no animations and no close buttons.
class QBFloatDialog : public FloatView<QBView> {
 public:
  // Builds the template "Prefabs/" + name (T's class name when empty) under parent; its T or null.
  template <class T>
  static T* Create(engine::Node* parent, const std::string& name = "");

  // Activates in front of its siblings; the after-show step starts at once.
  void Show(bool playAnim) override;
  // Goes to DoAfterClose at once.
  void Close(bool playAnim) override;
};

template <class T>
T* QBFloatDialog::Create(engine::Node* parent, const std::string& name) {
  const std::string templateName = name.empty() ? TypeName<T>() : name;
  engine::Node* node = InstantiateTemplate(parent, templateName);
  if (!node) return nullptr;
  T* view = node->GetComponent<T>();
  if (!view) {
    engine::Log::Error("QBFloatDialog.Create: template Prefabs/" + templateName + " has no " + TypeName<T>());
    node->Destroy();
  }
  return view;
}

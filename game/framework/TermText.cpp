/*
 * Fills labels from the term table: Attach stores a key and fallback on the label, and RetextAll
 * walks a node tree to apply them again.
 */
#include "game/framework/TermText.h"

#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/framework/DialogParts.h"

void TermText::Apply() {
  if (engine::Text* text = node()->GetComponent<engine::Text>())
    text->SetText(DialogParts::Term(key.c_str(), fallback.c_str()));
}

TermText* TermText::Attach(engine::Node& label, std::string key, std::string fallback) {
  TermText* term = label.GetComponent<TermText>();
  // Attaching again reuses the label's component, so the new key and fallback replace the old.
  if (!term) term = label.AddComponent<TermText>();
  term->key = std::move(key);
  term->fallback = std::move(fallback);
  term->Apply();
  return term;
}

void TermText::RetextAll(engine::Node& root) {
  if (TermText* term = root.GetComponent<TermText>()) term->Apply();
  for (const auto& child : root.children()) RetextAll(*child);
}

#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Node;
}

// A label that shows a term: it remembers the key, so a change of language re-texts it
// without building its view again. Its node's Text is set at once when it is attached.
class TermText : public engine::Component {
 public:
  std::string key;
  std::string fallback;  // shown while the term table has no such key

  // Puts the term of key in the current language into the node's Text.
  void Apply();

  // Attaches a TermText for key to a label node and applies it.
  static TermText* Attach(engine::Node& label, std::string key, std::string fallback);
  // Applies every TermText under root, root included.
  static void RetextAll(engine::Node& root);
};

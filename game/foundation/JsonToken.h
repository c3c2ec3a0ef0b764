#pragma once

#include <nlohmann/json.hpp>
#include <string>

// A JSON value seen together with where it sits: the member `name` of the object `parent`.
// A token without a parent (a whole document) has parent == nullptr.
struct JsonToken {
  nlohmann::ordered_json* parent = nullptr;
  std::string name;

  // The value, or null when the token is not (or no longer) inside its parent.
  nlohmann::ordered_json* Value() const {
    if (!parent || !parent->is_object()) return nullptr;
    auto it = parent->find(name);
    return it == parent->end() ? nullptr : &*it;
  }
};

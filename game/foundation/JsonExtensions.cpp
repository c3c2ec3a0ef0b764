/*
 * Checks that text holds a JSON object or array, and renames an object's member by rebuilding its
 * parent.
 */
#include "game/foundation/JsonExtensions.h"

#include "engine/core/Log.h"
#include "engine/services/UntrustedJson.h"
#include "game/foundation/InvalidOperationError.h"

namespace {

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

bool JsonExtensions::IsValidJson(std::string_view json) {
  const std::string_view text = Trim(json);
  // The size test comes first because front() and back() are undefined on an empty view.
  const bool object = text.size() >= 2 && text.front() == '{' && text.back() == '}';
  const bool array = text.size() >= 2 && text.front() == '[' && text.back() == ']';
  if (!object && !array) return false;
  std::string reason;
  if (engine::ParseUntrustedJson<nlohmann::ordered_json>(text, reason)) return true;
  engine::Log::Info(reason);
  return false;
}

void JsonExtensions::Rename(const JsonToken& token, const std::string& newName) {
  nlohmann::ordered_json* value = token.Value();
  // Value() is also null when the parent is no object or lacks the name, so those cases throw too.
  if (!value) throw InvalidOperationError("The parent is missing.");
  // Must precede the duplicate check, which would find the member itself and throw.
  if (newName == token.name) return;
  nlohmann::ordered_json& parent = *token.parent;
  if (parent.contains(newName)) {
    throw std::invalid_argument("Can not add property " + newName +
                                " to the object. Property with the same name already exists.");
  }
  // Object keys cannot be changed in place, so the members are moved into a fresh object in order.
  nlohmann::ordered_json renamed = nlohmann::ordered_json::object();
  for (auto it = parent.begin(); it != parent.end(); ++it) {
    // Renaming b to x in {a, b, c} yields a, x, c.
    renamed[it.key() == token.name ? newName : it.key()] = std::move(it.value());
  }
  // Pointers taken earlier from Value() dangle after this, and the token still holds the old name,
  // so its Value() is now null.
  parent = std::move(renamed);
}

#pragma once

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/services/UntrustedJson.h"
#include "game/foundation/RecordFields.h"
#include "game/foundation/RecordParseError.h"
#include "game/foundation/RecordRange.h"

// A class whose stored fields are listed by QB_FIELDS (or a hand-written VisitFields).
template <class T>
concept Record = requires(T& record, const T& constRecord) {
  record.VisitFields([](const char*, auto&) {});
  constRecord.VisitFields([](const char*, const auto&) {});
};

// Converts records to and from their stored JSON: compact text, one member per field in
// declaration order. Reading fills the members present, keeps defaults for missing or null
// ones and ignores unknown ones; a member of the wrong kind, or a number outside the range its
// record's RangeProblem allows (RecordRange.h), makes the whole text unreadable.
class RecordJson {
 public:
  using Json = nlohmann::ordered_json;

  // The compact text of a record (or list of records). Invalid UTF-8 in strings is replaced.
  template <class T>
  static std::string ToText(const T& value) {
    return ToJson(value).dump(-1, ' ', false, Json::error_handler_t::replace);
  }
  // The compact text, or an empty text when it cannot be written (invalid UTF-8 in a string).
  template <class T>
  static std::string ToTextStrict(const T& value) {
    try {
      return ToJson(value).dump();
    } catch (const Json::exception&) {
      return {};
    }
  }
  // Reads a text into a fresh value; RecordParseError when it is not valid JSON of that shape.
  // A text that is just null gives a default value.
  template <class T>
  static T FromText(std::string_view text) {
    return FromTextOrNull<T>(text).value_or(T{});
  }
  // As FromText, but a text that is just null gives nothing, like an absent record.
  template <class T>
  static std::optional<T> FromTextOrNull(std::string_view text) {
    std::string reason;
    std::optional<Json> json = engine::ParseUntrustedJson<Json>(text, reason);
    if (!json) throw RecordParseError(reason);
    if (json->is_null()) return std::nullopt;
    T value{};
    FromJson(*json, value, Path{});
    return value;
  }

  template <class T>
  static Json ToJson(const T& value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, bool>) {
      return Json(value);
    } else if constexpr (std::is_enum_v<V>) {
      return Json(static_cast<std::underlying_type_t<V>>(value));
    } else if constexpr (std::is_integral_v<V>) {
      return Json(value);
    } else if constexpr (std::is_same_v<V, float>) {
      return FloatJson(value);
    } else if constexpr (std::is_floating_point_v<V>) {
      return std::isfinite(value) ? Json(static_cast<double>(value)) : Json(nullptr);
    } else if constexpr (std::is_same_v<V, std::string>) {
      return Json(value);
    } else if constexpr (IsSharedPtr<V>::value) {
      return value ? ToJson(*value) : Json(nullptr);
    } else if constexpr (IsVector<V>::value) {
      Json array = Json::array();
      for (const auto& item : value) array.push_back(ToJson(static_cast<const typename V::value_type&>(item)));
      return array;
    } else if constexpr (requires(V & v) { v.OnBeforeSerialize(); }) {
      V copy = value;  // the hook fills derived members; the caller's record stays untouched
      copy.OnBeforeSerialize();
      return ObjectJson(copy);
    } else {
      static_assert(Record<V>, "a stored field must be a number, bool, enum, string, vector, shared record or record");
      return ObjectJson(value);
    }
  }

  // Where a member sits in the record, for error messages; only spelled out when reading fails.
  struct Path {
    const Path* parent = nullptr;
    const char* member = nullptr;  // null: the array element `index`
    size_t index = 0;
    std::string Text() const {
      if (!parent) return "record";
      return parent->Text() + (member ? std::string(".") + member : "[" + std::to_string(index) + "]");
    }
  };

  template <class T>
  static void FromJson(const Json& json, T& value, const Path& where) {
    using V = std::remove_cvref_t<T>;
    if (json.is_null()) return;  // keep the default
    if constexpr (std::is_same_v<V, bool>) {
      if (!json.is_boolean()) Fail(where, "a boolean", json);
      value = json.get<bool>();
    } else if constexpr (std::is_enum_v<V>) {
      std::underlying_type_t<V> raw{};
      FromJson(json, raw, where);
      value = static_cast<V>(raw);
    } else if constexpr (std::is_integral_v<V>) {
      value = Integer<V>(json, where);
    } else if constexpr (std::is_floating_point_v<V>) {
      if (!json.is_number()) Fail(where, "a number", json);
      const double raw = json.get<double>();
      if (std::fabs(raw) > static_cast<double>(std::numeric_limits<V>::max())) Fail(where, "a number in range", json);
      value = static_cast<V>(raw);
    } else if constexpr (std::is_same_v<V, std::string>) {
      if (!json.is_string()) Fail(where, "a string", json);
      value = json.get<std::string>();
    } else if constexpr (IsSharedPtr<V>::value) {
      // A fresh object: a copy of the record elsewhere never sees this read.
      auto item = std::make_shared<typename V::element_type>();
      FromJson(json, *item, where);
      value = std::move(item);
    } else if constexpr (IsVector<V>::value) {
      if (!json.is_array()) Fail(where, "an array", json);
      V items;
      items.reserve(json.size());
      for (size_t i = 0; i < json.size(); ++i) {
        typename V::value_type item{};
        FromJson(json[i], item, Path{&where, nullptr, i});
        items.push_back(std::move(item));
      }
      value = std::move(items);
    } else {
      static_assert(Record<V>, "a stored field must be a number, bool, enum, string, vector, shared record or record");
      if (!json.is_object()) Fail(where, "an object", json);
      value.VisitFields([&](const char* name, auto& member) {
        auto it = json.find(name);
        if (it != json.end()) FromJson(*it, member, Path{&where, name, 0});
      });
      if constexpr (requires(const V& v) { std::string(v.RangeProblem()); }) {
        if (const std::string problem = value.RangeProblem(); !problem.empty())
          throw RecordParseError(where.Text() + ": " + problem);
      }
      if constexpr (requires(V & v) { v.OnAfterDeserialize(); }) value.OnAfterDeserialize();
    }
  }

  // The shortest decimal that reads back as the same float ("0.95", not "0.949999988").
  static Json FloatJson(float value) {
    if (!std::isfinite(value)) return Json(nullptr);
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    *result.ptr = '\0';
    // The double nearest that decimal prints back as the same digits.
    return Json(std::strtod(buffer, nullptr));
  }

 private:
  template <class T>
  struct IsVector : std::false_type {};
  template <class U, class A>
  struct IsVector<std::vector<U, A>> : std::true_type {};
  // Shared records are stored as the record itself (null when empty); holders use them where
  // callers keep an entry by identity while the list around it changes.
  template <class T>
  struct IsSharedPtr : std::false_type {};
  template <class U>
  struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {};

  template <class V>
  static Json ObjectJson(const V& record) {
    Json object = Json::object();
    record.VisitFields([&](const char* name, const auto& member) { object[name] = ToJson(member); });
    return object;
  }

  template <class V>
  static V Integer(const Json& json, const Path& where) {
    if (json.is_number_integer()) {
      if (json.is_number_unsigned()) {
        const auto raw = json.get<uint64_t>();
        if (raw <= static_cast<uint64_t>(std::numeric_limits<V>::max())) return static_cast<V>(raw);
      } else {
        const auto raw = json.get<int64_t>();
        if (std::in_range<V>(raw)) return static_cast<V>(raw);
      }
      Fail(where, "an integer in range", json);
    }
    if (json.is_number_float()) {
      // 3.0 is accepted as 3; 3.5 is not an integer.
      const double raw = json.get<double>();
      if (std::trunc(raw) == raw && raw >= static_cast<double>(std::numeric_limits<V>::min()) &&
          raw <= static_cast<double>(std::numeric_limits<V>::max())) {
        return static_cast<V>(raw);
      }
    }
    Fail(where, "an integer", json);
  }

  [[noreturn]] static void Fail(const Path& where, const char* expected, const Json& got) {
    throw RecordParseError(where.Text() + ": expected " + expected + ", found " + got.type_name());
  }
};

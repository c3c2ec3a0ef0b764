#pragma once

#include <algorithm>
#include <vector>

#include "game/foundation/Dictionary.h"
#include "game/foundation/RecordFields.h"

// Lets the engine serializer store a list (QBSerialization<T>) or a dictionary
// (QBSerialization<TKey, TValue>) as a record.
template <class... Ts>
class QBSerialization;

template <class T>
class QBSerialization<T> {
 public:
  std::vector<T> target;

  QBSerialization() = default;
  explicit QBSerialization(std::vector<T> list) : target(std::move(list)) {}
  // The list.
  std::vector<T> ToList() const { return target; }

  QB_FIELDS(target)
};

template <class TKey, class TValue>
class QBSerialization<TKey, TValue> {
 public:
  std::vector<TKey> keys;
  std::vector<TValue> values;
  Dictionary<TKey, TValue> target;

  QBSerialization() = default;
  explicit QBSerialization(Dictionary<TKey, TValue> dictionary) : target(std::move(dictionary)) {}
  // The dictionary.
  Dictionary<TKey, TValue> ToDictionary() const { return target; }

  // Before writing: the two lists from the dictionary, in its enumeration order.
  void OnBeforeSerialize() {
    keys.clear();
    values.clear();
    for (const auto& [key, value] : target) {
      keys.push_back(key);
      values.push_back(value);
    }
  }
  // After reading: pairs the i-th key with the i-th value; the shorter list decides.
  void OnAfterDeserialize() {
    target = Dictionary<TKey, TValue>();
    const size_t count = std::min(keys.size(), values.size());
    for (size_t i = 0; i < count; ++i) target[keys[i]] = values[i];
  }

  // Only the two lists are stored; the dictionary is rebuilt from them.
  QB_FIELDS(keys, values)
};

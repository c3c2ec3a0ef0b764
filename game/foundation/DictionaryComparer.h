#pragma once

#include <cstddef>
#include <functional>

#include "game/foundation/Dictionary.h"
#include "game/foundation/NotImplementedError.h"

// Value equality of two dictionaries: same keys, and equal values key by key.
template <class TKey, class TValue>
class DictionaryComparer {
 public:
  using ValueComparer = std::function<bool(const TValue&, const TValue&)>;

  // Compares values with operator==.
  DictionaryComparer() : DictionaryComparer(nullptr) {}
  // Compares values with the given comparer (operator== when empty).
  explicit DictionaryComparer(ValueComparer valueComparer)
      : valueComparer_(valueComparer ? std::move(valueComparer)
                                     : [](const TValue& a, const TValue& b) { return a == b; }) {}

  // Same count, same keys both ways, then each of x's values (in x's order) against y's.
  template <class Map = Dictionary<TKey, TValue>>
  bool Equals(const Map& x, const Map& y) const {
    if (x.size() != y.size()) return false;
    for (const auto& pair : x)
      if (y.find(pair.first) == y.end()) return false;
    for (const auto& pair : y)
      if (x.find(pair.first) == x.end()) return false;
    for (const auto& pair : x)
      if (!valueComparer_(pair.second, y.find(pair.first)->second)) return false;
    return true;
  }

  // Not provided: dictionaries compared this way are never hashed.
  template <class Map = Dictionary<TKey, TValue>>
  [[noreturn]] size_t GetHashCode(const Map&) const {
    throw NotImplementedError();
  }

 private:
  ValueComparer valueComparer_;
};

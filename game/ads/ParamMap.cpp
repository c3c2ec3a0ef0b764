/*
 * Keeps name and value pairs in a vector, searched from the front, so that iteration follows
 * insertion order.
 */
#include "game/ads/ParamMap.h"

// Goes through Set, so a repeated name obeys the same rule: {a,1}, {b,2}, {a,3} ends as a=3, b=2.
ParamMap::ParamMap(std::initializer_list<value_type> pairs) {
  for (const value_type& pair : pairs) Set(pair.first, pair.second);
}

void ParamMap::Set(const std::string& name, std::string value) {
  for (value_type& pair : pairs_) {
    if (pair.first == name) {
      pair.second = std::move(value);
      return;
    }
  }
  pairs_.emplace_back(name, std::move(value));
}

ParamMap::const_iterator ParamMap::find(const std::string& name) const {
  for (auto it = pairs_.begin(); it != pairs_.end(); ++it) {
    if (it->first == name) return it;
  }
  return pairs_.end();
}

std::string ParamMap::Get(const std::string& name) const {
  auto it = find(name);
  return it == end() ? std::string() : it->second;
}

#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// The parsed parameters of one configuration key, name -> value, kept in the order the names
// first appeared: "own=1;admob=1" lists own before admob, and providers start in that order.
// A name set again keeps its first place. Lookups are linear; a key holds a handful of names.
class ParamMap {
 public:
  using value_type = std::pair<std::string, std::string>;
  using const_iterator = std::vector<value_type>::const_iterator;

  ParamMap() = default;
  ParamMap(std::initializer_list<value_type> pairs);

  // Sets name to value: replaces the value of a known name in place, else appends.
  void Set(const std::string& name, std::string value);
  // The entry of name, or end().
  const_iterator find(const std::string& name) const;
  // Whether name is present.
  bool contains(const std::string& name) const { return find(name) != end(); }
  // 1 when name is present, else 0.
  size_t count(const std::string& name) const { return contains(name) ? 1 : 0; }
  // The value of name, "" when absent.
  std::string Get(const std::string& name) const;

  size_t size() const { return pairs_.size(); }
  bool empty() const { return pairs_.empty(); }
  const_iterator begin() const { return pairs_.begin(); }
  const_iterator end() const { return pairs_.end(); }

  bool operator==(const ParamMap& other) const = default;

 private:
  std::vector<value_type> pairs_;
};

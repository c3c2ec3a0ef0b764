#pragma once

#include <string>

#include "game/ads/RemoteMode.h"

// A source of configuration strings by top-level key. The base answers nothing and is never ready.
class RemoteConfigProvider {
 public:
  virtual ~RemoteConfigProvider() = default;

  // Prepares the source (loads, subscribes); the base does nothing.
  virtual void Init() {}
  // Whether the source can answer now.
  virtual bool Ready() { return false; }
  // The parameter string of a key, "" when absent.
  virtual std::string GetValue(const std::string& key) { return ""; }
  // Which mode this source serves.
  virtual RemoteMode GetMode() { return RemoteMode::Undefine; }
  // Typed reads of a key; 0, false and "" in the base.
  virtual double DoubleValue(const std::string& key) { return 0; }
  virtual bool BoolValue(const std::string& key) { return false; }
  virtual std::string StringValue(const std::string& key) { return ""; }
};

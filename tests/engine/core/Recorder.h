/*
 * Test component that turns the lifecycle calls it receives into strings, so that several
 * recorders given one list reveal the order of calls across components.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine::testing {

// A component that writes every lifecycle call it gets as "<tag>.<Hook>" into a shared list.
class Recorder : public Component {
 public:
  Recorder(std::vector<std::string>& out, std::string tag) : out_(out), tag_(std::move(tag)) {}

  // Turning this off silences the three per-frame hooks, leaving a short list of one-off events.
  bool recordUpdates = true;

 protected:
  void Awake() override { Add("Awake"); }
  void OnEnable() override { Add("OnEnable"); }
  void Start() override { Add("Start"); }
  void FixedUpdate() override {
    if (recordUpdates) Add("FixedUpdate");
  }
  void Update() override {
    if (recordUpdates) Add("Update");
  }
  void LateUpdate() override {
    if (recordUpdates) Add("LateUpdate");
  }
  void OnDisable() override { Add("OnDisable"); }
  void OnDestroy() override { Add("OnDestroy"); }

 private:
  void Add(const char* hook) { out_.push_back(tag_ + "." + hook); }
  // Held by reference, so the list must outlive the component, up to its OnDestroy entry.
  std::vector<std::string>& out_;
  std::string tag_;
};

}  // namespace engine::testing

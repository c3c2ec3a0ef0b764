#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Node;

// A looping clip of sine swings on parts of a model: a tail swinging around its joint, a fin
// beating, a body rocking. Each channel drives one property of one node around the value the
// node had when the clip started. Played by name at a speed; the per-frame step allocates
// nothing.
class CycleAnimation : public Component {
 public:
  enum class Property { RotationZ, ScaleX, ScaleY, PositionX, PositionY };

  struct Channel {
    Ref<Node> target;
    Property property = Property::RotationZ;
    float amplitude = 0;  // degrees, scale factor or design units
    float period = 1;     // seconds of one swing at speed 1
    float phase = 0;      // fraction of a period the channel runs ahead
  };

  // The clip's name, for Play.
  std::string clipName = "common";
  std::vector<Channel> channels;
  // Above zero, the pose changes only when game time crosses a whole step of this length
  // (every clip with the same step at once): a small, distant swimmer at a lower rate costs
  // fewer repaints. Zero: every frame.
  float stepSeconds = 0;

  // Starts (or keeps playing) the clip of that name at the speed; another name is refused
  // with a warning and changes nothing.
  void Play(const std::string& name, float speed);
  // Changes the speed without restarting; 0 holds the pose.
  void SetSpeed(float speed) { speed_ = speed; }
  float speed() const { return speed_; }
  bool playing() const { return playing_; }
  // Puts every part back at its rest value and stops.
  void Stop();
  // The clip's own clock: seconds played, scaled by the speed.
  float clock() const { return clock_; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void CaptureRest();
  void Apply();

  std::vector<float> rest_;  // rest value per channel, captured at the first play
  bool playing_ = false;
  long lastStep_ = -1;
  float speed_ = 1;
  float clock_ = 0;
};

}  // namespace engine

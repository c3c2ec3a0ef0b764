#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class FishBase;

// How a fish swims, in three dimensions: x to the right, y up, z away from the viewer. The
// fish layer draws deeper fish smaller and behind nearer ones; the model turns toward the
// course as it goes. Modes: free in the aquarium (slowed right down while its bubble is
// open), darting off to the nearer side while the screen closes, and at the card table
// either waiting out of sight beyond a side edge or crossing to the other side.
class FishMove : public engine::Component {
 public:
  // The tank's depth range; beyond it the fish stops drifting that way.
  static constexpr float kFrontDepth = 250, kBackDepth = 1900;
  // Depth the fish is put at when selected or released.
  static constexpr float kSelectDepth = 100;
  // Share of fishSpeed: selected, at the table, in the aquarium, leaving.
  static constexpr float kSelectRate = 0.05f, kGameRate = 0.3f, kSeavaleRate = 0.5f, kMoveAwayRate = 2.5f;

  // The step, as the course last drew it.
  bool isMoveRight = true, isMoveUp = false, isMoveDown = false, isMoveFront = false, isMoveBack = false;
  float moveX = 0, moveY = 0, moveZ = 0;
  float speedRandomRate = 1;
  float widthBoundary = 0, heightBoundary = 0;
  engine::Vec3 lastPoint;     // where the course was last decided
  engine::Quat fishRotation;  // what was last applied to the model
  float fishSpeed = 0, curveSpeed = 0, updownValue = 0, fishLength = 0, fishHeight = 0;
  FishBase* fishBase = nullptr;
  bool isSelect = false, isMoveAway = false, isGameTime = false;

  // Copies the template's five movement values; called when the fish is made.
  void Init(FishBase* fish, float speed, float curve, float updown, float length, float height);

  void SetSelect(bool isselect);
  void SetMoveAway();
  // Table mode: waits at the nearer side edge (out of sight) until the fleet picks it.
  void SetIsGameTime();
  // Aquarium mode: swims freely at full size.
  void SetIsSeavale();
  void ChangeMoveXDiretion() { isMoveRight = !isMoveRight; }
  bool canMove() const { return canMove_; }
  void SetCanMove(bool can) { canMove_ = can; }
  // Sends a waiting fish back across the table from the edge it waits at.
  void StartCrossing();

  // The side edge at the table for a fish at depth z: widthBoundary as seen at the front,
  // pushed out with depth so that a waiting fish stays out of sight whatever its depth.
  float TableEdge(float z) const;
  // The bounds for a screen of w x h pixels (kept for the fish's life, as at start).
  void SetBoundary(float w, float h);
  // The rotation the model turns toward for the current step.
  engine::Quat TargetRotation() const;
  // One frame of swimming (the engine runs it every frame).
  void UpdateMove();

 protected:
  void Start() override;
  void Update() override { UpdateMove(); }

 private:
  void Swim(float dt);
  void MoveAway(float dt);
  void Turn(float factor);
  void DrawCourse();
  void DrawStep();
  engine::Node* Model() const;

  bool canMove_ = true;
  float focal_ = 1000;  // the fish layer's perspective
};

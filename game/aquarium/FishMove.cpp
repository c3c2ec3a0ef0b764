#include "game/aquarium/FishMove.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ScreenShape.h"
#include "engine/ui/UiSystem.h"
#include "game/aquarium/FishBase.h"
#include "game/aquarium/FishRandom.h"
#include "game/aquarium/FishTank.h"

namespace {

// The design screen's half width and half height, and how far past the side edge a fish turns.
constexpr float kHalfWidth = 360, kHalfHeight = 640, kSideMargin = 100;
// The band kept clear at the top (the screen's bars) and at the bottom (the drawer).
constexpr float kTopClear = 100, kBottomClear = 150;
// How far a fish swims before it may change its course: 10 x a whole number in [25, 35].
// The middle of the horizontal pace a step is drawn from.
constexpr float kMiddlePace = 1.8f;
constexpr int kCourseStepMin = 25, kCourseStepMax = 35, kCourseStepUnit = 10;

}  // namespace

void FishMove::Init(FishBase* fish, float speed, float curve, float updown, float length, float height) {
  fishBase = fish;
  fishSpeed = speed;
  curveSpeed = curve;
  updownValue = updown;
  fishLength = length;
  fishHeight = height;
}

void FishMove::Start() {
  float w = 720, h = 1280;
  if (engine::UiSystem* ui = engine() ? engine::UiSystem::For(*engine()) : nullptr) {
    w = static_cast<float>(ui->scaler().pixelWidth());
    h = static_cast<float>(ui->scaler().pixelHeight());
  }
  SetBoundary(w, h);
  if (const engine::Canvas* canvas = node()->GetComponentInParent<engine::Canvas>();
      canvas && canvas->mode() == engine::CanvasMode::World)
    focal_ = canvas->perspectiveFocal();
  lastPoint = node()->localPosition();
  if (engine::Node* model = Model()) fishRotation = model->localRotation();
}

void FishMove::SetBoundary(float w, float h) {
  const float a = fishLength * 0.5f + kHalfWidth;
  const float b = kHalfHeight - fishHeight * 0.5f;
  const bool isMatchWidth = w / h < engine::ScreenShape::kDesignAspect;
  if (isMatchWidth) {
    widthBoundary = a + kSideMargin;
    heightBoundary = (h / w) * b / engine::ScreenShape::kDesignInverse;
  } else {
    widthBoundary = (w / h) * a / engine::ScreenShape::kDesignAspect + kSideMargin;
    heightBoundary = b;
  }
}

float FishMove::TableEdge(float z) const { return widthBoundary * (focal_ + std::max(0.0f, z)) / focal_; }

engine::Node* FishMove::Model() const {
  engine::Node* model = fishBase ? fishBase->mModel.Get() : nullptr;
  return model ? model : node();
}

void FishMove::SetSelect(bool isselect) {
  isSelect = isselect;
  engine::Vec3 p = node()->localPosition();
  p.z = kSelectDepth;
  node()->SetLocalPosition(p);
}

void FishMove::SetMoveAway() {
  isMoveAway = true;
  isGameTime = false;
}

void FishMove::SetIsGameTime() {
  canMove_ = false;
  engine::Vec3 p = node()->localPosition();
  const float edge = TableEdge(p.z);
  p.x = p.x > 0 ? edge : -edge;
  node()->SetLocalPosition(p);
  isMoveAway = false;
  isGameTime = true;
  if (fishBase) {
    fishBase->SetFishMaterial(true);
    if (FishTank* tank = fishBase->tank.Get()) tank->fleet.SetFishMoveState();
  }
}

void FishMove::SetIsSeavale() {
  canMove_ = true;
  isMoveAway = false;
  isGameTime = false;
  if (fishBase) fishBase->SetFishMaterial(false);
}

void FishMove::StartCrossing() {
  canMove_ = true;
  // Whichever way it last swam, a waiting fish sets off towards the far side.
  isMoveRight = node()->localPosition().x < 0;
  lastPoint = node()->localPosition();
}

void FishMove::UpdateMove() {
  const float dt = engine()->time().deltaTime;
  if (isMoveAway) {
    MoveAway(dt);
    return;
  }
  if (isGameTime) {
    engine::Vec3 p = node()->localPosition();
    const float edge = TableEdge(p.z);
    if (std::fabs(p.x) > edge) {
      canMove_ = false;
      p.x = p.x > 0 ? edge : -edge;
      node()->SetLocalPosition(p);
      if (fishBase)
        if (FishTank* tank = fishBase->tank.Get()) tank->fleet.SetFishMoveState();
    }
  }
  if (canMove_) Swim(dt);
}

void FishMove::Swim(float dt) {
  const engine::Vec3 p = node()->localPosition();
  bool turned = false;
  if (!isGameTime) {
    if (p.x > widthBoundary) {
      isMoveRight = false;
      turned = true;
    } else if (p.x < -widthBoundary) {
      isMoveRight = true;
      turned = true;
    }
  }
  if (p.y > heightBoundary - kTopClear) {
    isMoveUp = false;
    isMoveDown = true;
    turned = true;
  } else if (p.y < kBottomClear - heightBoundary) {
    isMoveUp = true;
    isMoveDown = false;
    turned = true;
  }
  if (p.z < kFrontDepth) {
    isMoveFront = false;
    isMoveBack = true;
    turned = true;
  } else if (p.z > kBackDepth) {
    isMoveFront = true;
    isMoveBack = false;
    turned = true;
  }
  if (turned) {
    lastPoint = p;
  } else if (engine::Vec3::Distance(p, lastPoint) >
             static_cast<float>(kCourseStepUnit * fish_random::Inclusive(kCourseStepMin, kCourseStepMax))) {
    lastPoint = p;
    DrawCourse();
  }
  DrawStep();

  float rate = isGameTime ? kGameRate : kSeavaleRate;
  if (isSelect) {
    rate = kSelectRate;
    moveZ = 0;
  }
  const float s = fishSpeed * speedRandomRate * rate;
  Turn(s * engine()->time().smoothDeltaTime * curveSpeed);
  node()->SetLocalPosition(p + engine::Vec3{moveX, moveY, moveZ} * (s * dt));
}

void FishMove::DrawCourse() {
  switch (fish_random::Inclusive(0, 4)) {
    case 0:
    case 1:
      isMoveUp = fish_random::Coin();
      isMoveDown = fish_random::Coin();
      isMoveFront = fish_random::Coin();
      isMoveBack = fish_random::Coin();
      break;
    case 2:
      isMoveRight = fish_random::Coin();
      break;
    case 3:
      speedRandomRate = 0.75f + 0.05f * static_cast<float>(fish_random::Inclusive(0, 10));
      break;
    default:
      break;
  }
}

void FishMove::DrawStep() {
  const float u = fish_random::Uniform(1.5f, 2.1f);
  moveX = isMoveRight ? u : -u;
  const float v = fish_random::Uniform(0.1f, 1.0f);
  moveY = (isMoveUp && !isMoveDown) ? v : ((isMoveDown && !isMoveUp) ? -v : 0);
  const float w = fish_random::Uniform(0.1f, 0.5f);
  moveZ = isMoveFront ? (isMoveBack ? w : -w) : 0;
}

engine::Quat FishMove::TargetRotation() const {
  const float slope = moveX != 0 ? moveY / moveX : 0;
  // The art faces left: swimming right is the model turned half round about the vertical.
  return isMoveRight ? engine::Quat::Euler(0, -180, -slope * updownValue)
                     : engine::Quat::Euler(0, 0, slope * updownValue);
}

void FishMove::Turn(float factor) {
  engine::Node* model = Model();
  fishRotation = engine::Quat::Nlerp(model->localRotation(), TargetRotation(), engine::Clamp01(factor));
  model->SetLocalRotation(fishRotation);
}

void FishMove::MoveAway(float dt) {
  // Towards the nearer side, keeping the pace of the last step (a fish that never swam yet
  // takes the middle pace).
  const bool right = node()->localPosition().x > 0;
  const float pace = moveX != 0 ? std::fabs(moveX) : kMiddlePace;
  isMoveRight = right;
  moveX = right ? pace : -pace;
  // The step is kept as last drawn; at this rate of the fish's speed it is gone in a moment,
  // turning as fast as the pace asks.
  const float s = fishSpeed * kMoveAwayRate;
  Turn(s * dt * curveSpeed);
  node()->SetLocalPosition(node()->localPosition() + engine::Vec3{moveX, moveY, moveZ} * (s * dt));
}

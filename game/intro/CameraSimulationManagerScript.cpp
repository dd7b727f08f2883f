// CameraSimulationManagerScript: a capped turn about the vertical axis.
#include "game/intro/CameraSimulationManagerScript.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Quat.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"

namespace game {
namespace {

// Turns the object's heading toward the target on each frame of the down journey, working in plain
// degrees about the vertical axis. Update reads the state from the cut scene manager, measures
// both headings with Heading, caps the difference and writes the new rotation.
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

// The heading of a direction about the vertical axis, degrees (0 along +z).
float Heading(engine::Vec3 direction) { return std::atan2(direction.x, direction.z) * kRadToDeg; }

}  // namespace

void CameraSimulationManagerScript::Update() {
  const CutSceneManagerScript* cutScene = cutSceneManager.Get();
  const engine::GameObject* aim = target.Get();
  if (!cutScene || !aim || cutScene->GetState() != CutSceneManagerScript::STATE::DOWN_JOURNEY) return;
  engine::Transform& transform = GetTransform();
  engine::Vec3 toTarget = aim->GetTransform().Position() - transform.Position();
  toTarget.y = 0.0f;
  // A target straight above or below gives no heading, so the current rotation is kept.
  if (std::fabs(toTarget.x) < 1e-6f && std::fabs(toTarget.z) < 1e-6f) return;
  const float current = Heading(transform.Rotation() * engine::Vec3::Forward());
  // The difference is wrapped to the shorter way round: from 170 to -170 it is -340, which becomes
  // 20.
  float turn = Heading(toTarget) - current;
  while (turn > 180.0f) turn -= 360.0f;
  while (turn < -180.0f) turn += 360.0f;
  const float maxTurn = static_cast<float>(GetTime().Now()) * smoothLookAtSpeed;
  turn = std::clamp(turn, -maxTurn, maxTurn);
  transform.SetRotation(engine::Quat::AngleAxis(current + turn, engine::Vec3::Up()));
}

}  // namespace game

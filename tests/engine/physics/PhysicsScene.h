// PhysicsScene: a runtime with its own physics world and a few ready-made bodies, for the physics tests.
#pragma once

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Runtime.h"

namespace engine::physics_test {

/// One physics step per frame of 1/60 s.
struct PhysicsScene {
  Runtime runtime;
  PhysicsWorld world{runtime};

  static constexpr double kFrame = 1.0 / 60.0;

  PhysicsScene() { runtime.GetTime().SetFixedDeltaTime(static_cast<float>(kFrame)); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Frame(kFrame);
  }

  /// A dynamic ball of radius `radius` at `at`.
  GameObject* Ball(Vec2 at, float radius = 0.25f, float bounciness = 0.0f, float friction = 0.4f) {
    GameObject* ball = runtime.CreateObject("ball");
    ball->GetTransform().SetPosition(Vec3(at));
    ball->AddComponent<RigidBody>();
    auto* circle = ball->AddComponent<CircleCollider>();
    circle->SetRadius(radius);
    circle->SetMaterial({friction, bounciness, 1.0f});
    return ball;
  }

  /// A drawn line's solid: the band below `curve`.
  GameObject* Band(const std::vector<Vec2>& curve, float thickness = 0.1f, PhysicsMaterial material = {}) {
    GameObject* line = runtime.CreateObject("line");
    auto* mesh = line->AddComponent<MeshCollider>();
    mesh->SetBand(curve, thickness);
    mesh->SetMaterial(material);
    return line;
  }

  GameObject* Edges(const std::vector<Vec2>& points, PhysicsMaterial material = {}) {
    GameObject* line = runtime.CreateObject("edges");
    auto* edges = line->AddComponent<EdgeCollider>();
    edges->SetPoints(points);
    edges->SetMaterial(material);
    return line;
  }

  GameObject* Box(Vec2 at, Vec2 size, GameObject* parent = nullptr) {
    GameObject* box = runtime.CreateObject("box", parent);
    box->GetTransform().SetPosition(Vec3(at));
    box->AddComponent<BoxCollider>()->SetSize(size);
    return box;
  }

  static Vec2 Position(GameObject* object) { return object->GetTransform().Position().XY(); }
  static Vec3 Velocity(GameObject* object) { return object->GetComponent<RigidBody>()->Velocity(); }
};

/// `count` points evenly spaced from `from` to `to`, both included.
inline std::vector<Vec2> Polyline(Vec2 from, Vec2 to, int count) {
  std::vector<Vec2> points;
  for (int i = 0; i < count; ++i) points.push_back(Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(count - 1)));
  return points;
}

}  // namespace engine::physics_test

// ContactRecorder: buffers Box2D's contact callbacks during a step and hands out enter notifications after it.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Collider;

/// Box2D calls back from inside its step, while the world is locked and half updated; game code
/// must not run there. BeginContact only records; DeliverAfterStep, called once the step is
/// over, turns the records into one OnCollisionEnter / OnTriggerEnter per collider pair that was
/// not already touching at the end of the previous step. Judging "new" by collider pairs, not
/// by fixtures, keeps a ball rolling from one piece of a line to the next, or resting on a line
/// whose shape is rebuilt every frame, from entering again and again.
///
/// PreSolve also drops contacts at the seams of line-like colliders (see ChainInfo).
class ContactRecorder final : public b2ContactListener {
 public:
  void BeginContact(b2Contact* contact) override;
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

  /// Hands out the step's new touches in the order Box2D found them; components receiving them
  /// may destroy anything, and colliders gone by their turn are skipped.
  void DeliverAfterStep(b2World& world);

 private:
  struct Begun {
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    int pointCount = 0;
    b2Vec2 points[b2_maxManifoldPoints];
    b2Vec2 normal;            ///< from a toward b
    b2Vec2 relativeVelocity;  ///< b's velocity minus a's, at the first point
  };
  using PairKey = std::pair<std::uint64_t, std::uint64_t>;

  static PairKey KeyOf(const Collider& a, const Collider& b);

  std::vector<Begun> begun_;
  std::vector<PairKey> touching_;  // sorted; pairs touching when the last step ended
};

}  // namespace engine

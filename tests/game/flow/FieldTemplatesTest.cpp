// Tests of the field builders: deadly edges, spikes inside them, and a backdrop that always fills the view.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Collision.h"
#include "game/art/ArtLibrary.h"
#include "game/core/MyConstants.h"
#include "game/flow/BackgroundMetaInfo.h"
#include "game/play/common/BoundaryPlanesScript.h"
#include "game/flow/EnvironmentScript.h"
#include "game/flow/FieldTemplates.h"
#include "game/flow/PlayScene.h"
#include "tests/game/flow/FieldFixture.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

// The game's view: 16 units tall, 9 wide.
constexpr float kHalfWidth = 4.5f;
constexpr float kHalfHeight = 8.0f;
// A round ball touches a flat face while its centre is still this far away, which is why the
// expected rest positions below add or subtract it.
constexpr float kBallRadius = 0.3f;

// Records the first contact of the object it sits on. The tag and position are taken inside the
// callback, so later bounces or drifting don't alter what the test reads.
class ContactSpy : public engine::Component {
 public:
  void OnCollisionEnter(const engine::Collision& collision) override {
    // A non-empty tag marks the record as taken. A contact without a game object stores an empty
    // tag, so the next contact would still be recorded.
    if (!touched.empty()) return;
    touched = collision.gameObject ? collision.gameObject->Tag() : "";
    at = GetTransform().Position();
  }
  std::string touched;
  Vec3 at;
};

// Adds a physics world, a camera and the boundary planes to the shared field fixture. Gravity is
// zero, so a ball keeps the straight course it was launched on until it meets an edge.
class FieldTemplatesTest : public FieldFixture {
 protected:
  void SetUp() override {
    // The base class comes first because the physics world is built on its runtime, and the
    // objects made below need that runtime too.
    FieldFixture::SetUp();
    physics = std::make_unique<engine::PhysicsWorld>(*runtime, engine::PhysicsWorldDef{{0.0f, 0.0f}});
    MakeCamera(kHalfHeight, kHalfWidth / kHalfHeight);
    planesObject = MakeObject("BoundaryPlanes", {});
    planes = FillBoundaryPlanes(*planesObject);
  }
  void TearDown() override {
    // The physics world refers to the fixture's runtime, so it goes before the base class tears
    // down.
    physics.reset();
    FieldFixture::TearDown();
  }

  // Launches a ball in the z = 0 plane and returns its spy, through which the test later reads
  // what was touched and where.
  ContactSpy* Ball(Vec2 at, Vec2 velocity) {
    engine::GameObject* ball = MakeObject("Ball", {at.x, at.y, 0.0f});
    auto* body = ball->AddComponent<engine::RigidBody>();
    ball->AddComponent<engine::CircleCollider>()->SetRadius(kBallRadius);
    body->SetVelocity({velocity.x, velocity.y, 0.0f});
    return ball->AddComponent<ContactSpy>();
  }

  std::unique_ptr<engine::PhysicsWorld> physics;
  game::ArtLibrary art;
  engine::GameObject* planesObject = nullptr;
  BoundaryPlanesScript* planes = nullptr;
};

// Shoots one ball at each edge. For the left edge the centre should stop at -4.5 + reach + 0.3:
// the view's side, moved in by half the spikes' depth, then by the ball's radius.
TEST_F(FieldTemplatesTest, TouchingAnyEdgeOfTheFieldIsAnEnemyContactAtTheSpikesTeeth) {
  // The deadly faces reach half the spikes' depth in from the view's sides and the field's ends.
  const float reach = kSpikeDepth * 0.5f;
  struct Case {
    const char* edge;
    Vec2 from, velocity;
    Vec2 restsAt;  // the ball's centre when it touches
  };
  const std::vector<Case> cases{
      {"left", {-2.0f, 0.0f}, {-10.0f, 0.0f}, {-kHalfWidth + reach + kBallRadius, 0.0f}},
      {"right", {2.0f, 0.0f}, {10.0f, 0.0f}, {kHalfWidth - reach - kBallRadius, 0.0f}},
      {"top", {0.0f, 5.0f}, {0.0f, 10.0f}, {0.0f, kWorldHalfHeight - reach - kBallRadius}},
      {"bottom", {0.0f, -5.0f}, {0.0f, -10.0f}, {0.0f, -kWorldHalfHeight + reach + kBallRadius}},
  };
  // Kept in the same order as the cases, so one index finds both a ball and its expectation. The
  // four balls start apart and fly outwards, so they don't meet each other.
  std::vector<ContactSpy*> balls;
  for (const Case& c : cases) balls.push_back(Ball(c.from, c.velocity));
  // At 60 frames a second this is two seconds, in which a ball at speed 10 could cover 20 units.
  Frames(120);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].edge);
    EXPECT_EQ(balls[i]->touched, MyConstants::TAG_ENEMY);
    EXPECT_NEAR(balls[i]->at.x, cases[i].restsAt.x, 0.1f);
    EXPECT_NEAR(balls[i]->at.y, cases[i].restsAt.y, 0.1f);
  }
}

// Checks that the builder adopts a child named TopPlane where it stands and creates the other
// pieces around it.
TEST_F(FieldTemplatesTest, ExistingPlanesAreReusedAndMissingOnesMade) {
  // The test framework calls TearDown again after the body, so the manual TearDown has to be
  // followed by a SetUp that leaves something to take down.
  TearDown();
  SetUp();  // a fresh field, this time over the scene's own top plane
  engine::GameObject* object = MakeObject("Bounds", {});
  engine::GameObject* top = runtime->CreateObject("TopPlane", object);
  // A height the builder would not choose itself: finding 20 afterwards shows that the existing
  // plane was not moved.
  top->GetTransform().SetLocalPosition({0.0f, 20.0f, 0.0f});
  BoundaryPlanesScript* made = FillBoundaryPlanes(*object);
  EXPECT_EQ(made->topPlane.Get(), top);
  EXPECT_FLOAT_EQ(top->GetTransform().Position().y, 20.0f);
  ASSERT_TRUE(made->bottomPlane);
  // Half a unit beyond the field's end, as for the top wall below, which mirrors it with the
  // opposite sign.
  EXPECT_FLOAT_EQ(made->bottomPlane->GetTransform().Position().y, -kWorldHalfHeight - 0.5f);
  ASSERT_TRUE(made->topWall);
  EXPECT_FLOAT_EQ(made->topWall->GetTransform().Position().y, kWorldHalfHeight + 0.5f);
  // The count includes the TopPlane created above, so making a second one beside it would give
  // six.
  EXPECT_EQ(object->Children().size(), 5u);
}

// Checks the strips' place, direction and length. Their centres lie half a spike depth inside the
// edge, so the outer side of a strip is flush with it.
TEST_F(FieldTemplatesTest, SpikesLineTheInsideOfEachEdgeWithTheirTeethInward) {
  const SpikedBorders spikes = AddSpikedBorders(*planes, art);
  Frames();  // the side planes move out to the view's edges
  const float middle = kSpikeDepth * 0.5f;
  struct Case {
    const char* name;
    engine::GameObject* strip;
    Vec3 centre;
    Vec3 inward;
    float mustCover;  // length along the edge that has to be lined
  };
  for (const Case& c : {
           // Side strips have to line the field's full height, while the top and bottom ones need
           // only the view's width, 2 * 4.5 = 9 units.
           Case{"left", spikes.left.Get(), {-kHalfWidth + middle, 0.0f, 0.0f}, {1, 0, 0}, 2.0f * kWorldHalfHeight},
           Case{"right", spikes.right.Get(), {kHalfWidth - middle, 0.0f, 0.0f}, {-1, 0, 0}, 2.0f * kWorldHalfHeight},
           Case{"top", spikes.top.Get(), {0.0f, kWorldHalfHeight - middle, 0.0f}, {0, -1, 0}, 2.0f * kHalfWidth},
           Case{"bottom", spikes.bottom.Get(), {0.0f, -kWorldHalfHeight + middle, 0.0f}, {0, 1, 0}, 2.0f * kHalfWidth},
       }) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.strip, nullptr);
    EXPECT_EQ(c.strip->Tag(), MyConstants::TAG_UI_TAP_IGNORE);
    const Vec3 at = c.strip->GetTransform().Position();
    EXPECT_NEAR(at.x, c.centre.x, 1e-4f);
    EXPECT_NEAR(at.y, c.centre.y, 1e-4f);
    // The strip's local up axis is the way its teeth point, so the left strip must be turned until
    // up is +x, and the top one until it is -y.
    const Vec3 teeth = c.strip->GetTransform().Up();
    EXPECT_NEAR(teeth.x, c.inward.x, 1e-4f);
    EXPECT_NEAR(teeth.y, c.inward.y, 1e-4f);
    // A strip is a row of sprites. Size().x is measured along the strip whichever way it is
    // turned, so the same sum serves upright and level edges. More than the needed length is
    // allowed.
    float length = 0.0f;
    for (const engine::GameObject* piece : c.strip->Children()) {
      const auto* renderer = piece->GetComponent<engine::SpriteRenderer>();
      ASSERT_NE(renderer, nullptr);
      ASSERT_NE(renderer->GetSprite(), nullptr);
      EXPECT_FLOAT_EQ(renderer->Size().y, kSpikeDepth);
      length += renderer->Size().x;
    }
    EXPECT_GE(length, c.mustCover);
  }
}

// Moves the hero to the field's corners, first unscrolled and then with the backdrop scrolled
// fully to either side, and checks the layers against the view in all these positions.
TEST_F(FieldTemplatesTest, TheBackdropFillsTheViewWhereverTheHeroGoesAndHoweverItScrolls) {
  engine::Input input(*runtime);
  const SpikedBorders spikes = AddSpikedBorders(*planes, art);
  engine::GameObject* environmentObject = MakeObject("Environment", {});
  EnvironmentScript* environment = FillEnvironment(*environmentObject, art, spikes);
  EXPECT_EQ(environment->topSpikes.Get(), spikes.top.Get());
  EXPECT_EQ(environment->leftSpikes.Get(), spikes.left.Get());
  engine::GameObject* hero = StartRun({0.0f, 0.0f, 0.0f});

  // The backdrop camera stays at the centre; every layer must cover its whole view.
  auto expectCovered = [&](const std::string& when) {
    const auto layers = environmentObject->GetComponentsInChildren<engine::SpriteRenderer>();
    // Without this count, an environment that built no layers would pass, because the loop below
    // would have nothing to check.
    ASSERT_EQ(layers.size(), 4u);
    for (const engine::SpriteRenderer* layer : layers) {
      const Vec3 at = layer->GetTransform().Position();
      // Size is the full extent, so half of it on either side of the centre gives the layer's
      // borders. These are compared with a view centred on the origin, from -4.5 to 4.5 and from
      // -8 to 8.
      const Vec2 half = layer->Size() * 0.5f;
      EXPECT_EQ(layer->Layer(), kBackdropLayer);
      EXPECT_LE(at.x - half.x, -kHalfWidth) << layer->GetGameObject().Name() << " " << when;
      EXPECT_GE(at.x + half.x, kHalfWidth) << layer->GetGameObject().Name() << " " << when;
      EXPECT_LE(at.y - half.y, -kHalfHeight) << layer->GetGameObject().Name() << " " << when;
      EXPECT_GE(at.y + half.y, kHalfHeight) << layer->GetGameObject().Name() << " " << when;
    }
  };
  auto visitCorners = [&](const std::string& when) {
    for (const Vec3 corner : {Vec3{-kHalfWidth, kWorldHalfHeight, 0}, Vec3{kHalfWidth, kWorldHalfHeight, 0},
                              Vec3{-kHalfWidth, -kWorldHalfHeight, 0}, Vec3{kHalfWidth, -kWorldHalfHeight, 0}}) {
      // The hero is placed directly rather than flown there, then two frames let the environment
      // respond before its layers are measured.
      hero->GetTransform().SetPosition(corner);
      Frames(2);
      expectCovered(when + " at (" + std::to_string(corner.x) + ", " + std::to_string(corner.y) + ")");
    }
  };
  visitCorners("unscrolled");
  // This relies on visitCorners ending with a bottom corner. Reordering the corners would change
  // the height expected here.
  EXPECT_FLOAT_EQ(environmentObject->GetTransform().Position().y, 4.0f) << "hero at the bottom";

  for (const char* arrow : {"Left", "Right"}) {
    engine::InputEvent press;
    press.type = engine::InputEvent::Type::KEY;
    press.key = arrow;
    // Pushed once and released only after the corners were visited, so the arrow counts as held
    // throughout and the layers stay at their limit.
    input.Push(press);
    Frames(600);  // ten seconds: every layer at its scroll limit
    visitCorners(std::string("scrolled by ") + arrow);
    // Copied from the press so that it names the same key.
    engine::InputEvent release = press;
    release.released = true;
    input.Push(release);
    // Lets the release take effect before the next arrow is pressed; otherwise both directions
    // could be held in the same frame.
    Frames();
  }
}

}  // namespace
}  // namespace game

// Tests of the field in a running scene: a run's hero is followed, slides the backdrop and dies on the border spikes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Harness.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Collision.h"
#include "engine/runtime/Runtime.h"
#include "game/art/ArtLibrary.h"
#include "game/core/MyConstants.h"
#include "game/core/MySingletonParent.h"
#include "game/flow/BackgroundParallaxScript.h"
#include "game/play/common/BoundaryPlanesScript.h"
#include "game/flow/EnvironmentScript.h"
#include "game/flow/FieldTemplates.h"
#include "game/flow/PlayManagerScript.h"
#include "game/flow/PlayScene.h"
#include "game/flow/PlayScreenCameraScript.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec3;
using PLAY_STATE = PlayManagerScript::PLAY_STATE;

// Builds the play field from the game's own templates, drops a hero in it and checks what the
// running scripts make of the fall. The spy sits on the hero and keeps the tag of what it first
// hit, which is the signal the test waits for. From there the camera, the environment, its
// background and the spike tags are compared with the hero's final position, and quitting must
// bring the camera back to the middle.
class EdgeSpy : public engine::Component {
 public:
  void OnCollisionEnter(const engine::Collision& collision) override {
    // An empty string doubles as "nothing hit yet", so later contacts cannot replace the first.
    // The object is tested for null before its tag is read.
    if (touched.empty() && collision.gameObject) touched = collision.gameObject->Tag();
  }
  std::string touched;
};

// Creates the object in the current runtime, so the harness has to exist before this is called.
GameObject* MakeCamera(const char* name, float depth, std::uint32_t mask, bool main) {
  GameObject* object = engine::Runtime::Current().CreateObject(name);
  object->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
  auto* camera = object->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(kCameraHalfHeight);
  camera->SetDepth(depth);
  camera->SetCullingMask(mask);
  camera->SetMain(main);
  camera->SetClears(!main);  // the following camera draws over the backdrop
  return object;
}

// The play scene's field without its screens: both game cameras, the bounds with their spikes,
// the environment, and a play manager whose hero is a plain ball.
class FieldSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MySingletonParent::ResetForTests();
    harness = std::make_unique<engine::Harness>();
    engine::Runtime& runtime = harness->GetRuntime();
    // The builder runs when the scene is loaded further down, not here. It may capture the fixture
    // and the runtime by reference because the harness lives until TearDown.
    runtime.Scenes().Register("Field", [this, &runtime](engine::Scene&) {
      // The two masks are complements, so the backdrop layer is drawn by the first camera alone
      // and everything else by the second.
      MakeCamera("PrimaryGameCamera", 0.0f, LayerBit(kBackdropLayer), false);
      camera = MakeCamera("SecondaryGameCamera", 1.0f, ~LayerBit(kBackdropLayer), true);
      AddFollowCamera(*camera);
      planes = runtime.CreateObject("BoundaryPlanes");
      // The borders come before the environment because filling it needs the spikes made here.
      const SpikedBorders spikes = AddSpikedBorders(*FillBoundaryPlanes(*planes), art);
      environment = runtime.CreateObject("Environment");
      FillEnvironment(*environment, art, spikes);

      play = runtime.CreateObject("PlayManager")->AddComponent<PlayManagerScript>();
      play->SetPersistent(false);
      // Begins at the ready screen, so the test can start a game directly without going through
      // the title.
      play->startState = PLAY_STATE::READY_TO_START;
      play->secondaryGameCamera = camera;
      play->boundaryPlanes = planes;
      // Describes the hero for the play manager to create when a game starts. The rigid body makes
      // it fall, and the collider lets it touch the borders. It starts off centre at x 1, where
      // the sideways formula gives about -0.41.
      play->heroTemplate = engine::Template("Hero", [](GameObject& root) {
        root.SetTag(MyConstants::TAG_HERO);
        root.GetTransform().SetPosition({1.0f, 2.0f, 0.0f});
        root.AddComponent<engine::RigidBody>();
        root.AddComponent<engine::CircleCollider>()->SetRadius(0.4f);
        root.AddComponent<EdgeSpy>();
      });
    });
    runtime.Scenes().LoadScene("Field");
    // Two steps let the scene load and its components start before a test reads the references
    // filled by the builder.
    harness->Step(2);
  }
  void TearDown() override {
    // The runtime and its objects go first, and the singletons are reset only when nothing of the
    // scene is left.
    harness.reset();
    MySingletonParent::ResetForTests();
  }

  std::unique_ptr<engine::Harness> harness;
  game::ArtLibrary art;
  engine::Ref<GameObject> camera;
  engine::Ref<GameObject> planes;
  engine::Ref<GameObject> environment;
  engine::Ref<PlayManagerScript> play;
};

TEST_F(FieldSceneTest, TheFallingHeroIsFollowedSlidesTheBackdropAndDiesOnTheBottomSpikes) {
  ASSERT_TRUE(play);
  ASSERT_EQ(play->CurrentPlayState(), PLAY_STATE::READY_TO_START);
  const auto* bounds = planes->GetComponent<BoundaryPlanesScript>();
  // A 9-unit view ends 4.5 from the middle, so each side plane stands half a unit outside it.
  EXPECT_FLOAT_EQ(bounds->leftPlane->GetTransform().Position().x, -5.0f) << "a 9-unit view";
  EXPECT_FLOAT_EQ(bounds->rightPlane->GetTransform().Position().x, 5.0f);

  play->GameStarted();
  GameObject* hero = play->CurrentHero();
  ASSERT_NE(hero, nullptr);
  auto* spy = hero->GetComponent<EdgeSpy>();
  // Waits for at most 300 steps. Without a contact the test stops here, since the positions
  // checked below mean something only once the hero has landed.
  ASSERT_TRUE(harness->StepUntil([&] { return !spy->touched.empty(); }, 300));
  // The tag shows that the hero met the spikes and not merely a plain wall.
  EXPECT_EQ(spy->touched, MyConstants::TAG_ENEMY);

  const Vec3 at = hero->GetTransform().Position();
  EXPECT_LT(at.y, -kWorldHalfHeight + 1.0f);
  // The hero lies near the bottom edge, yet the camera is at -4: it follows only as far as its
  // limit.
  EXPECT_FLOAT_EQ(camera->GetTransform().Position().y, -4.0f);
  // The tolerance allows for the hero having moved a little since the overlay was placed. The
  // slide covers 8 units over 24, so 0.05 here matches 0.15 of hero movement.
  EXPECT_NEAR(environment->GetTransform().Position().y, EnvironmentScript::ClampedOverlayY(at.y, -4.0f, 4.0f), 0.05f);
  const GameObject* background = environment->FindChild("Background");
  ASSERT_NE(background, nullptr);
  EXPECT_NEAR(background->GetTransform().Position().x, BackgroundParallaxScript::SidewaysX(at.x), 1e-4f);
  EXPECT_EQ(bounds->topWall->FindChild("TopSpikes")->Tag(), MyConstants::TAG_UI_TAP_IGNORE);

  // Back to the title: the camera looks at the middle of the field again.
  play->GameQuit();
  // The camera is moved by its script during a step, so it has to be given time before its
  // position is read.
  harness->Step(2);
  EXPECT_EQ(play->CurrentPlayState(), PLAY_STATE::TITLE_REVEAL);
  EXPECT_FLOAT_EQ(camera->GetTransform().Position().y, 0.0f);
}

}  // namespace
}  // namespace game

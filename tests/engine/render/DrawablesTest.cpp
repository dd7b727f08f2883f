// World drawable tests: polylines, sprites and particles placed through the camera in world units.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/PolylineRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorSprite.h"

namespace engine {
namespace {

using testing::Near;
using testing::RenderFixture;

// Places one drawable per test in the world, draws a frame through the fixture's camera and
// samples pixels just inside and just outside where its edges should fall. The offsets rest on one
// scale: 48 pixels a unit, with the world origin at pixel 135, 240 and up being a smaller y. One
// test looks only at the polyline's list of points and draws nothing.
class DrawablesTest : public RenderFixture {};

TEST_F(DrawablesTest, PolylineWidthIsInWorldUnitsInWorldOrLocalSpace) {
  auto* line = runtime.CreateObject("Line")->AddComponent<PolylineRenderer>();
  line->SetPositions({{-2, 0, 0}, {2, 0, 0}});
  line->SetWidth(0.5f);  // 24 pixels
  line->SetColor(Color::Hex(0xFFFFFF));
  RgbPicture p = Draw();
  // Half of the 24 pixels lies on each side of the centre line, so 10 is inside the line and 14 is
  // past its edge at 12.
  EXPECT_TRUE(Near(p.At(135, 240 + 10), {255, 255, 255}));
  EXPECT_TRUE(Near(p.At(135, 240 + 14), Rgb(kClear)));

  // Local space follows the object: moved up one unit and scaled twice.
  line->SetUseWorldSpace(false);
  line->GetTransform().SetPosition({0, 1, 0});
  line->GetTransform().SetLocalScale({2, 2, 1});
  p = Draw();
  // The object's scale widens the line too: 0.5 * 2 units are 48 pixels, 24 on each side of a
  // centre now 48 pixels higher.
  EXPECT_TRUE(Near(p.At(135, 240 - 48 + 22), {255, 255, 255}));
  EXPECT_TRUE(Near(p.At(135, 240 - 48 + 26), Rgb(kClear)));
}

TEST_F(DrawablesTest, PositionCountGrowsWithTheLastPointAndDropsTheTail) {
  PolylineRenderer* line = runtime.CreateObject("Line")->AddComponent<PolylineRenderer>();
  line->SetPositionCount(1);
  line->SetPosition(0, {1, 2, 0});
  // Points 1 and 2 are new and start as copies of point 0, the last one there was.
  line->SetPositionCount(3);
  EXPECT_EQ(line->GetPosition(2), (Vec3{1, 2, 0}));
  line->SetPosition(7, {9, 9, 9});  // ignored
  line->SetPositionCount(1);
  EXPECT_EQ(line->PositionCount(), 1);
  // Reading past the end gives a zero vector rather than failing.
  EXPECT_EQ(line->GetPosition(5), Vec3{});
}

TEST_F(DrawablesTest, SpriteRendererDrawsUprightAtItsWorldSize) {
  // Top half red, bottom half blue in the sprite's own frame.
  auto sprite = std::make_shared<VectorSprite>("halves", Vec2{10, 10}, [](Painter& p) {
    p.FillRect({0, 0, 10, 5}, Color::Hex(0xFF0000));
    p.FillRect({0, 5, 10, 5}, Color::Hex(0x0000FF));
  });
  auto* r = runtime.CreateObject("Sprite")->AddComponent<SpriteRenderer>();
  r->SetSprite(sprite);
  // The square 10 x 10 sprite makes the missing height 2 as well, so the edges lie 48 pixels from
  // the centre: 40 is inside, 52 outside.
  r->SetSize({2, 0});  // height from the aspect: 2 x 2 units, 96 pixels
  const RgbPicture p = Draw();
  EXPECT_TRUE(Near(p.At(135, 240 - 40), {255, 0, 0}));
  EXPECT_TRUE(Near(p.At(135, 240 + 40), {0, 0, 255}));
  EXPECT_TRUE(Near(p.At(135, 240 - 52), Rgb(kClear)));
}

TEST_F(DrawablesTest, ShapeRendererRotatesAndTintsWithItsObject) {
  GameObject* o = runtime.CreateObject("Bar");
  auto* s = o->AddComponent<ShapeRenderer>();
  s->SetRoundedRect({4, 0.5f}, 0.1f);
  s->SetColor(Color::Hex(0xFFFFFF));
  // Turned, the bar reaches 96 pixels up but only 12 sideways, so the two samples at 80 tell
  // upright from flat.
  o->GetTransform().SetRotation(Quat::Euler(0, 0, 90));  // now a vertical bar
  s->SetTint(Color::Hex(0xFF0000));
  const RgbPicture p = Draw();
  EXPECT_TRUE(Near(p.At(135, 240 - 80), {255, 0, 0}));
  EXPECT_TRUE(Near(p.At(135 + 80, 240), Rgb(kClear)));
}

TEST_F(DrawablesTest, ParticlesAreDrawnFromTheirSourceAtTheirSize) {
  auto* r = runtime.CreateObject("Sparks")->AddComponent<ParticleRenderer>();
  r->SetSource([](std::vector<ParticleSample>& out) {
    out.push_back({{1, 0, 0}, 0.5f, Color::Hex(0x00FF00), 0});
    out.push_back({{-1, 0, 0}, 0.0f, Color::Hex(0xFF0000), 0});  // no size: not drawn
  });
  const RgbPicture p = Draw();
  EXPECT_EQ(r->LastDrawnParticles(), 1);
  EXPECT_TRUE(Near(p.At(135 + 48, 240), {0, 255, 0}));
  // A size of 0.5 is 24 pixels across, so 16 from the centre is already outside the particle.
  EXPECT_TRUE(Near(p.At(135 + 48 + 16, 240), Rgb(kClear)));
  EXPECT_TRUE(Near(p.At(135 - 48, 240), Rgb(kClear)));
}

TEST_F(DrawablesTest, ParticlesOfTheObjectsSystemAreDrawnWithoutASource) {
  GameObject* o = runtime.CreateObject("Burst");
  ParticleSystemDef def;
  // Without this the system could add particles of its own, and the count of 3 would no longer
  // come from Emit alone.
  def.playOnEnable = false;
  // Equal limits leave nothing to chance, and no speed keeps the particles on the object's
  // position, where the pixel is sampled.
  def.speedMin = def.speedMax = 0.0f;
  def.sizeMin = def.sizeMax = 0.5f;
  def.startColor = def.startColorAlt = Color::Hex(0x00FFFF);
  o->GetTransform().SetPosition({-1, 1, 0});
  auto* system = o->AddComponent<ParticleSystem>(def);
  auto* r = o->AddComponent<ParticleRenderer>();
  system->Emit(3);
  const RgbPicture p = Draw();
  EXPECT_EQ(r->LastDrawnParticles(), 3);
  EXPECT_TRUE(Near(p.At(135 - 48, 240 - 48), {0, 255, 255}));
}

}  // namespace
}  // namespace engine

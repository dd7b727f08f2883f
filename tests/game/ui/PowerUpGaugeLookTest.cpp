// The gauge's entries drawn at the game's 540 x 960: each kind's icon shows, the tint is on its ring.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Harness.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/art/ArtLibrary.h"
#include "game/core/MySingletonParent.h"
#include "game/ui/PowerUpGaugeItemScript.h"
#include "game/ui/screens/PowerUpGaugeTemplates.h"

namespace game {
namespace {

using Type = PowerUpGaugeItemScript::POWERUP_TYPE;
using Pixel = engine::RgbPicture::Pixel;

// The glyph of a token is drawn in white and near-white; a tinted, flat disc has none.
bool Light(Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; }
bool Near(Pixel p, engine::Color c, int tolerance) {
  auto off = [tolerance](int a, float b) { return a - static_cast<int>(b * 255.0f + 0.5f) > tolerance ||
                                                  static_cast<int>(b * 255.0f + 0.5f) - a > tolerance; };
  return !off(p.r, c.r) && !off(p.g, c.g) && !off(p.b, c.b);
}

// One entry per kind in a row across the middle of a software-drawn 540 x 960 view, each
// full and past its pop-in. With DRIFTWINK_SCENE_FRAMES set to a folder the view is saved
// there as gauge-entries.png.
class GaugeLook : public ::testing::Test {
 protected:
  void SetUp() override {
    MySingletonParent::ResetForTests();
    engine::HarnessOptions options;
    options.renderer = engine::RendererKind::SOFTWARE;
    harness = std::make_unique<engine::Harness>(options);
    engine::Runtime& runtime = harness->GetRuntime();
    runtime.SetService<ArtLibrary>(&art);
    engine::GameObject* canvas = runtime.CreateObject("Canvas");
    canvas->AddComponent<engine::UIRect>()->Stretch();
    canvas->AddComponent<engine::UICanvas>();
    const engine::Template entry = MakePowerUpGaugeItemTemplate();
    float x = 180.0f;
    for (Type type : kKinds) {
      engine::GameObject* object = runtime.Instantiate(entry, {}, {}, canvas);
      object->GetComponent<engine::UIRect>()->Pin({0.0f, 0.5f}, {110.0f, 110.0f}, {x, 0.0f}, {0.5f, 0.5f});
      x += 240.0f;
      auto* item = object->GetComponent<PowerUpGaugeItemScript>();
      PowerUpGaugeItemScript::PowerUpInfo info;
      info.type = type;
      // A shield is counted in units; one unit keeps its entry on the gauge.
      info.countable = type == Type::SHIELD;
      item->count = 1.0f;
      item->InflateData(info);
      items.push_back(item);
    }
    harness->Step(30);
    for (const PowerUpGaugeItemScript* item : items) ASSERT_TRUE(item->IsAlive());
    std::optional<engine::RgbPicture> shot = harness->Capture();
    ASSERT_TRUE(shot.has_value());
    picture = *shot;
    if (const char* frames = std::getenv("DRIFTWINK_SCENE_FRAMES")) {
      engine::Screenshot::SavePng(picture, std::string(frames) + "/gauge-entries.png");
    }
  }
  void TearDown() override {
    harness->GetRuntime().SetService<ArtLibrary>(nullptr);
    harness.reset();
    MySingletonParent::ResetForTests();
  }

  // Which pixels of the entry's icon area are light, row by row.
  std::vector<bool> LightMask(const PowerUpGaugeItemScript& item) const {
    const engine::PixelRect r = item.powerUpGUIImage->GetGameObject().GetComponent<engine::UIRect>()->ViewRect();
    std::vector<bool> mask;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y) {
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) mask.push_back(Light(picture.At(x, y)));
    }
    return mask;
  }

  static constexpr Type kKinds[] = {Type::MAGNET, Type::INK_REFILL, Type::SHIELD, Type::TIME_MULTIPLIER};
  ArtLibrary art;
  std::unique_ptr<engine::Harness> harness;
  std::vector<PowerUpGaugeItemScript*> items;
  engine::RgbPicture picture;
};

TEST_F(GaugeLook, EachKindShowsItsOwnIconNotAFlatDisc) {
  std::vector<std::vector<bool>> masks;
  for (const PowerUpGaugeItemScript* item : items) masks.push_back(LightMask(*item));
  for (std::size_t i = 0; i < masks.size(); ++i) {
    SCOPED_TRACE("kind " + std::to_string(static_cast<int>(kKinds[i])));
    ASSERT_FALSE(masks[i].empty());
    int light = 0;
    for (bool b : masks[i]) light += b ? 1 : 0;
    // A glyph covers a good part of its token; a flat disc has no light pixels at all.
    EXPECT_GT(light, static_cast<int>(masks[i].size()) / 10);
    for (std::size_t j = 0; j < i; ++j) {
      ASSERT_EQ(masks[i].size(), masks[j].size());
      int differing = 0;
      for (std::size_t k = 0; k < masks[i].size(); ++k) differing += masks[i][k] != masks[j][k] ? 1 : 0;
      EXPECT_GT(differing, static_cast<int>(masks[i].size()) / 20) << "against kind " << static_cast<int>(kKinds[j]);
    }
  }
}

TEST_F(GaugeLook, TheKindsTintIsOnTheRing) {
  for (const PowerUpGaugeItemScript* item : items) {
    SCOPED_TRACE("kind " + std::to_string(static_cast<int>(item->powerUpInfo.type)));
    const engine::PixelRect r = item->GetGameObject().GetComponent<engine::UIRect>()->ViewRect();
    // The top of the full ring, in the middle of its width.
    const Pixel top = picture.At(static_cast<int>(r.x + r.w * 0.5f), static_cast<int>(r.y + 2.0f));
    EXPECT_TRUE(Near(top, PowerUpGaugeItemScript::TintFor(item->powerUpInfo.type), 12))
        << int(top.r) << ", " << int(top.g) << ", " << int(top.b);
  }
}

}  // namespace
}  // namespace game

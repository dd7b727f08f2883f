// Shapes and copies written straight into the software target: the same pixels as the renderer draws them itself.
#include "engine/render/SurfaceRaster.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/CachedSprite.h"
#include "engine/render/SdlPainter.h"
#include "engine/render/VectorSprite.h"

namespace engine {
namespace {

using testing::RenderFixture;

// Holds direct writes into the software surface to the renderer's own output, pixel for pixel.
// Blending is checked first on single pixel words. The later tests draw everything twice through
// DirectDrawingTest, once with the painter's surface taken away so that the renderer does the work
// and once with it in place, and compare the two pictures over a gradient. Cases supplies triangle
// lists, and further tests add seeded random round shapes and cached sprites. The surface is state
// of the shared painter, so Drawn puts it back after each picture.
TEST(SurfaceRaster, BlendsAsTheBlitterOnThisMachine) {
#if defined(__x86_64__)
  EXPECT_TRUE(SurfaceRaster::BlendMatchesSdl());
#else
  GTEST_SKIP() << "the blitter differs by processor; where it differs only opaque writes are direct";
#endif
  // Clear leaves the target, solid replaces it, whatever the blitter.
  EXPECT_EQ(SurfaceRaster::BlendPixel(0x00FF0000u, 0x80123456u), 0x80123456u);
  // The first argument is the pixel being written, with alpha in its top byte: 0x00 above keeps
  // the whole target word, including its 0x80, and 0xFF here replaces it.
  EXPECT_EQ(SurfaceRaster::BlendPixel(0xFF00FF00u, 0x80123456u), 0xFF00FF00u);
}

using Triangles = std::vector<PaintVertex>;

// Corners are neither shared nor reordered, so the winding is whatever the caller passes.
void Add(Triangles& t, Vec2 a, Vec2 b, Vec2 c, Color color) {
  t.push_back({a, color, {}});
  t.push_back({b, color, {}});
  t.push_back({c, color, {}});
}

// See-through alphas run from 0.05 to about 0.95, clear of the fully transparent and fully opaque
// cases. An opaque colour takes three numbers from the generator and a see-through one four, so
// changing one flag shifts all later random values.
Color RandomColor(std::mt19937& random, bool opaque) {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  return {unit(random), unit(random), unit(random), opaque ? 1.0f : 0.05f + 0.9f * unit(random)};
}

// Each case is one submission: what the painter hands the renderer in one go.
struct Case {
  std::string name;
  // Builds the list afresh on each call; a case that uses random numbers seeds its own generator,
  // so the clipped and unclipped passes get the same triangles.
  std::function<Triangles()> make;
  bool mayDrawNothing = false;  // only empty triangles and ones too small to hold a pixel centre
};

std::vector<Case> Cases() {
  return {
      {"slivers and large triangles, both windings, whole and fractional corners",
       [] {
         std::mt19937 random(7);
         // The ranges reach 30 pixels past the 270 x 480 view on each side, so some triangles are
         // cut by its edges.
         std::uniform_real_distribution<float> x(-30.0f, 300.0f), y(-30.0f, 510.0f);
         Triangles t;
         for (int i = 0; i < 60; ++i) {
           Vec2 a{x(random), y(random)}, b{x(random), y(random)}, c{x(random), y(random)};
           // The three corners lie within 2 pixels across but 143 pixels down, so many rows hold
           // at most a pixel or two.
           if (i % 3 == 0) b = {a.x + 1.5f, a.y + 140.0f}, c = {a.x + 2.0f, a.y - 3.0f};  // a sliver
           // Comes after the sliver is built, so when i is a multiple of 15 only that one corner
           // moves to a whole pixel.
           if (i % 5 == 0) a = {std::round(a.x), std::round(a.y)};
           Add(t, a, b, c, RandomColor(random, i % 2 == 0));
         }
         return t;
       }},
      {"see-through triangles over each other, blended once each",
       [] {
         Triangles t;
         // Each wedge spans 0.9 radians but starts only 0.5 after the last, so neighbours overlap
         // by 0.4 and all meet at the centre. A pixel blended twice within one wedge would come
         // out too strong.
         for (int i = 0; i < 12; ++i) {
           const float angle = static_cast<float>(i) * 0.5f;
           Add(t, {135, 240}, {135 + 120 * std::cos(angle), 240 + 120 * std::sin(angle)},
               {135 + 120 * std::cos(angle + 0.9f), 240 + 120 * std::sin(angle + 0.9f)}, Color::Hex(0x40C0FF, 0.3f));
         }
         return t;
       }},
      {"see-through and opaque in one submission",
       [] {
         Triangles t;
         Add(t, {10, 10}, {200, 30}, {40, 300}, Color::Hex(0xFF0000, 0.5f));
         Add(t, {60, 20}, {250, 200}, {20, 200}, Color::Hex(0x00FF00));
         // Alpha 0 in the same list as half and full alpha: this triangle must leave the other two
         // as they are.
         Add(t, {100, 100}, {260, 400}, {5, 470}, Color::Hex(0x0000FF, 0.0f));
         return t;
       }},
      {"off every edge and far beyond the view",
       [] {
         Triangles t;
         Add(t, {-50, -40}, {120, 20}, {30, 90}, Color::Hex(0xFFFF00, 0.6f));
         Add(t, {250, 450}, {400, 470}, {260, 600}, Color::Hex(0x00FFFF));
         // Corners 20000 pixels out make the edges very long and nearly level, so a small error in
         // the edge arithmetic would move the pixels inside the view.
         Add(t, {-20000, 100}, {20000, 120}, {135, 300}, Color::Hex(0xFF00FF, 0.4f));
         Add(t, {135, -9000.5f}, {140, 9000}, {100, 240}, Color::Hex(0x808000));
         return t;
       }},
      {"a pair the renderer fills as one rectangle",
       [] {
         Triangles t;
         // This triangle and the next share the diagonal from (30, 40) to (130, 90) and one
         // colour, making a 100 x 50 rectangle. At half alpha, a diagonal blended twice or missed
         // would show. The third triangle keeps the pair from being the whole submission.
         Add(t, {30, 40}, {130, 40}, {130, 90}, Color::Hex(0xFF8000, 0.5f));
         Add(t, {30, 40}, {130, 90}, {30, 90}, Color::Hex(0xFF8000, 0.5f));
         Add(t, {20.5f, 200.5f}, {70, 260}, {10, 300}, Color::Hex(0x20FF80, 0.7f));
         return t;
       }},
      {"shaded corners",
       [] {
         // Written out by hand because Add gives all three corners one colour; here both colour
         // and alpha vary across the triangle.
         Triangles t{{{20, 20}, Color::Hex(0xFF0000), {}}, {{250, 60}, Color::Hex(0x00FF00, 0.5f), {}},
                     {{80, 400}, Color::Hex(0x0000FF), {}}};
         Add(t, {150, 150}, {260, 300}, {100, 350}, Color::Hex(0xFFFFFF, 0.5f));
         return t;
       }},
      {"level and upright edges, both windings",
       [] {
         Triangles t;
         Add(t, {20, 20}, {120, 20}, {70, 90}, Color::Hex(0xFF4040, 0.6f));   // level top
         Add(t, {150, 90}, {200, 20}, {250, 90}, Color::Hex(0x40FF40, 0.6f));  // level bottom
         Add(t, {30, 120}, {30, 220}, {110, 170}, Color::Hex(0x4040FF));       // upright left
         // The edge at x = 240.5 runs through the pixel centres of column 240, a tie that both
         // ways of drawing must settle alike.
         Add(t, {240.5f, 130.5f}, {170, 180}, {240.5f, 230.7f}, Color::Hex(0xFFFF40, 0.45f));
         Add(t, {20, 300}, {20, 400}, {120, 400}, Color::Hex(0x40FFFF));       // level and upright
         Add(t, {250, 400}, {150, 400}, {250, 300}, Color::Hex(0xFF40FF, 0.5f));
         return t;
       }},
      {"empty and repeated corners",
       [] {
         Triangles t;
         Add(t, {10, 10}, {10, 10}, {10, 10}, Color::Hex(0xFFFFFF));
         // Three corners on one line enclose no area, so there is nothing to fill.
         Add(t, {10, 10}, {100, 100}, {200, 200}, Color::Hex(0xFFFFFF));
         Add(t, {10.2f, 50.7f}, {10.9f, 50.1f}, {11.4f, 51.9f}, Color::Hex(0xFF0000, 0.5f));
         // The slanted edge passes exactly through the pixel centre (60.5, 60.5), so whether
         // anything is drawn depends on the tie rule.
         Add(t, {60, 60}, {61, 60}, {60, 61}, Color::Hex(0x00FF00));
         return t;
       },
       true},
  };
}

class DirectDrawingTest : public RenderFixture {
 protected:
  // Relies on the fixture's software target, since GetSdlPainter returns null for a target made by
  // CreateNone.
  SdlPainter& Sdl() { return *render->GetSdlPainter(); }
  // `paint` drawn over a gradient, written directly or (`renderer`) by the renderer alone.
  RgbPicture Drawn(bool renderer, const std::function<void(SdlPainter&)>& paint) {
    // Without a surface the painter can only go through the renderer. This has to be set before
    // the frame starts, and it covers the gradient as well as the shapes.
    Sdl().SetSurface(renderer ? nullptr : render->Target().Surface());
    RgbPicture picture = DrawPainted([&](Painter& painter) {
      auto& sdl = dynamic_cast<SdlPainter&>(painter);
      FillTestGradient(sdl);
      paint(sdl);
    });
    // Direct drawing is restored here because ExpectSameOverGradient draws another frame, and so
    // may the next case.
    Sdl().SetSurface(render->Target().Surface());
    return picture;
  }
  void ExpectSame(const std::string& name, const std::function<void(SdlPainter&)>& paint, bool mayDrawNothing = false) {
    const RgbPicture expected = Drawn(true, paint);
    const RgbPicture actual = Drawn(false, paint);
    // With 0, at least one pixel must differ from the bare gradient, so two pictures that both
    // drew nothing cannot pass as equal; -1 drops that demand.
    ExpectSameOverGradient(actual, expected, mayDrawNothing ? -1 : 0, name);
  }
};

TEST_F(DirectDrawingTest, TrianglesAreTheRenderersOwnPixels) {
  // If direct drawing were off, both pictures would come from the renderer and the comparisons
  // would prove nothing.
  ASSERT_TRUE(Sdl().DrawsDirectly());
  for (const bool clipped : {false, true}) {
    for (const Case& c : Cases()) {
      const Triangles triangles = c.make();
      ExpectSame(c.name + (clipped ? " (clipped)" : ""), [&](SdlPainter& sdl) {
        // Fractional on all sides, with right and bottom edges at 220.8 and 420.8, so both ways
        // must round the clip to the same pixels.
        if (clipped) sdl.PushClip({20.5f, 30.2f, 200.3f, 390.6f});
        sdl.Submit(triangles.data(), static_cast<int>(triangles.size()), nullptr);
        if (clipped) sdl.PopClip();
      }, c.mayDrawNothing);
    }
  }
}

// Discs and rings filled as their outlines, many at once: centres on whole and half pixels and
// between, radii from under a pixel to past the view, thin and thick rings, off the edges.
TEST_F(DirectDrawingTest, DiscsAndRingsFilledAsOutlinesAreTheRenderersOwnPixels) {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> x(-20.0f, 290.0f), y(-20.0f, 500.0f), unit(0.0f, 1.0f);
  struct Round {
    Vec2 center;
    float radius;
    float width;
    Color color;
  };
  std::vector<Round> rounds;
  for (int i = 0; i < 160; ++i) {
    Vec2 c{x(random), y(random)};
    // Centres take turns by i % 3: whole pixels, pixel centres, and unrounded.
    if (i % 3 == 0) c = {std::round(c.x), std::round(c.y)};
    if (i % 3 == 1) c = {std::round(c.x) + 0.5f, std::round(c.y) + 0.5f};
    // Every seventh radius is between 0.4 and 1.4; the rest run from 1 to 61, and multiplying two
    // random numbers favours the small ones.
    const float radius = i % 7 == 0 ? 0.4f + unit(random) : 1.0f + 60.0f * unit(random) * unit(random);
    // Even entries are discs and odd ones rings. As only multiples of 4 are opaque, every ring is
    // see-through.
    const float width = i % 2 == 0 ? 0.0f : 0.5f + 12.0f * unit(random) * unit(random);
    // A whole-pixel centre gets a radius ending in .5, so its extremes land on pixel centres:
    // centre 100 with radius 7.5 reaches 107.5.
    rounds.push_back({c, i % 3 == 0 ? std::round(radius) + 0.5f : radius, width, RandomColor(random, i % 4 == 0)});
  }
  for (const bool clipped : {false, true}) {
    ExpectSame(clipped ? "clipped" : "whole view", [&](SdlPainter& sdl) {
      if (clipped) sdl.PushClip({31.5f, 17.2f, 180.3f, 400.6f});
      for (const Round& r : rounds) {
        if (r.width > 0.0f) sdl.StrokeCircle(r.center, r.radius, r.width, r.color);
        else sdl.FillCircle(r.center, r.radius, r.color);
      }
      if (clipped) sdl.PopClip();
    });
  }
}

TEST_F(DirectDrawingTest, RoundShapesPanelsAndKeptPiecesAreTheRenderersOwnPixels) {
  ExpectSame("discs, rings and panels", [](SdlPainter& sdl) {
    sdl.FillCircle({60.5f, 70.3f}, 45.2f, Color::Hex(0x7F0F0F, 0.35f));
    // The ring lies over the rim of the see-through disc before it, so the two blends build on
    // each other.
    sdl.StrokeCircle({60.5f, 70.3f}, 42.0f, 3.0f, Color::Hex(0xE53935, 0.55f));
    sdl.FillCircle({200, 300}, 80, Color::Hex(0x40FF80));
    sdl.FillRoundedRect({30, 330, 200, 120}, 18, Color::Hex(0xFFFFFF, 0.8f));
  });
  // A piece kept as a picture (see-through rim, opaque middle) copied to whole pixels, both
  // ways from a bake of its own.
  const auto art = [](Painter& p) {
    p.FillCircle({50, 50}, 46, Color::Hex(0x3060FF));
    p.FillCircle({50, 50}, 30, Color::Hex(0xFFFFFF, 0.5f));
  };
  auto source = std::make_shared<VectorSprite>("piece", Vec2{100, 100}, art);
  // Two sprites over one source, so neither drawing can reuse a picture baked the other way.
  CachedSprite byRenderer(source, CachedSprite::Use::STEADY_SIZES), direct(source, CachedSprite::Use::STEADY_SIZES);
  // And a backdrop-like picture larger than the view's corner it covers: clear, opaque and
  // see-through stretches on one row, hanging off the view's top left.
  auto backdrop = std::make_shared<VectorSprite>("hills", Vec2{300, 300}, [](Painter& p) {
    p.FillCircle({150, 300}, 140, Color::Hex(0x203020));
    p.FillCircle({60, 120}, 50, Color::Hex(0xFFFFFF, 0.3f));
    p.FillRect({200, 20, 60, 60}, Color::Hex(0xFFE080, 0.8f));
  });
  CachedSprite hillsByRenderer(backdrop), hillsDirect(backdrop);
  const auto draw = [](const CachedSprite& piece, const CachedSprite& hills) {
    // The returned function keeps references to both sprites, which therefore have to outlive the
    // frames drawn with it.
    return [&piece, &hills](SdlPainter& sdl) {
      hills.Draw(sdl, {-37, -21, 300, 300}, Color::White());
      for (int i = 0; i < 6; ++i) {
        // The size stays at 90 x 90 while the position moves by fractions, so one bake can serve
        // all six copies. The first hangs off the left edge, and the last, at (211.5, 398), passes
        // the right and bottom edges.
        piece.Draw(sdl, {-40.0f + 50.3f * static_cast<float>(i), 20.0f + 75.6f * static_cast<float>(i), 90, 90}, Color::White());
      }
    };
  };
  RgbPicture expected, actual;
  // The same sprites are drawn for three frames and only the last picture is kept, giving them
  // time to settle on a baked copy.
  for (int frame = 0; frame < 3; ++frame) expected = Drawn(true, draw(byRenderer, hillsByRenderer));
  for (int frame = 0; frame < 3; ++frame) actual = Drawn(false, draw(direct, hillsDirect));
  // A count of 1 shows that the piece really was baked and that the bake was reused; with 0, the
  // comparison would not be testing copies at all.
  EXPECT_EQ(byRenderer.BakeCount(), 1);
  EXPECT_EQ(direct.BakeCount(), 1);
  EXPECT_EQ(hillsDirect.BakeCount(), 1);
  ExpectSameOverGradient(actual, expected, 0);
}

}  // namespace
}  // namespace engine

// ArtLibrary: every picture of the game drawn in code: backdrop, hero faces, diamonds, enemies, tokens, logos.
#include "game/art/ArtLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/render/CachedSprite.h"
#include "engine/render/VectorSprite.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"

namespace game {

using engine::CachedSprite;
using engine::Color;
using engine::Log;
using engine::Painter;
using engine::PixelRect;
using engine::SpritePtr;
using engine::TextAlign;
using engine::TextStyle;
using engine::TextVAlign;
using engine::Vec2;
using engine::VectorSprite;

namespace {

constexpr float kPi = 3.14159265358979323846f;

// A tiny fixed generator so the scattered stars and clouds look the same on every run.
class Scatter {
 public:
  explicit Scatter(std::uint32_t seed) : state_(seed) {}
  float Next() {
    // Unsigned arithmetic wraps modulo 2^32 by definition, so the sequence depends on the seed
    // alone.
    state_ = state_ * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result runs from 0 up
    // to 16777215/16777216 and never reaches 1.
    return static_cast<float>(state_ >> 8) / 16777216.0f;
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

 private:
  std::uint32_t state_;
};

// Returns steps + 1 points with both ends included, so steps must be above zero. Angles are in
// degrees and y grows downward: 0 is right, 90 is the bottom, 180 left and 270 the top. Hence 20
// to 160 traces a smile and 200 to 340 an arch. A fromDeg above toDeg walks the arc the other way.
std::vector<Vec2> Arc(Vec2 center, float rx, float ry, float fromDeg, float toDeg, int steps) {
  std::vector<Vec2> points;
  for (int i = 0; i <= steps; ++i) {
    const float a = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(steps)) * kPi / 180.0f;
    points.push_back({center.x + rx * std::cos(a), center.y + ry * std::sin(a)});
  }
  return points;
}

// Outer and inner corners alternate every 180 / points degrees, starting with an outer one at
// rotationDeg, which by default points straight up. With 4 points the corners are 45 degrees apart
// and the long arms sit at -90, 0, 90 and 180. The first corner is not repeated at the end.
std::vector<Vec2> StarPoints(Vec2 center, int points, float outer, float inner, float rotationDeg = -90.0f) {
  std::vector<Vec2> star;
  for (int i = 0; i < points * 2; ++i) {
    const float a = (rotationDeg + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * kPi / 180.0f;
    const float r = i % 2 == 0 ? outer : inner;
    star.push_back({center.x + r * std::cos(a), center.y + r * std::sin(a)});
  }
  return star;
}

void FillEllipse(Painter& p, Vec2 center, float rx, float ry, Color color) {
  p.FillPolygon(Arc(center, rx, ry, 0.0f, 360.0f, 48), color);
}

SpritePtr Make(const char* name, Vec2 frame, VectorSprite::DrawFunction draw) {
  return std::make_shared<VectorSprite>(name, frame, std::move(draw));
}

// Large pictures drawn upright at a steady size (the backdrop layers, the logos) are kept as
// textures.
SpritePtr MakeCached(const char* name, Vec2 frame, VectorSprite::DrawFunction draw) {
  return std::make_shared<CachedSprite>(Make(name, frame, std::move(draw)));
}

// The play pieces, many at once, are kept as textures at the sizes they settle at; while they
// turn, fade, grow or pulse they are drawn as shapes.
SpritePtr MakePiece(const char* name, Vec2 frame, VectorSprite::DrawFunction draw) {
  return std::make_shared<CachedSprite>(Make(name, frame, std::move(draw)), CachedSprite::Use::STEADY_SIZES);
}

// --- backdrop -------------------------------------------------------------------------------

constexpr Vec2 kSkyFrame{1080.0f, 1920.0f};

void DrawSky(Painter& p) {
  p.FillGradient({0, 0, kSkyFrame.x, kSkyFrame.y * 0.6f}, Color::Hex(0x070D24), Color::Hex(0x111C45));
  // Both gradients meet at y = 1152 in the same colour, 0x111C45, so no seam shows; change the two
  // together.
  p.FillGradient({0, kSkyFrame.y * 0.6f, kSkyFrame.x, kSkyFrame.y * 0.4f}, Color::Hex(0x111C45), Color::Hex(0x1C2B5E));
  // A faint moon glow high on the right.
  p.FillCircle({820, 300}, 210, Color::Hex(0x2A3C7A, 0.10f));
  p.FillCircle({820, 300}, 130, Color::Hex(0x3A4F92, 0.12f));
  p.FillCircle({820, 300}, 62, Color::Hex(0xDDE6FF, 0.85f));
  // A translucent dark disc moved 22 right and 16 up dims most of the moon and leaves its lower
  // left edge as a bright crescent.
  p.FillCircle({842, 284}, 52, Color::Hex(0x162252, 0.35f));
}

void DrawStars(Painter& p) {
  Scatter s(20231);
  for (int i = 0; i < 140; ++i) {
    // Braces evaluate left to right, so x takes the first draw and y the second. Each draw
    // advances the shared state, so one more or one fewer anywhere in the loop moves all the stars
    // after it.
    const Vec2 at{s.Range(0, kSkyFrame.x), s.Range(0, kSkyFrame.y * 0.85f)};
    const float r = s.Range(1.2f, 3.6f);
    p.FillCircle(at, r, Color::Hex(0xFFFFFF, s.Range(0.35f, 0.95f)));
  }
  for (int i = 0; i < 10; ++i) {
    // The 40 unit margin exceeds the longest arm, 16, so no sparkle is cut at the top or the
    // sides.
    const Vec2 at{s.Range(40, kSkyFrame.x - 40), s.Range(40, kSkyFrame.y * 0.7f)};
    const float r = s.Range(9.0f, 16.0f);
    p.FillCircle(at, r * 0.9f, Color::Hex(0xBFD4FF, 0.12f));
    p.FillPolygon(StarPoints(at, 4, r, r * 0.22f), Color::Hex(0xF4F8FF, 0.9f));
  }
}

void DrawClouds(Painter& p) {
  Scatter s(777);
  for (int c = 0; c < 7; ++c) {
    // Puffs reach at most 2.7 sizes sideways from a cloud's centre: keep them in the frame.
    const float size = s.Range(80, 150);
    // 2.7 is the largest puff offset, 1.6, plus the largest puff radius, 1.1. The size has to be
    // drawn first because the limits depend on it. At the top size of 150 the centre still has
    // room between 405 and 675; a size above 200 would turn the range inside out.
    const Vec2 at{s.Range(size * 2.7f, kSkyFrame.x - size * 2.7f), s.Range(200, kSkyFrame.y * 0.75f)};
    for (int puff = 0; puff < 6; ++puff) {
      const Vec2 offset{s.Range(-1.6f, 1.6f) * size, s.Range(-0.35f, 0.35f) * size};
      // Each puff is only 7% opaque, so the cloud's body comes from the overlaps: three layers
      // cover about 20%.
      FillEllipse(p, at + offset, size * s.Range(0.7f, 1.1f), size * s.Range(0.35f, 0.55f),
                  Color::Hex(0x5668A8, 0.07f));
    }
  }
}

// The outline starts at the bottom left corner, follows the ridge from left to right and ends at
// the bottom right, so the polygon closes along the frame's lower edge. The sine weights add up to
// 1, which keeps the ridge within amplitude of baseY: 1500 with 90 stays between 1410 and 1590.
std::vector<Vec2> HillBand(float baseY, float amplitude, float phase, float wave) {
  std::vector<Vec2> band;
  band.push_back({0, kSkyFrame.y});
  for (int i = 0; i <= 48; ++i) {
    const float x = kSkyFrame.x * static_cast<float>(i) / 48.0f;
    const float y = baseY - amplitude * (0.6f * std::sin(x / wave + phase) + 0.4f * std::sin(x / (wave * 0.45f) + phase * 2.0f));
    band.push_back({x, y});
  }
  band.push_back({kSkyFrame.x, kSkyFrame.y});
  return band;
}

void DrawHills(Painter& p) {
  // Far to near: each band is lower and darker than the one before and covers its foot, so the
  // order matters.
  p.FillPolygon(HillBand(1500, 90, 0.6f, 190), Color::Hex(0x1A2656));
  p.FillPolygon(HillBand(1640, 70, 2.1f, 150), Color::Hex(0x131C44));
  p.FillPolygon(HillBand(1780, 50, 4.0f, 120), Color::Hex(0x0C1333));
}

// --- hero -----------------------------------------------------------------------------------

constexpr Vec2 kBallFrame{256.0f, 256.0f};
constexpr Vec2 kBallCenter{128.0f, 128.0f};

void DrawBall(Painter& p, Color body, Color light, Color rim) {
  // Painted back to front. Rim 118 under body 110 leaves an 8 unit edge. The lighter discs shift
  // up and left for the shine yet stay inside the disc beneath: the first lies about 15.6 off
  // centre, and 15.6 + 92 is below 110.
  p.FillCircle(kBallCenter, 118, rim);
  p.FillCircle(kBallCenter, 110, body);
  p.FillCircle({118, 116}, 92, light);
  p.FillCircle({112, 108}, 78, Color::Lerp(light, Color::White(), 0.18f));
  FillEllipse(p, {86, 70}, 30, 16, Color::Hex(0xFFFFFF, 0.75f));
  p.FillCircle({70, 92}, 6, Color::Hex(0xFFFFFF, 0.6f));
}

const Color kFaceInk = Color::Hex(0x3B2106);

void Cheeks(Painter& p) {
  FillEllipse(p, {70, 150}, 16, 10, Color::Hex(0xFF7A59, 0.45f));
  FillEllipse(p, {186, 150}, 16, 10, Color::Hex(0xFF7A59, 0.45f));
}

// Draws only the features, so the ball has to be painted first, as DrawHero does. Each face is
// laid out round x = 128, with the eyes 30 or 32 to either side; SURPRISED and DEAD go without
// cheeks.
void HeroFace(Painter& p, ArtLibrary::HeroExpression e) {
  using E = ArtLibrary::HeroExpression;
  switch (e) {
    case E::NORMAL:
      FillEllipse(p, {98, 118}, 13, 18, kFaceInk);
      FillEllipse(p, {158, 118}, 13, 18, kFaceInk);
      p.FillCircle({102, 111}, 5, Color::White());
      p.FillCircle({162, 111}, 5, Color::White());
      p.StrokePolyline(Arc({128, 146}, 32, 20, 20, 160, 16), 8, kFaceInk);
      Cheeks(p);
      break;
    case E::HAPPY:
      p.StrokePolyline(Arc({98, 124}, 15, 14, 200, 340, 12), 8, kFaceInk);
      p.StrokePolyline(Arc({158, 124}, 15, 14, 200, 340, 12), 8, kFaceInk);
      {
        // The lower half of an ellipse, whose flat top appears when the polygon closes. The tongue
        // spans y 162 to 182 and so stays above the mouth's lowest point, 184. The outline comes
        // last and is closed to draw the top lip too.
        std::vector<Vec2> mouth = Arc({128, 150}, 40, 34, 0, 180, 20);
        p.FillPolygon(mouth, Color::Hex(0x7A1F12));
        p.FillPolygon(Arc({128, 172}, 20, 10, 0, 360, 16), Color::Hex(0xFF8A80));
        p.StrokePolyline(mouth, 5, kFaceInk, true);
      }
      Cheeks(p);
      break;
    case E::SURPRISED:
      p.FillCircle({96, 112}, 20, Color::White());
      p.FillCircle({160, 112}, 20, Color::White());
      p.StrokeCircle({96, 112}, 20, 4, kFaceInk);
      p.StrokeCircle({160, 112}, 20, 4, kFaceInk);
      p.FillCircle({96, 114}, 8, kFaceInk);
      p.FillCircle({160, 114}, 8, kFaceInk);
      p.StrokePolyline(Arc({96, 80}, 18, 8, 200, 340, 8), 5, kFaceInk);
      p.StrokePolyline(Arc({160, 80}, 18, 8, 200, 340, 8), 5, kFaceInk);
      FillEllipse(p, {128, 168}, 14, 18, Color::Hex(0x7A1F12));
      break;
    case E::DEAD:
      for (float cx : {98.0f, 158.0f}) {
        p.StrokePolyline({{cx - 14, 104}, {cx + 14, 132}}, 8, kFaceInk);
        p.StrokePolyline({{cx + 14, 104}, {cx - 14, 132}}, 8, kFaceInk);
      }
      {
        std::vector<Vec2> wave;
        // Sixteen steps of pi / 4 make two full waves from x = 92 to 164, with eight segments to a
        // wave.
        for (int i = 0; i <= 16; ++i) {
          const float x = 92 + 72.0f * static_cast<float>(i) / 16.0f;
          wave.push_back({x, 166 + 6.0f * std::sin(static_cast<float>(i) * kPi / 4.0f)});
        }
        p.StrokePolyline(wave, 7, kFaceInk);
      }
      break;
  }
}

void DrawHero(Painter& p, ArtLibrary::HeroExpression e) {
  if (e == ArtLibrary::HeroExpression::DEAD) {
    DrawBall(p, Color::Hex(0xB8A27A), Color::Hex(0xCDBB95), Color::Hex(0x5C4A2E));
  } else {
    DrawBall(p, Color::Hex(0xF59E0B), Color::Hex(0xFFC83D), Color::Hex(0x8A4B00));
  }
  HeroFace(p, e);
}

void DrawShieldLook(Painter& p) {
  // No ball is drawn here. The look shares the hero's frame and centre, so over a hero sprite of
  // the same place and size its ring at 122 lies just outside the rim at 118.
  p.FillCircle(kBallCenter, 126, Color::Hex(0x2EE59D, 0.18f));
  p.StrokeCircle(kBallCenter, 122, 7, Color::Hex(0x2EE59D, 0.85f));
  p.StrokePolyline(Arc(kBallCenter, 106, 106, 200, 250, 12), 8, Color::Hex(0xE8FFF5, 0.8f));
  p.StrokePolyline(Arc(kBallCenter, 106, 106, 262, 274, 4), 8, Color::Hex(0xE8FFF5, 0.8f));
}

void DrawMagnetLook(Painter& p) {
  p.StrokeCircle(kBallCenter, 124, 5, Color::Hex(0xFF4D4D, 0.75f));
  for (int i = 0; i < 8; ++i) {
    // Dashes start every 45 degrees and last 24, leaving gaps of 21: the first covers 8 to 32, the
    // last 323 to 347.
    const float from = 45.0f * static_cast<float>(i) + 8.0f;
    p.StrokePolyline(Arc(kBallCenter, 112, 112, from, from + 24.0f, 6), 6, Color::Hex(0xFF8A8A, 0.6f));
  }
}

// --- play pieces ----------------------------------------------------------------------------

void DrawDiamond(Painter& p) {
  const Vec2 left{30, 98}, right{226, 98}, bottom{128, 236};
  const Vec2 tl{84, 26}, tr{172, 26};
  const Vec2 ml{86, 98}, mr{170, 98};
  // The next three facets cover this shape completely; it lies beneath them as a base along their
  // shared edges. All facets reuse the same named corners, so moving one keeps the neighbours
  // joined.
  p.FillPolygon({tl, tr, right, left}, Color::Hex(0x40E9FF));               // crown
  p.FillPolygon({tl, {128, 26}, ml, left}, Color::Hex(0x8AF4FF));           // left crown facet
  p.FillPolygon({{128, 26}, tr, right, mr}, Color::Hex(0x00C6E0));          // right crown facet
  p.FillPolygon({{128, 26}, mr, ml}, Color::Hex(0xB8FAFF));                 // table
  p.FillPolygon({left, ml, bottom}, Color::Hex(0x00B4D8));                  // pavilion
  p.FillPolygon({ml, mr, bottom}, Color::Hex(0x2EDCF5));
  p.FillPolygon({mr, right, bottom}, Color::Hex(0x008FB0));
  p.StrokePolyline({tl, tr, right, bottom, left}, 5, Color::Hex(0xE6FDFF, 0.9f), true);
  p.StrokePolyline({left, right}, 3, Color::Hex(0xE6FDFF, 0.6f));
}

void DrawGlint(Painter& p) {
  p.FillCircle({64, 64}, 26, Color::Hex(0xFFFFFF, 0.18f));
  p.FillPolygon(StarPoints({64, 64}, 4, 60, 9), Color::Hex(0xFFFFFF, 0.95f));
  // Turned by 45 degrees, so the short arms fall between the long ones.
  p.FillPolygon(StarPoints({64, 64}, 4, 28, 6, -45.0f), Color::Hex(0xFFFFFF, 0.7f));
}

void DrawEnemy(Painter& p) {
  // Both stars share the inner radius 86 and differ only in the outer one, 124 against 116, so the
  // dark edge is widest at the spike tips. The disc of radius 90 then covers the notches between
  // spikes.
  p.FillPolygon(StarPoints(kBallCenter, 14, 124, 86), Color::Hex(0x7F0F0F));
  p.FillPolygon(StarPoints(kBallCenter, 14, 116, 86), Color::Hex(0xC62828));
  p.FillCircle(kBallCenter, 90, Color::Hex(0x8E1414));
  p.FillCircle(kBallCenter, 84, Color::Hex(0xE53935));
  p.FillCircle({116, 114}, 66, Color::Hex(0xF0524D));
  FillEllipse(p, {96, 82}, 22, 11, Color::Hex(0xFFFFFF, 0.6f));
  // Angry eyes under slanted brows.
  p.FillCircle({102, 132}, 15, Color::White());
  p.FillCircle({154, 132}, 15, Color::White());
  p.FillCircle({106, 136}, 7, Color::Hex(0x1A0505));
  p.FillCircle({150, 136}, 7, Color::Hex(0x1A0505));
  // The inner ends at y = 120 are lower than the outer ends at 106, which makes the look angry;
  // swapping them would make it worried.
  p.StrokePolyline({{82, 106}, {120, 120}}, 8, Color::Hex(0x3A0707));
  p.StrokePolyline({{174, 106}, {136, 120}}, 8, Color::Hex(0x3A0707));
  p.StrokePolyline(Arc({128, 182}, 20, 8, 200, 340, 10), 6, Color::Hex(0x3A0707));
}

void DrawSpikes(Painter& p) {
  // Eight spikes of 32 units fill the 256 wide frame from edge to edge, so copies placed side by
  // side continue the row without a gap.
  for (int i = 0; i < 8; ++i) {
    const float x = 32.0f * static_cast<float>(i);
    p.FillPolygon({{x, 64}, {x + 16, 6}, {x + 32, 64}}, Color::Hex(0x9AA8C7));
    p.FillPolygon({{x + 16, 6}, {x + 32, 64}, {x + 18, 64}}, Color::Hex(0x6B7899));
  }
}

void Token(Painter& p, Color fill, Color dark) {
  // The discs shrink from 122 to 110 to 102, leaving a white ring of 12 and a dark one of 8. The
  // emblem goes on afterwards, so each token calls this first.
  p.FillCircle(kBallCenter, 122, Color::Hex(0xFFFFFF, 0.95f));
  p.FillCircle(kBallCenter, 110, dark);
  p.FillCircle(kBallCenter, 102, fill);
  FillEllipse(p, {128, 74}, 70, 34, Color::Hex(0xFFFFFF, 0.22f));
}

void DrawShieldToken(Painter& p) {
  Token(p, ArtLibrary::kShieldTokenColor, Color::Hex(0x11783A));
  const std::vector<Vec2> shield{{128, 56}, {184, 76}, {180, 132}, {160, 172}, {128, 198}, {96, 172}, {76, 132}, {72, 76}};
  p.FillPolygon(shield, Color::White());
  // Only the right half gets the tint, inset from the outline, so the shield seems folded along x
  // = 128.
  p.FillPolygon({{128, 74}, {166, 88}, {163, 130}, {148, 160}, {128, 176}}, Color::Hex(0xC8F7DA));
}

void DrawMagnetToken(Painter& p) {
  Token(p, ArtLibrary::kMagnetTokenColor, Color::Hex(0x8F1D1D));
  // A horseshoe: down the left leg, over the top, down the right leg, steel tips at the ends.
  std::vector<Vec2> u{{82, 170}, {82, 118}};
  // From 180 to 360 the arc goes over the top: from (82, 118) through (128, 72) to (174, 118),
  // which joins the two legs.
  const std::vector<Vec2> top = Arc({128, 118}, 46, 46, 180, 360, 18);
  u.insert(u.end(), top.begin(), top.end());
  u.push_back({174, 170});
  p.StrokePolyline(u, 26, Color::White());
  // The tips are as wide as the 26 unit stroke and centred on the legs: 69 to 95 round x = 82, and
  // 161 to 187 round x = 174. A new stroke width needs new tips.
  p.FillRect({69, 160, 26, 22}, Color::Hex(0xCBD5E1));
  p.FillRect({161, 160, 26, 22}, Color::Hex(0xCBD5E1));
}

void DrawStarToken(Painter& p) {
  Token(p, ArtLibrary::kStarTokenColor, Color::Hex(0xA16207));
  // A five-pointed star reaches 70 up but only about 57 down, so its centre sits at 134 to make it
  // look centred on 128.
  p.FillPolygon(StarPoints({128, 134}, 5, 70, 30), Color::White());
  p.FillPolygon(StarPoints({128, 134}, 5, 40, 17), Color::Hex(0xFFF4B8));
}

void DrawInkToken(Painter& p) {
  Token(p, ArtLibrary::kInkTokenColor, Color::Hex(0x1D4E9E));
  p.FillCircle({128, 150}, 40, Color::White());
  // The base at y = 134 is 34 to each side, inside the circle's 36.7 at that height, so the two
  // shapes merge into one drop.
  p.FillPolygon({{128, 58}, {162, 134}, {94, 134}}, Color::White());
  FillEllipse(p, {112, 150}, 10, 16, Color::Hex(0xBFDBFE));
}

void DrawParticle(Painter& p) { p.FillCircle({32, 32}, 30, Color::White()); }

// The hand pointing up in the given colours, its fingertip at (122, 20 + dy).
void DrawHandShape(Painter& p, Color skin, Color edge, float dy = 0.0f) {
  // Each part is filled in the edge colour and then again 6 units further in with the skin colour,
  // which leaves the outline. The palm comes after the finger and hides its lower end.
  p.FillRoundedRect({96, 20 + dy, 52, 150}, 26, edge);
  p.FillRoundedRect({102, 26 + dy, 40, 140}, 20, skin);
  // dy lowers the top and is taken off the height, so the hand's bottom stays at y = 236: with dy
  // = 12 the palm runs from 132 to 236. The skin below does the same and ends at 230.
  p.FillRoundedRect({70, 120 + dy, 130, 116 - dy}, 40, edge);
  p.FillRoundedRect({76, 126 + dy, 118, 104 - dy}, 34, skin);
  p.StrokePolyline({{148, 132 + dy}, {148, 160 + dy}}, 5, edge);
  p.StrokePolyline({{172, 136 + dy}, {172, 162 + dy}}, 5, edge);
}

void DrawHandAt(Painter& p, float dy) { DrawHandShape(p, Color::Hex(0xFFFFFF), Color::Hex(0x334155), dy); }

// Drawing: a cyan trail grows out to the left of the pressed fingertip.
void DrawHandDragging(Painter& p, int frame) {
  const Color trail = Color::Hex(0x4FE3F0);
  const float length = 24.0f + 30.0f * static_cast<float>(frame);
  // The trail's left end goes 86, 56, 26 for frames 0 to 2; from frame 3 on, where it would be -4,
  // the clamp holds it at 4 inside the frame. Its y of 30 matches the fingertip, since the hand is
  // drawn with dy = 10.
  p.StrokePolyline({{std::max(4.0f, 110.0f - length), 30.0f}, {110.0f, 30.0f}}, 10, trail.WithAlpha(0.85f));
  p.FillCircle({122, 30}, 14, trail.WithAlpha(0.35f + 0.15f * static_cast<float>(frame)));
  DrawHandAt(p, 10.0f);
}

// Tapping: the hand lifted, then pressed with a ripple spreading from the tip.
void DrawHandTapping(Painter& p, int frame) {
  if (frame == 0) {
    DrawHandAt(p, 0.0f);
    return;
  }
  const float radius = 10.0f + 8.0f * static_cast<float>(frame);
  // Radius and fading go together: 18 at 75% for frame 1, 26 at 50% for frame 2. The opacity
  // reaches zero at frame 4, so a longer sequence needs a slower fade. The hand is drawn over the
  // ring.
  p.StrokeCircle({122, 40}, radius, 5, Color::Hex(0xFFD45C, 1.0f - 0.25f * static_cast<float>(frame)));
  DrawHandAt(p, 12.0f);
}

void DrawHand(Painter& p) { DrawHandAt(p, 0.0f); }

// Pressing: a warm glow under the fingertip and a slightly shaded hand.
void DrawPressedHand(Painter& p) {
  // The glow goes under the hand. It is narrower than the finger, 44 against 52, so it shows only
  // beyond the rounded tip.
  p.FillCircle({122, 24}, 22, Color::Hex(0xFFE08A, 0.45f));
  p.FillCircle({122, 24}, 13, Color::Hex(0xFFF8E0, 0.8f));
  DrawHandShape(p, Color::Hex(0xE2E8F0), Color::Hex(0x1E293B));
}

// Tapping: a ring round the fingertip and sparks flying off to both sides.
void DrawTapHand(Painter& p) {
  const Color ring = Color::Hex(0x4FE3F0, 0.95f), spark = Color::Hex(0x4FE3F0, 0.7f);
  // The hand painted last hides the ring's lower part. The sparks start 30 or 32 to either side of
  // x = 122, clear of the finger, which is 26 to each side.
  p.StrokePolyline(Arc({122, 24}, 19, 19, 0.0f, 360.0f, 32), 5, ring);
  p.StrokePolyline({{92, 22}, {70, 12}}, 5, spark);
  p.StrokePolyline({{152, 22}, {174, 12}}, 5, spark);
  p.StrokePolyline({{90, 40}, {68, 48}}, 5, spark);
  p.StrokePolyline({{154, 40}, {176, 48}}, 5, spark);
  DrawHandShape(p, Color::Hex(0xFFFFFF), Color::Hex(0x334155));
}

// --- story --------------------------------------------------------------------------------

// The hero at any size: the ball's rim, body, light and a smiling face.
void SmallHero(Painter& p, Vec2 c, float r) {
  // The fractions for the ball and the eyes are DrawBall's and HeroFace's lengths over the rim
  // radius of 118: 110 / 118 is 0.93, 92 / 118 is 0.78 and an eye offset of 30 / 118 is 0.25. A
  // change to the big hero needs the same change here.
  p.FillCircle(c, r, Color::Hex(0x8A4B00));
  p.FillCircle(c, r * 0.93f, Color::Hex(0xF59E0B));
  p.FillCircle(c + Vec2{-r * 0.08f, -r * 0.1f}, r * 0.78f, Color::Hex(0xFFC83D));
  FillEllipse(p, c + Vec2{-r * 0.36f, -r * 0.5f}, r * 0.25f, r * 0.13f, Color::Hex(0xFFFFFF, 0.75f));
  FillEllipse(p, c + Vec2{-r * 0.25f, -r * 0.08f}, r * 0.11f, r * 0.15f, kFaceInk);
  FillEllipse(p, c + Vec2{r * 0.25f, -r * 0.08f}, r * 0.11f, r * 0.15f, kFaceInk);
  p.StrokePolyline(Arc(c + Vec2{0, r * 0.15f}, r * 0.3f, r * 0.2f, 20, 160, 16), r * 0.07f, kFaceInk);
}

// A drawn line as the player's ink leaves it: a pale gold stroke with a soft glow.
void InkStroke(Painter& p, const std::vector<Vec2>& points, float width) {
  // The glow, three times as wide and 12% opaque, has to go first or it would tint the line
  // itself.
  p.StrokePolyline(points, width * 3.0f, Color::Hex(0xF4E3A1, 0.12f));
  p.StrokePolyline(points, width, Color::Hex(0xF4E3A1));
}

void DrawStoryNarrator(Painter& p) {
  DrawSky(p);
  p.FillRoundedRect({90, 560, 900, 800}, 48, Color::Hex(0x121B40, 0.92f));
  p.StrokeRoundedRect({90, 560, 900, 800}, 48, 6, Color::Hex(0x2D4390));
  std::vector<Vec2> wave;
  // Forty steps of pi / 8 give two and a half waves between x = 200 and 880.
  for (int i = 0; i <= 40; ++i) {
    const float x = 200 + 680.0f * static_cast<float>(i) / 40.0f;
    wave.push_back({x, 1230 + 26.0f * std::sin(static_cast<float>(i) * kPi / 8.0f)});
  }
  InkStroke(p, wave, 12);
  // The wave is at about y = 1253 below x = 520, so a centre at 1200 with radius 44 puts the
  // hero's bottom at 1244, resting on the line. Move the hero and the wave together.
  SmallHero(p, {520, 1200}, 44);
  TextStyle style;
  style.sizePx = 64;
  style.align = TextAlign::CENTER;
  style.valign = TextVAlign::MIDDLE;
  style.wrap = true;
  style.color = Color::Hex(0xFFFFFF);
  p.DrawText(ArtLibrary::kNarratorLine, {160, 620, 760, 480}, style);
}

void DrawStoryClosing(Painter& p) {
  DrawSky(p);
  DrawStars(p);
  // The hills come after the stars to cover those that fall below the ridge.
  DrawHills(p);
  std::vector<Vec2> path;
  for (int i = 0; i <= 48; ++i) {
    const float t = static_cast<float>(i) / 48.0f;
    // x runs from -20 to 1100, past both sides of the 1080 wide frame, so the line's ends stay out
    // of sight.
    path.push_back({-20 + 1120 * t, 1420 - 260 * t + 120 * std::sin(t * kPi * 2.0f)});
  }
  InkStroke(p, path, 16);
  // At x = 760 t is about 0.70 and the path is near y = 1126; the hero's bottom at 1116 therefore
  // rests on the 16 unit stroke.
  SmallHero(p, {760, 1046}, 70);
  p.FillPolygon(StarPoints({180, 560}, 4, 30, 7), Color::White());
  TextStyle style;
  style.bold = true;
  style.sizePx = 96;
  style.align = TextAlign::CENTER;
  style.valign = TextVAlign::MIDDLE;
  style.color = Color::Hex(0xFFE08A);
  p.DrawText(ArtLibrary::kClosingLine, {0, 700, 1080, 200}, style);
}

// --- logos ----------------------------------------------------------------------------------

void DrawTitle(Painter& p) {
  TextStyle style;
  style.bold = true;
  style.sizePx = 190;
  style.align = TextAlign::CENTER;
  style.valign = TextVAlign::MIDDLE;
  const PixelRect box{0, 0, 1024, 300};
  // Going from 160 back to 20 sweeps the lower side of the ellipse from left to right, dipping to
  // y = 270 under the word.
  p.StrokePolyline(Arc({512, 150}, 440, 120, 160, 20, 40), 14, Color::Hex(0x38BDF8, 0.55f));
  // The shadow is the same word moved by 8 and 10, drawn before the bright one so that it stays
  // behind.
  style.color = Color::Hex(0x0A1030, 0.85f);
  p.DrawText("Driftwink", {box.x + 8, box.y + 10, box.w, box.h}, style);
  style.color = Color::Hex(0xFFE08A);
  p.DrawText("Driftwink", box, style);
  p.FillPolygon(StarPoints({884, 70}, 4, 34, 7), Color::White());
  p.FillPolygon(StarPoints({150, 236}, 4, 22, 5), Color::Hex(0xFFFFFF, 0.8f));
  p.FillCircle({884, 70}, 12, Color::Hex(0xFFFFFF, 0.35f));
}

void DrawCompany(Painter& p) {
  ArtLibrary::DrawCompanyMark(p, {512, 150}, 110, 1.0f, Color::White());
  TextStyle style;
  style.bold = true;
  style.sizePx = 110;
  style.align = TextAlign::CENTER;
  style.valign = TextVAlign::MIDDLE;
  style.color = Color::White();
  p.DrawText("Quorvane", {0, 280, 1024, 140}, style);
}

}  // namespace

// Draws the mark as far as progress has come, in overlapping stages: the ring over 0 to 0.7, the
// tail over 0.6 to 0.85 and the star over 0.8 to 1. At 0.65 the ring is 93% round, the tail 20%
// long and the star absent; at 0.9 ring and tail are whole and the star is half grown. Values
// outside 0 to 1 are clamped, so 1 gives the finished logo.
void ArtLibrary::DrawCompanyMark(Painter& p, Vec2 center, float radius, float progress, Color color) {
  progress = std::clamp(progress, 0.0f, 1.0f);
  const float ring = std::min(progress / 0.7f, 1.0f);
  if (ring > 0.0f) {
    std::vector<Vec2> arc = Arc(center, radius, radius, -90.0f, -90.0f + 360.0f * ring, 64);
    // The line is closed only once the ring is full; closing it earlier would draw a straight
    // chord between its two ends.
    p.StrokePolyline(arc, radius * 0.2f, color, ring >= 1.0f);
  }
  const float tail = std::clamp((progress - 0.6f) / 0.25f, 0.0f, 1.0f);
  if (tail > 0.0f) {
    const Vec2 from = center + Vec2{radius * 0.45f, radius * 0.45f};
    const Vec2 to = center + Vec2{radius * 1.2f, radius * 1.2f};
    p.StrokePolyline({from, Vec2::Lerp(from, to, tail)}, radius * 0.2f, color);
  }
  const float spark = std::clamp((progress - 0.8f) / 0.2f, 0.0f, 1.0f);
  if (spark > 0.0f) {
    // Size and opacity grow together, and the opacity is scaled by the colour's own alpha so a
    // translucent mark stays translucent.
    p.FillPolygon(StarPoints(center, 4, radius * 0.45f * spark, radius * 0.1f * spark), color.WithAlpha(color.a * spark));
  }
}

// Picks a library in order: the one given, the one registered with the current runtime, or a
// private one. The runtime may be absent, in which case the service lookup is skipped.
std::shared_ptr<const ArtLibrary> ArtLibrary::InUse(std::shared_ptr<const ArtLibrary> given) {
  if (given) return given;
  const engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
  if (const ArtLibrary* shared = runtime ? runtime->GetService<ArtLibrary>() : nullptr) {
    // The empty deleter means this pointer only borrows: the service stays owned elsewhere, and
    // the returned pointer must not be used after that library is gone.
    return std::shared_ptr<const ArtLibrary>(shared, [](const ArtLibrary*) {});
  }
  // Built on the first call that gets this far and shared by all later ones, so the sprites are
  // set up once at most.
  static const auto own = std::make_shared<const ArtLibrary>();
  return own;
}

ArtLibrary::ArtLibrary() {
  Add(MakeCached(kBackdrop, kSkyFrame, DrawSky));
  Add(MakeCached(kBackdropStars, kSkyFrame, DrawStars));
  Add(MakeCached(kBackdropClouds, kSkyFrame, DrawClouds));
  Add(MakeCached(kBackdropHills, kSkyFrame, DrawHills));
  Add(MakePiece(kHeroNormal, kBallFrame, [](Painter& p) { DrawHero(p, HeroExpression::NORMAL); }));
  Add(MakePiece(kHeroHappy, kBallFrame, [](Painter& p) { DrawHero(p, HeroExpression::HAPPY); }));
  Add(MakePiece(kHeroSurprised, kBallFrame, [](Painter& p) { DrawHero(p, HeroExpression::SURPRISED); }));
  Add(MakePiece(kHeroDead, kBallFrame, [](Painter& p) { DrawHero(p, HeroExpression::DEAD); }));
  // The same drawing as the normal hero, but through Make, so no texture is kept for it.
  Add(Make(kAppIcon, kBallFrame, [](Painter& p) { DrawHero(p, HeroExpression::NORMAL); }));
  Add(MakePiece(kHeroShield, kBallFrame, DrawShieldLook));
  Add(MakePiece(kHeroMagnet, kBallFrame, DrawMagnetLook));
  Add(MakePiece(kDiamond, kBallFrame, DrawDiamond));
  Add(Make(kDiamondGlint, {128, 128}, DrawGlint));
  Add(MakePiece(kEnemy, kBallFrame, DrawEnemy));
  Add(MakePiece(kSpikes, {256, 64}, DrawSpikes));
  Add(MakePiece(kPowerUpShield, kBallFrame, DrawShieldToken));
  Add(MakePiece(kPowerUpMagnet, kBallFrame, DrawMagnetToken));
  Add(MakePiece(kPowerUpStar, kBallFrame, DrawStarToken));
  Add(MakePiece(kPowerUpInk, kBallFrame, DrawInkToken));
  Add(Make(kParticle, {64, 64}, DrawParticle));
  Add(Make(kHand, kBallFrame, DrawHand));
  // The length of kHandDragFrames drives both arrays, so kHandTapFrames must not be shorter. The
  // lambdas capture i by value because they are called after the loop has moved on.
  for (int i = 0; i < static_cast<int>(kHandDragFrames.size()); ++i) {
    Add(Make(kHandDragFrames[static_cast<std::size_t>(i)], kBallFrame, [i](Painter& p) { DrawHandDragging(p, i); }));
    Add(Make(kHandTapFrames[static_cast<std::size_t>(i)], kBallFrame, [i](Painter& p) { DrawHandTapping(p, i); }));
  }
  Add(Make(kHandPressed, kBallFrame, DrawPressedHand));
  Add(Make(kHandTap, kBallFrame, DrawTapHand));
  Add(MakeCached(kStoryNarrator, kSkyFrame, DrawStoryNarrator));
  Add(MakeCached(kStoryClosing, kSkyFrame, DrawStoryClosing));
  Add(MakeCached(kTitleLogo, {1024, 300}, DrawTitle));
  Add(MakeCached(kCompanyLogo, {1024, 440}, DrawCompany));
}

// std::move is only a cast here; the pointer is emptied inside the assignment, after Name() has
// supplied the key. A second sprite of the same name replaces the first.
void ArtLibrary::Add(SpritePtr sprite) { sprites_[sprite->Name()] = std::move(sprite); }

// An unknown name logs a warning and gives null, so callers have to be ready for null. Has answers
// the same question without logging.
SpritePtr ArtLibrary::Find(std::string_view name) const {
  const auto it = sprites_.find(name);
  if (it != sprites_.end()) return it->second;
  Log::Warning("Art: no sprite named " + std::string(name));
  return nullptr;
}

bool ArtLibrary::Has(std::string_view name) const { return sprites_.find(name) != sprites_.end(); }

SpritePtr ArtLibrary::Hero(HeroExpression expression) const {
  switch (expression) {
    case HeroExpression::HAPPY: return Find(kHeroHappy);
    case HeroExpression::SURPRISED: return Find(kHeroSurprised);
    case HeroExpression::DEAD: return Find(kHeroDead);
    // NORMAL leaves the switch for the last return, which also serves any value outside the enum.
    // Without a default case, compilers can warn when a new expression is not handled.
    case HeroExpression::NORMAL: break;
  }
  return Find(kHeroNormal);
}

// Copies the pointers, not the pictures, so the caller shares the sprites with the library.
std::vector<SpritePtr> ArtLibrary::All() const {
  std::vector<SpritePtr> all;
  for (const auto& [name, sprite] : sprites_) all.push_back(sprite);
  return all;
}

}  // namespace game

// CompanySplash: the animated "Quorvane" logo sequence shown on the first launch.
#include "game/flow/CompanySplash.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Painter.h"
#include "game/art/ArtLibrary.h"

namespace game {

using engine::Color;
using engine::Painter;
using engine::TextStyle;
using engine::Vec2;
using engine::VideoClip;

namespace {

float Ease(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

void DrawSplash(Painter& p, float t) {
  const Vec2 view = p.ViewSize();
  const float unit = std::min(view.x, view.y * 9.0f / 16.0f);
  p.FillGradient({0, 0, view.x, view.y}, Color::Hex(0x0E1222), Color::Hex(0x05070F));

  const Vec2 mark{view.x * 0.5f, view.y * 0.42f};
  const float radius = unit * 0.16f;
  // A soft halo swells behind the mark as it completes.
  const float glow = Ease((t - 0.4f) / 0.8f);
  if (glow > 0.0f) {
    for (int ring = 0; ring < 3; ++ring) {  // three soft steps instead of one hard disc
      const float k = 1.2f + 0.3f * static_cast<float>(ring) + 0.2f * glow;
      p.FillCircle(mark, radius * k, Color::Hex(0x3B5BDB, 0.07f * glow));
    }
  }
  ArtLibrary::DrawCompanyMark(p, mark, radius, Ease(t / 1.3f), Color::Hex(0xF1F5FF));

  // The name rises letter by letter.
  static const std::string kName = "Quorvane";
  TextStyle style;
  style.bold = true;
  style.sizePx = unit * 0.15f;
  style.color = Color::Hex(0xF1F5FF);
  const Vec2 full = p.MeasureText(kName, style);
  const float x0 = view.x * 0.5f - full.x * 0.5f;
  const float y0 = view.y * 0.62f;
  for (std::size_t i = 0; i < kName.size(); ++i) {
    const float local = Ease((t - 1.0f - 0.09f * static_cast<float>(i)) / 0.35f);
    if (local <= 0.0f) continue;
    const float x = x0 + p.MeasureText(kName.substr(0, i), style).x;
    TextStyle letter = style;
    letter.color = style.color.WithAlpha(local);
    p.DrawText(kName.substr(i, 1), {x, y0 + (1.0f - local) * unit * 0.04f, full.x, full.y}, letter);
  }

  // A spark runs along the top of the name once it is all there.
  const float run = (t - 2.0f) / 0.6f;
  if (run > 0.0f && run < 1.0f) {
    const Vec2 at{x0 + full.x * Ease(run), y0 + full.y * 0.18f};
    const float size = unit * 0.05f * std::sin(run * 3.14159265f);
    p.FillCircle(at, size * 0.6f, Color::Hex(0xFFFFFF, 0.25f));
    std::vector<Vec2> star;
    for (int i = 0; i < 8; ++i) {
      const float a = 3.14159265f * 0.25f * static_cast<float>(i);
      const float r = i % 2 == 0 ? size : size * 0.22f;
      star.push_back({at.x + r * std::cos(a), at.y + r * std::sin(a)});
    }
    p.FillPolygon(star, Color::White());
  }

  // The last moments fade to black so the game's first frame does not jump.
  const float out = Ease((t - (CompanySplash::kDuration - 0.3f)) / 0.3f);
  if (out > 0.0f) p.FillRect({0, 0, view.x, view.y}, Color::Black().WithAlpha(out));
}

}  // namespace

VideoClip CompanySplash::Clip() { return {"Quorvane", kDuration, DrawSplash}; }

}  // namespace game

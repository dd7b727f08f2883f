// CompanySplash: the animated "Quorvane" logo sequence shown on the first launch.
#include "engine/render/CompanySplash.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/ArtLibrary.h"

namespace engine {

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
  if (glow > 0.0f) p.FillCircle(mark, radius * (1.6f + 0.3f * glow), Color::Hex(0x3B5BDB, 0.18f * glow));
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

  // A light sweeps across the name once it is all there.
  const float sweep = (t - 2.0f) / 0.55f;
  if (sweep > 0.0f && sweep < 1.0f) {
    p.PushClip({x0, y0, full.x, full.y});
    const float cx = x0 - full.y + (full.x + 2.0f * full.y) * sweep;
    p.FillPolygon({{cx, y0}, {cx + full.y * 0.35f, y0}, {cx - full.y * 0.15f, y0 + full.y}, {cx - full.y * 0.5f, y0 + full.y}},
                  Color::Hex(0xFFFFFF, 0.45f));
    p.PopClip();
  }

  // The last moments fade to black so the game's first frame does not jump.
  const float out = Ease((t - (CompanySplash::kDuration - 0.3f)) / 0.3f);
  if (out > 0.0f) p.FillRect({0, 0, view.x, view.y}, Color::Black().WithAlpha(out));
}

}  // namespace

VideoClip CompanySplash::Clip() { return {"Quorvane", kDuration, DrawSplash}; }

}  // namespace engine

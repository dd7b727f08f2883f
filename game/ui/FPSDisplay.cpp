// FPSDisplay: the smoothing, the F3 switch and the label's size and text.
#include "game/ui/FPSDisplay.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"

namespace game {

// Smooths the frame time in Update and draws it as text in Paint. OnEnable and OnDisable tie the
// paint layer's registration to the component being active. The F3 flag gates only the drawing, so
// the average is already settled when the label is brought up.
std::string FPSDisplay::Format(float deltaTime) {
  char text[64];
  const double rate = deltaTime > 0.0f ? 1.0 / deltaTime : 0.0;
  std::snprintf(text, sizeof(text), "%.1f ms (%.0f fps)", static_cast<double>(deltaTime) * 1000.0, rate);
  return text;
}

void FPSDisplay::OnEnable() {
  // The HasPaintLayer test keeps repeated enabling from registering the layer twice.
  if (auto* render = GetRuntime().GetService<engine::RenderSystem>(); render && !render->HasPaintLayer(this)) {
    render->AddPaintLayer(this);
  }
}

void FPSDisplay::OnDisable() {
  if (auto* render = GetRuntime().GetService<engine::RenderSystem>(); render && render->HasPaintLayer(this)) {
    render->RemovePaintLayer(this);
  }
}

void FPSDisplay::Update() {
  // With steady 0.02 s frames the value climbs from 0 to 0.002, then 0.0038, closing on 0.02.
  deltaTime += (GetTime().UnscaledDeltaTime() - deltaTime) * 0.1f;
  const engine::Input* input = GetRuntime().GetService<engine::Input>();
  if (input && input->GetKeyDown(kToggleKey)) shown_ = !shown_;
}

// After every canvas and overlay.
int FPSDisplay::PaintOrder() const { return INT_MAX; }

void FPSDisplay::Paint(engine::Painter& painter) {
  if (!shown_) return;
  const engine::Vec2 view = painter.ViewSize();
  const int w = static_cast<int>(view.x);
  const int h = static_cast<int>(view.y);
  engine::TextStyle style;
  // Integer division drops the fraction: a view 1080 high gives a 64 px font, and a box 21 px tall
  // below.
  style.sizePx = static_cast<float>(h * 6 / 100);
  style.color = engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
  style.align = engine::TextAlign::LEFT;
  style.valign = engine::TextVAlign::TOP;
  painter.DrawText(Format(deltaTime), {0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h * 2 / 100)}, style);
}

}  // namespace game

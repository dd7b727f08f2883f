// FPSDisplay: the frame-time overlay in the top-left corner, shown and hidden with F3.
#pragma once

#include <string>

#include "engine/render/Painter.h"
#include "engine/runtime/Component.h"

namespace game {

/// Drawn over everything else (the last paint layer). Every frame the smoothed frame time
/// follows the unscaled frame time by a tenth of the difference; F3 shows or hides the overlay,
/// in every build. Hidden at start.
///
/// The label: at the top left, as wide as the view and two hundredths of its height tall, in
/// red at a font size of six hundredths of the view's height (whole pixels), reading
/// "16.7 ms (60 fps)" (the time to one decimal, the rate to a whole number).
class FPSDisplay : public engine::Component, public engine::PaintLayer {
 public:
  static constexpr const char* kToggleKey = "F3";

  /// Smoothed frame duration, seconds.
  float deltaTime = 0.0f;

  bool Shown() const { return shown_; }
  void SetShown(bool shown) { shown_ = shown; }

  /// "{0:0.0} ms ({1:0.} fps)" of a smoothed frame time; a zero time reads as no rate.
  static std::string Format(float deltaTime);

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  int PaintOrder() const override;
  void Paint(engine::Painter& painter) override;

 private:
  bool shown_ = false;
};

}  // namespace game

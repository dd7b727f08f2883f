// LoadingScreen: layout and dot animation of the loading overlay.
#include "game/ui/screens/LoadingScreen.h"

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/ui/screens/ScreenAnimation.h"

namespace game {
namespace {

// Builds the loading overlay: a caption and a row of dots that pulse in a loop. BuildLoadingScreen
// names the dots by index and DotsController animates them by those same names, so both loops
// share one count and one naming scheme.
constexpr int kDots = 3;
constexpr float kPulseSeconds = 1.2f;

// Each dot brightens in turn, a third of the cycle after the one before.
std::shared_ptr<engine::AnimatorController> DotsController() {
  // The clip loops, and each dot's brightness at time 0 matches the value given for the end of the
  // cycle, to avoid a visible step at the wrap.
  auto clip = std::make_shared<engine::AnimationClip>("Pulse", kPulseSeconds, true);
  for (int i = 0; i < kDots; ++i) {
    // Puts the peak in the middle of the dot's third of the cycle: 0.2 s, 0.6 s and 1.0 s for the
    // three dots.
    const float peak = kPulseSeconds * (static_cast<float>(i) + 0.5f) / kDots;
    clip->AddTrack(engine::AnimationTrack("Dot" + std::to_string(i), engine::AnimatedProperty::ALPHA,
                                          engine::Interpolation::SMOOTH)
                       .Key(0.0f, i == 0 ? 0.6f : 0.25f)
                       .Key(peak, 1.0f)
                       .Key(peak + kPulseSeconds / kDots, 0.25f)
                       .Key(kPulseSeconds, i == 0 ? 0.6f : 0.25f));
  }
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState("Pulse", clip);
  return controller;
}

}  // namespace

engine::GameObject* BuildLoadingScreen(const ScreenContext& context) {
  ScreenStyle::Screen screen =
      ScreenStyle::MakeScreen(context.canvas, "LoadingScreen", context.sortOrder, ScreenAnimation::MakeController());
  ScreenStyle::Place(ScreenStyle::Label(screen.content, "Text", "Loading", ScreenStyle::kHeadingSize, ScreenStyle::kText, true),
                     {0.5f, 0.5f}, {800.0f, 90.0f}, {0.0f, -40.0f});
  engine::GameObject* dots = ScreenStyle::Place(ScreenStyle::Element(screen.content, "Dots"), {0.5f, 0.5f},
                                                {200.0f, 40.0f}, {0.0f, 50.0f});
  for (int i = 0; i < kDots; ++i) {
    engine::UIImage* dot = ScreenStyle::Image(dots, "Dot" + std::to_string(i), ScreenStyle::kCyan);
    dot->SetShape(engine::UIImage::Shape::ELLIPSE);
    // Subtracting 1 centres a row of three, giving offsets of -60, 0 and 60. Another dot count
    // would need another middle index.
    ScreenStyle::Place(dot, {0.5f, 0.5f}, {30.0f, 30.0f}, {(static_cast<float>(i) - 1.0f) * 60.0f, 0.0f});
  }
  // The animator belongs on the dots' parent, since the track paths are bare child names. Unscaled
  // time keeps the pulse going while game time stands still.
  dots->AddComponent<engine::Animator>(DotsController())->SetTimeMode(engine::AnimationTimeMode::UNSCALED);
  return screen.root;
}

}  // namespace game

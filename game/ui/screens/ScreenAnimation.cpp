// ScreenAnimation: the clips and transitions of a menu screen's open and close.
#include "game/ui/screens/ScreenAnimation.h"

#include "engine/runtime/Vec3.h"
#include "game/core/MyConstants.h"

namespace game {
namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationTrack;
using engine::Interpolation;
using engine::Vec3;

// The content starts a touch smaller as well as lower, so the card seems to rise towards the
// player rather than merely scroll.
constexpr float kOpenStartScale = 0.96f;
// Closing ends at 0.97 although the hidden pose after it holds 0.96. The step between them doesn't
// show, because the alpha is 0 at the end of one and throughout the other.
constexpr float kCloseEndScale = 0.97f;

// A still pose: each track has a single key at time 0, so sampling gives the same value at any
// moment. The empty target is the animated object itself, whose alpha fades the whole screen,
// while position and scale go to the "Content" child only.
std::shared_ptr<AnimationClip> Pose(const char* name, float alpha, float slide, float scale) {
  auto clip = std::make_shared<AnimationClip>(name, 0.0f);
  clip->AddTrack(AnimationTrack("", AnimatedProperty::ALPHA).Key(0.0f, alpha));
  clip->AddTrack(AnimationTrack(ScreenAnimation::kContent, AnimatedProperty::POSITION).Key(0.0f, Vec3{0.0f, slide, 0.0f}));
  clip->AddTrack(AnimationTrack(ScreenAnimation::kContent, AnimatedProperty::SCALE).Key(0.0f, scale));
  return clip;
}

// The moving counterpart of Pose, writing the same three properties with an eased key at each end.
// Both must cover the same properties, or a value left by a moving state would not be settled by
// the rest state after it.
std::shared_ptr<AnimationClip> Move(const char* name, float seconds, float alphaFrom, float alphaTo, float slideFrom,
                                    float slideTo, float scaleFrom, float scaleTo) {
  auto clip = std::make_shared<AnimationClip>(name, seconds);
  clip->AddTrack(AnimationTrack("", AnimatedProperty::ALPHA, Interpolation::SMOOTH)
                     .Key(0.0f, alphaFrom)
                     .Key(seconds, alphaTo));
  clip->AddTrack(AnimationTrack(ScreenAnimation::kContent, AnimatedProperty::POSITION, Interpolation::SMOOTH)
                     .Key(0.0f, Vec3{0.0f, slideFrom, 0.0f})
                     .Key(seconds, Vec3{0.0f, slideTo, 0.0f}));
  clip->AddTrack(AnimationTrack(ScreenAnimation::kContent, AnimatedProperty::SCALE, Interpolation::SMOOTH)
                     .Key(0.0f, scaleFrom)
                     .Key(seconds, scaleTo));
  return clip;
}

}  // namespace

std::shared_ptr<engine::AnimatorController> ScreenAnimation::MakeController(const Options& options) {
  // A negative length counts as 0, so no key or event below gets a time before the start.
  const float seconds = options.seconds > 0.0f ? options.seconds : 0.0f;
  const float slide = options.slidePixels;

  auto hiddenPose = Pose(MyConstants::IDLE_AND_HIDDEN_STATE, 0.0f, slide, kOpenStartScale);
  auto openPose = Pose(kOpen, 1.0f, 0.0f, 1.0f);
  auto opening = Move(kOpening, seconds, 0.0f, 1.0f, slide, 0.0f, kOpenStartScale, 1.0f);
  // Closing gets none of these tracks; the hidden pose that follows it writes them, after the
  // fade.
  for (const engine::AnimationTrack& track : options.restTracks) {
    hiddenPose->AddTrack(track);
    openPose->AddTrack(track);
    opening->AddTrack(track);
  }
  // Taken by value because the time is rewritten: whatever time the caller gave the event is
  // replaced by the end of the clip.
  for (engine::AnimationEvent event : options.openedEvents) {
    // At the very end: the event passes before the exit to Open is taken.
    event.time = seconds;
    opening->AddEvent(std::move(event));
  }
  // Content sinks only 0.7 of the way it rose, 39.2 of the default 56 pixels. The hidden pose then
  // puts it at the full 56, ready for the next rise, while nothing is visible.
  auto closing = Move(kClosing, seconds, 1.0f, 0.0f, 0.0f, slide * 0.7f, 1.0f, kCloseEndScale);

  const char* hidden = MyConstants::IDLE_AND_HIDDEN_STATE;
  const char* open = MyConstants::GUI_OPEN_ANIMATION_BOOL_STATE;
  auto controller = std::make_shared<engine::AnimatorController>();
  // The marker parameter and the hidden state share one name but are separate entries.
  controller->AddBool(open)
      .AddBool(hidden)
      .AddState(hidden, hiddenPose)
      .AddState(kOpening, opening)
      .AddState(kOpen, openPose)
      .AddState(kClosing, closing)
      .SetDefaultState(hidden)
      .AddBoolTransition(hidden, kOpening, open, true)
      .AddBoolTransition(kOpening, kClosing, open, false)
      .AddExitTransition(kOpening, kOpen)
      .AddBoolTransition(kClosing, kOpening, open, true)
      .AddExitTransition(kClosing, hidden);
  AddCloseFrom(*controller, kOpen);
  return controller;
}

// Expects a controller that already has the "open" bool and the Closing state, as one from
// MakeController does. An added state without this transition has no way to Closing when the
// screen is told to close.
void ScreenAnimation::AddCloseFrom(engine::AnimatorController& controller, const char* state) {
  controller.AddBoolTransition(state, kClosing, MyConstants::GUI_OPEN_ANIMATION_BOOL_STATE, false);
}

}  // namespace game

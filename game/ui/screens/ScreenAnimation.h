// ScreenAnimation: the open and close animation every menu screen plays, as an animator controller.
#pragma once

#include <memory>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

namespace game {

/// The controller the menu stack drives: the bool "open" and the marker parameter
/// "IdleAndHiddenState" (a bool nothing sets: its presence tells the stack that the screen
/// closes with an animation), and four states:
///
///   IdleAndHiddenState --open--> Opening --(end)--> Open --!open--> Closing --(end)--> IdleAndHiddenState
///
/// Opening and Closing are short fades of the whole screen (the canvas group on the animated
/// object) with a slide of its "Content" child; a screen reopened while closing turns straight
/// back to Opening, and one closed while opening turns straight to Closing. The rest states
/// hold their pose: fully hidden, fully shown.
///
/// Screens with idle variants (the HUD while drawing, the offer's looped idle, the results'
/// new-best branch) add their states to the controller before it is shared; every state they
/// add must lead to Closing when "open" turns false (AddCloseFrom).
class ScreenAnimation {
 public:
  ScreenAnimation() = delete;

  static constexpr const char* kOpening = "Opening";
  static constexpr const char* kOpen = "Open";
  static constexpr const char* kClosing = "Closing";
  /// The child every screen slides.
  static constexpr const char* kContent = "Content";

  struct Options {
    /// Seconds of the open and of the close animation.
    float seconds = 0.25f;
    /// Reference pixels the content rises by while opening (and sinks by while closing).
    float slidePixels = 56.0f;
    /// Fired once the open animation has played to its end (the screens' scripts listen for
    /// the end of the opening).
    std::vector<engine::AnimationEvent> openedEvents;
    /// Single-key tracks written by the hidden, opening and open poses: the rest pose of
    /// whatever the screen's own states move, so that a screen closed in the middle of one of
    /// them opens again looking as it should.
    std::vector<engine::AnimationTrack> restTracks;
  };

  /// A new controller with the four states, for the caller to extend and then share.
  static std::shared_ptr<engine::AnimatorController> MakeController(const Options& options);
  static std::shared_ptr<engine::AnimatorController> MakeController() { return MakeController(Options{}); }

  /// `state` --!open--> Closing.
  static void AddCloseFrom(engine::AnimatorController& controller, const char* state);
};

}  // namespace game

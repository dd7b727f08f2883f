// TimelinePlayer: plays one clip's tracks and events, plus timed code actions, on its object.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationTimeMode.h"
#include "engine/anim/TrackBinder.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"

namespace engine {

/// A scripted sequence: the cut scene's story, the help screen's demonstrations. The clip's
/// tracks animate this object and its children; its events go to OnAnimationEvent; actions are
/// plain calls at given times. Events and actions due at the same moment run events first, each
/// group in the order added, and all of them fire once per pass, in time order, also across a
/// long frame.
///
/// The sequence lasts the clip's duration or up to its latest action, whichever is later. It
/// plays once (Play starts it from the beginning, including what sits at time 0) and then stops
/// holding its last pose and raises OnFinished; with a looping clip it repeats until stopped.
/// An action or handler may Stop, Play again or destroy the object; the rest of that frame's
/// entries are then dropped.
class TimelinePlayer : public Component {
 public:
  explicit TimelinePlayer(std::shared_ptr<const AnimationClip> clip = nullptr);

  /// Replaces the clip and stops.
  void SetClip(std::shared_ptr<const AnimationClip> clip);
  const std::shared_ptr<const AnimationClip>& Clip() const { return clip_; }

  void AddAction(float time, std::function<void()> action);
  void ClearActions();

  /// Starts from the beginning each time the object becomes active (off by default).
  void SetPlayOnEnable(bool play) { playOnEnable_ = play; }
  bool PlaysOnEnable() const { return playOnEnable_; }

  AnimationTimeMode TimeMode() const { return timeMode_; }
  void SetTimeMode(AnimationTimeMode mode) { timeMode_ = mode; }

  /// From the start; writes the first pose at once. Playback moves while the object is active.
  void Play();
  /// Stops where it is; the pose stays. No OnFinished.
  void Stop();
  bool IsPlaying() const { return playing_; }
  /// Seconds since Play (counting up through the passes of a loop).
  double CurrentTime() const { return time_; }
  /// Seconds of one pass.
  float Duration() const;

  /// Moves playback on by `seconds` now; Update calls it with the frame's time.
  void Advance(float seconds);

  Event<void(const AnimationEvent&)> OnAnimationEvent;
  /// Raised once when a non-looping sequence reaches its end.
  Event<void()> OnFinished;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  struct Entry {
    float time;
    int event;   // index into the clip's events, or -1
    int action;  // index into actions_, or -1
  };

  void Rebuild();
  bool Loops() const { return clip_ && clip_->Loops(); }
  void ApplyPose();

  std::shared_ptr<const AnimationClip> clip_;
  std::vector<std::pair<float, std::function<void()>>> actions_;
  std::vector<Entry> schedule_;  // events and actions in firing order
  bool playing_ = false;
  bool startPending_ = false;  // entries at time 0 have yet to fire
  double time_ = 0.0;
  std::uint64_t serial_ = 0;  // counts Play and Stop, so a step notices them
  bool playOnEnable_ = false;
  bool bound_ = false;
  AnimationTimeMode timeMode_ = AnimationTimeMode::SCALED;
  TrackBinder binder_;
};

}  // namespace engine

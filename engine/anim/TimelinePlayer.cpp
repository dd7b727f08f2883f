// TimelinePlayer: one merged schedule of clip events and actions, walked pass by pass.
#include "engine/anim/TimelinePlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"

namespace engine {

// Plays a clip's events and timed actions from one sorted schedule and poses the object through a
// TrackBinder. Update feeds frame time to Advance, which fires the entries inside the step, then
// stores the new time and writes the pose. Play and Stop raise serial_, so an Advance that is
// still running notices when a callback has restarted or stopped it. Poses are written only once
// Awake has given the binder its root; OnEnable makes up for a Play that came earlier.
TimelinePlayer::TimelinePlayer(std::shared_ptr<const AnimationClip> clip) : clip_(std::move(clip)) {
  Rebuild();
}

void TimelinePlayer::SetClip(std::shared_ptr<const AnimationClip> clip) {
  clip_ = std::move(clip);
  Rebuild();
  Stop();
}

void TimelinePlayer::AddAction(float time, std::function<void()> action) {
  actions_.emplace_back(std::max(0.0f, time), std::move(action));
  Rebuild();
}

void TimelinePlayer::ClearActions() {
  actions_.clear();
  Rebuild();
}

// Entries hold indices into the clip's events and actions_, so the schedule has to be rebuilt
// whenever either of them changes.
void TimelinePlayer::Rebuild() {
  schedule_.clear();
  if (clip_) {
    for (std::size_t i = 0; i < clip_->Events().size(); ++i) {
      schedule_.push_back({clip_->Events()[i].time, static_cast<int>(i), -1});
    }
  }
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    schedule_.push_back({actions_[i].first, -1, static_cast<int>(i)});
  }
  // Stable: at equal times events stay ahead of actions, each in the order added.
  std::stable_sort(schedule_.begin(), schedule_.end(),
                   [](const Entry& a, const Entry& b) { return a.time < b.time; });
}

float TimelinePlayer::Duration() const {
  float length = clip_ ? clip_->Duration() : 0.0f;
  for (const auto& action : actions_) length = std::max(length, action.first);
  return length;
}

void TimelinePlayer::Play() {
  time_ = 0.0;
  playing_ = true;
  startPending_ = true;
  ++serial_;
  ApplyPose();
}

void TimelinePlayer::Stop() {
  playing_ = false;
  startPending_ = false;
  ++serial_;
}

void TimelinePlayer::Advance(float seconds) {
  if (!playing_) return;
  const double length = Duration();
  // A looping clip of zero length is played as a single pass, since there is no length to repeat
  // or to take a remainder by.
  const bool loop = Loops() && length > 0.0;
  const double from = time_;
  double to = from + std::max(0.0f, seconds);
  bool finished = false;
  if (!loop && to >= length) {
    // Clearing actions can shorten the sequence to less than the time already reached; taking the
    // larger value keeps time from running backwards.
    to = std::max(length, from);
    finished = true;
  }
  const bool includeFrom = startPending_;
  // Cleared before the callbacks run, so that a Play called from one of them can set it again for
  // its own first step.
  startPending_ = false;

  // Copies: an action may add actions or swap the clip while we walk.
  const std::vector<Entry> schedule = schedule_;
  const std::shared_ptr<const AnimationClip> clip = clip_;
  const std::uint64_t serial = serial_;
  bool carryOn = true;
  // One step's upper bound is the next step's lower bound, and only the upper one is inclusive. An
  // entry at 0.5 fires in the step that ends at 0.5 and is left out of the one that starts there.
  // The first step after Play includes its lower bound, to catch entries at 0.
  const double lower = from + (includeFrom ? -AnimationClip::kTimeSlack : AnimationClip::kTimeSlack);
  const double upper = to + AnimationClip::kTimeSlack;
  AnimationClip::ForEachPass(lower, upper, length, loop, [&](double offset) {
    for (const Entry& entry : schedule) {
      // In a loop, an event placed after the end is pulled back to it: with length 2 and offset 4,
      // an event at 2.5 fires at 6.
      const double at = offset + (loop ? std::min<double>(entry.time, length) : entry.time);
      if (!(includeFrom ? at >= lower : at > lower) || at > upper) continue;
      if (entry.event >= 0) {
        OnAnimationEvent.Raise(clip->Events()[static_cast<std::size_t>(entry.event)]);
      } else if (static_cast<std::size_t>(entry.action) < actions_.size()) {
        // Called through a copy, because the action may add or clear actions and so destroy the
        // stored function while it runs.
        const std::function<void()> action = actions_[static_cast<std::size_t>(entry.action)].second;
        if (action) action();
      }
      carryOn = IsAlive() && serial_ == serial;
      if (!carryOn) return false;
    }
    return true;
  });
  if (!carryOn) return;

  time_ = to;
  ApplyPose();
  if (finished) {
    // Cleared before the event is raised, so a handler that calls Play is not undone afterwards.
    playing_ = false;
    OnFinished.Raise();
  }
}

void TimelinePlayer::ApplyPose() {
  if (!bound_ || !clip_) return;
  // Holds the clip while the binder walks its tracks, since an ACTIVE track can run code that
  // calls SetClip.
  const std::shared_ptr<const AnimationClip> clip = clip_;
  const double length = Duration();
  const double local = Loops() && length > 0.0 ? std::fmod(time_, length) : time_;
  binder_.Apply(*clip, clip->LocalTime(local));
}

void TimelinePlayer::Awake() {
  bound_ = true;
  binder_.SetRoot(&GetGameObject());
}

void TimelinePlayer::OnEnable() {
  if (playOnEnable_)
    Play();
  else if (playing_)
    ApplyPose();  // started before the object first woke
}

void TimelinePlayer::Update() {
  const Time& time = GetTime();
  Advance(timeMode_ == AnimationTimeMode::UNSCALED ? time.UnscaledDeltaTime() : time.DeltaTime());
}

}  // namespace engine

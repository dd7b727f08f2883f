// AnimationClip: keyframed tracks over an object and its named children, and events at given times.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Color.h"
#include "engine/runtime/Json.h"
#include "engine/runtime/Vec3.h"

namespace engine {

/// What a track drives on its target object. Values are up to four floats:
///   POSITION  (x, y, z) offset added to the target's rest local position
///   ROTATION  (x, y, z) Euler degrees turned after the rest local rotation
///   SCALE     (x, y, z) factors multiplying the rest local scale
///   COLOR     (r, g, b, a) set as the tint of the target's first Tintable component
///   ALPHA     (a) set as the alpha of that tint, its colour kept
///   ACTIVE    (on) the target is active while the value is at least 0.5; always stepped
/// Offsets rather than absolute poses let one clip serve objects placed anywhere at any size
/// (a diamond's spawn pop keeps the random scale its spawner gave it).
enum class AnimatedProperty { POSITION, ROTATION, SCALE, COLOR, ALPHA, ACTIVE };

/// How a track moves between two keys: straight, eased in and out, or holding the earlier key.
enum class Interpolation { LINEAR, SMOOTH, STEP };

struct AnimationKey {
  float time = 0.0f;  ///< seconds into the clip
  std::array<float, 4> value{};
};

class AnimationTrack {
 public:
  /// `target` is "" for the animated object itself, or a child path "a/b" below it.
  AnimationTrack(std::string target, AnimatedProperty property,
                 Interpolation interpolation = Interpolation::LINEAR);

  /// Adds a key of raw channel values; keys are kept in time order (a key at an existing time
  /// goes after it).
  AnimationTrack& KeyValues(float time, std::array<float, 4> value);
  /// One number: a uniform factor for SCALE, the z angle for ROTATION, the value itself for
  /// ALPHA and ACTIVE, every channel otherwise.
  AnimationTrack& Key(float time, float value);
  /// Name the type of a braced value: Key(0.5f, Vec3{1, 2, 0}) or Key(0.5f, Color{1, 0, 0}).
  AnimationTrack& Key(float time, Vec3 value) { return KeyValues(time, {value.x, value.y, value.z, 0.0f}); }
  AnimationTrack& Key(float time, Color value) {
    return KeyValues(time, {value.r, value.g, value.b, value.a});
  }

  const std::string& Target() const { return target_; }
  AnimatedProperty Property() const { return property_; }
  Interpolation GetInterpolation() const { return interpolation_; }
  const std::vector<AnimationKey>& Keys() const { return keys_; }

  /// The value at `time`: the first key's before it, the last key's after it. A track without
  /// keys answers zeros.
  std::array<float, 4> Sample(float time) const;

 private:
  std::string target_;
  AnimatedProperty property_;
  Interpolation interpolation_;
  std::vector<AnimationKey> keys_;
};

/// A call from the clip to the game at a moment of the animation. The game registers a handler
/// on the animator or timeline that plays the clip and switches on `function`; the payload is
/// whichever parameters the handler reads (the hero's handler reads `intParameter` as its
/// animation state, the cut scene's reads `stringParameter`).
struct AnimationEvent {
  float time = 0.0f;
  std::string function;
  int intParameter = 0;
  float floatParameter = 0.0f;
  std::string stringParameter;
};

/// Immutable once shared (held as shared_ptr<const AnimationClip> by states and timelines).
class AnimationClip {
 public:
  AnimationClip(std::string name, float duration, bool loop = false);

  const std::string& Name() const { return name_; }
  /// Seconds as given (never negative).
  float Duration() const { return duration_; }
  /// Seconds one pass counts for: the duration, or 1 for a clip of no length, so that normalized
  /// time and exit times stay meaningful on a still pose.
  float Length() const { return duration_ > 0.0f ? duration_ : 1.0f; }
  bool Loops() const { return loop_; }

  AnimationClip& AddTrack(AnimationTrack track);
  /// Events are kept in time order; events at the same time keep the order they were added.
  AnimationClip& AddEvent(AnimationEvent event);
  AnimationClip& AddEvent(float time, std::string function, int intParameter = 0,
                          std::string stringParameter = {});

  const std::vector<AnimationTrack>& Tracks() const { return tracks_; }
  const std::vector<AnimationEvent>& Events() const { return events_; }

  /// The time within the clip that `elapsed` seconds of play show: wrapped for a looping clip,
  /// held at the end otherwise.
  float LocalTime(double elapsed) const;

  /// Calls `fire` with each event that playing from `from` to `to` (seconds since the clip
  /// started, not wrapped) passes, in order: event moments in (from, to], or [from, to] when
  /// `includeFrom` (a state just entered fires its events at its start time). Both ends are
  /// taken kTimeSlack late, so an event set at 0.3 s is reached by steps that add up to 0.3 in
  /// any rounding, and fires once across consecutive steps. A looping clip
  /// repeats its events every pass, so a long step fires each pass's events in turn; at most
  /// kMaxPassesPerCall passes are walked, the latest ones. Stops when `fire` returns false.
  void ForEachEventBetween(double from, double to, bool includeFrom,
                           const std::function<bool(const AnimationEvent&)>& fire) const;

  static constexpr int kMaxPassesPerCall = 256;
  static constexpr double kTimeSlack = 1e-6;

  /// Walks the passes of a schedule `length` seconds long that the span from `from` to `to`
  /// touches: visit(offset) with each pass's start time, the earliest first; one pass at 0 when
  /// not looping. Shared by everything that fires timed entries. Stops when `visit` returns false.
  static void ForEachPass(double from, double to, double length, bool loop,
                          const std::function<bool(double offset)>& visit);

  /// Reads a clip:
  ///   {"name": "die", "duration": 0.5, "loop": false,
  ///    "tracks": [{"target": "Body", "property": "scale", "interpolation": "linear",
  ///                "keys": [[0, 1], [0.5, 2, 2, 1]]}],
  ///    "events": [{"time": 0, "function": "HandleAnimationEvents", "int": 1}]}
  /// `property` is position | rotation | scale | color | alpha | active, `interpolation`
  /// linear (default) | smooth | step. A key is [time, values...]: position takes x, y (z 0) or
  /// x, y, z; rotation z alone or x, y, z; scale one uniform factor, x, y (z 1) or x, y, z; color
  /// r, g, b (alpha 1) or r, g, b, a, or [time, "#RRGGBB" / "#RRGGBBAA"]; alpha one value;
  /// active one number or true/false. Events take "time", "function" and optional "int",
  /// "float" and "string". `name` defaults to `fallbackName`. On failure answers nullptr and
  /// says where and what was expected in `error`.
  static std::shared_ptr<AnimationClip> FromJson(const Json& json, std::string* error = nullptr,
                                                 const std::string& fallbackName = {});

 private:
  std::string name_;
  float duration_;
  bool loop_;
  std::vector<AnimationTrack> tracks_;
  std::vector<AnimationEvent> events_;
};

}  // namespace engine

// AnimationClip: key sampling, event passes over looping time, and the JSON reader.
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace engine {
namespace {

// Reads "#RRGGBB" or "#RRGGBBAA" with hex digits in either case; a wrong length, a missing '#' or
// any other character gives nullopt.
std::optional<Color> ParseHexColor(const std::string& text) {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  std::uint32_t value = 0;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    std::uint32_t digit = 0;
    if (c >= '0' && c <= '9')
      digit = static_cast<std::uint32_t>(c - '0');
    else if (c >= 'a' && c <= 'f')
      digit = static_cast<std::uint32_t>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      digit = static_cast<std::uint32_t>(c - 'A' + 10);
    else
      return std::nullopt;
    // Eight digits are the most the length check lets through, so the value exactly fills 32 bits
    // and cannot overflow.
    value = value * 16 + digit;
  }
  if (text.size() == 7) return Color::Hex(value, 1.0f);
  // With eight digits the low byte is alpha and the rest is RGB: "#FF800080" gives 0xFF8000 and
  // 128 / 255, about 0.5.
  return Color::Hex(value >> 8, static_cast<float>(value & 0xFF) / 255.0f);
}

// The match is exact and case-sensitive, so "Position" gives nullopt. A name added here also needs
// its cases in ReadKeyValues and KeyShape, and a place in the message FromJson gives for a bad
// property.
std::optional<AnimatedProperty> ParseProperty(const std::string& name) {
  if (name == "position") return AnimatedProperty::POSITION;
  if (name == "rotation") return AnimatedProperty::ROTATION;
  if (name == "scale") return AnimatedProperty::SCALE;
  if (name == "color") return AnimatedProperty::COLOR;
  if (name == "alpha") return AnimatedProperty::ALPHA;
  if (name == "active") return AnimatedProperty::ACTIVE;
  return std::nullopt;
}

std::optional<Interpolation> ParseInterpolation(const std::string& name) {
  if (name == "linear") return Interpolation::LINEAR;
  if (name == "smooth") return Interpolation::SMOOTH;
  if (name == "step") return Interpolation::STEP;
  return std::nullopt;
}

// The values after the time of one JSON key, spread to the four channels the property uses;
// nullopt when the count or kind does not fit the property.
std::optional<std::array<float, 4>> ReadKeyValues(const Json& key, AnimatedProperty property) {
  // The key must hold at least its time, or this unsigned subtraction wraps round; FromJson checks
  // for two or more elements before calling.
  const std::size_t n = key.Size() - 1;
  // Text colours and true/false are taken before the loop below, which refuses everything that is
  // not a number.
  if (property == AnimatedProperty::COLOR && n == 1 && key[1].IsString()) {
    const auto color = ParseHexColor(key[1].AsString());
    if (!color) return std::nullopt;
    return std::array<float, 4>{color->r, color->g, color->b, color->a};
  }
  if (property == AnimatedProperty::ACTIVE && n == 1 && key[1].IsBool()) {
    return std::array<float, 4>{key[1].AsBool() ? 1.0f : 0.0f, 0, 0, 0};
  }
  // Channels start at zero, so a two-number position gets z = 0 without a case of its own.
  std::array<float, 4> v{};
  for (std::size_t i = 0; i < n; ++i) {
    // The index test comes before the write, so a fifth number rejects the key instead of running
    // past the array.
    if (!key[i + 1].IsNumber() || i >= 4) return std::nullopt;
    v[i] = static_cast<float>(key[i + 1].AsNumber());
  }
  switch (property) {
    case AnimatedProperty::POSITION:
      if (n == 2 || n == 3) return v;
      return std::nullopt;
    case AnimatedProperty::ROTATION:
      // A single rotation number is the angle about z: [1, 90] becomes {0, 0, 90, 0}.
      if (n == 1) return std::array<float, 4>{0, 0, v[0], 0};
      if (n == 3) return v;
      return std::nullopt;
    case AnimatedProperty::SCALE:
      if (n == 1) return std::array<float, 4>{v[0], v[0], v[0], 0};
      // Two scale numbers leave z at 1 rather than 0, so the object is not flattened in depth.
      if (n == 2) return std::array<float, 4>{v[0], v[1], 1, 0};
      if (n == 3) return v;
      return std::nullopt;
    case AnimatedProperty::COLOR:
      // A colour given without alpha is fully opaque.
      if (n == 3) return std::array<float, 4>{v[0], v[1], v[2], 1};
      if (n == 4) return v;
      return std::nullopt;
    case AnimatedProperty::ALPHA:
    case AnimatedProperty::ACTIVE:
      if (n == 1) return v;
      return std::nullopt;
  }
  return std::nullopt;
}

// Completes the "expected ..." part of FromJson's key errors. The shapes listed must stay in step
// with the counts and kinds ReadKeyValues accepts.
const char* KeyShape(AnimatedProperty property) {
  switch (property) {
    case AnimatedProperty::POSITION:
      return "[time, x, y] or [time, x, y, z]";
    case AnimatedProperty::ROTATION:
      return "[time, z] or [time, x, y, z] in degrees";
    case AnimatedProperty::SCALE:
      return "[time, s], [time, x, y] or [time, x, y, z]";
    case AnimatedProperty::COLOR:
      return "[time, r, g, b], [time, r, g, b, a] or [time, \"#RRGGBB(AA)\"]";
    case AnimatedProperty::ALPHA:
      return "[time, alpha]";
    case AnimatedProperty::ACTIVE:
      return "[time, 0/1] or [time, true/false]";
  }
  return "";
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Tracks

AnimationTrack::AnimationTrack(std::string target, AnimatedProperty property, Interpolation interpolation)
    : target_(std::move(target)), property_(property), interpolation_(interpolation) {}

// Keeps keys_ sorted by time whatever order keys arrive in, which the binary search in Sample
// depends on. A key with the same time as an earlier one goes after it, so two keys at one time
// make a jump.
AnimationTrack& AnimationTrack::KeyValues(float time, std::array<float, 4> value) {
  const auto at = std::upper_bound(keys_.begin(), keys_.end(), time,
                                   [](float t, const AnimationKey& k) { return t < k.time; });
  keys_.insert(at, AnimationKey{time, value});
  return *this;
}

// Spreads one number according to the property: rotation takes it as z, alpha and active use the
// first channel, and the rest get it in all four channels. For a colour that includes alpha, so
// Key(0, 0.5f) is a half-transparent grey.
AnimationTrack& AnimationTrack::Key(float time, float value) {
  switch (property_) {
    case AnimatedProperty::ROTATION:
      return KeyValues(time, std::array<float, 4>{0, 0, value, 0});
    case AnimatedProperty::ALPHA:
    case AnimatedProperty::ACTIVE:
      return KeyValues(time, std::array<float, 4>{value, 0, 0, 0});
    default:
      return KeyValues(time, std::array<float, 4>{value, value, value, value});
  }
}

// Holds the first value before the first key and the last value after the last one; a track
// without keys gives zeros.
std::array<float, 4> AnimationTrack::Sample(float time) const {
  if (keys_.empty()) return {};
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // Time now lies strictly between the first and last keys, so the search finds neither begin()
  // nor end(), and both *upper and *(upper - 1) are valid.
  const auto upper = std::upper_bound(keys_.begin(), keys_.end(), time,
                                      [](float t, const AnimationKey& k) { return t < k.time; });
  const AnimationKey& k1 = *upper;
  const AnimationKey& k0 = *(upper - 1);
  // Active is an on/off state, so it holds the earlier key's value even on a linear or smooth
  // track.
  if (interpolation_ == Interpolation::STEP || property_ == AnimatedProperty::ACTIVE) return k0.value;
  const float span = k1.time - k0.time;
  float u = span > 0.0f ? (time - k0.time) / span : 1.0f;
  // Smoothstep eases in and out of each key. With keys 0 at 1 s and 10 at 3 s, time 1.5 gives u =
  // 0.25: linear yields 2.5, smooth turns u into 0.156 and yields about 1.56.
  if (interpolation_ == Interpolation::SMOOTH) u = u * u * (3.0f - 2.0f * u);
  std::array<float, 4> out{};
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = k0.value[i] + (k1.value[i] - k0.value[i]) * u;
  return out;
}

// ---------------------------------------------------------------------------------------------
// Clips

AnimationClip::AnimationClip(std::string name, float duration, bool loop)
    : name_(std::move(name)), duration_(duration > 0.0f ? duration : 0.0f), loop_(loop) {}

AnimationClip& AnimationClip::AddTrack(AnimationTrack track) {
  tracks_.push_back(std::move(track));
  return *this;
}

// Inserts in time order, with events at equal times kept in the order they were added;
// ForEachEventBetween fires them in this order.
AnimationClip& AnimationClip::AddEvent(AnimationEvent event) {
  const auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                                   [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(at, std::move(event));
  return *this;
}

// The float parameter is not set here and keeps the value AnimationEvent starts with.
AnimationClip& AnimationClip::AddEvent(float time, std::string function, int intParameter,
                                       std::string stringParameter) {
  AnimationEvent event;
  event.time = time;
  event.function = std::move(function);
  event.intParameter = intParameter;
  event.stringParameter = std::move(stringParameter);
  return AddEvent(std::move(event));
}

// Maps time since the start to a time within the clip. A one-shot clip stops at its duration; a
// looping one wraps, so with a duration of 2, elapsed 5 gives 1 and elapsed exactly 4 gives 0, not
// 2.
float AnimationClip::LocalTime(double elapsed) const {
  if (elapsed <= 0.0) return 0.0f;
  if (!loop_) return static_cast<float>(std::min<double>(elapsed, duration_));
  // A looping clip of zero length stays at 0, since fmod by zero would give NaN.
  if (duration_ <= 0.0f) return 0.0f;
  return static_cast<float>(std::fmod(elapsed, static_cast<double>(duration_)));
}

// Calls visit with the start time of each pass that the range touches, in ascending order, until
// visit returns false. For length 2, a range from 1 to 5 gives offsets 0, 2 and 4. Without
// looping, or with no length, there is one pass at offset 0.
void AnimationClip::ForEachPass(double from, double to, double length, bool loop,
                                const std::function<bool(double offset)>& visit) {
  if (!loop || length <= 0.0) {
    visit(0.0);
    return;
  }
  if (to < from) return;
  const double firstPass = std::floor(from / length);
  const double lastPass = std::floor(to / length);
  // A range spanning too many passes, such as a long time jump over a very short clip, keeps only
  // the latest kMaxPassesPerCall of them, which bounds the work; events of the earlier passes are
  // dropped.
  double pass = std::max(firstPass, lastPass - (kMaxPassesPerCall - 1));
  for (; pass <= lastPass; pass += 1.0) {
    if (!visit(pass * length)) return;
  }
}

// Fires events after from and up to to, in time order, stopping as soon as fire returns false.
// Calls that continue each other, with from equal to the previous to, neither repeat nor skip an
// event at the seam. includeFrom is for the first call, where an event exactly at the start must
// count too.
void AnimationClip::ForEachEventBetween(double from, double to, bool includeFrom,
                                        const std::function<bool(const AnimationEvent&)>& fire) const {
  if (events_.empty() || to < from) return;
  const double length = Length();
  // Both ends shift by the same slack, so an event that rounding puts just beyond to fires now,
  // and the next call's lower bound, equal to this upper one, leaves it out.
  const double lower = from + (includeFrom ? -kTimeSlack : kTimeSlack);
  const double upper = to + kTimeSlack;
  ForEachPass(lower, upper, length, loop_, [&](double offset) {
    for (const AnimationEvent& event : events_) {
      // In a loop an event set past the end belongs to the end of its pass.
      const double at = offset + (loop_ ? std::min<double>(event.time, length) : event.time);
      const bool afterStart = includeFrom ? at >= lower : at > lower;
      // Returning false here also ends ForEachPass, so no later pass fires anything.
      if (afterStart && at <= upper && !fire(event)) return false;
    }
    return true;
  });
}

// Builds a clip from JSON, stopping at the first problem: the result is then null and error, if
// given, holds a message with the path to the fault, such as: clip "Pop" tracks[0] keys[2]:
// expected [time, alpha]. On success error is left untouched. Tracks and events are optional,
// duration is required, and members with unknown names are ignored.
std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& json, std::string* error,
                                                       const std::string& fallbackName) {
  auto fail = [&](const std::string& message) -> std::shared_ptr<AnimationClip> {
    if (error) *error = message;
    return nullptr;
  };
  if (!json.IsObject()) return fail("clip: expected an object");
  std::string name = fallbackName;
  if (const Json* n = json.Find("name")) {
    if (!n->IsString()) return fail("clip name: expected a string");
    name = n->AsString();
  }
  // The name is settled first so that every later message can carry it.
  const std::string where = "clip \"" + name + "\"";
  const Json* duration = json.Find("duration");
  if (!duration || !duration->IsNumber() || duration->AsNumber() < 0.0) {
    return fail(where + ": \"duration\" expected a number of seconds, 0 or more");
  }
  bool loop = false;
  if (const Json* l = json.Find("loop")) {
    if (!l->IsBool()) return fail(where + ": \"loop\" expected true or false");
    loop = l->AsBool();
  }
  auto clip = std::make_shared<AnimationClip>(name, static_cast<float>(duration->AsNumber()), loop);

  if (const Json* tracks = json.Find("tracks")) {
    if (!tracks->IsArray()) return fail(where + ": \"tracks\" expected an array");
    for (std::size_t i = 0; i < tracks->Size(); ++i) {
      const Json& t = (*tracks)[i];
      const std::string at = where + " tracks[" + std::to_string(i) + "]";
      if (!t.IsObject()) return fail(at + ": expected an object");
      std::string target;
      if (const Json* tg = t.Find("target")) {
        if (!tg->IsString()) return fail(at + ": \"target\" expected a child path string");
        target = tg->AsString();
      }
      const Json* prop = t.Find("property");
      // A missing property, one that is not a string and an unknown name all end in nullopt and
      // share one message.
      const auto property = prop && prop->IsString() ? ParseProperty(prop->AsString()) : std::nullopt;
      if (!property) {
        return fail(at + ": \"property\" expected position, rotation, scale, color, alpha or active");
      }
      Interpolation interpolation = Interpolation::LINEAR;
      if (const Json* in = t.Find("interpolation")) {
        const auto parsed = in->IsString() ? ParseInterpolation(in->AsString()) : std::nullopt;
        if (!parsed) return fail(at + ": \"interpolation\" expected linear, smooth or step");
        interpolation = *parsed;
      }
      const Json* keys = t.Find("keys");
      if (!keys || !keys->IsArray() || keys->Size() == 0)
        return fail(at + ": \"keys\" expected a non-empty array");
      AnimationTrack track(target, *property, interpolation);
      for (std::size_t k = 0; k < keys->Size(); ++k) {
        const Json& key = (*keys)[k];
        const std::string keyAt = at + " keys[" + std::to_string(k) + "]";
        if (!key.IsArray() || key.Size() < 2 || !key[0].IsNumber()) {
          return fail(keyAt + ": expected " + KeyShape(*property));
        }
        const auto values = ReadKeyValues(key, *property);
        if (!values) return fail(keyAt + ": expected " + KeyShape(*property));
        // KeyValues sorts as it inserts, so keys may be listed in any time order.
        track.KeyValues(static_cast<float>(key[0].AsNumber()), *values);
      }
      clip->AddTrack(std::move(track));
    }
  }

  if (const Json* events = json.Find("events")) {
    if (!events->IsArray()) return fail(where + ": \"events\" expected an array");
    for (std::size_t i = 0; i < events->Size(); ++i) {
      const Json& e = (*events)[i];
      const std::string at = where + " events[" + std::to_string(i) + "]";
      if (!e.IsObject()) return fail(at + ": expected an object");
      const Json* time = e.Find("time");
      if (!time || !time->IsNumber() || time->AsNumber() < 0.0) {
        return fail(at + ": \"time\" expected a number of seconds, 0 or more");
      }
      const Json* function = e.Find("function");
      if (!function || !function->IsString()) return fail(at + ": \"function\" expected a string");
      AnimationEvent event;
      event.time = static_cast<float>(time->AsNumber());
      event.function = function->AsString();
      if (const Json* v = e.Find("int")) {
        // Checked before the cast, because converting a double outside int's range is undefined:
        // 2.0 passes, 2.5 and 3000000000 are refused.
        if (!v->IsNumber() || v->AsNumber() != std::floor(v->AsNumber()) ||
            std::fabs(v->AsNumber()) > 2147483647.0) {
          return fail(at + ": \"int\" expected a whole number");
        }
        event.intParameter = static_cast<int>(v->AsNumber());
      }
      if (const Json* v = e.Find("float")) {
        if (!v->IsNumber()) return fail(at + ": \"float\" expected a number");
        event.floatParameter = static_cast<float>(v->AsNumber());
      }
      if (const Json* v = e.Find("string")) {
        if (!v->IsString()) return fail(at + ": \"string\" expected a string");
        event.stringParameter = v->AsString();
      }
      clip->AddEvent(std::move(event));
    }
  }
  return clip;
}

}  // namespace engine

// SoundSynth: oscillators, noise, envelopes and pitch sweeps mixed into one mono clip, all in code.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class AudioClip;

enum class Waveform { SINE, SQUARE, TRIANGLE, SAW, NOISE };

/// Attack, decay and release in seconds; `sustain` is the level (0..1) held from the end of the
/// decay until the note's gate closes. `curve` bends the decay and release: 1 is a straight
/// fade (two overlapping straight fades of one tone sum to a steady level, which is how a loop
/// crossfades into itself), 2 to 4 die away quickly like a plucked or struck sound.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.0f;
  float sustain = 1.0f;
  float release = 0.05f;
  float curve = 1.0f;

  /// The level `t` seconds into a note whose gate is open for `gate` seconds; 0 once the
  /// release is over.
  float Level(float t, float gate) const;

  bool operator==(const Envelope&) const = default;
};

/// One voice. It sounds for gate + release seconds, and its pitch slides exponentially from
/// `startHz` to `endHz` over that whole time.
struct Note {
  Waveform wave = Waveform::SINE;
  float at = 0.0f;    ///< seconds from the start of the clip; may be negative in a loop
  float gate = 0.1f;  ///< seconds held before the release
  float startHz = 440.0f;
  float endHz = 0.0f;  ///< 0: no slide
  float gain = 0.5f;
  Envelope envelope;
  float pulseWidth = 0.5f;    ///< SQUARE: the fraction of each cycle spent high
  float vibratoHz = 0.0f;
  float vibratoCents = 0.0f;
  float tremoloHz = 0.0f;     ///< loudness wobble
  float tremoloDepth = 0.0f;  ///< 0..1
  float lowPassHz = 0.0f;     ///< one-pole filters on this voice; 0 leaves them off
  float highPassHz = 0.0f;

  bool operator==(const Note&) const = default;
};
// NOISE draws a fresh random level `startHz` times a second and holds it in between: high
// rates hiss, low ones crackle and rumble.

class SoundSynth {
 public:
  /// A silent mono buffer of `seconds`. In a looping buffer, whatever sounds past the end carries
  /// on from the start, so the clip repeats with no seam; a tone that fits a whole number of
  /// cycles in the loop and fades in as its tail fades out over the loop point runs on unbroken.
  explicit SoundSynth(float seconds, bool looping = false, int sampleRate = 44100, std::uint32_t seed = 1);

  /// Mixes the note in. A note that differs from an earlier one only in `at` is mixed from the
  /// earlier rendering, which makes repetitive music cheap.
  void Add(const Note& note);
  /// Mixes mono samples at this rate in at `at` seconds, scaled by `gain`.
  void Mix(std::span<const float> samples, float at, float gain = 1.0f);
  /// Uniform in [0, 1), from the synth's seeded generator: for recipes that scatter notes.
  float Random();

  /// The clip, scaled so that its loudest sample is `peak` (silence stays silence). A one-shot
  /// ends on a few milliseconds of fade so that it never stops on a click.
  std::shared_ptr<const AudioClip> Build(std::string name, float peak = 0.9f) const;

  std::span<const float> Samples() const { return buffer_; }
  int SampleRate() const { return sampleRate_; }
  bool Looping() const { return looping_; }

 private:
  std::vector<float> Render(const Note& note);

  int sampleRate_;
  bool looping_;
  std::uint32_t random_;
  std::vector<float> buffer_;
  std::vector<std::pair<Note, std::vector<float>>> rendered_;
};

}  // namespace engine

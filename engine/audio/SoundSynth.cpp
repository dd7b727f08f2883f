// SoundSynth: band-limited oscillators, sample-and-hold noise, one-pole filters and the mix buffer.
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Smooths the jump of a saw or square edge over the sample either side of it (PolyBLEP), which
// keeps high notes from folding back as audible whistles.
double EdgeCorrection(double phase, double step) {
  if (phase < step) {
    const double t = phase / step;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - step) {
    const double t = (phase - 1.0) / step;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double Fraction(double x) { return x - std::floor(x); }

// Sine by table: a whole theme is millions of samples, and an interpolated table of 4096 steps
// is within 1e-6 of std::sin at a fraction of the cost.
constexpr int kSineSteps = 4096;

const std::array<float, kSineSteps + 1>& SineTable() {
  static const std::array<float, kSineSteps + 1> table = [] {
    std::array<float, kSineSteps + 1> t{};
    for (std::size_t i = 0; i < t.size(); ++i) {
      t[i] = static_cast<float>(std::sin(kTwoPi * static_cast<double>(i) / kSineSteps));
    }
    return t;
  }();
  return table;
}

// sin(2 pi cycles) for cycles >= 0.
double Sine(const std::array<float, kSineSteps + 1>& table, double cycles) {
  const double x = Fraction(cycles) * kSineSteps;
  const auto i = static_cast<std::size_t>(x);
  const double f = x - static_cast<double>(i);
  return table[i] + f * (table[i + 1] - table[i]);
}

float Shape(float fraction, float curve) {
  if (curve == 1.0f) return fraction;
  if (curve == 2.0f) return fraction * fraction;
  if (curve == 3.0f) return fraction * fraction * fraction;
  return std::pow(fraction, curve);
}

// Filter coefficient of a one-pole low-pass at `hz`; 1 passes everything.
double OnePole(float hz, int sampleRate) {
  return hz > 0.0f ? 1.0 - std::exp(-kTwoPi * hz / sampleRate) : 1.0;
}


// An envelope laid out for one note, with its divisions done once: evaluated every sample.
class EnvelopeSegments {
 public:
  EnvelopeSegments(const Envelope& e, float gate)
      : attack_(std::max(e.attack, 0.0f)),
        decayEnd_(attack_ + std::max(e.decay, 0.0f)),
        gate_(std::max(gate, 0.0f)),
        invAttack_(attack_ > 0.0 ? 1.0 / attack_ : 0.0),
        invDecay_(e.decay > 0.0f ? 1.0 / e.decay : 0.0),
        invRelease_(e.release > 0.0f ? 1.0 / e.release : 0.0),
        sustain_(e.sustain),
        curve_(e.curve),
        gateLevel_(Held(gate_)) {}

  double At(double t) const {
    if (t < 0.0) return 0.0;
    if (t < gate_) return Held(t);
    const double r = (t - gate_) * invRelease_;
    return invRelease_ > 0.0 && r < 1.0 ? gateLevel_ * Shape(static_cast<float>(1.0 - r), curve_) : 0.0;
  }

 private:
  double Held(double x) const {
    if (x < attack_) return x * invAttack_;
    if (x < decayEnd_) {
      return sustain_ + (1.0 - sustain_) * Shape(static_cast<float>(1.0 - (x - attack_) * invDecay_), curve_);
    }
    return sustain_;
  }

  double attack_;
  double decayEnd_;
  double gate_;
  double invAttack_;
  double invDecay_;
  double invRelease_;
  double sustain_;
  float curve_;
  double gateLevel_;
};

}  // namespace

float Envelope::Level(float t, float gate) const {
  return static_cast<float>(EnvelopeSegments(*this, gate).At(t));
}

SoundSynth::SoundSynth(float seconds, bool looping, int sampleRate, std::uint32_t seed)
    : sampleRate_(sampleRate > 0 ? sampleRate : 44100),
      looping_(looping),
      random_(seed != 0 ? seed : 1),
      buffer_(static_cast<std::size_t>(std::max(0.0, std::round(static_cast<double>(seconds) * sampleRate_)))) {}

float SoundSynth::Random() {
  // xorshift32: plenty for noise, and the same sound every run.
  random_ ^= random_ << 13;
  random_ ^= random_ >> 17;
  random_ ^= random_ << 5;
  return static_cast<float>(random_ >> 8) * (1.0f / 16777216.0f);
}

void SoundSynth::Add(const Note& note) {
  if (buffer_.empty()) return;
  if (note.wave == Waveform::NOISE) {  // every burst of noise is fresh
    const std::vector<float> samples = Render(note);
    Mix(samples, note.at);
    return;
  }
  // Music repeats itself: a note heard before is mixed again from its first rendering.
  Note key = note;
  key.at = 0.0f;
  for (const auto& [rendered, samples] : rendered_) {
    if (rendered == key) {
      Mix(samples, note.at);
      return;
    }
  }
  rendered_.emplace_back(key, Render(note));
  Mix(rendered_.back().second, note.at);
}

std::vector<float> SoundSynth::Render(const Note& note) {
  const double sr = sampleRate_;
  const auto count = static_cast<std::int64_t>(std::llround((note.gate + note.envelope.release) * sr));
  if (count <= 0 || note.startHz <= 0.0f) return {};
  std::vector<float> out(static_cast<std::size_t>(count));
  const double endHz = note.endHz > 0.0f ? note.endHz : note.startHz;
  const double slide = std::pow(endHz / note.startHz, 1.0 / static_cast<double>(count));
  const double lowPass = OnePole(note.lowPassHz, sampleRate_);
  const double highPass = note.highPassHz > 0.0f ? OnePole(note.highPassHz, sampleRate_) : 0.0;

  const auto& table = SineTable();
  const EnvelopeSegments envelope(note.envelope, note.gate);
  // Vibrato is at most a few semitones, where exp(x) ~ 1 + x + x^2/2 is exact to 1e-4.
  const double vibrato = note.vibratoCents / 1200.0 * std::numbers::ln2;
  const double perSample = 1.0 / sr;
  double hz = note.startHz;
  double phase = 0.0;
  double lowState = 0.0;
  double highState = 0.0;
  double held = Random() * 2.0 - 1.0;  // the noise level being held
  for (std::int64_t i = 0; i < count; ++i, hz *= slide) {
    const double t = static_cast<double>(i) * perSample;
    const double level = envelope.At(t);

    double f = hz;
    if (vibrato != 0.0) {
      const double v = vibrato * Sine(table, note.vibratoHz * t);
      f *= 1.0 + v + 0.5 * v * v;
    }
    const double step = std::min(f * perSample, 0.5);
    double x = 0.0;
    switch (note.wave) {
      case Waveform::SINE:
        x = Sine(table, phase);
        break;
      case Waveform::TRIANGLE:  // starts at 0, rising
        x = 4.0 * std::abs(Fraction(phase + 0.75) - 0.5) - 1.0;
        break;
      case Waveform::SAW: {  // starts at 0, rising
        const double p = Fraction(phase + 0.5);
        x = 2.0 * p - 1.0 - EdgeCorrection(p, step);
        break;
      }
      case Waveform::SQUARE: {
        const double width = std::clamp(static_cast<double>(note.pulseWidth), 0.01, 0.99);
        x = (phase < width ? 1.0 : -1.0) + EdgeCorrection(phase, step) -
            EdgeCorrection(Fraction(phase + 1.0 - width), step);
        break;
      }
      case Waveform::NOISE:
        x = held;
        break;
    }
    phase += f * perSample;
    if (phase >= 1.0) {
      phase -= std::floor(phase);
      if (note.wave == Waveform::NOISE) held = Random() * 2.0 - 1.0;
    }

    if (lowPass < 1.0) x = lowState += lowPass * (x - lowState);
    if (highPass > 0.0) {
      highState += highPass * (x - highState);
      x -= highState;
    }
    if (note.tremoloDepth > 0.0f) {
      x *= 1.0 - note.tremoloDepth * (0.5 - 0.5 * Sine(table, note.tremoloHz * t + 0.25));
    }
    out[static_cast<std::size_t>(i)] = static_cast<float>(note.gain * level * x);
  }
  return out;
}

void SoundSynth::Mix(std::span<const float> samples, float at, float gain) {
  const auto size = static_cast<std::int64_t>(buffer_.size());
  if (size == 0) return;
  const auto first = static_cast<std::int64_t>(std::llround(at * static_cast<double>(sampleRate_)));
  const auto count = static_cast<std::int64_t>(samples.size());
  if (!looping_) {
    for (std::int64_t i = std::max<std::int64_t>(0, -first); i < count && first + i < size; ++i) {
      buffer_[static_cast<std::size_t>(first + i)] += gain * samples[static_cast<std::size_t>(i)];
    }
    return;
  }
  // In a loop, whatever runs past the end carries on from the start.
  std::int64_t index = ((first % size) + size) % size;
  for (std::int64_t i = 0; i < count; ++i, ++index) {
    if (index == size) index = 0;
    buffer_[static_cast<std::size_t>(index)] += gain * samples[static_cast<std::size_t>(i)];
  }
}

std::shared_ptr<const AudioClip> SoundSynth::Build(std::string name, float peak) const {
  std::vector<float> out = buffer_;
  if (!looping_) {
    const std::size_t fade = std::min(out.size(), static_cast<std::size_t>(sampleRate_ / 200));  // 5 ms
    for (std::size_t j = 0; j < fade; ++j) {
      out[out.size() - 1 - j] *= static_cast<float>(j) / static_cast<float>(fade);
    }
  }
  float loudest = 0.0f;
  for (float s : out) loudest = std::max(loudest, std::abs(s));
  if (loudest > 0.0f) {
    const float scale = std::clamp(peak, 0.0f, 1.0f) / loudest;
    for (float& s : out) s *= scale;
  }
  return AudioClip::FromSamples(std::move(name), std::move(out), sampleRate_, 1);
}

}  // namespace engine

// SoundSynth: band-limited oscillators, sample-and-hold noise, one-pole filters and the mix buffer.
#include "engine/audio/SoundSynth.h"

#include <algorithm>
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

float Shape(float fraction, float curve) { return curve == 1.0f ? fraction : std::pow(fraction, curve); }

// Filter coefficient of a one-pole low-pass at `hz`; 1 passes everything.
double OnePole(float hz, int sampleRate) {
  return hz > 0.0f ? 1.0 - std::exp(-kTwoPi * hz / sampleRate) : 1.0;
}

}  // namespace

float Envelope::Level(float t, float gate) const {
  if (t < 0.0f) return 0.0f;
  const auto held = [this](float x) {
    if (attack > 0.0f && x < attack) return x / attack;
    x -= std::max(attack, 0.0f);
    if (decay > 0.0f && x < decay) return sustain + (1.0f - sustain) * Shape(1.0f - x / decay, curve);
    return sustain;
  };
  if (t < gate) return held(t);
  if (release <= 0.0f) return 0.0f;
  const float r = (t - gate) / release;
  if (r >= 1.0f) return 0.0f;
  return held(std::max(gate, 0.0f)) * Shape(1.0f - r, curve);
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

std::int64_t SoundSynth::Wrap(std::int64_t index) const {
  const auto size = static_cast<std::int64_t>(buffer_.size());
  return ((index % size) + size) % size;
}

void SoundSynth::Add(const Note& note) {
  const auto size = static_cast<std::int64_t>(buffer_.size());
  const double sr = sampleRate_;
  const auto count = static_cast<std::int64_t>(std::llround((note.gate + note.envelope.release) * sr));
  if (size == 0 || count <= 0 || note.startHz <= 0.0f) return;
  const auto first = static_cast<std::int64_t>(std::llround(note.at * sr));
  const double endHz = note.endHz > 0.0f ? note.endHz : note.startHz;
  const double slide = std::pow(endHz / note.startHz, 1.0 / static_cast<double>(count));
  const double lowPass = OnePole(note.lowPassHz, sampleRate_);
  const double highPass = note.highPassHz > 0.0f ? OnePole(note.highPassHz, sampleRate_) : 0.0;

  double hz = note.startHz;
  double phase = 0.0;
  double lowState = 0.0;
  double highState = 0.0;
  double held = Random() * 2.0 - 1.0;  // the noise level being held
  for (std::int64_t i = 0; i < count; ++i, hz *= slide) {
    std::int64_t index = first + i;
    if (looping_) {
      index = Wrap(index);
    } else if (index < 0) {
      continue;
    } else if (index >= size) {
      break;
    }
    const double t = static_cast<double>(i) / sr;
    const float level = note.envelope.Level(static_cast<float>(t), note.gate);

    double f = hz;
    if (note.vibratoCents != 0.0f) {
      f *= std::exp2(note.vibratoCents / 1200.0 * std::sin(kTwoPi * note.vibratoHz * t));
    }
    const double step = std::min(f / sr, 0.5);
    double x = 0.0;
    switch (note.wave) {
      case Waveform::SINE:
        x = std::sin(kTwoPi * phase);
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
    phase += f / sr;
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
      x *= 1.0 - note.tremoloDepth * (0.5 - 0.5 * std::cos(kTwoPi * note.tremoloHz * t));
    }
    buffer_[static_cast<std::size_t>(index)] += static_cast<float>(note.gain * level * x);
  }
}

void SoundSynth::Mix(std::span<const float> samples, float at, float gain) {
  const auto size = static_cast<std::int64_t>(buffer_.size());
  if (size == 0) return;
  const auto first = static_cast<std::int64_t>(std::llround(at * static_cast<double>(sampleRate_)));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    std::int64_t index = first + static_cast<std::int64_t>(i);
    if (looping_) {
      index = Wrap(index);
    } else if (index < 0) {
      continue;
    } else if (index >= size) {
      break;
    }
    buffer_[static_cast<std::size_t>(index)] += gain * samples[i];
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

// Tests of the synthesizer: oscillator pitch, envelopes, sweeps, loops that wrap, and the built clip.
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundSynth.h"

namespace engine {
namespace {

constexpr int kRate = 44100;

int ZeroCrossings(std::span<const float> s) {
  int n = 0;
  for (std::size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0.0f) != (s[i] < 0.0f) ? 1 : 0;
  return n;
}

float Peak(std::span<const float> s) {
  float p = 0.0f;
  for (float x : s) p = std::max(p, std::abs(x));
  return p;
}

double Rms(std::span<const float> s) {
  double sum = 0.0;
  for (float x : s) sum += static_cast<double>(x) * x;
  return s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size()));
}

// A note held steady from the first sample to the last.
Note Held(Waveform wave, float hz, float seconds) {
  Note n;
  n.wave = wave;
  n.gate = seconds;
  n.startHz = hz;
  n.gain = 0.5f;
  n.envelope = Envelope{0.0f, 0.0f, 1.0f, 0.0f, 1.0f};
  return n;
}

TEST(SoundSynth, OscillatorsSoundAtTheirPitchWithinTheirGain) {
  for (const Waveform wave : {Waveform::SINE, Waveform::SQUARE, Waveform::TRIANGLE, Waveform::SAW}) {
    SCOPED_TRACE(static_cast<int>(wave));
    SoundSynth synth(1.0f);
    synth.Add(Held(wave, 441.0f, 1.0f));
    EXPECT_NEAR(ZeroCrossings(synth.Samples()), 882, 2);
    EXPECT_LE(Peak(synth.Samples()), 0.5f * 1.1f);  // edge smoothing may overshoot a little
    EXPECT_GT(Peak(synth.Samples()), 0.45f);
  }
  // Noise holding a new level 8000 times a second crosses zero about half as often.
  SoundSynth noise(1.0f);
  noise.Add(Held(Waveform::NOISE, 8000.0f, 1.0f));
  EXPECT_NEAR(ZeroCrossings(noise.Samples()), 4000, 300);
  SoundSynth again(1.0f);
  again.Add(Held(Waveform::NOISE, 8000.0f, 1.0f));
  EXPECT_TRUE(std::equal(noise.Samples().begin(), noise.Samples().end(), again.Samples().begin()));
}

TEST(SoundSynth, EnvelopeRisesDecaysHoldsAndReleases) {
  const Envelope adsr{0.1f, 0.2f, 0.5f, 0.4f, 1.0f};
  struct Case {
    float t;
    float gate;
    float level;
  };
  for (const Case c : {Case{-0.1f, 1.0f, 0.0f}, Case{0.05f, 1.0f, 0.5f}, Case{0.1f, 1.0f, 1.0f},
                       Case{0.2f, 1.0f, 0.75f}, Case{0.6f, 1.0f, 0.5f}, Case{1.2f, 1.0f, 0.25f},
                       Case{1.4f, 1.0f, 0.0f},
                       // released half way up the attack: the fade starts from there
                       Case{0.05f, 0.05f, 0.5f}, Case{0.25f, 0.05f, 0.25f}}) {
    SCOPED_TRACE(testing::Message() << "t=" << c.t << " gate=" << c.gate);
    EXPECT_NEAR(adsr.Level(c.t, c.gate), c.level, 1e-5f);
  }
  const Envelope struck{0.0f, 1.0f, 0.0f, 0.0f, 3.0f};
  EXPECT_NEAR(struck.Level(0.5f, 1.0f), 0.125f, 1e-5f);
}

TEST(SoundSynth, PitchSlidesExponentiallyOverTheNote) {
  SoundSynth synth(1.0f);
  Note sweep = Held(Waveform::SINE, 200.0f, 1.0f);
  sweep.endHz = 800.0f;
  synth.Add(sweep);
  const std::span<const float> s = synth.Samples();
  // 200 * 4^t Hz: about 120 crossings in the first quarter, 338 in the last.
  EXPECT_NEAR(ZeroCrossings(s.first(kRate / 4)), 120, 4);
  EXPECT_NEAR(ZeroCrossings(s.last(kRate / 4)), 338, 4);
}

TEST(SoundSynth, ALoopCarriesWhatRingsPastItsEndOverToTheStart) {
  Note late = Held(Waveform::SINE, 440.0f, 0.2f);
  late.at = 0.4f;
  SoundSynth loop(0.5f, true);
  loop.Add(late);
  SoundSynth once(0.5f, false);
  once.Add(late);
  EXPECT_GT(Rms(loop.Samples().first(kRate / 20)), 0.3);
  EXPECT_EQ(Rms(once.Samples().first(kRate / 20)), 0.0);

  // A tone of whole cycles per loop, fading in as its own tail fades out over the loop point,
  // is as loud at the seam as anywhere.
  SoundSynth drone(0.5f, true);
  Note tone = Held(Waveform::SINE, 440.0f, 0.5f);
  tone.envelope = Envelope{0.1f, 0.0f, 1.0f, 0.1f, 1.0f};
  drone.Add(tone);
  const std::span<const float> s = drone.Samples();
  EXPECT_NEAR(Rms(s.first(kRate / 10)), Rms(s.subspan(kRate / 5, kRate / 10)), 0.002);
  EXPECT_LT(std::abs(s.back() - s.front()), 0.04f);
}

TEST(SoundSynth, RepeatedNotesSoundTheSameAndVaryWithTheirSettings) {
  SoundSynth synth(1.0f);
  Note note = Held(Waveform::SAW, 300.0f, 0.25f);
  synth.Add(note);
  note.at = 0.5f;
  note.gain = 0.25f;
  synth.Add(note);
  const std::span<const float> s = synth.Samples();
  for (std::size_t i = 0; i < static_cast<std::size_t>(kRate / 4); i += 97) {
    EXPECT_FLOAT_EQ(s[i + kRate / 2], 0.5f * s[i]);
  }
}

TEST(SoundSynth, BuildScalesToThePeakAndEndsOneShotsInSilence) {
  SoundSynth loud(0.3f);
  for (int i = 0; i < 4; ++i) loud.Add(Held(Waveform::SQUARE, 220.0f, 0.3f));  // 2.0 at full swing
  auto clip = loud.Build("loud", 0.8f);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name(), "loud");
  EXPECT_EQ(clip->SampleRate(), kRate);
  EXPECT_NEAR(clip->LengthSeconds(), 0.3, 1e-9);
  EXPECT_NEAR(Peak(clip->Samples()), 0.8f, 1e-6f);
  EXPECT_EQ(clip->Samples().back(), 0.0f);

  auto silent = SoundSynth(0.1f).Build("silent");
  ASSERT_TRUE(silent);
  EXPECT_EQ(Peak(silent->Samples()), 0.0f);
}

}  // namespace
}  // namespace engine

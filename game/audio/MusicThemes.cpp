// MusicThemes: chord charts and melodies rendered through SoundSynth into looping buffers.
#include "game/audio/MusicThemes.h"

#include <array>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundSynth.h"

namespace game {

using engine::AudioClip;
using engine::Envelope;
using engine::Note;
using engine::SoundSynth;
using engine::Waveform;

namespace {

// Composes the two looping music tracks from tables and renders them through SoundSynth. Each
// theme function holds its own chart: a chord and a bass root per bar, plus a melody of timed
// steps. It creates a synth as long as the loop, adds the accompaniment bar by bar and then the
// melody, and finally builds the named clip. Pitches are MIDI numbers, turned into hertz here: 69
// gives 440 Hz, and every 12 steps up double it, so 81 gives 880 Hz. Times stay in beats in the
// tables and become seconds only when multiplied by the theme's beat length.
float Midi(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

// A melody note: when it starts and how long it lasts, in beats.
struct Step {
  // Counted from the start of the loop, not of the bar: beat 13.5 lies in the fourth bar, which
  // spans 12 to 16.
  float beat;
  float note;
  float beats;
};

using Chord = std::array<float, 3>;  // three notes, low to high

// Both themes size their chord and root tables by this and derive the loop length from it, 8 * 4 =
// 32 beats, so melody steps must start in the range 0 to 32.
constexpr int kBars = 8;
constexpr int kBeatsPerBar = 4;

}  // namespace

std::shared_ptr<const AudioClip> MakeMainTheme(int sampleRate) {
  // 60 / 84 is about 0.714 s a beat, so the 32 beats make a loop of about 22.86 s.
  constexpr float kBeat = 60.0f / 84.0f;
  constexpr float kLoop = kBars * kBeatsPerBar * kBeat;
  // C  Am  F  G  C  Am  Dm  G: the last bar leads back into the first.
  constexpr std::array<Chord, kBars> kChords{{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62},
                                               {60, 64, 67}, {57, 60, 64}, {50, 53, 57}, {55, 59, 62}}};
  constexpr std::array<float, kBars> kRoots{36, 33, 41, 43, 36, 33, 38, 43};
  // The size must match the entries: a missing one would be filled with zeros and become a note 0
  // at beat 0. Steps need not be in time order, since each carries its own start.
  constexpr std::array<Step, 34> kMelody{{
      {0, 76, 1.5f},   {1.5f, 74, 0.5f}, {2, 72, 1},     {3, 67, 1},                       // C
      {4, 69, 1.5f},   {5.5f, 72, 0.5f}, {6, 76, 2},                                       // Am
      {8, 77, 1},      {9, 76, 0.5f},    {9.5f, 74, 0.5f}, {10, 72, 1},   {11, 69, 1},     // F
      {12, 71, 1.5f},  {13.5f, 74, 0.5f}, {14, 79, 2},                                     // G
      {16, 76, 1},     {17, 79, 1},      {18, 76, 1},    {19, 72, 1},                      // C
      {20, 72, 1.5f},  {21.5f, 71, 0.5f}, {22, 69, 2},                                     // Am
      {24, 74, 1},     {25, 77, 1},      {26, 81, 1},    {27, 77, 1},                      // Dm
      {28, 74, 2},     {30, 71, 1},      {31, 67, 1},                                      // G
      {31.5f, 64, 0.5f}, {0.5f, 60, 0.5f}, {8.5f, 65, 0.5f}, {16.5f, 67, 0.5f}, {24.5f, 62, 0.5f},  // low answers
  }};

  SoundSynth s(kLoop, true, sampleRate, 7);
  for (int bar = 0; bar < kBars; ++bar) {
    const float start = static_cast<float>(bar * kBeatsPerBar) * kBeat;
    for (const float note : kChords[static_cast<std::size_t>(bar)]) {
      Note pad;
      pad.wave = Waveform::TRIANGLE;
      pad.at = start;
      // Held for the whole bar, so one chord meets the next without a gap, and the last bar's gate
      // closes exactly on the loop's end.
      pad.gate = kBeatsPerBar * kBeat;
      pad.startHz = Midi(note);
      pad.gain = 0.09f;
      pad.envelope = Envelope{0.35f, 0.0f, 1.0f, 0.8f, 1.0f};
      pad.lowPassHz = 1400.0f;
      s.Add(pad);
    }
    // The bass sounds on the first and third beats. Its gate of 1.6 beats leaves 0.4 beat, about
    // 0.29 s, before the next one.
    for (const int half : {0, 2}) {
      Note bass;
      bass.at = start + static_cast<float>(half) * kBeat;
      bass.gate = 1.6f * kBeat;
      bass.startHz = Midi(kRoots[static_cast<std::size_t>(bar)]);
      bass.gain = 0.3f;
      bass.envelope = Envelope{0.01f, 0.25f, 0.6f, 0.25f, 2.0f};
      s.Add(bass);
      // Copied once the bass is complete, so both share start, gate and envelope. The copy sounds
      // an octave higher at a fifth of the gain: root 33 gives 55 Hz for the bass and 110 Hz here.
      Note edge = bass;
      edge.wave = Waveform::TRIANGLE;
      edge.startHz *= 2.0f;
      edge.gain = 0.06f;
      s.Add(edge);
    }
    Note kick;
    kick.at = start;
    kick.gate = 0.02f;
    kick.startHz = 110.0f;
    kick.endHz = 45.0f;
    kick.gain = 0.25f;
    kick.envelope = Envelope{0.002f, 0.0f, 1.0f, 0.22f, 2.5f};
    s.Add(kick);
    for (int beat = 0; beat < kBeatsPerBar; ++beat) {
      Note shaker;
      shaker.wave = Waveform::NOISE;
      // Half a beat late, so the shaker falls between the beats: the first one comes at about 0.36
      // s.
      shaker.at = start + (static_cast<float>(beat) + 0.5f) * kBeat;
      shaker.gate = 0.005f;
      shaker.startHz = 16000.0f;
      // Beats count from 0, so the louder shakes follow the second and fourth beats of the bar.
      shaker.gain = beat % 2 == 1 ? 0.07f : 0.05f;
      shaker.envelope = Envelope{0.002f, 0.0f, 1.0f, 0.06f, 3.0f};
      shaker.highPassHz = 6000.0f;
      s.Add(shaker);
    }
  }
  for (const Step& step : kMelody) {
    Note lead;
    lead.at = step.beat * kBeat;
    // Holding 85% of the written length separates neighbouring notes: a one-beat step is held
    // about 0.61 s of its 0.71 s.
    lead.gate = step.beats * kBeat * 0.85f;
    lead.startHz = Midi(step.note);
    // Steps under 66 are played softer, to sit behind the tune: 64 gets 0.12, while 67 gets 0.22.
    lead.gain = step.note < 66.0f ? 0.12f : 0.22f;
    lead.envelope = Envelope{0.02f, 0.3f, 0.7f, 0.35f, 2.0f};
    lead.vibratoHz = 5.0f;
    lead.vibratoCents = 10.0f;
    s.Add(lead);
    // Taken after the vibrato is set, so the two layers keep the same pitch movement.
    Note body = lead;
    body.wave = Waveform::TRIANGLE;
    body.gain *= 0.25f;
    body.lowPassHz = 2500.0f;
    s.Add(body);
  }
  return s.Build("gameMainMusic", 0.85f);
}

std::shared_ptr<const AudioClip> MakeStoryTheme(int sampleRate) {
  // 60 / 72 is about 0.833 s a beat, which makes the loop about 26.67 s long.
  constexpr float kBeat = 60.0f / 72.0f;
  constexpr float kLoop = kBars * kBeatsPerBar * kBeat;
  // Am  F  C  G  Am  F  G  E: the major E turns back to A minor.
  constexpr std::array<Chord, kBars> kChords{{{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62},
                                               {57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {56, 59, 64}}};
  // The root can't be read off the chord, whose lowest note may be another one: the third bar's C
  // chord starts on 55, a G, and the last bar's E chord on 56.
  constexpr std::array<float, kBars> kRoots{45, 41, 48, 43, 45, 41, 43, 40};
  constexpr std::array<Step, 31> kMelody{{
      {0, 76, 1},    {1, 81, 1},      {2, 84, 1},     {3, 83, 1},                      // Am
      {4, 81, 2},    {6, 77, 1},      {7, 76, 1},                                      // F
      {8, 79, 1},    {9, 76, 1},      {10, 72, 1},    {11, 76, 1},                     // C
      {12, 74, 3},   {15, 71, 1},                                                      // G
      {16, 72, 1},   {17, 76, 1},     {18, 81, 1.5f}, {19.5f, 79, 0.5f},               // Am
      {20, 77, 1},   {21, 81, 1},     {22, 84, 2},                                     // F
      {24, 83, 1},   {25, 81, 0.5f},  {25.5f, 79, 0.5f}, {26, 77, 1}, {27, 74, 1},     // G
      {28, 76, 2},   {30, 80, 1},     {31, 83, 1},                                     // E
      {14, 67, 1},   {23, 72, 1},     {29, 71, 1},                                     // echoes
  }};
  // Broken chords in eighths, as a music box's comb would play them: positions in the chord,
  // with 3 meaning the root an octave up.
  constexpr std::array<int, 8> kArpeggio{0, 2, 3, 1, 3, 2, 1, 2};

  SoundSynth s(kLoop, true, sampleRate, 9);
  // Adds one plucked note as two layers. The decay lasts as long as the gate, so the note fades
  // over its whole length instead of being held.
  const auto tine = [&s](float at, float note, float gain, float seconds) {
    Note n;
    n.at = at;
    n.gate = seconds;
    n.startHz = Midi(note);
    n.gain = gain;
    n.envelope = Envelope{0.003f, seconds, 0.0f, 0.0f, 3.0f};
    s.Add(n);
    n.startHz *= 2.0f;  // the comb's bright overtone, gone sooner
    n.gain *= 0.3f;
    // Gate and decay are shortened together to keep them equal: a 0.7 s note gets an overtone of
    // 0.315 s.
    n.gate = n.envelope.decay = seconds * 0.45f;
    s.Add(n);
  };
  for (int bar = 0; bar < kBars; ++bar) {
    const float start = static_cast<float>(bar * kBeatsPerBar) * kBeat;
    const Chord& chord = kChords[static_cast<std::size_t>(bar)];
    for (const float note : chord) {
      Note pad;
      pad.at = start;
      pad.gate = kBeatsPerBar * kBeat;
      // An octave below the chart, which leaves the written register to the arpeggio: 57 becomes
      // 45, or 110 Hz.
      pad.startHz = Midi(note - 12.0f);
      pad.gain = 0.06f;
      pad.envelope = Envelope{0.8f, 0.0f, 1.0f, 1.2f, 1.0f};
      s.Add(pad);
    }
    for (std::size_t i = 0; i < kArpeggio.size(); ++i) {
      const int pick = kArpeggio[i];
      // Pick 3 has no entry in the three-note chord; it is the lowest note raised by 12, so 57
      // gives 69 in the first bar.
      const float note = pick == 3 ? chord[0] + 12.0f : chord[static_cast<std::size_t>(pick)];
      // Picks come every half beat, about 0.42 s, so each 0.7 s note overlaps the next. The loop's
      // last pick starts at 26.25 s and rings about 0.28 s past the end, which relies on the synth
      // carrying tails round to the start.
      tine(start + static_cast<float>(i) * 0.5f * kBeat, note, 0.1f, 0.7f);
    }
    Note bass;
    bass.at = start;
    bass.gate = 3.5f * kBeat;
    bass.startHz = Midi(kRoots[static_cast<std::size_t>(bar)]);
    bass.gain = 0.22f;
    bass.envelope = Envelope{0.05f, 0.5f, 0.5f, 0.8f, 1.5f};
    s.Add(bass);
  }
  for (const Step& step : kMelody) {
    // Each melody note rings for 1.4 s whatever its length in beats, as a plucked tine would.
    // Notes under 73, the echoes among them, are softer.
    tine(step.beat * kBeat, step.note, step.note < 73.0f ? 0.14f : 0.25f, 1.4f);
  }
  return s.Build("cutSceneMusic", 0.85f);
}

}  // namespace game

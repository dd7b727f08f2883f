// ClipLibrary: the catalogue, and a recipe for each effect built from SoundSynth voices.
#include "game/audio/ClipLibrary.h"

#include <array>
#include <cmath>
#include <future>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundSynth.h"
#include "engine/runtime/Log.h"
#include "game/audio/MusicThemes.h"

namespace game {

using engine::AudioClip;
using engine::Envelope;
using engine::Log;
using engine::Note;
using engine::SoundSynth;
using engine::Waveform;

namespace {

using W = Waveform;
using Clip = std::shared_ptr<const AudioClip>;

float Midi(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

// A struck or plucked voice: no sustain, dying away over `seconds`.
Note Struck(Waveform wave, float at, float hz, float seconds, float gain, float curve = 3.0f) {
  Note n;
  n.wave = wave;
  n.at = at;
  n.gate = seconds + 0.002f;
  n.startHz = hz;
  n.gain = gain;
  n.envelope = Envelope{0.002f, seconds, 0.0f, 0.0f, curve};
  return n;
}

// A voice held the whole length of a loop that crossfades into itself over the loop point: its
// pitch and wobble are nudged to whole cycles per loop so that the two ends line up, and it
// has no vibrato, which would drift its phase.
void Drone(SoundSynth& synth, Note n, float loopSeconds, float fade) {
  const auto tune = [loopSeconds](float hz) { return std::max(1.0f, std::round(hz * loopSeconds)) / loopSeconds; };
  n.at = 0.0f;
  n.gate = loopSeconds;
  n.startHz = n.wave == W::NOISE ? n.startHz : tune(n.startHz);
  n.endHz = 0.0f;
  if (n.tremoloHz > 0.0f) n.tremoloHz = tune(n.tremoloHz);
  n.vibratoCents = 0.0f;
  n.envelope = Envelope{fade, 0.0f, 1.0f, fade, 1.0f};
  synth.Add(n);
}

// A soft tick that gives menu sounds their edge without any harshness.
void Tick(SoundSynth& synth, float at, float gain) {
  Note n;
  n.wave = W::NOISE;
  n.at = at;
  n.gate = 0.002f;
  n.startHz = 44100.0f;
  n.gain = gain;
  n.envelope = Envelope{0.0005f, 0.0f, 1.0f, 0.008f, 2.0f};
  n.lowPassHz = 9000.0f;
  n.highPassHz = 3000.0f;
  synth.Add(n);
}

// --- Power-ups ------------------------------------------------------------------------------

// A quick upward arpeggio into a shimmering chord: protection switched on.
Clip CollectShield(int sr) {
  SoundSynth s(0.62f, false, sr, 31);
  const std::array<float, 4> notes{67, 72, 76, 79};
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const float at = 0.05f * static_cast<float>(i);
    s.Add(Struck(W::TRIANGLE, at, Midi(notes[i]), 0.3f, 0.3f, 2.0f));
    Note edge = Struck(W::SQUARE, at, Midi(notes[i]), 0.12f, 0.07f, 2.0f);
    edge.pulseWidth = 0.125f;
    edge.lowPassHz = 3000.0f;
    s.Add(edge);
  }
  for (const float note : {84.0f, 91.0f}) {
    Note shimmer;
    shimmer.at = 0.2f;
    shimmer.gate = 0.15f;
    shimmer.startHz = Midi(note);
    shimmer.gain = note < 90.0f ? 0.2f : 0.12f;
    shimmer.envelope = Envelope{0.02f, 0.0f, 1.0f, 0.25f, 2.0f};
    shimmer.vibratoHz = 7.0f;
    shimmer.vibratoCents = 25.0f;
    s.Add(shimmer);
  }
  return s.Build("collectShieldPowerUp");
}

// A downward boing with a metallic ring: something glancing off the shield.
Clip ShieldRebound(int sr) {
  SoundSynth s(0.4f, false, sr, 32);
  Note boing;
  boing.wave = W::TRIANGLE;
  boing.gate = 0.02f;
  boing.startHz = 700.0f;
  boing.endHz = 200.0f;
  boing.gain = 0.5f;
  boing.envelope = Envelope{0.002f, 0.0f, 1.0f, 0.25f, 2.0f};
  s.Add(boing);
  s.Add(Struck(W::SINE, 0.0f, 523.0f, 0.3f, 0.25f));
  s.Add(Struck(W::SINE, 0.0f, 1410.0f, 0.2f, 0.15f));
  s.Add(Struck(W::SINE, 0.0f, 2380.0f, 0.12f, 0.1f));
  Tick(s, 0.0f, 0.3f);
  return s.Build("reboundOnUsingShield");
}

// A rising, warbling buzz: the pull of a magnet, ending on a ping.
Clip CollectMagnet(int sr) {
  SoundSynth s(0.58f, false, sr, 33);
  Note buzz;
  buzz.wave = W::SAW;
  buzz.gate = 0.3f;
  buzz.startHz = 160.0f;
  buzz.endHz = 520.0f;
  buzz.gain = 0.3f;
  buzz.envelope = Envelope{0.01f, 0.0f, 1.0f, 0.2f, 1.5f};
  buzz.vibratoHz = 14.0f;
  buzz.vibratoCents = 90.0f;
  buzz.lowPassHz = 2200.0f;
  s.Add(buzz);
  Note under = buzz;
  under.wave = W::SQUARE;
  under.startHz = 80.0f;
  under.endHz = 260.0f;
  under.gain = 0.2f;
  under.pulseWidth = 0.3f;
  under.lowPassHz = 1200.0f;
  s.Add(under);
  s.Add(Struck(W::SINE, 0.3f, Midi(86), 0.25f, 0.2f));
  return s.Build("collectMagnetPowerUp");
}

// A steady electric hum with a slow throb, looped while the magnet draws a diamond in.
Clip MagnetPull(int sr) {
  constexpr float kLoop = 1.0f;
  SoundSynth s(kLoop, true, sr, 34);
  Note hum;
  hum.startHz = 110.0f;
  hum.gain = 0.5f;
  hum.tremoloHz = 6.0f;
  hum.tremoloDepth = 0.35f;
  Drone(s, hum, kLoop, 0.25f);
  hum.startHz = 220.0f;
  hum.gain = 0.2f;
  Drone(s, hum, kLoop, 0.25f);
  Note buzz = hum;
  buzz.wave = W::SAW;
  buzz.startHz = 110.0f;
  buzz.gain = 0.25f;
  buzz.lowPassHz = 600.0f;
  Drone(s, buzz, kLoop, 0.25f);
  return s.Build("magnetAttractingDiamond");
}

// Bubbles rising, then a gulp sliding up: the ink well filling.
Clip CollectInk(int sr) {
  SoundSynth s(0.45f, false, sr, 35);
  for (int k = 0; k < 3; ++k) {
    Note bubble;
    bubble.at = 0.07f * static_cast<float>(k);
    bubble.gate = 0.03f;
    bubble.startHz = 280.0f * (1.0f + 0.25f * static_cast<float>(k));
    bubble.endHz = bubble.startHz * 2.6f;
    bubble.gain = 0.4f;
    bubble.envelope = Envelope{0.003f, 0.0f, 1.0f, 0.04f, 2.0f};
    s.Add(bubble);
  }
  Note fill;
  fill.at = 0.2f;
  fill.gate = 0.12f;
  fill.startHz = 350.0f;
  fill.endHz = 1100.0f;
  fill.gain = 0.3f;
  fill.envelope = Envelope{0.01f, 0.0f, 1.0f, 0.1f, 2.0f};
  fill.vibratoHz = 9.0f;
  fill.vibratoCents = 30.0f;
  s.Add(fill);
  return s.Build("inkCollectPowerUp");
}

// A bright sweep from low to high with sparkles climbing over it: the star.
Clip CollectStar(int sr) {
  SoundSynth s(0.7f, false, sr, 36);
  Note sweep;
  sweep.wave = W::SAW;
  sweep.gate = 0.45f;
  sweep.startHz = 220.0f;
  sweep.endHz = 1760.0f;
  sweep.gain = 0.25f;
  sweep.envelope = Envelope{0.02f, 0.0f, 1.0f, 0.15f, 1.5f};
  sweep.lowPassHz = 6000.0f;
  s.Add(sweep);
  Note high = sweep;
  high.wave = W::SINE;
  high.startHz = 440.0f;
  high.endHz = 3520.0f;
  high.gain = 0.2f;
  high.lowPassHz = 0.0f;
  s.Add(high);
  const std::array<float, 6> sparkles{84, 86, 88, 91, 93, 96};
  for (std::size_t k = 0; k < sparkles.size(); ++k) {
    s.Add(Struck(W::SINE, 0.05f + 0.08f * static_cast<float>(k), Midi(sparkles[k]), 0.12f, 0.12f));
  }
  return s.Build("starCollectPowerUp");
}

// A twinkling arpeggio over a soft throbbing pad, looped while the star multiplies time.
Clip StarActive(int sr) {
  constexpr float kLoop = 1.6f;
  SoundSynth s(kLoop, true, sr, 37);
  const std::array<float, 8> pattern{84, 88, 91, 96, 91, 88, 84, 79};
  for (int i = 0; i < 16; ++i) {
    const float at = 0.1f * static_cast<float>(i);
    const float note = pattern[static_cast<std::size_t>(i) % pattern.size()];
    s.Add(Struck(W::SINE, at, Midi(note), 0.18f, 0.25f, 2.5f));
    s.Add(Struck(W::TRIANGLE, at, Midi(note + 12.0f), 0.06f, 0.05f));
  }
  Note pad;
  pad.startHz = Midi(60);
  pad.gain = 0.18f;
  pad.tremoloHz = 2.5f;
  pad.tremoloDepth = 0.5f;
  Drone(s, pad, kLoop, 0.3f);
  return s.Build("starPowerUpActive");
}

// --- Lines ------------------------------------------------------------------------------------

// A pen nib scratching: a hiss in strokes with little catches, looped while drawing.
Clip DrawingLine(int sr) {
  constexpr float kLoop = 0.8f;
  SoundSynth s(kLoop, true, sr, 38);
  Note hiss;
  hiss.wave = W::NOISE;
  hiss.startHz = 12000.0f;
  hiss.gain = 0.5f;
  hiss.tremoloHz = 10.0f;
  hiss.tremoloDepth = 0.6f;
  hiss.lowPassHz = 8000.0f;
  hiss.highPassHz = 2000.0f;
  Drone(s, hiss, kLoop, 0.2f);
  for (int i = 0; i < 10; ++i) {
    Note scratch;
    scratch.wave = W::NOISE;
    scratch.at = s.Random() * kLoop;
    scratch.gate = 0.02f + 0.03f * s.Random();
    scratch.startHz = 6000.0f + 3000.0f * s.Random();
    scratch.gain = 0.3f + 0.2f * s.Random();
    scratch.envelope = Envelope{0.005f, 0.0f, 1.0f, 0.03f, 1.0f};
    scratch.highPassHz = 2500.0f;
    s.Add(scratch);
  }
  return s.Build("drawingLine");
}

// Crumbling: a low rumble under a patter of falling grit, looped while a line collapses.
Clip LineCollapsing(int sr) {
  constexpr float kLoop = 1.2f;
  SoundSynth s(kLoop, true, sr, 39);
  Note rumble;
  rumble.wave = W::NOISE;
  rumble.startHz = 400.0f;
  rumble.gain = 0.5f;
  rumble.lowPassHz = 350.0f;
  Drone(s, rumble, kLoop, 0.3f);
  for (int i = 0; i < 28; ++i) {
    Note grit;
    grit.wave = W::NOISE;
    grit.at = s.Random() * kLoop;
    grit.gate = 0.01f;
    grit.startHz = 1500.0f + 3500.0f * s.Random();
    grit.endHz = grit.startHz * 0.5f;
    grit.gain = 0.2f + 0.4f * s.Random();
    grit.envelope = Envelope{0.002f, 0.0f, 1.0f, 0.04f + 0.08f * s.Random(), 3.0f};
    grit.lowPassHz = 3000.0f;
    s.Add(grit);
  }
  return s.Build("lineCollapsing");
}

// --- The hero ---------------------------------------------------------------------------------

// A springy blip: a quick upward slide with a wobble.
Clip HeroJump(int sr) {
  SoundSynth s(0.22f, false, sr, 40);
  Note spring;
  spring.wave = W::SQUARE;
  spring.gate = 0.1f;
  spring.startHz = 200.0f;
  spring.endHz = 640.0f;
  spring.gain = 0.35f;
  spring.envelope = Envelope{0.004f, 0.08f, 0.4f, 0.1f, 2.0f};
  spring.pulseWidth = 0.3f;
  spring.vibratoHz = 22.0f;
  spring.vibratoCents = 40.0f;
  spring.lowPassHz = 5000.0f;
  s.Add(spring);
  Note body = spring;
  body.wave = W::SINE;
  body.startHz = 100.0f;
  body.endHz = 320.0f;
  body.gain = 0.4f;
  body.vibratoCents = 0.0f;
  s.Add(body);
  return s.Build("heroJump");
}

// A low thud with a dull impact and a sad falling tone after it.
Clip HeroDie(int sr) {
  SoundSynth s(0.75f, false, sr, 41);
  Note body;
  body.gate = 0.05f;
  body.startHz = 160.0f;
  body.endHz = 40.0f;
  body.gain = 1.0f;
  body.envelope = Envelope{0.003f, 0.0f, 1.0f, 0.55f, 2.5f};
  s.Add(body);
  Note impact;
  impact.wave = W::NOISE;
  impact.gate = 0.01f;
  impact.startHz = 3000.0f;
  impact.gain = 0.6f;
  impact.envelope = Envelope{0.001f, 0.0f, 1.0f, 0.12f, 3.0f};
  impact.lowPassHz = 700.0f;
  s.Add(impact);
  Note fall;
  fall.wave = W::TRIANGLE;
  fall.at = 0.08f;
  fall.gate = 0.3f;
  fall.startHz = 330.0f;
  fall.endHz = 165.0f;
  fall.gain = 0.12f;
  fall.envelope = Envelope{0.02f, 0.0f, 1.0f, 0.3f, 2.0f};
  fall.lowPassHz = 1200.0f;
  s.Add(fall);
  return s.Build("heroDie");
}

// Two bell tones a fifth apart, high and glassy: a diamond.
Clip DiamondCollect(int sr) {
  SoundSynth s(0.5f, false, sr, 42);
  s.Add(Struck(W::SINE, 0.0f, Midi(88), 0.25f, 0.5f));
  s.Add(Struck(W::SINE, 0.0f, Midi(88) * 2.76f, 0.08f, 0.12f));  // a bell's first overtone is not harmonic
  s.Add(Struck(W::SINE, 0.075f, Midi(95), 0.4f, 0.55f));
  s.Add(Struck(W::SINE, 0.075f, Midi(95) * 2.0f, 0.2f, 0.15f));
  s.Add(Struck(W::TRIANGLE, 0.075f, Midi(107), 0.1f, 0.05f));
  return s.Build("diamondCollect");
}

// --- Menus and switches ------------------------------------------------------------------------

Clip TwoPips(const char* name, int sr, float firstHz, float secondHz, std::uint32_t seed) {
  SoundSynth s(0.14f, false, sr, seed);
  s.Add(Struck(W::SINE, 0.0f, firstHz, 0.05f, 0.4f, 2.5f));
  s.Add(Struck(W::TRIANGLE, 0.055f, secondHz, 0.06f, 0.35f, 2.5f));
  Tick(s, 0.0f, 0.08f);
  return s.Build(name);
}

Clip MenuBack(int sr) {
  SoundSynth s(0.12f, false, sr, 45);
  Note click;
  click.gate = 0.01f;
  click.startHz = 620.0f;
  click.endHz = 480.0f;
  click.gain = 0.45f;
  click.envelope = Envelope{0.002f, 0.0f, 1.0f, 0.07f, 2.5f};
  s.Add(click);
  Tick(s, 0.0f, 0.08f);
  return s.Build("menuBack");
}

Clip MenuSelect(int sr) {
  SoundSynth s(0.08f, false, sr, 46);
  s.Add(Struck(W::TRIANGLE, 0.0f, 1568.0f, 0.05f, 0.4f));
  s.Add(Struck(W::SINE, 0.0f, 3136.0f, 0.02f, 0.1f));
  Tick(s, 0.0f, 0.1f);
  return s.Build("menuSelect");
}

// Two chiptune blips, up for on and down for off.
Clip Toggle(const char* name, int sr, float first, float second, std::uint32_t seed) {
  SoundSynth s(0.2f, false, sr, seed);
  for (int i = 0; i < 2; ++i) {
    Note blip;
    blip.wave = W::SQUARE;
    blip.at = 0.08f * static_cast<float>(i);
    blip.gate = i == 0 ? 0.05f : 0.06f;
    blip.startHz = Midi(i == 0 ? first : second);
    blip.gain = 0.3f;
    blip.envelope = Envelope{0.003f, 0.0f, 1.0f, i == 0 ? 0.03f : 0.05f, 2.0f};
    blip.lowPassHz = 3500.0f;
    s.Add(blip);
  }
  return s.Build(name);
}

// --- The catalogue --------------------------------------------------------------------------------

struct Recipe {
  ClipInfo info;
  Clip (*make)(int sampleRate);
};

const std::array<Recipe, 20> kRecipes{{
    {{"gameMainMusic", true, 0.55f, true}, MakeMainTheme},
    {{"cutSceneMusic", true, 0.55f, true}, MakeStoryTheme},
    {{"collectShieldPowerUp", false, 0.8f, false}, CollectShield},
    {{"reboundOnUsingShield", false, 0.8f, false}, ShieldRebound},
    {{"collectMagnetPowerUp", false, 0.8f, false}, CollectMagnet},
    {{"magnetAttractingDiamond", true, 0.4f, false}, MagnetPull},
    {{"diamondCollect", false, 0.75f, false}, DiamondCollect},
    {{"inkCollectPowerUp", false, 0.8f, false}, CollectInk},
    {{"starCollectPowerUp", false, 0.8f, false}, CollectStar},
    {{"starPowerUpActive", true, 0.35f, false}, StarActive},
    {{"drawingLine", true, 0.3f, false}, DrawingLine},
    {{"lineCollapsing", true, 0.35f, false}, LineCollapsing},
    {{"heroJump", false, 0.7f, false}, HeroJump},
    {{"menuOpen", false, 0.5f, false}, [](int sr) { return TwoPips("menuOpen", sr, 880.0f, 1320.0f, 43); }},
    {{"menuClose", false, 0.5f, false}, [](int sr) { return TwoPips("menuClose", sr, 1320.0f, 880.0f, 44); }},
    {{"menuBack", false, 0.5f, false}, MenuBack},
    {{"menuSelect", false, 0.5f, false}, MenuSelect},
    {{"toggleMusicOn", false, 0.6f, false}, [](int sr) { return Toggle("toggleMusicOn", sr, 72.0f, 79.0f, 47); }},
    {{"toggleMusicOff", false, 0.6f, false}, [](int sr) { return Toggle("toggleMusicOff", sr, 79.0f, 72.0f, 48); }},
    {{"heroDie", false, 0.9f, false}, HeroDie},
}};

const std::array<ClipInfo, 20> kCatalogue = [] {
  std::array<ClipInfo, 20> out{};
  for (std::size_t i = 0; i < kRecipes.size(); ++i) out[i] = kRecipes[i].info;
  return out;
}();

}  // namespace

ClipLibrary::ClipLibrary(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : 44100) {}

std::span<const ClipInfo> ClipLibrary::Catalogue() { return kCatalogue; }

const ClipInfo* ClipLibrary::Find(std::string_view name) {
  for (const ClipInfo& info : kCatalogue) {
    if (info.name == name) return &info;
  }
  return nullptr;
}

ClipLibrary::~ClipLibrary() {
  for (std::future<void>& worker : workers_) {
    if (worker.valid()) worker.wait();
  }
}

void ClipLibrary::StartMakingAll() {
  // Two workers: the main theme, by far the longest, on one; everything else in catalogue
  // order on the other. More would only crowd the main thread while the game starts.
  auto longest = std::make_shared<std::vector<std::pair<const Recipe*, std::promise<Clip>>>>();
  auto rest = std::make_shared<std::vector<std::pair<const Recipe*, std::promise<Clip>>>>();
  // The effects are asked for as the audio manager is built; music only when it starts playing.
  std::vector<const Recipe*> order;
  for (const Recipe& recipe : kRecipes) {
    if (!recipe.info.music) order.push_back(&recipe);
  }
  for (const Recipe& recipe : kRecipes) {
    if (recipe.info.music) order.push_back(&recipe);
  }
  for (const Recipe* recipe : order) {
    const std::string name(recipe->info.name);
    if (made_.count(name) != 0 || making_.count(name) != 0) continue;
    auto& queue = recipe == &kRecipes.front() ? *longest : *rest;
    queue.emplace_back(recipe, std::promise<Clip>());
    making_.emplace(name, queue.back().second.get_future().share());
  }
  // A recipe is a pure function of the sample rate (its synth has its own seeded generator).
  const int sampleRate = sampleRate_;
  for (const auto& queue : {longest, rest}) {
    if (queue->empty()) continue;
    workers_.push_back(std::async(std::launch::async, [queue, sampleRate] {
      for (auto& [recipe, promise] : *queue) promise.set_value(recipe->make(sampleRate));
    }));
  }
}

std::shared_ptr<const AudioClip> ClipLibrary::Get(std::string_view name) {
  if (auto it = made_.find(name); it != made_.end()) return it->second;
  if (auto it = making_.find(name); it != making_.end()) {
    Clip clip = it->second.get();
    making_.erase(it);
    made_.emplace(std::string(name), clip);
    return clip;
  }
  for (const Recipe& recipe : kRecipes) {
    if (recipe.info.name != name) continue;
    Clip clip = recipe.make(sampleRate_);
    made_.emplace(std::string(name), clip);
    return clip;
  }
  Log::Warning("Unknown sound clip " + std::string(name));
  return nullptr;
}

std::shared_future<std::shared_ptr<const AudioClip>> ClipLibrary::Pending(std::string_view name) {
  if (auto it = making_.find(name); it != making_.end()) return it->second;
  Clip clip = Get(name);
  if (!clip) return {};
  std::promise<Clip> made;
  made.set_value(std::move(clip));
  return made.get_future().share();
}

void ClipLibrary::MakeAll() {
  for (const Recipe& recipe : kRecipes) Get(recipe.info.name);
}

}  // namespace game

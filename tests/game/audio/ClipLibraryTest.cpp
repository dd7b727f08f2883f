// Tests of the game's clips: every one sounds, stays in range, fits its use, and loops without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/runtime/Log.h"
#include "game/audio/ClipLibrary.h"

namespace game {
namespace {

using engine::AudioClip;
using engine::ScopedLogCapture;

double Rms(std::span<const float> s) {
  double sum = 0.0;
  for (float x : s) sum += static_cast<double>(x) * x;
  return s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size()));
}

// Loudness of the sample-to-sample change against the loudness of the signal: about 2 pi f / rate
// for a tone of f Hz, so it ranks sounds from dull to bright.
double Brightness(std::span<const float> s) {
  double change = 0.0;
  for (std::size_t i = 1; i < s.size(); ++i) change += static_cast<double>(s[i] - s[i - 1]) * (s[i] - s[i - 1]);
  const double rms = Rms(s);
  return rms > 0.0 ? std::sqrt(change / static_cast<double>(s.size())) / rms : 0.0;
}

// How much higher the sound is after `from` than before `until`, by the rate of zero crossings.
double PitchRise(std::span<const float> s, std::size_t until, std::size_t from) {
  const auto rate = [](std::span<const float> part) {
    int n = 0;
    for (std::size_t i = 1; i < part.size(); ++i) n += (part[i - 1] < 0.0f) != (part[i] < 0.0f) ? 1 : 0;
    return static_cast<double>(n) / static_cast<double>(part.size());
  };
  return rate(s.subspan(from)) / rate(s.first(until));
}

// The jump from the last sample back to the first, against the largest step among the 64
// samples either side of it: a click stands out from its neighbours, a seamless loop does not.
double SeamRatio(std::span<const float> s) {
  const std::size_t n = s.size();
  double neighbours = 0.0;
  for (std::size_t i = 1; i < 64; ++i) {
    neighbours = std::max<double>(neighbours, std::abs(s[i] - s[i - 1]));
    neighbours = std::max<double>(neighbours, std::abs(s[n - i] - s[n - i - 1]));
  }
  return std::abs(s[0] - s[n - 1]) / std::max(neighbours, 1e-6);
}

}  // namespace

// Names the clip in test listings.
void PrintTo(const ClipInfo& info, std::ostream* os) { *os << info.name; }

namespace {

// One library for the whole suite: the themes take a moment to make.
ClipLibrary& Library() {
  static ClipLibrary library;
  return library;
}

class EveryClip : public ::testing::TestWithParam<ClipInfo> {};

TEST_P(EveryClip, SoundsWithinFullScaleForASensibleTime) {
  const ClipInfo info = GetParam();
  const auto clip = Library().Get(info.name);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name(), info.name);
  EXPECT_EQ(clip->SampleRate(), 44100);
  const std::span<const float> s = clip->Samples();
  ASSERT_FALSE(s.empty());

  EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float x) { return std::isfinite(x) && std::abs(x) <= 1.0f; }));
  EXPECT_GT(Rms(s), 0.05);
  if (info.music) {
    EXPECT_TRUE(info.loops);
    EXPECT_GE(clip->LengthSeconds(), 8.0);
    EXPECT_LE(clip->LengthSeconds(), 40.0);
  } else {
    EXPECT_GE(clip->LengthSeconds(), 0.05);
    EXPECT_LE(clip->LengthSeconds(), info.loops ? 2.0 : 1.0);
  }
  if (info.loops) {
    EXPECT_LT(SeamRatio(s), 1.5) << "the loop point clicks";
    if (info.music) {
      EXPECT_LT(std::abs(s.back() - s.front()), 0.05f);
    }
  } else {
    // Starting and stopping in silence: no click at either end.
    EXPECT_LT(std::abs(s.front()), 0.01f);
    EXPECT_LT(std::abs(s.back()), 0.01f);
  }
  EXPECT_GT(info.volume, 0.0f);
  EXPECT_LE(info.volume, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(ClipLibrary, EveryClip,
                         ::testing::ValuesIn(ClipLibrary::Catalogue().begin(), ClipLibrary::Catalogue().end()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClipLibrary, EachEffectSoundsLikeItsEvent) {
  const auto samples = [](const char* name) { return Library().Get(name)->Samples(); };
  // A bright chime for a diamond, a low thud for death.
  EXPECT_GT(Brightness(samples("diamondCollect")), 5.0 * Brightness(samples("heroDie")));
  // The star sweeps upward and the jump springs up.
  for (const char* rising : {"starCollectPowerUp", "heroJump"}) {
    const std::span<const float> s = samples(rising);
    EXPECT_GT(PitchRise(s, s.size() / 3, s.size() * 2 / 3), 1.3) << rising;
  }
  // Switching on steps up, switching off steps down (the second blip starts at 80 ms).
  const std::size_t secondBlip = 44100 * 8 / 100;
  EXPECT_GT(PitchRise(samples("toggleMusicOn"), secondBlip, secondBlip), 1.3);
  EXPECT_LT(PitchRise(samples("toggleMusicOff"), secondBlip, secondBlip), 1.0 / 1.3);
  // Menu clicks are short.
  for (const char* click : {"menuOpen", "menuClose", "menuBack", "menuSelect"}) {
    EXPECT_LE(Library().Get(click)->LengthSeconds(), 0.15) << click;
  }
}

TEST(ClipLibrary, NamesAreUniqueAndClipsAreMadeOnce) {
  std::set<std::string_view> names;
  for (const ClipInfo& info : ClipLibrary::Catalogue()) EXPECT_TRUE(names.insert(info.name).second) << info.name;
  EXPECT_EQ(ClipLibrary::Find("heroJump")->name, "heroJump");
  EXPECT_EQ(ClipLibrary::Find("kazoo"), nullptr);

  ClipLibrary library;
  EXPECT_EQ(library.Get("menuSelect"), library.Get("menuSelect"));
  ScopedLogCapture log;
  EXPECT_EQ(library.Get("kazoo"), nullptr);
  EXPECT_TRUE(log.Contains("Unknown sound clip kazoo"));
}

// The game's start makes every clip on worker threads: each comes out sample for sample as the
// one made on request, and a clip already taken is not made again.
TEST(ClipLibrary, ClipsMadeInTheBackgroundAreTheClipsMadeOnRequest) {
  ClipLibrary background;
  const auto early = background.Get("heroJump");
  background.StartMakingAll();
  EXPECT_EQ(background.Get("heroJump"), early);
  for (const ClipInfo& info : ClipLibrary::Catalogue()) {
    SCOPED_TRACE(std::string(info.name));
    const auto made = background.Get(info.name);
    const auto requested = Library().Get(info.name);
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->Samples().size(), requested->Samples().size());
    EXPECT_TRUE(std::equal(made->Samples().begin(), made->Samples().end(), requested->Samples().begin()));
    EXPECT_EQ(background.Get(info.name), made);
  }
}

}  // namespace
}  // namespace game

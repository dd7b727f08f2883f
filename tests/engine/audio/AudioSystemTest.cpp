// Tests of the mixer output on SDL's dummy device: voices, conversion, devices failing, appearing and going.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace engine {
namespace {

using audiotest::Advance;
using audiotest::NoSoundDevice;
using audiotest::Tone;

// Plays sources through the real SDL_mixer and compares what they report with what the mixer's
// channels are doing. The Mixer fixture supplies a log, a runtime and an audio system, but leaves
// opening the device to the test, so that sources can also start before there is one. Two states
// are kept apart throughout: IsPlaying follows the game's clock, while IsAudible also needs a
// working device and voice. Devices are made to vanish and return with NoSoundDevice and the
// OnDevice calls.
int LinesStartingWith(const ScopedLogCapture& log, std::string_view prefix) {
  int n = 0;
  for (const auto& line : log.Lines()) n += line.text.starts_with(prefix) ? 1 : 0;
  return n;
}

// Mixer channels playing and not paused: what is being heard.
std::vector<int> SoundingChannels() {
  std::vector<int> out;
  // An argument of -1 asks for the channel count without changing it.
  const int count = Mix_AllocateChannels(-1);
  for (int i = 0; i < count; ++i) {
    // Mix_Playing still reports a paused channel as playing, hence the second check.
    if (Mix_Playing(i) && !Mix_Paused(i)) out.push_back(i);
  }
  return out;
}

class Mixer : public ::testing::Test {
 protected:
  AudioSource* MakeSource(std::shared_ptr<const AudioClip> clip, bool loop) {
    GameObject* object = runtime_.CreateObject("speaker");
    return object->AddComponent<AudioSource>(AudioSourceDef{std::move(clip), 1.0f, loop, false});
  }

  // The order matters: audio_ is built from runtime_, so it comes after it, and log_ is destroyed
  // last, so messages from the teardown are still captured.
  ScopedLogCapture log_;
  Runtime runtime_;
  AudioSystem audio_{runtime_};
};

TEST_F(Mixer, SourcesSoundThroughTheirVoices) {
  ASSERT_TRUE(audio_.Open(false));
  EXPECT_EQ(audio_.DeviceFrequency(), 44100);
  EXPECT_EQ(runtime_.GetService<AudioSystem>(), &audio_);

  AudioSource* source = MakeSource(Tone(1.0), true);
  source->SetVolume(0.5f);
  source->Play();
  EXPECT_TRUE(source->IsAudible());
  const std::vector<int> sounding = SoundingChannels();
  ASSERT_EQ(sounding.size(), 1u);
  // A volume of -1 queries without setting; 0.5 of MIX_MAX_VOLUME (128) is 64.
  EXPECT_EQ(Mix_Volume(sounding[0], -1), MIX_MAX_VOLUME / 2);
  source->SetVolume(0.25f);
  EXPECT_EQ(Mix_Volume(sounding[0], -1), MIX_MAX_VOLUME / 4);

  source->Pause();
  EXPECT_FALSE(source->IsAudible());
  EXPECT_TRUE(Mix_Paused(sounding[0]));
  source->UnPause();
  EXPECT_TRUE(source->IsAudible());
  source->Stop();
  EXPECT_TRUE(SoundingChannels().empty());

  source->Play();
  runtime_.Destroy(&source->GetGameObject());
  runtime_.Frame(0.01);
  EXPECT_TRUE(SoundingChannels().empty());
}

TEST_F(Mixer, ClipsAreConvertedToTheDeviceFormat) {
  ASSERT_TRUE(audio_.Open(false));
  ASSERT_EQ(audio_.DeviceChannels(), 2);
  // Bytes in one stereo device frame, to turn the chunk's byte length into frames: 16 bits / 8 * 2
  // = 4.
  const int frameBytes = SDL_AUDIO_BITSIZE(MIX_DEFAULT_FORMAT) / 8 * 2;
  struct Case {
    int rate;
    int channels;
  };
  for (const Case c : {Case{44100, 1}, Case{22050, 2}, Case{48000, 1}}) {
    SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " channels");
    AudioSource* source = MakeSource(Tone(0.5, c.rate, c.channels), true);
    source->Play();
    const std::vector<int> sounding = SoundingChannels();
    ASSERT_EQ(sounding.size(), 1u);
    // Half a second at the device's rate, give or take the resampler's edge.
    EXPECT_NEAR(static_cast<double>(Mix_GetChunk(sounding[0])->alen) / frameBytes, 22050.0, 64.0);
    // Without this the loop would still sound in the next round, and the check for exactly one
    // channel would fail.
    source->Stop();
  }
}

TEST_F(Mixer, ManySourcesGrowThePoolOfVoices) {
  ASSERT_TRUE(audio_.Open(false));
  const auto clip = Tone(1.0);
  std::vector<AudioSource*> sources;
  // Forty at once is well beyond the 8 channels SDL_mixer starts with by default.
  for (int i = 0; i < 40; ++i) {
    sources.push_back(MakeSource(clip, true));
    sources.back()->Play();
  }
  EXPECT_GE(audio_.MixChannelCount(), 40);
  for (AudioSource* s : sources) EXPECT_TRUE(s->IsAudible());
  EXPECT_EQ(SoundingChannels().size(), 40u);
}

TEST_F(Mixer, AVoiceHandedOnIsNoLongerTheFormerOwners) {
  ASSERT_TRUE(audio_.Open(false));
  AudioSource* first = MakeSource(Tone(0.2), false);
  first->Play();
  const std::vector<int> voice = SoundingChannels();
  ASSERT_EQ(voice.size(), 1u);
  // The mixer finishes a sound a little before the game's clock says so when frames run long.
  Mix_HaltChannel(voice[0]);
  // No frame has run since Play, so by the game's clock the sound is still going although its
  // channel is free.
  EXPECT_TRUE(first->IsPlaying());

  AudioSource* second = MakeSource(Tone(1.0), true);
  second->Play();
  ASSERT_EQ(SoundingChannels(), voice);  // the freed channel, lent again
  // The first source once held this channel. If these calls still reached it, they would halt,
  // pause or mute the second source's sound.
  first->Stop();
  first->Pause();
  first->SetVolume(0.0f);
  EXPECT_TRUE(second->IsAudible());
  EXPECT_EQ(Mix_Volume(voice[0], -1), MIX_MAX_VOLUME);

  first->Play();  // on a voice of its own
  EXPECT_TRUE(first->IsAudible());
  EXPECT_TRUE(second->IsAudible());
}

TEST_F(Mixer, ADeviceAppearingLaterIsOpenedAndLoopsAreHeard) {
  AudioSource* loop = MakeSource(Tone(1.0), true);
  AudioSource* oneShot = MakeSource(Tone(2.0), false);
  {
    // The scope covers Open and the first OnDeviceAdded, so both fail; it must close before the
    // later OnDeviceAdded, which is meant to succeed.
    NoSoundDevice noDevice;
    EXPECT_FALSE(audio_.Open(false));
    EXPECT_FALSE(audio_.IsOpen());
    EXPECT_EQ(LinesStartingWith(log_, "No audio device ("), 1);
    loop->Play();
    oneShot->Play();
    EXPECT_FALSE(loop->IsAudible());
    audio_.OnDeviceAdded();  // still nothing there
    EXPECT_FALSE(audio_.IsOpen());
  }
  Advance(runtime_, 0.5);
  audio_.OnDeviceAdded();
  ASSERT_TRUE(audio_.IsOpen());
  EXPECT_TRUE(loop->IsAudible());
  // A one-shot half way through finishes silently, on time.
  EXPECT_TRUE(oneShot->IsPlaying());
  EXPECT_FALSE(oneShot->IsAudible());
  // 0.5 s before the device came plus 1.5 s now make up the one-shot's 2 s, so its clock ran on
  // through the opening.
  Advance(runtime_, 1.5);
  EXPECT_FALSE(oneShot->IsPlaying());
  EXPECT_TRUE(loop->IsPlaying());
}

TEST_F(Mixer, LosingTheDeviceKeepsTheGameGoing) {
  ASSERT_TRUE(audio_.Open(false));
  AudioSource* loop = MakeSource(Tone(1.0), true);
  AudioSource* paused = MakeSource(Tone(1.0), true);
  loop->Play();
  paused->Play();
  paused->Pause();

  audio_.OnDeviceRemoved(0);  // some device we never opened
  EXPECT_TRUE(audio_.IsOpen());
  EXPECT_TRUE(loop->IsAudible());

  {
    NoSoundDevice noDevice;  // and nothing to fall back on
    // SDL numbers the devices it opens from 2 upwards, so this id means the mixer's own device,
    // while the 0 above matches none.
    audio_.OnDeviceRemoved(2);
    EXPECT_FALSE(audio_.IsOpen());
    EXPECT_TRUE(loop->IsPlaying());
    EXPECT_FALSE(loop->IsAudible());
    EXPECT_TRUE(paused->IsPaused());
    Advance(runtime_, 0.3);
  }
  audio_.OnDeviceAdded();
  ASSERT_TRUE(audio_.IsOpen());
  EXPECT_TRUE(loop->IsAudible());
  // Reopening must restart running loops but leave a paused source silent until its UnPause.
  EXPECT_FALSE(paused->IsAudible());
  paused->UnPause();
  EXPECT_TRUE(paused->IsAudible());
}

TEST_F(Mixer, MutedStaysSilentUntilOpenedWithSound) {
  AudioSource* loop = MakeSource(Tone(1.0), true);
  loop->Play();
  // Open returns whether there is sound, so muting gives false, and a device arriving afterwards
  // must not undo the mute.
  EXPECT_FALSE(audio_.Open(true));
  audio_.OnDeviceAdded();
  EXPECT_FALSE(audio_.IsOpen());
  EXPECT_TRUE(loop->IsPlaying());

  EXPECT_TRUE(audio_.Open(false));
  EXPECT_TRUE(loop->IsAudible());
  EXPECT_FALSE(audio_.Open(true));
  EXPECT_TRUE(loop->IsPlaying());
  EXPECT_FALSE(loop->IsAudible());
}

TEST_F(Mixer, AnUndecodableClipPlaysSilentlyForItsLength) {
  ASSERT_TRUE(audio_.Open(false));
  // The page headers give a length of 44100 / 44100 = 1 s, but there is no audio in them to
  // decode.
  auto clip = AudioClip::FromFileBytes("fake.ogg", audiotest::FakeOggVorbis(44100, 2, 44100));
  ASSERT_TRUE(clip);
  AudioSource* a = MakeSource(clip, false);
  AudioSource* b = MakeSource(clip, false);
  a->Play();
  b->Play();
  EXPECT_TRUE(a->IsPlaying());
  EXPECT_FALSE(a->IsAudible());
  // Both sources share the clip, so its failure is reported once, not once per Play.
  EXPECT_EQ(LinesStartingWith(log_, "Audio clip fake.ogg: the mixer cannot decode it"), 1);
  Advance(runtime_, 1.0);
  EXPECT_FALSE(a->IsPlaying());
}

TEST(AudioSystemLifetime, EitherMayOutliveTheOther) {
  ScopedLogCapture log;
  {
    // Empty at first, because the system needs a Runtime to be built and this one must be
    // destroyed before it.
    std::optional<AudioSystem> audio;
    {
      Runtime runtime;
      audio.emplace(runtime);
      ASSERT_TRUE(audio->Open(false));
      runtime.CreateObject("speaker")->AddComponent<AudioSource>(AudioSourceDef{Tone(1.0), 1.0f, true, true});
    }
    EXPECT_TRUE(SoundingChannels().empty());
  }
  {
    Runtime runtime;
    {
      AudioSystem audio(runtime);
      ASSERT_TRUE(audio.Open(false));
      runtime.CreateObject("speaker")->AddComponent<AudioSource>(AudioSourceDef{Tone(1.0), 1.0f, true, true});
    }
    EXPECT_EQ(runtime.GetService<AudioSystem>(), nullptr);
    // The looping source is still in the runtime, so a frame has to run without the audio system
    // it was playing through.
    runtime.Frame(0.01);
  }
}

}  // namespace
}  // namespace engine

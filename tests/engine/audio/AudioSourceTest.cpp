// Tests that sources report the same states with and without sound: no audio system, muted, no device, a device.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace engine {
namespace {

using audiotest::Advance;
using audiotest::Tone;

enum class Output { NO_AUDIO_SYSTEM, MUTED, NO_DEVICE, DEVICE };

const char* OutputName(Output o) {
  switch (o) {
    case Output::NO_AUDIO_SYSTEM: return "NoAudioSystem";
    case Output::MUTED: return "Muted";
    case Output::NO_DEVICE: return "NoDevice";
    case Output::DEVICE: return "Device";
  }
  return "?";
}

class SourceStates : public ::testing::TestWithParam<Output> {
 protected:
  void SetUp() override {
    const Output output = GetParam();
    if (output == Output::NO_AUDIO_SYSTEM) return;
    audio_.emplace(runtime_);
    if (output == Output::NO_DEVICE) {
      audiotest::NoSoundDevice noDevice;
      EXPECT_FALSE(audio_->Open(false));
    } else {
      EXPECT_EQ(audio_->Open(output == Output::MUTED), output == Output::DEVICE);
    }
  }

  AudioSource* MakeSource(double seconds, bool loop, bool playOnAwake = false) {
    object_ = runtime_.CreateObject("speaker");
    return object_->AddComponent<AudioSource>(AudioSourceDef{Tone(seconds), 1.0f, loop, playOnAwake});
  }

  ScopedLogCapture log_;  // outlives the runtime, whose teardown may still log
  Runtime runtime_;
  std::optional<AudioSystem> audio_;
  GameObject* object_ = nullptr;
};

TEST_P(SourceStates, OneShotPlaysForItsLengthOnTheUnscaledClock) {
  AudioSource* source = MakeSource(0.5, false);
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  Advance(runtime_, 0.3);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->PlaybackSeconds(), 0.3, 1e-6);

  // Pausing the game stops scaled time, not sound.
  runtime_.GetTime().SetTimeScale(0.0f);
  Advance(runtime_, 0.15);
  EXPECT_TRUE(source->IsPlaying());
  Advance(runtime_, 0.05);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->PlaybackSeconds(), 0.0);
}

TEST_P(SourceStates, LoopPlaysUntilStoppedAndPlayRestarts) {
  AudioSource* source = MakeSource(0.5, true);
  source->Play();
  Advance(runtime_, 2.6);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->PlaybackSeconds(), 0.1, 1e-6);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());

  // Playing a one-shot again starts it over: the same diamond sound twice in a row.
  source->SetLoop(false);
  source->Play();
  Advance(runtime_, 0.4);
  source->Play();
  Advance(runtime_, 0.4);
  EXPECT_TRUE(source->IsPlaying());
  Advance(runtime_, 0.1);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_P(SourceStates, PauseHoldsThePositionUntilUnPause) {
  AudioSource* source = MakeSource(1.0, false);
  source->Pause();  // not playing: nothing to hold
  EXPECT_FALSE(source->IsPaused());

  source->Play();
  Advance(runtime_, 0.3);
  source->Pause();
  EXPECT_TRUE(source->IsPaused());
  EXPECT_FALSE(source->IsPlaying());
  Advance(runtime_, 2.0);
  EXPECT_NEAR(source->PlaybackSeconds(), 0.3, 1e-6);

  source->UnPause();
  EXPECT_TRUE(source->IsPlaying());
  Advance(runtime_, 0.65);
  EXPECT_TRUE(source->IsPlaying());
  Advance(runtime_, 0.05);
  EXPECT_FALSE(source->IsPlaying());

  // Play on a paused source starts from the beginning.
  source->Play();
  Advance(runtime_, 0.5);
  source->Pause();
  source->Play();
  EXPECT_NEAR(source->PlaybackSeconds(), 0.0, 1e-9);
}

TEST_P(SourceStates, DisablingStopsAndPlayOnAwakePlaysOnEachEnable) {
  AudioSource* source = MakeSource(0.5, true, true);
  EXPECT_TRUE(source->IsPlaying());
  object_->SetActive(false);
  EXPECT_FALSE(source->IsPlaying());

  // A stopped source on an inactive object refuses to play rather than play unheard of.
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(log_.Count("Cannot play the audio source of inactive object speaker"), 1);

  object_->SetActive(true);
  EXPECT_TRUE(source->IsPlaying());
  source->SetEnabled(false);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_P(SourceStates, NothingToPlayLeavesTheSourceStopped) {
  AudioSource* source = MakeSource(0.5, false);
  source->Play();
  source->SetClip(nullptr);  // a new clip stops the old one
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  EXPECT_FALSE(source->IsPlaying());

  source->SetClip(AudioClip::FromSamples("empty", {}, 44100));
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
}

// A clip still being made: a loop plays on the clock at once and is heard once the clip arrives
// (a stopped one stays silent); a one-shot waits for its clip, its length being its play time.
TEST_P(SourceStates, PendingClipLoopRunsAtOnceAndOneShotWaitsForIt) {
  using Made = std::shared_ptr<const AudioClip>;
  std::promise<Made> music, stopped, effect;
  GameObject* speaker = runtime_.CreateObject("speakers");
  AudioSource* loop = speaker->AddComponent<AudioSource>(AudioSourceDef{nullptr, 1.0f, true, false, music.get_future().share()});
  AudioSource* quiet = speaker->AddComponent<AudioSource>(AudioSourceDef{nullptr, 1.0f, true, false, stopped.get_future().share()});
  loop->Play();
  quiet->Play();
  quiet->Stop();
  EXPECT_TRUE(loop->IsPlaying());
  EXPECT_TRUE(loop->IsClipPending());
  EXPECT_FALSE(loop->IsAudible());
  Advance(runtime_, 0.2);
  EXPECT_TRUE(loop->IsPlaying());

  music.set_value(Tone(0.5));
  stopped.set_value(Tone(0.5));
  Advance(runtime_, 0.05);
  EXPECT_FALSE(loop->IsClipPending());
  EXPECT_TRUE(loop->IsPlaying());
  EXPECT_EQ(loop->IsAudible(), GetParam() == Output::DEVICE);
  EXPECT_FALSE(quiet->IsPlaying());
  EXPECT_FALSE(quiet->IsAudible());
  EXPECT_NEAR(loop->PlaybackSeconds(), 0.25, 1e-6) << "the clock runs from the Play";

  AudioSource* oneShot = speaker->AddComponent<AudioSource>(AudioSourceDef{nullptr, 1.0f, false, false, effect.get_future().share()});
  std::thread maker([&effect] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    effect.set_value(Tone(0.3));
  });
  oneShot->Play();
  maker.join();
  EXPECT_FALSE(oneShot->IsClipPending());
  EXPECT_TRUE(oneShot->IsPlaying());
  Advance(runtime_, 0.3);
  EXPECT_FALSE(oneShot->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Audio, SourceStates,
                         ::testing::Values(Output::NO_AUDIO_SYSTEM, Output::MUTED, Output::NO_DEVICE, Output::DEVICE),
                         [](const auto& info) { return std::string(OutputName(info.param)); });

}  // namespace
}  // namespace engine

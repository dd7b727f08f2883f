// Tests of the audio manager: each request against its own source and switch, the settings flow, repeats, lifecycle.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SettingsStore.h"
#include "game/audio/AudioManagerScript.h"
#include "game/audio/AudioManagerTemplates.h"
#include "game/core/MyPrefs.h"
#include "game/core/MySingletonParent.h"
#include "game/flow/GameManagerScript.h"
#include "game/ui/GuiManagerScript.h"
#include "tests/TestFolder.h"

namespace game {
namespace {

using Source = engine::Ref<engine::AudioSource> AudioManagerScript::*;
using Request = engine::Event<void()> AudioManagerScript::*;
using A = AudioManagerScript;

// Drives the audio manager through its public events and checks which of its sources sound
// afterwards. Tables of member pointers pair each request with its source and, for play requests,
// with the music or sound switch it follows, so one loop can cover them all. The fixture builds a
// fresh manager from a shared template on a runtime with its own settings store. Tests then set
// switches, raise requests, advance time in small frames and compare the names of the playing
// sources. Later tests cover pausing and resuming, handler lifetime and how other scripts reach
// the manager.
enum class Switch { MUSIC, SOUND };

// The members are pointers to members, not to objects, so a row works on any manager instance: the
// fixture applies them to `audio`, the handler test to its own `late`.
struct PlayRow {
  const char* name;
  Request request;
  Source source;
  Switch follows;
};

// Every request that plays something, with the one source it acts on and the switch it reads.
const std::vector<PlayRow> kPlayRows{
    {"StartPlayingGameMusic", &A::OnStartPlayingGameMusic, &A::gameMainMusic, Switch::MUSIC},
    {"StartPlayingCutSceneMusic", &A::OnStartPlayingCutSceneMusic, &A::cutSceneMusic, Switch::MUSIC},
    {"CollectShieldPowerUp", &A::OnCollectShieldPowerUp, &A::collectShieldPowerUp, Switch::SOUND},
    {"UseShieldPowerUp", &A::OnUseShieldPowerUp, &A::reboundOnUsingShield, Switch::SOUND},
    {"CollectMagnetPowerUp", &A::OnCollectMagnetPowerUp, &A::collectMagnetPowerUp, Switch::SOUND},
    {"StartMagnetAttractingDiamond", &A::OnStartMagnetAttractingDiamond, &A::magnetAttractingDiamond, Switch::SOUND},
    {"CollectDiamond", &A::OnCollectDiamond, &A::diamondCollect, Switch::SOUND},
    {"CollectInkPowerUp", &A::OnCollectInkPowerUp, &A::inkCollectPowerUp, Switch::SOUND},
    {"CollectStarPowerUp", &A::OnCollectStarPowerUp, &A::starCollectPowerUp, Switch::SOUND},
    {"StartStarPowerUpActive", &A::OnStartStarPowerUpActive, &A::starPowerUpActive, Switch::SOUND},
    {"LineDrawingStarted", &A::OnLineDrawingStarted, &A::drawingLine, Switch::SOUND},
    {"LineStartedCollapsing", &A::OnLineStartedCollapsing, &A::lineCollapsing, Switch::SOUND},
    {"HeroJump", &A::OnHeroJump, &A::heroJump, Switch::SOUND},
    {"MenuOpen", &A::OnMenuOpen, &A::menuOpen, Switch::SOUND},
    {"MenuClose", &A::OnMenuClose, &A::menuClose, Switch::SOUND},
    {"MenuBack", &A::OnMenuBack, &A::menuBack, Switch::SOUND},
    {"MenuSelect", &A::OnMenuSelect, &A::menuSelect, Switch::SOUND},
    {"ToggleMusicOn", &A::OnToggleMusicOn, &A::toggleMusicOn, Switch::SOUND},
    {"ToggleMusicOff", &A::OnToggleMusicOff, &A::toggleMusicOff, Switch::SOUND},
    {"HeroDie", &A::OnHeroDie, &A::heroDie, Switch::SOUND},
};

// There is no switch here because a stop request acts the same with the switches on or off.
struct StopRow {
  const char* name;
  Request request;
  Source source;
};

// These six sources are the same six the template test expects to loop; a looping clip does not
// end by itself, so each needs a stop request.
const std::vector<StopRow> kStopRows{
    {"StopPlayingGameMusic", &A::OnStopPlayingGameMusic, &A::gameMainMusic},
    {"StopPlayingCutSceneMusic", &A::OnStopPlayingCutSceneMusic, &A::cutSceneMusic},
    {"StopMagnetAttractingDiamond", &A::OnStopMagnetAttractingDiamond, &A::magnetAttractingDiamond},
    {"StopStarPowerUpActive", &A::OnStopStarPowerUpActive, &A::starPowerUpActive},
    {"StoppedDrawingLine", &A::OnStoppedDrawingLine, &A::drawingLine},
    {"LineStoppedCollapsing", &A::OnLineStoppedCollapsing, &A::lineCollapsing},
};

// Playing() reports names in this order, so expected lists with more than one name must follow it.
// A new source has to be added here, or the checks for silence will not see it.
const std::vector<Source> kAllSources{
    &A::gameMainMusic, &A::cutSceneMusic,   &A::collectShieldPowerUp, &A::reboundOnUsingShield,
    &A::collectMagnetPowerUp, &A::magnetAttractingDiamond, &A::diamondCollect, &A::inkCollectPowerUp,
    &A::starCollectPowerUp, &A::starPowerUpActive, &A::drawingLine, &A::lineCollapsing,
    &A::heroJump, &A::menuOpen, &A::menuClose, &A::menuBack,
    &A::menuSelect, &A::toggleMusicOn, &A::toggleMusicOff, &A::heroDie,
};

// The clips are synthesized once for the whole binary.
const engine::Template& AudioTemplate() {
  // Built on first use and then kept; tests only instantiate from it.
  static const engine::Template tpl = MakeAudioManagerTemplate();
  return tpl;
}

// A runtime with a settings store (music and sound on) and the audio manager built from its template.
class AudioManager : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testsupport::TestFolder("driftwink-audio-");
    std::filesystem::remove_all(dir);
    MySingletonParent::ResetForTests();
    runtime = std::make_unique<engine::Runtime>();
    store = std::make_unique<engine::SettingsStore>(dir.string());
    // The store becomes a service before the switches are written, and the switches are on before
    // the manager is instantiated, so each test starts from the same settings.
    runtime->SetService<engine::SettingsStore>(store.get());
    MyPrefs::SetGameMusicOn();
    MyPrefs::SetGameSoundOn();
    root = runtime->Instantiate(AudioTemplate());
    audio = root->GetComponent<AudioManagerScript>();
    ASSERT_NE(audio, nullptr);
  }
  void TearDown() override {
    // The runtime is given only a raw pointer to the store, so the service is cleared and the
    // runtime destroyed while the store still exists. The folder goes last, after the store that
    // was opened on it.
    runtime->SetService<engine::SettingsStore>(nullptr);
    runtime.reset();
    store.reset();
    MySingletonParent::ResetForTests();
    std::filesystem::remove_all(dir);
  }

  // The member pointer yields a Ref and the outer star its source, so the Ref must be set; the
  // template test asserts that for every source.
  engine::AudioSource& S(Source source) const { return *(audio->*source); }
  void Raise(Request request) const { (audio->*request).Raise(); }
  void Advance(double seconds) {
    // The small tolerance keeps rounding in the summed steps from adding a frame: 0.05 seconds
    // runs exactly five frames of 0.01.
    for (double t = 0.0; t < seconds - 1e-9; t += 0.01) runtime->Frame(0.01);
  }
  // A paused source is not listed, which lets the music switch test tell held music from sounding
  // music.
  std::vector<std::string> Playing() const {
    std::vector<std::string> out;
    for (const Source s : kAllSources) {
      if (S(s).IsPlaying()) out.push_back(S(s).GetGameObject().Name());
    }
    return out;
  }
  static void SetSwitch(Switch which, bool on) {
    if (which == Switch::MUSIC) {
      on ? MyPrefs::SetGameMusicOn() : MyPrefs::SetGameMusicOff();
    } else {
      on ? MyPrefs::SetGameSoundOn() : MyPrefs::SetGameSoundOff();
    }
  }

  // Declared first, so it is capturing before the runtime exists and is destroyed after the other
  // members.
  engine::ScopedLogCapture log;
  std::filesystem::path dir;
  std::unique_ptr<engine::Runtime> runtime;
  std::unique_ptr<engine::SettingsStore> store;
  // Both point into objects owned by the runtime and are invalid once it is reset or their object
  // is destroyed.
  engine::GameObject* root = nullptr;
  AudioManagerScript* audio = nullptr;
};

TEST_F(AudioManager, TemplateGivesEverySourceItsOwnChildAndClipAndLoopsOnlyWhatIsStopped) {
  const std::set<std::string> loops{"gameMainMusic", "cutSceneMusic", "magnetAttractingDiamond",
                                    "starPowerUpActive", "drawingLine", "lineCollapsing"};
  EXPECT_EQ(root->Name(), "AudioManager");
  std::set<const engine::AudioSource*> distinct;
  for (const Source s : kAllSources) {
    ASSERT_TRUE(audio->*s);
    const engine::AudioSource& source = S(s);
    const std::string& name = source.GetGameObject().Name();
    SCOPED_TRACE(name);
    EXPECT_EQ(source.GetGameObject().GetTransform().Parent(), &root->GetTransform());
    ASSERT_NE(source.Clip(), nullptr);
    EXPECT_GT(source.Clip()->LengthSeconds(), 0.05);
    EXPECT_EQ(source.Clip()->Name(), name);
    EXPECT_GT(source.Volume(), 0.0f);
    EXPECT_EQ(source.Loop(), loops.contains(name));
    EXPECT_FALSE(source.PlayOnAwake());
    // A set of addresses: two members wired to the same source would leave it smaller than the
    // list.
    distinct.insert(&source);
  }
  EXPECT_EQ(distinct.size(), kAllSources.size());
  EXPECT_TRUE(Playing().empty());

  // Built where a device is open, every source is heard when played.
  engine::AudioSystem output(*runtime);
  ASSERT_TRUE(output.Open(false)) << log.Lines().back().text;
  // From here `audio` is a second manager, created after the device was opened, while `root` still
  // belongs to the first.
  audio = runtime->Instantiate(AudioTemplate())->GetComponent<AudioManagerScript>();
  for (const Source s : kAllSources) {
    S(s).Play();
    EXPECT_TRUE(S(s).IsAudible()) << S(s).GetGameObject().Name();
  }
}

TEST_F(AudioManager, EachRequestPlaysOnlyItsSourceAndStopsItInsteadWhenItsSwitchIsOff) {
  for (const PlayRow& row : kPlayRows) {
    SCOPED_TRACE(row.name);
    const Switch other = row.follows == Switch::MUSIC ? Switch::SOUND : Switch::MUSIC;
    SetSwitch(row.follows, true);
    SetSwitch(other, false);  // the other switch does not matter
    Raise(row.request);
    // Comparing the whole list shows both that the right source plays and that no other does. It
    // relies on each row ending in silence.
    EXPECT_EQ(Playing(), std::vector<std::string>{S(row.source).GetGameObject().Name()});

    SetSwitch(row.follows, false);
    SetSwitch(other, true);
    Raise(row.request);  // while it still sounds
    // Other requests stop their sounding source when the switch is off, so only this row needs a
    // stop by hand before the silence check.
    if (row.request == &A::OnStartMagnetAttractingDiamond) {
      // The pull only ever starts a quiet source, so a request leaves a sounding one alone;
      // its stop request ends it.
      EXPECT_TRUE(S(row.source).IsPlaying());
      S(row.source).Stop();
    }
    EXPECT_TRUE(Playing().empty());
    Raise(row.request);  // and once it is quiet
    EXPECT_TRUE(Playing().empty());
  }
}

TEST_F(AudioManager, StopRequestsStopTheirSourceWhateverTheSwitches) {
  for (const bool on : {true, false}) {
    for (const StopRow& row : kStopRows) {
      SCOPED_TRACE(std::string(row.name) + (on ? " switches on" : " switches off"));
      // Played directly, not by request, since a play request would be refused on the pass with
      // the switches off.
      S(row.source).Play();
      S(&A::heroJump).Play();  // a bystander
      SetSwitch(Switch::MUSIC, on);
      SetSwitch(Switch::SOUND, on);
      Raise(row.request);
      EXPECT_EQ(Playing(), std::vector<std::string>{"heroJump"});
      S(&A::heroJump).Stop();
      Raise(row.request);  // stopping what is quiet changes nothing
      EXPECT_TRUE(Playing().empty());
    }
  }
}

TEST_F(AudioManager, TwoDiamondsInQuickSuccessionRestartTheCollectSound) {
  Raise(&A::OnCollectDiamond);
  Advance(0.05);
  const double first = S(&A::diamondCollect).PlaybackSeconds();
  // The tolerance of 0.011 is one frame of 0.01 plus a little for rounding.
  EXPECT_NEAR(first, 0.05, 0.011);
  Raise(&A::OnCollectDiamond);
  EXPECT_TRUE(S(&A::diamondCollect).IsPlaying());
  EXPECT_LT(S(&A::diamondCollect).PlaybackSeconds(), first);
}

TEST_F(AudioManager, ManyDiamondsPulledAtOnceStartThePullSoundOnce) {
  Raise(&A::OnStartMagnetAttractingDiamond);
  Advance(0.2);
  for (int diamond = 0; diamond < 3; ++diamond) Raise(&A::OnStartMagnetAttractingDiamond);
  EXPECT_TRUE(S(&A::magnetAttractingDiamond).IsPlaying());
  // A restart by any of the three later requests would put the position back near zero.
  EXPECT_NEAR(S(&A::magnetAttractingDiamond).PlaybackSeconds(), 0.2, 0.011);

  Raise(&A::OnStopMagnetAttractingDiamond);
  // Four starts have been raised but only two stops, and the sound must be quiet: starts are not
  // counted against stops.
  Raise(&A::OnStopMagnetAttractingDiamond);
  EXPECT_FALSE(S(&A::magnetAttractingDiamond).IsPlaying());
  Raise(&A::OnStartMagnetAttractingDiamond);
  EXPECT_TRUE(S(&A::magnetAttractingDiamond).IsPlaying());
}

// The settings screen's order: off clicks, pauses, then stores; on stores, clicks, then resumes.
TEST_F(AudioManager, MusicSwitchHoldsTheMainMusicAndResumesItWhereItWas) {
  Raise(&A::OnStartPlayingGameMusic);
  Advance(1.0);
  Raise(&A::OnToggleMusicOff);
  Raise(&A::OnPauseAllGameMusic);
  MyPrefs::SetGameMusicOff();
  EXPECT_EQ(Playing(), std::vector<std::string>{"toggleMusicOff"});
  EXPECT_TRUE(S(&A::gameMainMusic).IsPaused());

  // Long enough for the toggle click to end, so the list below can be empty. It also lets time
  // pass that the paused music must not gain.
  Advance(0.5);
  Raise(&A::OnStartPlayingGameMusic);  // while off, music requests start nothing
  Raise(&A::OnStartPlayingCutSceneMusic);
  EXPECT_EQ(Playing(), std::vector<std::string>{});
  EXPECT_TRUE(S(&A::gameMainMusic).IsPaused());

  MyPrefs::SetGameMusicOn();
  Raise(&A::OnToggleMusicOn);
  Raise(&A::OnResumeAllGameMusic);
  EXPECT_EQ(Playing(), (std::vector<std::string>{"gameMainMusic", "toggleMusicOn"}));
  // Still 1.0 and not 1.5, because the half second spent paused does not count.
  EXPECT_NEAR(S(&A::gameMainMusic).PlaybackSeconds(), 1.0, 0.011);
}

TEST_F(AudioManager, ResumeReadsNoSwitchAndStartsAStoppedMainMusicOver) {
  MyPrefs::SetGameMusicOff();
  Raise(&A::OnResumeAllGameMusic);
  EXPECT_TRUE(S(&A::gameMainMusic).IsPlaying());
  // If the second resume started the music over, the position would be near 0 and not 0.3.
  Advance(0.3);
  Raise(&A::OnResumeAllGameMusic);  // already playing: left alone
  EXPECT_NEAR(S(&A::gameMainMusic).PlaybackSeconds(), 0.3, 0.011);
}

TEST_F(AudioManager, MusicOnDuringTheCutSceneAlsoStartsTheMainMusic) {
  // The intro's start on a first launch, then the music switched off and on in the settings.
  Raise(&A::OnStopPlayingGameMusic);
  Raise(&A::OnStartPlayingCutSceneMusic);
  Raise(&A::OnToggleMusicOff);
  Raise(&A::OnPauseAllGameMusic);
  MyPrefs::SetGameMusicOff();
  EXPECT_TRUE(S(&A::cutSceneMusic).IsPlaying());  // pausing holds only the main music
  MyPrefs::SetGameMusicOn();
  Raise(&A::OnToggleMusicOn);
  // The main music was stopped, not paused, so resuming starts it from the beginning beside the
  // cut scene's music.
  Raise(&A::OnResumeAllGameMusic);
  EXPECT_TRUE(S(&A::gameMainMusic).IsPlaying());
  EXPECT_TRUE(S(&A::cutSceneMusic).IsPlaying());

  // Closing the intro hands over to the main music alone.
  Raise(&A::OnStopPlayingCutSceneMusic);
  Raise(&A::OnStartPlayingGameMusic);
  EXPECT_TRUE(S(&A::gameMainMusic).IsPlaying());
  EXPECT_FALSE(S(&A::cutSceneMusic).IsPlaying());
}

TEST_F(AudioManager, HandlersJoinThoseAlreadyThereAndLeaveThemOnDestroy) {
  engine::GameObject* object = runtime->CreateObject("Silent");
  // Inactive before the component is added, so Awake waits and the test can register its own
  // handler first.
  object->SetActive(false);
  auto* late = object->AddComponent<AudioManagerScript>();
  // Borrows the source of the fixture's manager, since this bare component was not built from the
  // template.
  late->heroJump = audio->heroJump;
  std::vector<bool> jumpPlayingWhenCalled;
  // Records whether the sound is already playing at the moment of the call, which reveals the
  // order of the handlers.
  late->OnHeroJump.Add(this, [&] { jumpPlayingWhenCalled.push_back(late->heroJump->IsPlaying()); });

  object->SetActive(true);  // Awake
  late->OnHeroJump.Raise();
  EXPECT_EQ(jumpPlayingWhenCalled, std::vector<bool>{false});  // ours ran first, the manager's after
  EXPECT_TRUE(late->heroJump->IsPlaying());
  EXPECT_EQ(late->OnHeroJump.HandlerCount(), 2u);

  late->heroJump->Stop();
  // Called directly, so the component stays alive and its events can still be raised and
  // inspected.
  late->OnDestroy();
  late->OnHeroJump.Raise();
  // The second entry shows the test's handler still runs after the manager has removed its own.
  EXPECT_EQ(jumpPlayingWhenCalled, (std::vector<bool>{false, false}));
  EXPECT_FALSE(late->heroJump->IsPlaying());
  for (const PlayRow& row : kPlayRows) {
    if (row.request == &A::OnHeroJump) continue;  // ours stays
    EXPECT_FALSE((late->*row.request).HasHandlers()) << row.name;
  }
  for (const StopRow& row : kStopRows) EXPECT_FALSE((late->*row.request).HasHandlers()) << row.name;
  EXPECT_FALSE(late->OnPauseAllGameMusic.HasHandlers());
  EXPECT_FALSE(late->OnResumeAllGameMusic.HasHandlers());
  EXPECT_EQ(late->OnHeroJump.HandlerCount(), 1u);
}

TEST_F(AudioManager, RaisersReachItOnlyThroughALiveGameManagerThatHasOne) {
  // Removes the fixture's manager so that Current() starts out empty; `audio` dangles until it is
  // assigned again below.
  runtime->Destroy(root);
  EXPECT_EQ(AudioManagerScript::Current(), nullptr);

  auto* gameManager = runtime->CreateObject("GameManager")->AddComponent<GameManagerScript>();
  gameManager->InitializeMusicAndSfx();  // no template: no audio manager
  EXPECT_EQ(AudioManagerScript::Current(), nullptr);
  gameManager->audioManager = AudioTemplate();
  gameManager->InitializeMusicAndSfx();
  // Playing() reads through `audio`, so it must point at the new manager before the power-up
  // checks.
  audio = AudioManagerScript::Current();
  ASSERT_NE(audio, nullptr);
  EXPECT_EQ(audio->GetGameObject().GetTransform().Parent(), &gameManager->GetGameObject().GetTransform());

  // A shield spent in play clicks through the GUI manager; other power-ups do not.
  auto* gui = runtime->CreateObject("GuiManager")->AddComponent<GuiManagerScript>();
  gui->UsedUpAPowerUp(GuiManagerScript::POWERUP_TYPE::MAGNET);
  EXPECT_TRUE(Playing().empty());
  gui->UsedUpAPowerUp(GuiManagerScript::POWERUP_TYPE::SHIELD);
  EXPECT_EQ(Playing(), std::vector<std::string>{"reboundOnUsingShield"});

  // Destroying the audio manager alone is enough to clear Current(), even though its game manager
  // lives on.
  runtime->Destroy(gameManager->CurrentAudioManager());
  EXPECT_EQ(AudioManagerScript::Current(), nullptr);
}

}  // namespace
}  // namespace game

// Tests of the audio driver order: the card check, the drivers tried without a card, and a start
// on this machine without a card that prints one warning of ours and nothing of the libraries'.
#include <gtest/gtest.h>

#include <SDL.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/audio/AudioDrivers.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

TEST(AudioDrivers, TheKernelsCardListNamesACardOrNone) {
  EXPECT_FALSE(AudioDrivers::ListsSoundCard(""));  // no /proc/asound at all
  EXPECT_FALSE(AudioDrivers::ListsSoundCard("--- no soundcards ---\n"));
  EXPECT_TRUE(AudioDrivers::ListsSoundCard(
      " 0 [PCH            ]: HDA-Intel - HDA Intel PCH\n"
      "                      HDA Intel PCH at 0xf7f10000 irq 32\n"));
  EXPECT_TRUE(AudioDrivers::ListsSoundCard(" 1 [Headset        ]: USB-Audio - USB Headset\n"));
  EXPECT_FALSE(AudioDrivers::ListsSoundCard("garbage\n"));
}

TEST(AudioDrivers, WithACardOrTheUsersChoiceSdlKeepsItsOwnOrder) {
  const std::vector<std::string> compiled{"pulseaudio", "alsa", "sndio", "pipewire", "dsp", "disk", "dummy"};
  EXPECT_TRUE(AudioDrivers::Plan(compiled, true, "").sdlOrder);
  EXPECT_TRUE(AudioDrivers::Plan(compiled, false, "dummy").sdlOrder);
  EXPECT_TRUE(AudioDrivers::Plan(compiled, false, "alsa").sdlOrder);
}

TEST(AudioDrivers, WithoutACardOnlyTheQuietDriversAreTriedAndAlsaOnlyWatches) {
  const AudioDriverPlan plan =
      AudioDrivers::Plan({"pulseaudio", "alsa", "sndio", "pipewire", "dsp", "disk", "dummy"}, false, "");
  EXPECT_FALSE(plan.sdlOrder);
  // Never ALSA or sndio (they print), nor the file and null drivers SDL only uses when named.
  EXPECT_EQ(plan.tryOrder, "pulseaudio,pipewire,dsp");
  EXPECT_EQ(plan.watchDriver, "alsa");

  const AudioDriverPlan bare = AudioDrivers::Plan({"sndio", "disk", "dummy"}, false, "");
  EXPECT_FALSE(bare.sdlOrder);
  EXPECT_EQ(bare.tryOrder, "");
  EXPECT_EQ(bare.watchDriver, "");
}

std::string ReadAll(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The start a player gets: SDL_AUDIODRIVER unset (every test binary sets it to the dummy driver for the
// other tests). Only where the kernel lists no card, as on a server or in a container.
TEST(AudioDrivers, AMachineWithoutASoundCardHearsOneWarningAndNoLibraryLines) {
  if (AudioDrivers::MachineHasSoundCard()) GTEST_SKIP() << "this machine has a sound card";
  const char* set = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = set ? set : "";
  ::unsetenv("SDL_AUDIODRIVER");

  char pattern[] = "/tmp/audio-stderr-XXXXXX";
  const int fd = ::mkstemp(pattern);
  std::fflush(stderr);
  const int console = ::dup(2);
  ::dup2(fd, 2);
  ::close(fd);
  bool opened = false;
  bool openedLater = false;
  {
    Runtime runtime;
    AudioSystem audio(runtime);
    opened = audio.Open(false);
    audio.OnDeviceAdded();  // nothing came: still no card, still quiet
    openedLater = audio.IsOpen();
  }
  std::fflush(stderr);
  ::dup2(console, 2);
  ::close(console);
  const std::string printed = ReadAll(pattern);
  std::filesystem::remove(pattern);
  if (set) ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);

  if (opened) {
    // A sound server answered (a virtual sink): nothing to say at all.
    EXPECT_EQ(printed, "") << printed;
  } else {
    EXPECT_FALSE(openedLater);
    EXPECT_EQ(printed, "warning: No audio device (no sound card, and no sound server answered); playing silently\n")
        << printed;
  }
}

}  // namespace
}  // namespace engine

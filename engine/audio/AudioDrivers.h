// AudioDrivers: which of SDL's audio drivers to try, so that a machine without a sound card is not flooded with the sound libraries' own lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// How SDL's audio is started.
struct AudioDriverPlan {
  /// SDL's own order (every driver it has, the first that starts wins): a sound card is
  /// listed, or the user named drivers in SDL_AUDIODRIVER, which SDL then follows.
  bool sdlOrder = true;
  /// Otherwise the drivers to try, comma-separated in SDL's order (SDL_HINT_AUDIODRIVER's
  /// form): only those that fail quietly where no sound server runs. Empty: none to try.
  std::string tryOrder;
  /// When none of those starts: the driver that keeps SDL's audio up without opening a device,
  /// so that a sound card plugged in later is reported; empty when SDL has none.
  std::string watchDriver;
};

/// ALSA, and sndio over it, print their own error lines to stderr when asked to open a device
/// on a machine that has no sound card, a dozen at every start, and SDL cannot silence them.
/// Those drivers are left out of the order there; sound servers (PulseAudio, PipeWire) and OSS
/// fail quietly and are still tried. ALSA is only started, never asked for a device, to watch
/// for a card: that much prints nothing.
class AudioDrivers {
 public:
  /// Whether the kernel's list of sound cards (the text of /proc/asound/cards; empty when it
  /// cannot be read) names one.
  static bool ListsSoundCard(std::string_view cards);
  /// The same for this machine, reading /proc/asound/cards now.
  static bool MachineHasSoundCard();

  /// `compiled`: SDL's drivers in its order (SDL_GetAudioDriver); `userChoice`: the
  /// SDL_AUDIODRIVER hint as set, empty when unset.
  static AudioDriverPlan Plan(const std::vector<std::string>& compiled, bool soundCard, std::string_view userChoice);
};

}  // namespace engine

// AudioDrivers: the card check and the driver order without a card.
#include "engine/audio/AudioDrivers.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Drivers that fail without a word when there is nothing for them to reach.
constexpr std::string_view kQuietDrivers[] = {"pulseaudio", "pipewire", "dsp"};
// Started to watch for devices, never asked to open one while no card is listed.
constexpr std::string_view kWatchDriver = "alsa";

}  // namespace

bool AudioDrivers::ListsSoundCard(std::string_view cards) {
  // "--- no soundcards ---" when there is none; otherwise lines such as " 0 [PCH ]: HDA-Intel - ...".
  if (cards.find("no soundcards") != std::string_view::npos) return false;
  std::size_t start = 0;
  while (start < cards.size()) {
    std::size_t end = cards.find('\n', start);
    if (end == std::string_view::npos) end = cards.size();
    const std::string_view line = cards.substr(start, end - start);
    start = end + 1;
    const std::size_t first = line.find_first_not_of(" \t");
    if (first != std::string_view::npos && line[first] >= '0' && line[first] <= '9') return true;
  }
  return false;
}

bool AudioDrivers::MachineHasSoundCard() {
  std::ifstream file("/proc/asound/cards");
  if (!file) return false;
  std::ostringstream text;
  text << file.rdbuf();
  return ListsSoundCard(text.str());
}

AudioDriverPlan AudioDrivers::Plan(const std::vector<std::string>& compiled, bool soundCard,
                                   std::string_view userChoice) {
  AudioDriverPlan plan;
  if (soundCard || !userChoice.empty()) return plan;
  plan.sdlOrder = false;
  for (const std::string& driver : compiled) {
    if (std::find(std::begin(kQuietDrivers), std::end(kQuietDrivers), driver) != std::end(kQuietDrivers)) {
      if (!plan.tryOrder.empty()) plan.tryOrder += ',';
      plan.tryOrder += driver;
    }
    if (driver == kWatchDriver) plan.watchDriver = driver;
  }
  return plan;
}

}  // namespace engine

// Every test binary runs on SDL's dummy sound and video drivers unless the caller chose others,
// so a test never opens a real device or a window on the developer's desktop, however it is run.
#include <cstdlib>

namespace {

const bool kDummyDrivers = [] {
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  return true;
}();

}  // namespace

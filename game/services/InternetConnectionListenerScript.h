// InternetConnectionListenerScript: answers whether the device is connected to the internet.
#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"

namespace game {

/// A free-standing object created at boot by the game manager.
class InternetConnectionListenerScript : public engine::Component {
 public:
  /// Query event; answers false until the first check has finished.
  engine::Event<bool()> IsConnectedToInternet;
};

}  // namespace game

// AppIdentity: the names the game runs under: its maker and itself for the data folder, its window's title, its executable.
#pragma once

#include <string>

namespace engine {

struct AppIdentity {
  /// The user's data folder is SDL_GetPrefPath(organization, application).
  std::string organization;
  std::string application;
  std::string windowTitle;
  /// The executable's name, leading the messages printed before the log is up.
  std::string program;
};

}  // namespace engine

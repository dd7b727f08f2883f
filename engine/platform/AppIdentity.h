// AppIdentity: the names the game runs under: its maker and itself for the data folder, its window's title, its executable, its desktop id.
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
  /// The reverse-DNS name the desktop knows the game by (its desktop entry and icon): also the
  /// window's class on X11 and its app id on Wayland, so the desktop groups the window under
  /// the entry. Empty: SDL's default (the executable's name).
  std::string desktopId{};
};

}  // namespace engine

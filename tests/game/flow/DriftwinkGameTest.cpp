// DriftwinkGame tests: the names the game runs under keep the player's settings where they have always been.
#include "game/flow/DriftwinkGame.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/platform/App.h"

namespace game {
namespace {

TEST(DriftwinkGame, DataFolderAndWindowKeepTheGamesNames) {
  char pattern[] = "/tmp/game-data-XXXXXX";
  ASSERT_TRUE(::mkdtemp(pattern));
  const std::string home = pattern;
  const char* before = std::getenv("XDG_DATA_HOME");
  const std::string saved = before ? before : "";
  ::setenv("XDG_DATA_HOME", home.c_str(), 1);

  const engine::AppIdentity identity = DriftwinkGame::Identity();
  EXPECT_EQ(engine::App::DefaultDataFolder(identity), home + "/Quorvane/Driftwink");
  EXPECT_EQ(identity.windowTitle, "Driftwink");
  EXPECT_EQ(identity.program, "driftwink");

  if (before) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else ::unsetenv("XDG_DATA_HOME");
  std::filesystem::remove_all(home);
}

}  // namespace
}  // namespace game

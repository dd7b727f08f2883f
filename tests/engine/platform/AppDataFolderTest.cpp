// App data folder tests: the user's folder is named by the identity the game hands in.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/platform/App.h"

namespace engine {
namespace {

TEST(AppDataFolder, IsTheUsersDataFolderUnderTheGivenOrganizationAndApplication) {
  char pattern[] = "/tmp/app-data-XXXXXX";
  ASSERT_TRUE(::mkdtemp(pattern));
  const std::string home = pattern;
  const char* before = std::getenv("XDG_DATA_HOME");
  const std::string saved = before ? before : "";
  ::setenv("XDG_DATA_HOME", home.c_str(), 1);

  EXPECT_EQ(App::DefaultDataFolder({"Maker", "Some Game", "Title", "somegame"}), home + "/Maker/Some Game");
  EXPECT_EQ(App::DefaultDataFolder({"Other", "Thing", "Title", "thing"}), home + "/Other/Thing");

  if (before) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else ::unsetenv("XDG_DATA_HOME");
  std::filesystem::remove_all(home);
}

}  // namespace
}  // namespace engine

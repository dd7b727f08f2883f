// Tests of the remembered window state: round trip, first run, and files that cannot be used.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/WindowStateFile.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {

class WindowStateFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/driftwink-window-XXXXXX";
    ASSERT_TRUE(::mkdtemp(pattern));
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void Write(const std::string& text) { std::ofstream(dir_ + "/window.json") << text; }
  std::string dir_;
};

TEST_F(WindowStateFileTest, RoundTripAndSilentDefaultsOnFirstRun) {
  WindowStateFile file(dir_);
  ScopedLogCapture log;
  EXPECT_EQ(file.Load(), WindowState{});
  EXPECT_EQ(log.Warnings(), 0);

  const WindowState saved{800, 1000, true};
  ASSERT_TRUE(file.Save(saved));
  EXPECT_EQ(WindowStateFile(dir_).Load(), saved);
  EXPECT_FALSE(std::filesystem::exists(file.Path() + ".tmp"));
}

TEST_F(WindowStateFileTest, UnusableFilesWarnAndGiveTheDefaultWindow) {
  for (const char* text : {
           "{\"width\": 800, \"height\": ",                            // truncated
           "[800, 1000, true]",                                          // not an object
           "{\"width\": 800, \"height\": 1000}",                         // member missing
           "{\"width\": \"800\", \"height\": 1000, \"fullscreen\": false}",  // wrong type
           "{\"width\": 5, \"height\": 1000, \"fullscreen\": false}",    // absurd size
           "{\"width\": 800.5, \"height\": 1000, \"fullscreen\": false}",
           "",
       }) {
    Write(text);
    ScopedLogCapture log;
    EXPECT_EQ(WindowStateFile(dir_).Load(), WindowState{}) << text;
    EXPECT_EQ(log.Warnings(), 1) << text;
  }
}

TEST_F(WindowStateFileTest, SaveIntoAMissingFolderFailsWithAWarning) {
  ScopedLogCapture log;
  EXPECT_FALSE(WindowStateFile(dir_ + "/gone").Save(WindowState{}));
  EXPECT_EQ(log.Warnings(), 1);
}

}  // namespace
}  // namespace engine

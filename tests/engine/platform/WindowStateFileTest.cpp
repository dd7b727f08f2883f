// Tests of the remembered window state: round trip, first run, and files that cannot be used.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/platform/WindowStateFile.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {

// Checks how the window state is saved and loaded against real files in a new temporary folder for
// each test, removed again afterwards. A test puts a file, link or pipe in place of window.json,
// or lets Save write it, then compares what Load returns with a default or saved state. Warnings
// are counted by a log capture, which has to exist before the call it watches.
class WindowStateFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X characters in place, so this must be a writable array, not a
    // pointer to a literal.
    char pattern[] = "/tmp/driftwink-window-XXXXXX";
    ASSERT_TRUE(::mkdtemp(pattern));
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // The temporary stream closes at the end of the statement, so the text is on disk before a Load
  // follows.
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
  // A second object does the reading, so the state has to come from the disk and not from anything
  // the first one kept.
  EXPECT_EQ(WindowStateFile(dir_).Load(), saved);
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
    EXPECT_EQ(entry.path().filename(), "window.json");  // no temporary file left
  }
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
    // Made anew for each text, so the count below is exactly one warning per bad file.
    ScopedLogCapture log;
    EXPECT_EQ(WindowStateFile(dir_).Load(), WindowState{}) << text;
    EXPECT_EQ(log.Warnings(), 1) << text;
  }
}

TEST_F(WindowStateFileTest, ALinkPipeOrOversizedFileIsNotReadAndALinkNeverWrittenThrough) {
  const std::string path = dir_ + "/window.json";
  // A valid state that differs from the default: a Load that followed the link would return it and
  // fail the comparison.
  const std::string outside = dir_ + "/outside.json";
  std::ofstream(outside) << "{\"width\": 800, \"height\": 1000, \"fullscreen\": true}";
  const std::function<void()> makers[] = {
      [&] { std::filesystem::create_symlink(outside, path); },
      [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },  // a plain open would wait for a writer
      [&] { std::ofstream(path) << std::string(WindowStateFile::kMaxFileBytes + 1, ' '); },
  };
  for (const auto& make : makers) {
    // Removes the link itself, not its target, and does nothing on the first pass, when the path
    // does not exist.
    std::filesystem::remove(path);
    make();
    ScopedLogCapture log;
    EXPECT_EQ(WindowStateFile(dir_).Load(), WindowState{});
    EXPECT_EQ(log.Warnings(), 1);
  }
  std::filesystem::remove(path);
  std::filesystem::create_symlink(outside, path);
  // The temporary name is taken by a link too, so a Save that opened it and followed it would
  // overwrite outside.json.
  std::filesystem::create_symlink(outside, path + ".tmp");
  ASSERT_TRUE(WindowStateFile(dir_).Save(WindowState{600, 900, false}));
  EXPECT_FALSE(std::filesystem::is_symlink(path));
  EXPECT_EQ(WindowStateFile(dir_).Load(), (WindowState{600, 900, false}));
  std::ifstream in(outside);
  std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The 800 was in the outside file from the start; a write through either link would have
  // replaced it with 600.
  EXPECT_NE(kept.find("800"), std::string::npos);
}

TEST_F(WindowStateFileTest, SaveIntoAMissingFolderFailsWithAWarning) {
  ScopedLogCapture log;
  EXPECT_FALSE(WindowStateFile(dir_ + "/gone").Save(WindowState{}));
  EXPECT_EQ(log.Warnings(), 1);
}

}  // namespace
}  // namespace engine

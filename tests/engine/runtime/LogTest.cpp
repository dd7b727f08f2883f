// Tests of the log: information lines to the log file always and to stderr only when verbose,
// warnings to both either way.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/runtime/Log.h"
#include "tests/engine/StderrCapture.h"

namespace engine {
namespace {

// Each test logs to a fresh temporary file and compares it with what reached stderr. The log's
// settings are static and outlive a test, so TearDown puts the file and the verbosity back before
// deleting the file.
class LogConsole : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/log-file-XXXXXX";
    // mkstemp creates the file and opens it. Only the name is needed, so the descriptor is closed
    // right away.
    const int fd = ::mkstemp(pattern);
    ::close(fd);
    logFile_ = pattern;
    ASSERT_TRUE(Log::SetFile(logFile_));
  }
  void TearDown() override {
    Log::SetFile("");
    Log::SetVerbose(false);
    std::filesystem::remove(logFile_);
  }
  std::string logFile_;
};

TEST_F(LogConsole, InformationGoesToTheLogFileAndOnlyWithVerboseToStderr) {
  EXPECT_FALSE(Log::Verbose());  // the default
  std::string console;
  {
    StderrCapture capture;
    Log::Info("Setting active scene..");
    Log::Warning("Audio device lost");
    console = capture.Stop();
  }
  EXPECT_EQ(console, "warning: Audio device lost\n");
  EXPECT_EQ(ReadAll(logFile_), "Setting active scene..\nwarning: Audio device lost\n");

  Log::SetVerbose(true);
  {
    StderrCapture capture;
    Log::Info("PlayManager ReShow");
    Log::Warning("Audio device lost");
    console = capture.Stop();
  }
  EXPECT_EQ(console, "PlayManager ReShow\nwarning: Audio device lost\n");
  // The file still holds the lines of the first half: switching verbosity neither truncates nor
  // reopens it empty.
  EXPECT_EQ(ReadAll(logFile_),
            "Setting active scene..\nwarning: Audio device lost\nPlayManager ReShow\nwarning: Audio device lost\n");
}

TEST_F(LogConsole, SinksHearEveryLineAndEchoOffSilencesTheConsoleAltogether) {
  int heard = 0;
  // The sink refers to a local variable, so it must be removed before this test returns.
  const int id = Log::AddSink([&heard](LogLevel, std::string_view) { ++heard; });
  std::string console;
  {
    StderrCapture capture;
    Log::SetEcho(false);
    Log::Info("Ads finished with result: Finished");
    Log::Warning("Audio device lost");
    // Echo is a process-wide setting as well, and TearDown does not restore it.
    Log::SetEcho(true);
    console = capture.Stop();
  }
  Log::RemoveSink(id);
  // Switching the echo off affects the console alone: the sink still hears both lines and the file
  // still receives them.
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(console, "");
  EXPECT_EQ(ReadAll(logFile_), "Ads finished with result: Finished\nwarning: Audio device lost\n");
}

}  // namespace
}  // namespace engine

// Tests of the address opener: only web and mail addresses reach xdg-open, as one argument.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/UrlOpener.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {

TEST(UrlOpener, OpensWebAndMailAddressesAsASingleArgument) {
  std::vector<std::vector<std::string>> spawned;
  UrlOpener opener([&](const std::vector<std::string>& argv) {
    spawned.push_back(argv);
    return true;
  });
  // The uppercase scheme must be accepted and the address handed on in its original case. "$(rm)",
  // "&" and "#" must arrive untouched, since no shell or splitting may come between.
  for (const char* address : {"https://quorvane.example/privacy", "http://quorvane.example",
                              "HTTPS://Quorvane.example/a?b=c&d=$(rm)#x",
                              "mailto:support@quorvane.example?subject=Feedback"}) {
    EXPECT_TRUE(opener.Open(address)) << address;
    // Stops the test here, because back() on an empty vector is undefined.
    ASSERT_FALSE(spawned.empty());
    EXPECT_EQ(spawned.back(), (std::vector<std::string>{"xdg-open", address}));
  }
}

TEST(UrlOpener, RefusesEverythingElseWithAWarningAndStartsNothing) {
  int spawns = 0;
  // The count rises before the comparison, so this spawner reports success on every call; a false
  // from Open can then only mean a refusal.
  UrlOpener opener([&](const std::vector<std::string>&) { return ++spawns > 0; });
  for (const char* address : {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://host/x",
                              "quorvane.example", "--help", "https://", "https:///path",
                              "mailto:", "https://a b.example", "https://host/\nnext",
                              "https://host/\x7f", " https://host", "httpsx://host"}) {
    // A fresh capture for each address keeps the count at exactly one instead of adding up over
    // the loop.
    ScopedLogCapture log;
    EXPECT_FALSE(opener.Open(address)) << address;
    EXPECT_EQ(log.Warnings(), 1) << address;
  }
  // The prefix has 13 characters, so this address is kMaxLength + 13 long.
  EXPECT_FALSE(opener.Open("https://host/" + std::string(UrlOpener::kMaxLength, 'a')));
  EXPECT_EQ(spawns, 0);
}

TEST(UrlOpener, ASpawnFailureIsAWarningNotACrash) {
  UrlOpener opener([](const std::vector<std::string>&) { return false; });
  ScopedLogCapture log;
  EXPECT_FALSE(opener.Open("https://quorvane.example"));
  EXPECT_EQ(log.Warnings(), 1);
  // The real spawner reports a program that is not there.
  EXPECT_FALSE(UrlOpener::SpawnDetached({"driftwink-no-such-program-xyz", "x"}));
}

TEST(UrlOpener, TheStartedProgramInheritsNoFileOfTheGame) {
  // mkdtemp writes the final name over the X's, so this has to be a writable array.
  char folder[] = "/tmp/url-opener-XXXXXX";
  ASSERT_TRUE(::mkdtemp(folder));
  const std::string listing = std::string(folder) + "/fds";
  // Opened the careless way, without close-on-exec, as a library might; numbered above anything
  // the listing program opens itself.
  const int opened = ::open((std::string(folder) + "/stray").c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(opened, 3);
  // dup2 leaves close-on-exec off on the new descriptor, so 57 would reach the child unless the
  // spawner closes it.
  const int stray = ::dup2(opened, 57);
  ::close(opened);
  ASSERT_EQ(stray, 57);
  // The list is written under another name and then renamed within the folder, so the polling
  // below can't read a half-written one.
  ASSERT_TRUE(UrlOpener::SpawnDetached({"sh", "-c", "ls /proc/self/fd > " + listing + ".part && mv " + listing + ".part " + listing}));
  std::string fds;
  // Waits up to about 5 seconds (500 times 10 ms). While the file is missing the read fails and
  // fds stays empty; the '\0' delimiter takes in all lines at once.
  for (int i = 0; i < 500 && fds.empty(); ++i) {
    ::usleep(10000);
    std::ifstream in(listing);
    std::getline(in, fds, '\0');
  }
  ::close(stray);
  std::filesystem::remove_all(folder);
  // Checked only after the cleanup, so a failure here leaves neither the folder nor the descriptor
  // behind.
  ASSERT_FALSE(fds.empty());
  // The listing holds 0, 1, 2 and the descriptor ls itself opened on /proc/self/fd.
  std::istringstream numbers(fds);
  int count = 0;
  for (int fd = 0; numbers >> fd;) {
    EXPECT_NE(fd, stray);
    ++count;
  }
  // The upper bound also catches inherited descriptors other than 57.
  EXPECT_LE(count, 4) << fds;
}

TEST(UrlOpener, LoggingOnlyStartsNothingButAnswersAndListsEveryAcceptedAddress) {
  int spawns = 0;
  UrlOpener opener([&](const std::vector<std::string>&) { return ++spawns > 0; });
  opener.SetLogOnly(true);
  ScopedLogCapture log;
  EXPECT_TRUE(opener.Open("https://quorvane.example/privacy"));
  EXPECT_TRUE(opener.Open("mailto:support@quorvane.example"));
  EXPECT_FALSE(opener.Open("file:///etc/passwd"));  // still refused, still a warning
  EXPECT_EQ(spawns, 0);
  EXPECT_EQ(log.Warnings(), 1);
  EXPECT_TRUE(log.Contains("Not opening https://quorvane.example/privacy (this run starts no outside program)"));
  // The refused file address is not listed, only the two accepted ones in order.
  EXPECT_EQ(opener.Opened(), (std::vector<std::string>{"https://quorvane.example/privacy", "mailto:support@quorvane.example"}));

  opener.SetLogOnly(false);  // a windowed session opens for real
  EXPECT_TRUE(opener.Open("https://quorvane.example/"));
  EXPECT_EQ(spawns, 1);
  EXPECT_EQ(opener.Opened().back(), "https://quorvane.example/");
}

}  // namespace
}  // namespace engine

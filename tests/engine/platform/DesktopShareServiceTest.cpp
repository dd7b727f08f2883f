// Tests of the desktop's sharing on real files: saved pictures, the clipboard, the addresses opened and the toast.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/platform/DesktopShareService.h"
#include "engine/platform/Harness.h"
#include "engine/platform/ShareAddress.h"
#include "engine/platform/UrlOpener.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Three bytes per pixel, row by row from the top. Red tells left from right, green top from
// bottom, and blue carries the column, so a picture that comes back flipped, shifted or with its
// channels swapped no longer matches. In a 64x48 picture the pixel at (40, 30) is right and low:
// 250, 200, 40.
RgbPicture Quadrants(int w, int h) {
  RgbPicture p;
  p.w = w;
  p.h = h;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool right = x >= w / 2, low = y >= h / 2;
      p.bytes.insert(p.bytes.end(), {static_cast<std::uint8_t>(right ? 250 : 10), static_cast<std::uint8_t>(low ? 200 : 30),
                                     static_cast<std::uint8_t>(x % 256)});
    }
  }
  return p;
}

// Lists whatever the folder holds, not just pictures, so a stray file would upset the counts
// below. A folder that does not exist gives an empty list instead of an exception, and sorting
// makes up for the unspecified order of a directory listing.
std::vector<fs::path> Pngs(const std::string& folder) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) out.push_back(entry.path());
  std::sort(out.begin(), out.end());
  return out;
}

// The desktop service of a harness, with an opener whose every start is recorded.
class DesktopShare : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime().SetService<UrlOpener>(&opener);
    // The two apps differ in their last field: app.picture names a page to post a picture from,
    // used when there is neither text nor link. The two fields before it are the names of the
    // address parameters for the text and for the link.
    share().WriteShareSettings({{{"app.words", "https://share.example/intent", "text", "url", ""},
                                 {"app.picture", "https://share.example/sharer", "quote", "u", "https://share.example/"}},
                                "https://store.example/game",
                                2.0});
  }
  // The opener is declared after the harness and so is destroyed before it. Taking it out of the
  // runtime here keeps the harness from being torn down with a pointer to a dead service.
  void TearDown() override { runtime().SetService<UrlOpener>(nullptr); }

  Runtime& runtime() { return harness.GetRuntime(); }
  // The cast to a reference throws if the harness runs another share service, so a wrong setup
  // ends the test at once.
  DesktopShareService& share() { return dynamic_cast<DesktopShareService&>(harness.Services().Share()); }

  Harness harness;
  std::vector<std::vector<std::string>> started;
  bool startsSucceed = true;
  // Every attempt is recorded before the result is given, so a start that fails is counted too.
  // The lambda uses the two members above, which have to be declared before the opener to outlive
  // it.
  UrlOpener opener{[this](const std::vector<std::string>& argv) {
    started.push_back(argv);
    return startsSucceed;
  }};
};

TEST_F(DesktopShare, NativeShareSavesThePictureAsPngPutsTheTextOnTheClipboardAndSaysSo) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();  // the dummy driver's clipboard
  const RgbPicture picture = Quadrants(64, 48);
  const ShareResult result = share().Share({"Driftwink - Zadazir", "https://q.example/", picture});
  EXPECT_TRUE(result.ok) << result.error;

  const std::vector<fs::path> saved = Pngs(share().ScreenshotFolder());
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].extension(), ".png");
  EXPECT_EQ(saved[0].filename().string().rfind("screenshot-", 0), 0u) << saved[0];
  const auto back = Screenshot::LoadImage(saved[0].string());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->w, 64);
  EXPECT_EQ(back->h, 48);
  // Equal byte for byte, which holds because PNG loses nothing.
  EXPECT_EQ(back->bytes, picture.bytes);

  char* clip = SDL_GetClipboardText();
  EXPECT_STREQ(clip, "Driftwink - Zadazir\nhttps://q.example/");
  // SDL hands out its own allocation here, and the caller has to give it back with SDL_free.
  SDL_free(clip);
  // Video is shut down again so that the next test, which counts on there being no clipboard, does
  // not inherit one when run in the same process.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);

  const std::string toast = share().ToastText();
  EXPECT_NE(toast.find(share().ScreenshotFolder()), std::string::npos) << toast;
  EXPECT_NE(toast.find(saved[0].filename().string()), std::string::npos) << toast;
  EXPECT_NE(toast.find("clipboard"), std::string::npos) << toast;
  EXPECT_TRUE(started.empty());

  // A second share in the same second keeps the first picture.
  EXPECT_TRUE(share().Share({"", "", picture}).ok);
  EXPECT_EQ(Pngs(share().ScreenshotFolder()).size(), 2u);

  // The toast goes after its time, on the unscaled clock.
  harness.Step(60);
  // The two steps bracket the toast's time: still there after 60 frames, gone after 130.
  EXPECT_FALSE(share().ToastText().empty());
  harness.Step(70);
  EXPECT_TRUE(share().ToastText().empty());
  // The toast's object itself is gone, not just its text.
  EXPECT_EQ(runtime().FindObject(DesktopShareService::kToastName), nullptr);
}

TEST_F(DesktopShare, WithoutAClipboardTheShareFailsButThePictureIsStillSaved) {
  ScopedLogCapture log;
  // SDL's video was not started in this test, and without it SDL has no clipboard to offer.
  const ShareResult result = share().Share({"title", "", Quadrants(8, 8)});
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("clipboard"), std::string::npos);
  EXPECT_EQ(Pngs(share().ScreenshotFolder()).size(), 1u);
  EXPECT_NE(share().ToastText().find("could not be put on the clipboard"), std::string::npos);
}

TEST_F(DesktopShare, AnAppShareOpensItsWebPageWithEveryTextEncodedAsOneArgument) {
  // Each character here would do harm if sent raw: '&' would start another parameter, '#' would
  // cut the address off, and the quotes and the newline could split the argument. The last two
  // bytes are one letter in UTF-8. The link has a query and a fragment of its own, which must stay
  // inside the url parameter.
  const std::string text = "Say \"hi\" & 'bye' #1\nnext line caf\xC3\xA9";
  const std::string link = "https://q.example/a b?x=1&y=2#top";
  EXPECT_TRUE(share().ShareToApp("app.words", {text, link, Quadrants(4, 4)}).ok);
  ASSERT_EQ(started.size(), 1u);
  ASSERT_EQ(started[0].size(), 2u);
  const std::string& address = started[0][1];
  EXPECT_EQ(address, "https://share.example/intent?text=" + ShareAddress::PercentEncode(text) +
                         "&url=" + ShareAddress::PercentEncode(link));
  // The expected address above is built with the same encoder, so this looks at the result
  // independently. '&' is not in the list, since one rightly stands between the two parameters.
  EXPECT_EQ(address.find_first_of(" \n\"'#"), std::string::npos) << address;
  EXPECT_TRUE(UrlOpener::IsAllowed(address));
  // The picture, which an address cannot carry, is saved as for a native share.
  EXPECT_EQ(Pngs(share().ScreenshotFolder()).size(), 1u);
  EXPECT_NE(share().ToastText().find("browser"), std::string::npos);

  // Picture only: the page to post it from.
  EXPECT_TRUE(share().ShareToApp("app.picture", {"", "", Quadrants(4, 4)}).ok);
  EXPECT_EQ(started.back(), (std::vector<std::string>{"xdg-open", "https://share.example/"}));
}

TEST_F(DesktopShare, MailReviewAndPagesGoThroughTheOpener) {
  EXPECT_TRUE(share().ComposeMail({"support@quorvane.example", "Feedback", "Hi,"}).ok);
  EXPECT_TRUE(share().RequestReview().ok);
  EXPECT_TRUE(share().OpenAddress("https://quorvane.example/social/twitter").ok);
  // The comma in the mail's body becomes %2C, while the '@' of the recipient stays as it is.
  const std::vector<std::vector<std::string>> expected{
      {"xdg-open", "mailto:support@quorvane.example?subject=Feedback&body=Hi%2C"},
      {"xdg-open", "https://store.example/game"},
      {"xdg-open", "https://quorvane.example/social/twitter"}};
  EXPECT_EQ(started, expected);
  EXPECT_TRUE(Pngs(share().ScreenshotFolder()).empty());
}

TEST_F(DesktopShare, AnAddressThatCannotBeOpenedIsLoggedAndToldNeverSilent) {
  struct Case {
    const char* what;
    std::function<ShareResult()> request;
    // Whether the opener gets as far as trying to start a program. A refused scheme and an unknown
    // app must fail before that.
    bool spawns;
  };
  const Case cases[] = {
      {"refused scheme", [&] { return share().OpenAddress("file:///etc/passwd"); }, false},
      {"script", [&] { return share().OpenAddress("javascript:alert(1)"); }, false},
      {"no browser", [&] { return share().OpenAddress("https://quorvane.example/"); }, true},
      {"no mail program", [&] { return share().ComposeMail({"s@q.example", "S", "B"}); }, true},
      {"unknown app", [&] { return share().ShareToApp("app.unknown", {"t", "", {}}); }, false},
  };
  // From here on every start is recorded but reports failure, as if the desktop had no program to
  // run.
  startsSucceed = false;
  for (const Case& c : cases) {
    started.clear();
    // Captured anew for each case, so a warning from the case before cannot satisfy this one.
    ScopedLogCapture log;
    const ShareResult result = c.request();
    EXPECT_FALSE(result.ok) << c.what;
    EXPECT_FALSE(result.error.empty()) << c.what;
    EXPECT_EQ(started.size(), c.spawns ? 1u : 0u) << c.what;
    if (std::string(c.what) != "unknown app") {
      EXPECT_GE(log.Warnings(), 1) << c.what;
      EXPECT_NE(share().ToastText().find("Could not open"), std::string::npos) << c.what;
    }
  }
  // With no store page set there is nothing to open, and the player is told.
  share().WriteShareSettings({});
  EXPECT_FALSE(share().RequestReview().ok);
  EXPECT_NE(share().ToastText().find("could not be opened"), std::string::npos);
}

TEST_F(DesktopShare, AnAppIsInstalledWhenItsSharePageCanBeOpened) {
  EXPECT_TRUE(share().IsAppInstalled("app.words"));
  EXPECT_FALSE(share().IsAppInstalled("app.unknown"));

  // The real opener needs xdg-open on PATH.
  UrlOpener real;
  runtime().SetService<UrlOpener>(&real);
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder.
  const fs::path bin = fs::temp_directory_path() / ("share-path-" + std::to_string(::getpid()));
  fs::create_directories(bin);
  // Copied at once, because the pointer from getenv may not survive the setenv that follows.
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", bin.c_str(), 1);
  // PATH is now the empty folder alone, so an xdg-open installed on the machine cannot be found.
  EXPECT_FALSE(share().IsAppInstalled("app.words"));
  {
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nexit 0\n";
  }
  EXPECT_FALSE(share().IsAppInstalled("app.words"));  // not executable yet
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  // The same opener has answered no twice and now says yes, so the answer has to be looked up each
  // time and not remembered.
  EXPECT_TRUE(share().IsAppInstalled("app.words"));
  ::setenv("PATH", oldPath.c_str(), 1);
  fs::remove_all(bin);

  ScopedLogCapture log;
  share().AppNotInstalled("app.words");
  EXPECT_EQ(log.Warnings(), 1);
  EXPECT_NE(share().ToastText().find("no web browser"), std::string::npos);
}

// The real opener with xdg-open a script of the test's own, first on PATH.
class DesktopShareWithAnOpener : public DesktopShare {
 protected:
  // Has to be called first in every test of this fixture, since TearDown puts back the PATH that
  // is saved here. The folder goes in front of the old PATH, so the script is found before any
  // installed xdg-open while other programs stay reachable.
  void InstallOpener(const std::string& body) {
    bin = fs::temp_directory_path() / ("share-opener-" + std::to_string(::getpid()));
    fs::create_directories(bin);
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\n" << body << "\n";
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    runtime().SetService<UrlOpener>(&real);
  }
  void TearDown() override {
    ::setenv("PATH", oldPath.c_str(), 1);
    fs::remove_all(bin);
    DesktopShare::TearDown();
  }
  // Steps frames until the reaper has seen the opener end and a frame has told it.
  bool UntilToast(const std::string& words) {
    // Up to 500 rounds of 10 ms, about five seconds. The sleep gives the script, a separate
    // process, real time to end, and looking after every frame catches the toast before it
    // expires.
    for (int i = 0; i < 500; ++i) {
      harness.Step(1);
      if (share().ToastText().find(words) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  UrlOpener real;
  fs::path bin;
  std::string oldPath;
};

TEST_F(DesktopShareWithAnOpener, AnOpenerThatStartsButFailsIsLoggedAndToldLater) {
  InstallOpener("exit 4");  // xdg-open's "the action failed": no handler, no browser
  ScopedLogCapture log;
  // The request succeeds because the program did start; that it fails can be known only once it
  // has ended.
  EXPECT_TRUE(share().OpenAddress("https://quorvane.example/social/facebook").ok);
  EXPECT_TRUE(UntilToast("Could not open https://quorvane.example/social/facebook"));
  EXPECT_TRUE(log.Contains("Share: the system could not open https://quorvane.example/social/facebook"));
}

TEST_F(DesktopShareWithAnOpener, AnOpenerThatSucceedsLeavesNoComplaint) {
  const fs::path seen = fs::temp_directory_path() / ("share-opened-" + std::to_string(::getpid()));
  // The script writes how many arguments it got, a bar and the first of them, so an address split
  // by the shell or the opener would show up as a count other than 1.
  InstallOpener("printf '%s|%s' \"$#\" \"$1\" > '" + seen.string() + "'");
  ScopedLogCapture log;
  const std::string text = "a b\"c'&#\n\xC3\xA9";
  ASSERT_TRUE(share().ShareToApp("app.words", {text, "", {}}).ok);
  std::string written;
  // Until the script has written its file the stream fails to open and the text stays empty, which
  // keeps the loop going. Reading up to a null byte instead of a newline would also show a newline
  // that slipped through unencoded.
  for (int i = 0; i < 500 && written.empty(); ++i) {
    harness.Step(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(seen);
    std::getline(in, written, '\0');
  }
  // One argument, the encoded address, as the script received it.
  EXPECT_EQ(written, "1|https://share.example/intent?text=" + ShareAddress::PercentEncode(text));
  // A few more frames, so that a complaint about the ended opener would have a chance to appear
  // before the warnings are counted.
  harness.Step(5);
  EXPECT_EQ(log.Warnings(), 0);
  fs::remove(seen);
}

}  // namespace
}  // namespace engine

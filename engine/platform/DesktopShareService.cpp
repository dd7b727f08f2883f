// DesktopShareService: saving the pictures, the clipboard, the addresses opened and the toast.
#include "engine/platform/DesktopShareService.h"

#include <SDL.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/platform/ShareAddress.h"
#include "engine/platform/UrlOpener.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

namespace engine {
namespace {

// Carries out the game's share requests on a desktop: pictures are saved as PNG files under the
// data folder, text goes to the clipboard, and app, mail and store addresses go to the runtime's
// UrlOpener. Each request that does something tells the player through a toast and the caller
// through a ShareResult. The constructor registers the object with the runtime as ShareService and
// as a subsystem, so the runtime must outlive it. OnFrameBegin then reports addresses that failed
// late and takes the toast down when its time is up.
const ShareAppAddress* FindApp(const ShareSettings& settings, std::string_view app) {
  for (const ShareAppAddress& entry : settings.apps) {
    if (entry.app == app) return &entry;
  }
  return nullptr;
}

/// Long addresses (a mail with its body) are cut for the toast; the log has them whole.
std::string Shortened(const std::string& address) {
  constexpr std::size_t kMax = 72;
  // 72 bytes pass whole; a 73-byte address becomes its first 69 bytes and three dots, 72 again.
  return address.size() <= kMax ? address : address.substr(0, kMax - 3) + "...";
}

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  // Eight digits, a dash and six digits: 15 characters and the terminator, well inside the buffer.
  // It is local time, so the same stamp can come round again when the clock is set back.
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

bool PutOnClipboard(const std::string& text, std::string& error) {
  // SDL's clipboard belongs to its video subsystem, which a run without a window may not have
  // started.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    error = "no clipboard without a window";
    return false;
  }
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    error = std::string("the clipboard refused the text: ") + SDL_GetError();
    return false;
  }
  return true;
}

}  // namespace

DesktopShareService::DesktopShareService(Runtime& runtime, std::string dataDir)
    : runtime_(runtime), dataDir_(std::move(dataDir)) {
  runtime_.SetService<ShareService>(this);
  runtime_.AddSubsystem(this);
}

DesktopShareService::~DesktopShareService() {
  // The toast was kept out of scene unloading by DontDestroyOnLoad, so it has to be destroyed
  // here.
  if (GameObject* toast = toast_.Get()) runtime_.Destroy(toast);
  runtime_.RemoveSubsystem(this);
  // Clears the slot only while it still holds this object, so a service registered later is not
  // thrown out.
  if (runtime_.GetService<ShareService>() == this) runtime_.SetService<ShareService>(nullptr);
}

std::string DesktopShareService::ScreenshotFolder() const {
  return (std::filesystem::path(dataDir_) / "screenshots").string();
}

// Returns the saved file's path, or an empty string with the reason in `error`. On success `error`
// is left untouched, which ShareToApp relies on.
std::string DesktopShareService::SavePicture(const RgbPicture& picture, std::string& error) {
  namespace fs = std::filesystem;
  const fs::path folder = ScreenshotFolder();
  std::error_code ec;
  // The error_code form reports failure without throwing, and a folder that already exists is no
  // error.
  fs::create_directories(folder, ec);
  if (ec) {
    error = "cannot make " + folder.string() + ": " + ec.message();
    return {};
  }
  // Two shares in one second get -2, -3, ...: a saved picture is never overwritten.
  const std::string stem = "screenshot-" + Timestamp();
  fs::path path = folder / (stem + ".png");
  for (int n = 2; fs::exists(path, ec) && n < 1000; ++n) path = folder / (stem + "-" + std::to_string(n) + ".png");
  if (!Screenshot::SavePng(picture, path.string())) {
    error = "cannot save the picture to " + path.string();
    return {};
  }
  Log::Info("Share: picture saved to " + path.string());
  return path.string();
}

std::string DesktopShareService::SavedNote(const std::string& path) {
  // Folder and name on lines of their own: a path has no spaces to wrap at.
  const std::filesystem::path p(path);
  return "Picture saved in " + p.parent_path().string() + "\nas " + p.filename().string();
}

// The picture and the text are handled independently: if saving fails, the text is still put on
// the clipboard. `note` gathers the player's wording and `failures` the reasons for the caller,
// joined by "; ", so one failed half makes the whole result Failed.
ShareResult DesktopShareService::Share(const ShareContent& content) {
  std::string note;
  std::string failures;
  auto failed = [&failures](const std::string& why) { failures += (failures.empty() ? "" : "; ") + why; };

  if (content.picture) {
    std::string error;
    const std::string path = SavePicture(*content.picture, error);
    if (path.empty()) {
      failed(error);
      note += "The picture could not be saved.";
    } else {
      note += SavedNote(path);
    }
  }
  std::string text = content.text;
  // Text and link go on separate lines; a link alone gets no leading newline.
  if (!content.link.empty()) text += text.empty() ? content.link : "\n" + content.link;
  if (!text.empty()) {
    std::string error;
    if (PutOnClipboard(text, error)) {
      note += note.empty() ? "" : "\n";
      note += content.link.empty() ? "The text is on the clipboard." : "The text and link are on the clipboard.";
    } else {
      failed(error);
      note += note.empty() ? "" : "\n";
      note += "The text could not be put on the clipboard.";
    }
  }
  // Reached with no picture, text or link. No failure was recorded, so the caller still gets Ok.
  if (note.empty()) note = "Nothing to share.";
  ShowToast(note);
  return failures.empty() ? ShareResult::Ok() : ShareResult::Failed(failures);
}

bool DesktopShareService::IsAppInstalled(std::string_view app) {
  const ShareAppAddress* entry = FindApp(settings_, app);
  const UrlOpener* urls = runtime_.GetService<UrlOpener>();
  return entry && urls && urls->CanOpen(entry->address);
}

ShareResult DesktopShareService::ShareToApp(std::string_view app, const ShareContent& content) {
  const ShareAppAddress* entry = FindApp(settings_, app);
  if (!entry) return ShareResult::Failed("no share address for " + std::string(app));
  const std::string address = ShareAddress::ForApp(*entry, content);
  // The address is opened before the picture is saved, so a failed open leaves no file behind.
  if (UrlOpener* urls = runtime_.GetService<UrlOpener>(); !urls || !urls->Open(address)) {
    ShowToast("Could not open " + Shortened(address));
    return ShareResult::Failed("could not open " + address);
  }
  std::string note = "Opened in your browser.";
  std::string error;
  if (content.picture) {
    const std::string path = SavePicture(*content.picture, error);
    note += path.empty() ? "\nThe picture could not be saved." : "\n" + SavedNote(path);
  }
  ShowToast(note);
  // `error` is filled only when SavePicture failed. The caller then gets Failed although the page
  // was opened.
  return error.empty() ? ShareResult::Ok() : ShareResult::Failed(error);
}

void DesktopShareService::AppNotInstalled(std::string_view app) {
  const ShareAppAddress* entry = FindApp(settings_, app);
  // The log tells a missing address apart from one that nothing can open; the player sees the same
  // toast for both.
  Log::Warning("Share: cannot open the share page for " + std::string(app) +
               (entry ? ": no program on PATH opens " + entry->address : ": no share address set"));
  ShowToast("Could not open the share page: no web browser was found.");
}

ShareResult DesktopShareService::ComposeMail(const MailContent& mail) {
  return Open(ShareAddress::Mailto(mail), "the mail program");
}

ShareResult DesktopShareService::RequestReview() {
  if (settings_.storePageAddress.empty()) {
    ShowToast("The store page could not be opened.");
    return ShareResult::Failed("no store page address");
  }
  return Open(settings_.storePageAddress, Shortened(settings_.storePageAddress));
}

ShareResult DesktopShareService::OpenAddress(std::string_view address) {
  const std::string whole(address);
  return Open(whole, Shortened(whole));
}

// `what` is the short wording for the toast, while the result carries the whole address. Ok means
// that the opener took the request; a failure after that comes through TakeFailedOpens in
// OnFrameBegin.
ShareResult DesktopShareService::Open(const std::string& address, const std::string& what) {
  UrlOpener* urls = runtime_.GetService<UrlOpener>();
  if (!urls) {
    // Falls through to the same toast and failure as an opener that refused.
    Log::Warning("Share: no address opener");
  } else if (urls->Open(address)) {
    return ShareResult::Ok();
  }
  ShowToast("Could not open " + what);
  return ShareResult::Failed("could not open " + address);
}

// ---------------------------------------------------------------------------------------------
// Toast

std::string DesktopShareService::ToastText() const {
  GameObject* toast = toast_.Get();
  if (!toast) return {};
  const UIText* text = toast->GetComponentInChildren<UIText>();
  return text ? text->Text() : std::string();
}

void DesktopShareService::ShowToast(const std::string& text) {
  // Only one toast is up at a time: a new message replaces the old one and starts its own full
  // display time.
  if (GameObject* old = toast_.Get()) runtime_.Destroy(old);
  // A strip near the bottom of the view, over everything but taking no presses: the game goes
  // on underneath while it is up.
  GameObject* root = runtime_.CreateObject(kToastName);
  root->AddComponent<UIRect>()->Stretch();
  root->AddComponent<UICanvas>()->SetSortOrder(kToastSortOrder);
  // Without this, a scene change right after sharing would take the message away with the old
  // scene.
  runtime_.Scenes().DontDestroyOnLoad(root);

  GameObject* panel = runtime_.CreateObject("ShareToastPanel", root);
  panel->AddComponent<UIRect>()->Pin({0.5f, 1.0f}, {980.0f, 250.0f}, {0.0f, -190.0f}, {0.5f, 0.5f});
  auto* image = panel->AddComponent<UIImage>();
  image->SetColor(Color::Hex(0x1C1C1C, 0.92f));
  image->SetCornerRadius(36.0f);
  image->SetRaycastTarget(false);

  GameObject* label = runtime_.CreateObject(kToastTextName, root);
  // Same anchor and offset as the panel but 60 narrower and 30 lower in height, which leaves a
  // margin of 30 at the sides and 15 above and below.
  label->AddComponent<UIRect>()->Pin({0.5f, 1.0f}, {920.0f, 220.0f}, {0.0f, -190.0f}, {0.5f, 0.5f});
  auto* words = label->AddComponent<UIText>();
  words->SetText(text);
  words->SetFontSize(34.0f);
  words->SetColor(Color::Hex(0xFFFFFF));
  words->SetWrap(true);
  words->SetRaycastTarget(false);

  toast_ = root;
  // Unscaled time, so the toast still runs out while the game is paused or slowed. OnFrameBegin
  // must compare against the same clock.
  toastShownAt_ = runtime_.GetTime().UnscaledNow();
  std::string line = text;
  // Line breaks become spaces so that the message stays one line in the log.
  std::replace(line.begin(), line.end(), '\n', ' ');
  Log::Info("Share: " + line);
}

void DesktopShareService::OnFrameBegin() {
  // An opener that started but then failed (no handler, no browser) is told here, a frame or
  // two after the request seemed to go through.
  for (const std::string& address : UrlOpener::TakeFailedOpens()) {
    Log::Warning("Share: the system could not open " + address);
    ShowToast("Could not open " + Shortened(address));
  }
  GameObject* toast = toast_.Get();
  // With toastSeconds at 3, a toast shown at 10.0 goes on the first frame at or after 13.0. The
  // setting is read every frame, so a change also applies to a toast already up.
  if (toast && runtime_.GetTime().UnscaledNow() - toastShownAt_ >= settings_.toastSeconds) {
    runtime_.Destroy(toast);
    toast_ = nullptr;
  }
}

}  // namespace engine

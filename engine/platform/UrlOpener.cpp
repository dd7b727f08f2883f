// UrlOpener: the address rules and the xdg-open spawn.
#include "engine/platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/runtime/Log.h"

extern char** environ;

namespace engine {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

/// Filled by the reaper threads, emptied on the main thread. Never destroyed: a reaper may
/// still finish while the process exits.
struct FailedOpens {
  std::mutex mutex;
  std::vector<std::string> addresses;
};

FailedOpens& Failed() {
  static FailedOpens* failed = new FailedOpens;
  return *failed;
}

}  // namespace

UrlOpener::UrlOpener() : spawner_(&UrlOpener::SpawnDetached), spawnsForReal_(true) {}

UrlOpener::UrlOpener(Spawner spawner) : spawner_(std::move(spawner)) {}

bool UrlOpener::IsAllowed(std::string_view address) {
  if (address.empty() || address.size() > kMaxLength) return false;
  for (const char c : address) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F) return false;
  }
  std::string_view rest;
  if (StartsWithNoCase(address, "https://")) {
    rest = address.substr(8);
  } else if (StartsWithNoCase(address, "http://")) {
    rest = address.substr(7);
  } else if (StartsWithNoCase(address, "mailto:")) {
    rest = address.substr(7);
    return !rest.empty() && rest.front() != '?';
  } else {
    return false;
  }
  // A host must follow the scheme: "https://" alone or "https:///path" opens nothing sensible.
  const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  return !host.empty() && host.front() != '@' && host.front() != ':';
}

bool UrlOpener::Open(std::string_view address) {
  if (!IsAllowed(address)) {
    Log::Warning("Refused to open an address that is not http, https or mailto");
    return false;
  }
  if (logOnly_) {
    Log::Info("Not opening " + std::string(address) + " (this run starts no outside program)");
    opened_.emplace_back(address);
    return true;
  }
  if (!spawner_ || !spawner_({"xdg-open", std::string(address)})) {
    Log::Warning("Could not start xdg-open to open an address");
    return false;
  }
  opened_.emplace_back(address);
  return true;
}

bool UrlOpener::CanOpen(std::string_view address) const {
  if (!IsAllowed(address)) return false;
  if (logOnly_) return true;  // a run that starts nothing answers as Open would: yes
  if (!spawner_) return false;
  if (!spawnsForReal_) return true;
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (true) {
    const std::size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    // An empty entry is the current folder, as for posix_spawnp.
    const std::string candidate = (folder.empty() ? std::string(".") : std::string(folder)) + "/xdg-open";
    if (::access(candidate.c_str(), X_OK) == 0) return true;
    if (colon == std::string_view::npos) return false;
    rest.remove_prefix(colon + 1);
  }
}

bool UrlOpener::SpawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // Every file of ours is opened close-on-exec; closing all but the standard three in the child
  // as well keeps out whatever a library opened without it (the browser gets none of them).
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  pid_t pid = 0;
  const int error = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    Log::Warning(std::string("posix_spawnp failed: ") + std::strerror(error));
    return false;
  }
  // xdg-open hands over to the browser and ends soon; reap it off the main thread so it leaves
  // no zombie behind and the frame never waits for it.
  std::thread([pid, address = argv.back()] {
    int status = 0;
    pid_t reaped = 0;
    while ((reaped = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    // No handler for the address, no browser: the program says so only by its exit status.
    if (reaped == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
      FailedOpens& failed = Failed();
      const std::lock_guard<std::mutex> lock(failed.mutex);
      failed.addresses.push_back(address);
    }
  }).detach();
  return true;
}

std::vector<std::string> UrlOpener::TakeFailedOpens() {
  FailedOpens& failed = Failed();
  const std::lock_guard<std::mutex> lock(failed.mutex);
  return std::exchange(failed.addresses, {});
}

}  // namespace engine

// UrlOpener: opens a web or e-mail address in the user's browser or mail program.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Hands an address to `xdg-open`, started with an argument vector (never through a shell, so
/// nothing in the address is ever interpreted). Only http, https and mailto addresses are
/// passed on; anything else is refused with a warning. Registered as a runtime service so the
/// game's link buttons reach it with GetService<UrlOpener>().
///
/// Headless and replayed runs must touch nothing outside the game: there the opener is set to
/// log only (SetLogOnly), so an accepted address is logged and counted as opened, and nothing
/// is started. Either way every accepted address is kept, in order (Opened), for the run report.
class UrlOpener {
 public:
  /// Starts a program with these arguments (argv[0] is the program, looked up on PATH);
  /// false when it could not be started.
  using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

  /// Spawns xdg-open for real.
  UrlOpener();
  /// For tests: record what would have been started instead.
  explicit UrlOpener(Spawner spawner);

  /// Opens the address; false (and a warning) when it is refused or the opener cannot start.
  /// Logging only, an allowed address answers true without starting anything.
  bool Open(std::string_view address);

  /// Whether Open would hand this address on: it is allowed and, for the real spawner,
  /// xdg-open is an executable on PATH (a test's spawner takes every allowed address); in a
  /// log-only run every allowed address.
  bool CanOpen(std::string_view address) const;
  /// Log only: nothing is ever started (headless and replayed runs).
  void SetLogOnly(bool logOnly) { logOnly_ = logOnly; }
  bool LogOnly() const { return logOnly_; }
  /// Every address accepted so far (opened, or logged only), oldest first.
  const std::vector<std::string>& Opened() const { return opened_; }

  /// An address that may be opened: http:// or https:// with a host, or mailto: with a
  /// recipient; no spaces or control characters; at most kMaxLength bytes.
  static bool IsAllowed(std::string_view address);
  static constexpr std::size_t kMaxLength = 2048;

  /// posix_spawnp of argv, with no file of the game's open in the child but the standard
  /// three; the child is reaped in the background. When it ends in failure (an exit status
  /// other than 0, or a signal), its last argument is kept for TakeFailedOpens.
  static bool SpawnDetached(const std::vector<std::string>& argv);
  /// The addresses whose started opener has failed since the last call, oldest first (the
  /// system had no handler or no browser for them). For the main thread to tell the player.
  static std::vector<std::string> TakeFailedOpens();

 private:
  Spawner spawner_;
  bool spawnsForReal_ = false;
  bool logOnly_ = false;
  std::vector<std::string> opened_;
};

}  // namespace engine

// UniqueFd: a file descriptor closed on every way out of its scope.
#pragma once

#include <unistd.h>

namespace engine {

/// Owns one descriptor (or none: -1) and closes it when destroyed, unless Release hands it on.
/// A failed close after writing is the writer's to report: it closes itself and checks.
class UniqueFd {
 public:
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int Get() const { return fd_; }
  /// Gives the descriptor up without closing it.
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

}  // namespace engine

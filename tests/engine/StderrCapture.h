// StderrCapture: test helper that catches what is written to stderr, and ReadAll for the files tests read.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace engine {

/// The whole text of a file; empty when it cannot be read.
inline std::string ReadAll(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

/// While alive, whatever goes to stderr (file descriptor 2) lands in a temporary file instead;
/// Stop() puts stderr back and answers what was written. The file goes with the capture.
class StderrCapture {
 public:
  StderrCapture() {
    char pattern[] = "/tmp/stderr-capture-XXXXXX";
    const int fd = ::mkstemp(pattern);
    path_ = pattern;
    std::fflush(stderr);
    saved_ = ::dup(2);
    ::dup2(fd, 2);
    ::close(fd);
  }
  ~StderrCapture() {
    Stop();
    std::filesystem::remove(path_);
  }
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  std::string Stop() {
    if (saved_ >= 0) {
      std::fflush(stderr);
      ::dup2(saved_, 2);
      ::close(saved_);
      saved_ = -1;
    }
    return ReadAll(path_);
  }

 private:
  std::string path_;
  int saved_ = -1;
};

}  // namespace engine

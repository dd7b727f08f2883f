// ScratchFolder: a fresh folder for a fuzz target's files, in memory where the machine has
// /dev/shm (the store flushes every save to the disk, thousands of times a second). Made inside
// $DRIFTWINK_FUZZ_SCRATCH when set: scripts/fuzz removes that folder after each run (libFuzzer
// ends without running the destructor here).
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

inline const std::string& ScratchFolder(const char* name) {
  struct Folder {
    std::string path;
    ~Folder() {
      std::error_code ignored;
      if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
  };
  static const Folder folder = [name] {
    const char* given = std::getenv("DRIFTWINK_FUZZ_SCRATCH");
    for (const std::string& parent : {std::string(given ? given : "/dev/shm"), std::string("/tmp")}) {
      std::string pattern = parent + "/" + name + "-XXXXXX";
      if (::mkdtemp(pattern.data())) return Folder{pattern};
    }
    std::abort();
  }();
  return folder.path;
}

// Scratch folders for tests: one per test and per process, so two runs of the same suite at once
// (two checkouts, or ctest and a developer's own run) never delete each other's files.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace testsupport {

/// <temp>/<prefix><test name>-<pid>; not created.
inline std::filesystem::path TestFolder(const std::string& prefix) {
  return std::filesystem::temp_directory_path() /
         (prefix + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
          std::to_string(::getpid()));
}

}  // namespace testsupport

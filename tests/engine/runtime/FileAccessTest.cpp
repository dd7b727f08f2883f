// Tests of reading outside files bounded and without blocking, and of exclusive temporaries.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/runtime/FileAccess.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Code = FileAccessResult::Code;
using Links = FileAccess::Links;

// Every test works in a folder of its own under /tmp that holds a ten-byte regular file, a named
// pipe and a symbolic link to the file. Paths are built from dir_, and TearDown removes the whole
// folder, so nothing carries over between tests.
class FileAccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/file-access-XXXXXX";
    ASSERT_TRUE(::mkdtemp(pattern));
    dir_ = pattern;
    std::ofstream(dir_ + "/ten") << "0123456789";
    ASSERT_EQ(::mkfifo((dir_ + "/pipe").c_str(), 0600), 0);
    fs::create_symlink(dir_ + "/ten", dir_ + "/link");
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string dir_;
};

// The limit is inclusive: ten bytes pass with limit 10 and are TOO_LARGE with limit 9. The pipe
// has no writer, so a plain blocking open would hang the test here instead of failing it.
TEST_F(FileAccessTest, ReadsOnlyRegularFilesWithinTheLimitAndNeverWaits) {
  const struct {
    std::string path;
    std::size_t limit;
    Links links;
    Code code;
  } cases[] = {
      {"/ten", 10, Links::FOLLOW, Code::OK},
      {"/ten", 9, Links::FOLLOW, Code::TOO_LARGE},
      {"/missing", 10, Links::FOLLOW, Code::MISSING},
      {"", 10, Links::FOLLOW, Code::NOT_REGULAR},  // the folder itself
      {"/pipe", 10, Links::FOLLOW, Code::NOT_REGULAR},
      {"/link", 10, Links::FOLLOW, Code::OK},
      {"/link", 10, Links::REFUSE, Code::NOT_REGULAR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Starts filled, so a failed read passes only if it clears the caller's string.
    std::string bytes = "left over";
    const FileAccessResult read = FileAccess::ReadBounded(dir_ + c.path, c.limit, bytes, c.links);
    EXPECT_EQ(read.code, c.code) << read.error;
    EXPECT_EQ(bytes, c.code == Code::OK ? "0123456789" : "");
    if (c.code != Code::OK) {
      EXPECT_NE(read.error.find(dir_ + c.path), std::string::npos) << read.error;
    }
  }
  // Devices: one that never ends, one that is always empty.
  for (const char* device : {"/dev/zero", "/dev/null"}) {
    std::string bytes;
    EXPECT_EQ(FileAccess::ReadBounded(device, 1 << 20, bytes).code, Code::NOT_REGULAR) << device;
  }
}

TEST_F(FileAccessTest, ReplacingGoesThroughAFreshOwnerOnlyFileAndNeverThroughALink) {
  const std::string target = dir_ + "/target";
  std::ofstream(target) << "precious";
  ::chmod(target.c_str(), 0644);
  // The path to replace is itself a link to target. A write that followed it, or the link at the
  // temporary name, would overwrite "precious".
  const std::string path = dir_ + "/state.json";
  fs::create_symlink(target, path);
  fs::create_symlink(target, path + ".tmp");  // a link at the old fixed temporary name

  ASSERT_TRUE(FileAccess::ReplaceAtomically(path, "{}"));
  std::string bytes;
  // REFUSE lets this read succeed only if the path is now a regular file and no longer the link.
  ASSERT_TRUE(FileAccess::ReadBounded(path, 16, bytes, Links::REFUSE));
  EXPECT_EQ(bytes, "{}");
  ASSERT_TRUE(FileAccess::ReadBounded(target, 16, bytes));
  EXPECT_EQ(bytes, "precious");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The mask drops the file type bits. The 0644 of the link's target must not carry over to the
  // new file.
  EXPECT_EQ(info.st_mode & 0777u, 0600u);

  // A temporary file that cannot be made leaves nothing behind.
  const std::string inMissingFolder = dir_ + "/no/such/file";
  std::string temporary;
  EXPECT_FALSE(FileAccess::WriteTemporary(inMissingFolder, "x", temporary));
  EXPECT_TRUE(temporary.empty());
}

TEST_F(FileAccessTest, FilesOpenedForWritingCloseOnExec) {
  const int fd = FileAccess::OpenForWriting(dir_ + "/out", true);
  ASSERT_GE(fd, 0);
  // Without this flag a program started by exec would inherit the open descriptor.
  EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC);
  ::close(fd);
}

}  // namespace
}  // namespace engine

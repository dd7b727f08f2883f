// StoreFileSystem: POSIX file operations with fsync, owner-only modes and errno texts.
#include "engine/store/StoreFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

FileResult Failed(std::string_view what, const std::string& path, int error) {
  FileResult result;
  result.code = error == ENOENT ? FileResult::Code::MISSING : FileResult::Code::FAILED;
  result.error = std::string(what) + " " + path + ": " + std::strerror(error);
  return result;
}

// Closes on every path out; a failed close after writing is reported by the writer itself.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

}  // namespace

FileResult StoreFileSystem::ReadFile(const std::string& path, std::size_t maxBytes, std::string& bytes) {
  bytes.clear();
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0) return Failed("cannot open", path, errno);
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) return Failed("cannot inspect", path, errno);
  if (!S_ISREG(info.st_mode)) return Failed("not a file:", path, EISDIR);
  if (static_cast<std::size_t>(info.st_size) > maxBytes) return Failed("too large:", path, EFBIG);

  // Read to the end rather than trusting st_size, in case the file changes under us.
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      bytes.clear();
      return Failed("cannot read", path, error);
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
    if (bytes.size() > maxBytes) {
      bytes.clear();
      return Failed("too large:", path, EFBIG);
    }
  }
  return FileResult::Ok();
}

FileResult StoreFileSystem::WriteFileSynced(const std::string& path, std::string_view bytes) {
  FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (fd.Get() < 0) return Failed("cannot create", path, errno);
  // A left-over file keeps its old mode through O_CREAT; make it owner-only whatever it was.
  if (::fchmod(fd.Get(), 0600) != 0) return Failed("cannot restrict", path, errno);
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd.Get(), bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Failed("cannot write", path, errno);
    }
    written += static_cast<std::size_t>(n);
  }
  if (::fsync(fd.Get()) != 0) return Failed("cannot flush", path, errno);
  if (::close(fd.Release()) != 0) return Failed("cannot close", path, errno);
  return FileResult::Ok();
}

FileResult StoreFileSystem::Rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) {
    FileResult result = Failed("cannot rename", from + " to " + to, errno);
    result.code = FileResult::Code::FAILED;  // a missing source is a failure here, not absence
    return result;
  }
  return FileResult::Ok();
}

FileResult StoreFileSystem::SyncFolder(const std::string& folder) {
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Get() < 0) return Failed("cannot open folder", folder, errno);
  // Some file systems cannot flush a folder (EINVAL); their renames are as durable as they get.
  if (::fsync(fd.Get()) != 0 && errno != EINVAL) return Failed("cannot flush folder", folder, errno);
  return FileResult::Ok();
}

FileResult StoreFileSystem::MakeFolders(const std::string& folder) {
  if (folder.empty()) return Failed("cannot create folder", "\"\"", ENOENT);
  std::size_t at = 0;
  while (at != std::string::npos) {
    at = folder.find('/', at + 1);
    const std::string part = folder.substr(0, at);
    if (::mkdir(part.c_str(), 0700) == 0) {
      // The umask may have taken bits away; the mode is meant exactly.
      ::chmod(part.c_str(), 0700);
    } else if (errno != EEXIST) {
      FileResult result = Failed("cannot create folder", part, errno);
      result.code = FileResult::Code::FAILED;
      return result;
    }
  }
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return Failed("cannot inspect folder", folder, errno);
  if (!S_ISDIR(info.st_mode)) return Failed("not a folder:", folder, ENOTDIR);
  return FileResult::Ok();
}

bool StoreFileSystem::Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

void StoreFileSystem::RemoveFile(const std::string& path) { ::unlink(path.c_str()); }

}  // namespace engine

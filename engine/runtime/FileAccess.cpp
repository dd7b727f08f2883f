// FileAccess: POSIX opens with O_NONBLOCK, O_NOFOLLOW and O_CLOEXEC, and mkostemp temporaries.
#include "engine/runtime/FileAccess.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/runtime/UniqueFd.h"

namespace engine {
namespace {

// Reads files up to a size limit, replaces them atomically and checks them without reading their
// contents. Failures come back as a code with a text naming the path. ReplaceAtomically builds on
// WriteTemporary, which writes through WriteAll; the finished temporary file takes the target's
// place only after it has been flushed and closed.
FileAccessResult Failed(FileAccessResult::Code code, std::string text) {
  FileAccessResult result;
  result.code = code;
  result.error = std::move(text);
  return result;
}

FileAccessResult FromErrno(std::string_view what, const std::string& path, int error) {
  FileAccessResult::Code code = FileAccessResult::Code::FAILED;
  // A missing file gets its own code, so callers can tell it from other failures.
  if (error == ENOENT) code = FileAccessResult::Code::MISSING;
  // O_NOFOLLOW on a link answers ELOOP.
  if (error == ELOOP) return Failed(FileAccessResult::Code::NOT_REGULAR, path + ": a symbolic link, not a file");
  return Failed(code, std::string(what) + " " + path + ": " + std::strerror(error));
}

}  // namespace

FileAccessResult FileAccess::ReadBounded(const std::string& path, std::size_t maxBytes, std::string& bytes,
                                         Links links) {
  // Cleared first, so a failure never leaves the caller with old contents.
  bytes.clear();
  // O_NONBLOCK: opening a pipe with no writer, or a device, must not wait; regular files ignore it.
  const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (links == Links::REFUSE ? O_NOFOLLOW : 0);
  UniqueFd fd(::open(path.c_str(), flags));
  if (fd.Get() < 0) return FromErrno("cannot open", path, errno);
  struct stat info {};
  // Asks the open descriptor, not the path, so the answer is about the very file read below even
  // if the path is replaced meanwhile.
  if (::fstat(fd.Get(), &info) != 0) return FromErrno("cannot inspect", path, errno);
  if (!S_ISREG(info.st_mode)) {
    return Failed(FileAccessResult::Code::NOT_REGULAR,
                  path + ": " + (S_ISDIR(info.st_mode) ? "a folder" : "not a regular file (a device, pipe or socket)"));
  }
  const std::string tooLarge = path + ": larger than " + std::to_string(maxBytes) + " bytes";
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return Failed(FileAccessResult::Code::TOO_LARGE, tooLarge);

  // Read to the end rather than trusting st_size, in case the file changes under us.
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
    if (n < 0) {
      // A signal interrupted the read before any data arrived, so it is simply repeated.
      if (errno == EINTR) continue;
      const int error = errno;
      bytes.clear();
      return FromErrno("cannot read", path, error);
    }
    if (n == 0) break;
    // Tested before appending, so bytes never grows past the limit. With a limit of 20000, a first
    // read of 16384 fits, but 4000 more would make 20384 and is refused.
    if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
      bytes.clear();
      return Failed(FileAccessResult::Code::TOO_LARGE, tooLarge);
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return {};
}

FileAccessResult FileAccess::WriteTemporary(const std::string& path, std::string_view bytes, std::string& temporary) {
  // The temporary file sits beside the target because rename cannot cross file systems. mkostemp
  // overwrites the six X characters in this string with the name it chose.
  temporary = path + ".tmp-XXXXXX";
  // mkostemp creates with O_CREAT | O_EXCL, mode 0600: never through a link someone left there.
  UniqueFd fd(::mkostemp(temporary.data(), O_CLOEXEC));
  if (fd.Get() < 0) {
    const int error = errno;
    FileAccessResult result = FromErrno("cannot create a temporary file for", path, error);
    // A missing folder gives ENOENT, which FromErrno turns into MISSING; for a write that is a
    // plain failure.
    result.code = FileAccessResult::Code::FAILED;
    temporary.clear();
    return result;
  }
  auto fail = [&](std::string_view what) {
    // Saved before unlink, which may set errno itself.
    const int error = errno;
    ::unlink(temporary.c_str());
    FileAccessResult result = FromErrno(what, "a temporary file for " + path, error);
    result.code = FileAccessResult::Code::FAILED;
    temporary.clear();
    return result;
  };
  if (!WriteAll(fd.Get(), bytes)) return fail("cannot write");
  // The contents must reach the disk before the rename, or a crash could leave the target's name
  // on an incomplete file.
  if (::fsync(fd.Get()) != 0) return fail("cannot flush");
  // Release gives up the descriptor so it is closed once, here, where an error can still be
  // reported.
  if (::close(fd.Release()) != 0) return fail("cannot close");
  return {};
}

FileAccessResult FileAccess::ReplaceAtomically(const std::string& path, std::string_view bytes) {
  std::string temporary;
  if (FileAccessResult written = WriteTemporary(path, bytes, temporary); !written) return written;
  // Rename swaps the name in one step: someone opening the path gets the whole old file or the
  // whole new one.
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    FileAccessResult result = FromErrno("cannot rename a temporary file over", path, error);
    result.code = FileAccessResult::Code::FAILED;
    return result;
  }
  // The rename is durable once the folder's entries are.
  if (const int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

int FileAccess::OpenForWriting(const std::string& path, bool append) {
  // The caller owns the descriptor and must close it; -1 means failure, with the reason in errno.
  // The process's umask may narrow the mode 0644.
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | (append ? O_APPEND : O_TRUNC), 0644);
}

bool FileAccess::WriteAll(int fd, std::string_view bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    // One write may take only part of the bytes, so the loop continues from where it stopped.
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

std::string FileAccess::FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // "a/b.txt" gives "a", "/b.txt" gives "/" and a bare "b.txt" gives the current folder.
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

FileAccessResult FileAccess::Inspect(const std::string& path, std::uintmax_t maxBytes) {
  struct stat info {};
  // lstat describes a link itself, not its target, and lets pipes and devices be refused without
  // opening them.
  if (::lstat(path.c_str(), &info) != 0) return FromErrno("cannot inspect", path, errno);
  if (S_ISREG(info.st_mode)) {
    // What lstat saw may have been swapped since: look again at what an open that neither
    // follows nor waits gets.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
    // If a link has taken the file's place, O_NOFOLLOW makes this fail with ELOOP, reported as
    // NOT_REGULAR.
    if (fd < 0) return FromErrno("cannot open", path, errno);
    const int looked = ::fstat(fd, &info);
    const int error = errno;
    ::close(fd);
    if (looked != 0) return FromErrno("cannot inspect", path, error);
  }
  if (S_ISLNK(info.st_mode)) return Failed(FileAccessResult::Code::NOT_REGULAR, path + ": a symbolic link, not a file");
  // Tested again because fstat has refilled info, and the file opened may differ from the one
  // lstat saw.
  if (!S_ISREG(info.st_mode)) {
    return Failed(FileAccessResult::Code::NOT_REGULAR,
                  path + ": " + (S_ISDIR(info.st_mode) ? "a folder" : "not a regular file (a device, pipe or socket)"));
  }
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    return Failed(FileAccessResult::Code::TOO_LARGE, path + ": larger than " + std::to_string(maxBytes) + " bytes");
  }
  return {};
}

}  // namespace engine

// FileAccess: reading files that come from outside with a size limit, and writing files through exclusive temporaries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// The outcome of reading or writing one file; `error` says what failed and why, naming the path.
struct FileAccessResult {
  enum class Code {
    OK,
    MISSING,      // nothing has this name
    NOT_REGULAR,  // a folder, a device, a pipe, a socket (or a link, where links are refused)
    TOO_LARGE,    // more than the reader's limit
    FAILED,       // anything else (permissions, I/O errors, a full disk)
  };
  Code code = Code::OK;
  std::string error;

  explicit operator bool() const { return code == Code::OK; }
  bool Missing() const { return code == Code::MISSING; }
};

/// Every file the game reads from outside (replays, the tuning file, the settings store and its
/// key, the window state) goes through ReadBounded, so none of them can hang the start on a pipe
/// or a device, or fill the memory with an endless file. Every descriptor is opened close-on-exec,
/// so a program the game starts (the browser) inherits none of them.
class FileAccess {
 public:
  /// Whether a symbolic link at the path itself is followed or refused (the parent folders are
  /// always followed).
  enum class Links { FOLLOW, REFUSE };

  /// The whole content of a regular file of at most `maxBytes`, read without ever blocking on
  /// the open. MISSING when nothing is there; NOT_REGULAR for anything but a regular file;
  /// TOO_LARGE beyond the limit (also when the file grows while being read).
  static FileAccessResult ReadBounded(const std::string& path, std::size_t maxBytes, std::string& bytes,
                                      Links links = Links::FOLLOW);

  /// The checks of ReadBounded without the read, for a file another library opens itself (the
  /// game-service database): a regular file of at most `maxBytes`, a link at the path refused.
  /// Anything that is not a regular file is refused from lstat, never opened (opening a device
  /// can do things); a regular file is then opened without blocking or following and fstat'ed,
  /// so a swap between the two looks is caught too.
  static FileAccessResult Inspect(const std::string& path, std::uintmax_t maxBytes);

  /// Creates a new file beside `path`, named after it ("<path>.tmp-XXXXXX"), exclusively (never
  /// through a link or over anything already there), owner-only, writes `bytes` and flushes them
  /// to the disk. On success `temporary` names the file; on failure nothing is left behind.
  static FileAccessResult WriteTemporary(const std::string& path, std::string_view bytes, std::string& temporary);

  /// WriteTemporary, then renames it over `path` and flushes the folder: a crash leaves the old
  /// file or the new one, and a link at `path` is replaced, never written through.
  static FileAccessResult ReplaceAtomically(const std::string& path, std::string_view bytes);

  /// Opens a file for writing (created 0644 when missing, appended or truncated), close-on-exec;
  /// -1 with errno set when it cannot.
  static int OpenForWriting(const std::string& path, bool append);

  /// Writes all of `bytes` to the descriptor; false with errno set when it cannot (a full disk).
  static bool WriteAll(int fd, std::string_view bytes);

  /// The folder part of a path ("." for a bare name).
  static std::string FolderOf(const std::string& path);
};

}  // namespace engine

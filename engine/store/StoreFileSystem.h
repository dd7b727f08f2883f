// StoreFileSystem: the few file operations the settings store needs, over POSIX, replaceable in tests.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The outcome of one file operation; `error` says what failed and why, for the log.
struct FileResult {
  enum class Code { OK, MISSING, FAILED };
  Code code = Code::OK;
  std::string error;

  static FileResult Ok() { return {}; }
  explicit operator bool() const { return code == Code::OK; }
  bool Missing() const { return code == Code::MISSING; }
};

/// Every method is virtual so a test can make one step fail (a full disk, a failing rename)
/// without needing a broken disk or a non-root user.
class StoreFileSystem {
 public:
  virtual ~StoreFileSystem() = default;

  /// The whole content of a regular file of at most `maxBytes`, never through a symbolic link
  /// and never waiting on a pipe or device (those fail). MISSING when nothing is there.
  virtual FileResult ReadFile(const std::string& path, std::size_t maxBytes, std::string& bytes);
  /// Creates a new temporary file beside `path` exclusively ("<path>.tmp-XXXXXX", owner-only,
  /// never through anything already there), writes `bytes` and flushes them to the disk before
  /// answering; `temporary` names it.
  virtual FileResult WriteTemporarySynced(const std::string& path, std::string_view bytes, std::string& temporary);
  /// Makes `to` a second name of the file `from` (a hard link; a synced copy where the file
  /// system has none), replacing whatever `to` was in one step. `from` keeps its name.
  virtual FileResult KeepCopy(const std::string& from, const std::string& to);
  /// Replaces `to` with `from` in one step (both in the same folder).
  virtual FileResult Rename(const std::string& from, const std::string& to);
  /// Flushes the folder's entries, so renames in it survive a power cut.
  virtual FileResult SyncFolder(const std::string& folder);
  /// Creates the folder and its missing parents, owner-only (0700); an existing folder is kept.
  virtual FileResult MakeFolders(const std::string& folder);
  /// Whether anything (file, folder, link) has this name.
  virtual bool Exists(const std::string& path);
  /// Removes a file; used only for our own temporary files.
  virtual void RemoveFile(const std::string& path);
  /// The temporary files WriteTemporarySynced made for `path` (any name beginning "<path>.tmp"),
  /// newest first.
  virtual std::vector<std::string> Temporaries(const std::string& path);
};

}  // namespace engine

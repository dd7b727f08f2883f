// StoreFileSystem: POSIX file operations with fsync, exclusive owner-only temporaries and errno texts.
#include "engine/store/StoreFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>

#include "engine/runtime/FileAccess.h"
#include "engine/runtime/UniqueFd.h"

namespace engine {
namespace {

FileResult Failed(std::string_view what, const std::string& path, int error) {
  FileResult result;
  result.code = error == ENOENT ? FileResult::Code::MISSING : FileResult::Code::FAILED;
  result.error = std::string(what) + " " + path + ": " + std::strerror(error);
  return result;
}

// KeepCopy's last step, part of that one operation: a temporary name of ours renamed in place,
// or removed when it cannot be.
FileResult RenameOwn(const std::string& temporary, const std::string& to) {
  if (::rename(temporary.c_str(), to.c_str()) == 0) return FileResult::Ok();
  FileResult result = Failed("cannot rename", temporary + " to " + to, errno);
  result.code = FileResult::Code::FAILED;
  ::unlink(temporary.c_str());
  return result;
}

}  // namespace

FileResult StoreFileSystem::ReadFile(const std::string& path, std::size_t maxBytes, std::string& bytes) {
  const FileAccessResult read = FileAccess::ReadBounded(path, maxBytes, bytes, FileAccess::Links::REFUSE);
  if (read) return FileResult::Ok();
  return {read.Missing() ? FileResult::Code::MISSING : FileResult::Code::FAILED, read.error};
}

FileResult StoreFileSystem::WriteTemporarySynced(const std::string& path, std::string_view bytes,
                                                 std::string& temporary) {
  const FileAccessResult written = FileAccess::WriteTemporary(path, bytes, temporary);
  if (written) return FileResult::Ok();
  return {FileResult::Code::FAILED, written.error};
}

FileResult StoreFileSystem::KeepCopy(const std::string& from, const std::string& to) {
  // The second name is made under a fresh temporary name and renamed over `to`, so `to` is at
  // every moment the old file or the new one.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const std::string temporary = to + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    if (::link(from.c_str(), temporary.c_str()) == 0) return RenameOwn(temporary, to);
    if (errno == EEXIST) continue;  // a left-over of ours (or something placed there): another name
    if (errno != EPERM && errno != EXDEV && errno != EMLINK && errno != ENOTSUP) {
      FileResult result = Failed("cannot link", from + " to " + temporary, errno);
      result.code = FileResult::Code::FAILED;
      return result;
    }
    break;  // no hard links on this file system: copy instead
  }
  std::string bytes;
  if (FileResult read = ReadFile(from, std::size_t{64} << 20, bytes); !read) {
    read.code = FileResult::Code::FAILED;
    return read;
  }
  std::string temporary;
  if (FileResult written = WriteTemporarySynced(to, bytes, temporary); !written) return written;
  return RenameOwn(temporary, to);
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
  UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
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

std::vector<std::string> StoreFileSystem::Temporaries(const std::string& path) {
  const std::string folder = FileAccess::FolderOf(path);
  const std::string prefix = path.substr(path.rfind('/') + 1) + ".tmp";
  std::vector<std::pair<std::int64_t, std::string>> found;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return {};
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (!name.starts_with(prefix)) continue;
    const std::string full = folder + "/" + name;
    struct stat info {};
    if (::lstat(full.c_str(), &info) != 0) continue;
    found.emplace_back(static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec, full);
  }
  ::closedir(dir);
  std::sort(found.begin(), found.end(), std::greater<>());
  std::vector<std::string> paths;
  for (auto& [time, full] : found) paths.push_back(std::move(full));
  return paths;
}

}  // namespace engine

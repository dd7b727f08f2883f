// SettingsStore: the game's encrypted key-value settings, kept in a folder and written atomically with a backup.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/runtime/Subsystem.h"
#include "engine/store/StoreFileSystem.h"
#include "engine/store/StoreFormat.h"
#include "engine/store/StoreValue.h"

namespace engine {

/// Text, 32-bit integer and boolean entries under text keys, sealed with a secret key kept in
/// its own owner-only file beside the store.
///
/// Opening never fails: a damaged, truncated, tampered or unknown-version file falls back to
/// the backup; when neither can be read the bad files are renamed aside (never deleted), a
/// warning is logged and the store starts empty. Without the key file the saved files cannot
/// be read: they are put aside likewise and a new key is made.
///
/// Changes are held in memory and written by Tick (at most once per call, so once per frame),
/// OnFocusLost, OnQuit, Save and the destructor. A write goes to a new, exclusively created
/// temporary file and is flushed to the disk; the store's previous version gets the backup's
/// name as a second name (a hard link); then the temporary file is renamed over the store. The
/// store file exists at every moment, and a crash at any point leaves the old values or the new
/// ones (a complete temporary file left by a crash is read when the store file cannot be).
/// Stored files are never read or written through symbolic links, and anything but a regular
/// file in their place is unusable. A failed write (no space, no permission, or entries grown
/// past StoreFormat::kMaxFileBytes, which could not be read back) keeps the values in memory
/// and is tried again on the next change (or at focus loss and quit); it logs a warning once
/// for each reason, and once more when a write succeeds again.
///
/// Registered with Runtime::AddSubsystem, the store ticks itself at the end of every frame.
class SettingsStore : public Subsystem {
 public:
  static constexpr const char* kStoreFileName = "settings.store";
  static constexpr const char* kBackupFileName = "settings.store.bak";
  static constexpr const char* kKeyFileName = "settings.key";

  /// Where the entries came from when the store opened.
  enum class Origin {
    NEW,          // nothing was saved yet
    MAIN_FILE,    // the store file
    BACKUP_FILE,  // the store file was missing or unreadable; the backup was read
    RESET,        // nothing saved could be read; the store started empty
  };

  /// Opens (creating the folder owner-only when missing) and reads the saved entries. `files`
  /// replaces the real file system (tests); it must outlive the store.
  explicit SettingsStore(std::string folder, StoreFileSystem* files = nullptr);
  /// Writes pending changes.
  ~SettingsStore() override;
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  /// Setters replace the entry whatever its type was. Getters answer `fallback` when the key is
  /// absent or holds another type.
  void SetString(std::string_view key, std::string_view value);
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  void SetInt(std::string_view key, std::int32_t value);
  std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
  void SetBool(std::string_view key, bool value);
  bool GetBool(std::string_view key, bool fallback = false) const;

  /// Whether a value of any type is stored under the key.
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  /// Every entry in key order, for the run report.
  const StoreEntries& Entries() const { return entries_; }

  /// Writes when something changed since the last write; call once per frame.
  void Tick();
  /// Writes now, changed or not. False (with a warning) when the write failed.
  bool Save();
  /// The application is losing focus or quitting: write pending changes, even those whose
  /// last write failed.
  void OnFocusLost();
  void OnQuit();
  /// Whether entries changed since they were last written.
  bool HasUnsavedChanges() const { return dirty_; }

  void OnFrameEnd() override { Tick(); }

  Origin LoadedFrom() const { return origin_; }
  const std::string& Folder() const { return folder_; }
  std::string PathOf(const char* fileName) const { return folder_ + "/" + fileName; }

 private:
  // What is known about a file the store owns. BAD files are moved aside before anything is
  // written in their place.
  enum class FileState { ABSENT, GOOD, BAD };

  void Load();
  FileState ReadStoreFile(const std::string& path, StoreEntries& entries);
  bool CreateKey(std::string& error);
  FileState SetAside(const std::string& path);
  bool Write();
  bool WriteFiles(std::string& error);
  void Change(std::string_view key, StoreValue value);
  void MarkChanged();

  std::string folder_;
  std::unique_ptr<StoreFileSystem> ownFiles_;
  StoreFileSystem* files_;
  StoreEntries entries_;
  StoreFormat::Key key_{};
  bool haveKey_ = false;
  bool cryptoReady_ = false;
  FileState keyFile_ = FileState::ABSENT;
  FileState mainFile_ = FileState::ABSENT;
  FileState backupFile_ = FileState::ABSENT;
  Origin origin_ = Origin::NEW;
  bool dirty_ = false;
  bool waitForChange_ = false;  // the last write failed; Tick waits for the next change
  std::string lastFailure_;     // why the last write failed, until one succeeds
};

}  // namespace engine

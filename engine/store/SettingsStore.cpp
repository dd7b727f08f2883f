// SettingsStore: loading with fallbacks, coalesced atomic writes, and the key file.
#include "engine/store/SettingsStore.h"

#include <sodium.h>

#include <algorithm>
#include <ctime>

#include "engine/runtime/Log.h"

namespace engine {
namespace {

constexpr std::size_t kMaxKeyFileBytes = 4096;

std::string FolderOf(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder.empty() ? std::string(".") : folder;
}

}  // namespace

SettingsStore::SettingsStore(std::string folder, StoreFileSystem* files)
    : folder_(FolderOf(std::move(folder))),
      ownFiles_(files ? nullptr : std::make_unique<StoreFileSystem>()),
      files_(files ? files : ownFiles_.get()) {
  Load();
}

SettingsStore::~SettingsStore() {
  if (dirty_) Write();
  sodium_memzero(key_.data(), key_.size());
}

// ---------------------------------------------------------------------------------------------
// Entries

void SettingsStore::SetString(std::string_view key, std::string_view value) { Change(key, std::string(value)); }
void SettingsStore::SetInt(std::string_view key, std::int32_t value) { Change(key, value); }
void SettingsStore::SetBool(std::string_view key, bool value) { Change(key, value); }

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
  const auto it = entries_.find(key);
  const auto* text = it == entries_.end() ? nullptr : std::get_if<std::string>(&it->second);
  return text ? *text : std::string(fallback);
}

std::int32_t SettingsStore::GetInt(std::string_view key, std::int32_t fallback) const {
  const auto it = entries_.find(key);
  const auto* number = it == entries_.end() ? nullptr : std::get_if<std::int32_t>(&it->second);
  return number ? *number : fallback;
}

bool SettingsStore::GetBool(std::string_view key, bool fallback) const {
  const auto it = entries_.find(key);
  const auto* flag = it == entries_.end() ? nullptr : std::get_if<bool>(&it->second);
  return flag ? *flag : fallback;
}

bool SettingsStore::HasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void SettingsStore::DeleteKey(std::string_view key) {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return;
  entries_.erase(it);
  MarkChanged();
}

void SettingsStore::DeleteAll() {
  if (entries_.empty()) return;
  entries_.clear();
  MarkChanged();
}

void SettingsStore::Change(std::string_view key, StoreValue value) {
  const auto it = entries_.find(key);
  if (it == entries_.end()) {
    entries_.emplace(std::string(key), std::move(value));
  } else if (it->second != value) {
    it->second = std::move(value);
  } else {
    return;  // the same value of the same type: nothing to write
  }
  MarkChanged();
}

void SettingsStore::MarkChanged() {
  dirty_ = true;
  waitForChange_ = false;
}

// ---------------------------------------------------------------------------------------------
// Loading

void SettingsStore::Load() {
  cryptoReady_ = StoreFormat::Ready();
  if (!cryptoReady_) {
    Log::Warning("Settings store: libsodium cannot start; settings are kept in memory only");
    return;
  }
  if (FileResult made = files_->MakeFolders(folder_); !made) {
    Log::Warning("Settings store: " + made.error);
  }

  const std::string mainPath = PathOf(kStoreFileName);
  const std::string backupPath = PathOf(kBackupFileName);
  const std::string keyPath = PathOf(kKeyFileName);

  // A key made by a launch that stopped before renaming it in was never used to seal anything.
  for (const std::string& path : files_->Temporaries(keyPath)) files_->RemoveFile(path);

  std::string keyBytes;
  const FileResult keyRead = files_->ReadFile(keyPath, kMaxKeyFileBytes, keyBytes);
  if (keyRead && keyBytes.size() == key_.size()) {
    std::copy(keyBytes.begin(), keyBytes.end(), key_.begin());
    haveKey_ = true;
    keyFile_ = FileState::GOOD;
  } else if (!keyRead.Missing()) {
    Log::Warning("Settings store: the key file is unusable (" +
                 (keyRead ? std::string("wrong size") : keyRead.error) + ")");
    keyFile_ = SetAside(keyPath);
  }
  sodium_memzero(keyBytes.data(), keyBytes.size());

  if (!haveKey_) {
    // Files sealed with a lost key can never be read by this key or any new one; keep them for
    // whoever can bring the key back, and start again.
    const bool mainThere = files_->Exists(mainPath);
    const bool backupThere = files_->Exists(backupPath);
    if (mainThere || backupThere) {
      Log::Warning("Settings store: no key to read the saved settings; starting with fresh settings");
      if (mainThere) mainFile_ = SetAside(mainPath);
      if (backupThere) backupFile_ = SetAside(backupPath);
      origin_ = Origin::RESET;
    }
    std::string error;
    if (!CreateKey(error)) {
      Log::Warning("Settings store: cannot make a key (" + error + "); settings are kept in memory until it can be saved");
    }
    return;
  }

  StoreEntries fromMain;
  StoreEntries fromBackup;
  mainFile_ = ReadStoreFile(mainPath, fromMain);
  backupFile_ = ReadStoreFile(backupPath, fromBackup);

  // A save that stopped before its last rename leaves a complete, sealed temporary file. It is
  // newer than the backup, so it is read when the store file cannot be; it is never trusted
  // without its seal, and the leftovers go either way.
  StoreEntries fromTemporary;
  bool haveTemporary = false;
  const std::vector<std::string> temporaries = files_->Temporaries(mainPath);
  if (mainFile_ != FileState::GOOD) {
    for (const std::string& path : temporaries) {
      std::string bytes;
      if (!files_->ReadFile(path, StoreFormat::kMaxFileBytes, bytes)) continue;
      if (StoreFormat::Open(bytes, key_, fromTemporary) == StoreFormat::Problem::NONE) {
        haveTemporary = true;
        break;
      }
      fromTemporary.clear();
    }
  }
  for (const std::string& path : temporaries) files_->RemoveFile(path);
  // A second name for the backup that a crash kept from being renamed in: the same bytes as the
  // store file or the backup, so nothing is lost with it.
  for (const std::string& path : files_->Temporaries(backupPath)) files_->RemoveFile(path);

  if (mainFile_ == FileState::GOOD) {
    entries_ = std::move(fromMain);
    origin_ = Origin::MAIN_FILE;
  } else if (haveTemporary) {
    entries_ = std::move(fromTemporary);
    origin_ = Origin::MAIN_FILE;
    dirty_ = true;  // written as the store file on the next tick
  } else if (backupFile_ == FileState::GOOD) {
    entries_ = std::move(fromBackup);
    origin_ = Origin::BACKUP_FILE;
    dirty_ = true;  // so the next tick writes the store file again, keeping this backup
    Log::Warning("Settings store: restored the settings from the backup " + backupPath);
  } else if (mainFile_ == FileState::BAD || backupFile_ == FileState::BAD) {
    origin_ = Origin::RESET;
    Log::Warning("Settings store: no saved settings could be read; starting with fresh settings");
  }

  if (mainFile_ == FileState::BAD) mainFile_ = SetAside(mainPath);
  if (backupFile_ == FileState::BAD) backupFile_ = SetAside(backupPath);
}

SettingsStore::FileState SettingsStore::ReadStoreFile(const std::string& path, StoreEntries& entries) {
  std::string bytes;
  const FileResult read = files_->ReadFile(path, StoreFormat::kMaxFileBytes, bytes);
  if (read.Missing()) return FileState::ABSENT;
  if (!read) {
    Log::Warning("Settings store: " + read.error);
    return FileState::BAD;
  }
  const StoreFormat::Problem problem = StoreFormat::Open(bytes, key_, entries);
  if (problem != StoreFormat::Problem::NONE) {
    Log::Warning("Settings store: " + path + " is " + StoreFormat::Describe(problem));
    return FileState::BAD;
  }
  return FileState::GOOD;
}

SettingsStore::FileState SettingsStore::SetAside(const std::string& path) {
  char stamp[32] = "0";
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  if (gmtime_r(&now, &utc)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  std::string aside = path + ".unreadable-" + stamp;
  for (int n = 2; files_->Exists(aside); ++n) aside = path + ".unreadable-" + stamp + "-" + std::to_string(n);

  if (FileResult moved = files_->Rename(path, aside); !moved) {
    Log::Warning("Settings store: cannot keep the unreadable file aside (" + moved.error + "); it is left in place");
    return FileState::BAD;
  }
  files_->SyncFolder(folder_);
  Log::Warning("Settings store: kept the unreadable file as " + aside);
  return FileState::ABSENT;
}

bool SettingsStore::CreateKey(std::string& error) {
  const std::string keyPath = PathOf(kKeyFileName);
  if (keyFile_ == FileState::BAD && (keyFile_ = SetAside(keyPath)) == FileState::BAD) {
    error = "the unusable key file " + keyPath + " is in the way";
    return false;
  }
  StoreFormat::Key key = StoreFormat::NewKey();
  std::string temporary;
  const std::string_view bytes(reinterpret_cast<const char*>(key.data()), key.size());
  FileResult step = files_->WriteTemporarySynced(keyPath, bytes, temporary);
  if (step) step = files_->Rename(temporary, keyPath);
  if (step) step = files_->SyncFolder(folder_);
  if (!step) {
    if (!temporary.empty()) files_->RemoveFile(temporary);
    sodium_memzero(key.data(), key.size());
    error = step.error;
    return false;
  }
  key_ = key;
  sodium_memzero(key.data(), key.size());
  haveKey_ = true;
  keyFile_ = FileState::GOOD;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Writing

void SettingsStore::Tick() {
  if (dirty_ && !waitForChange_) Write();
}

bool SettingsStore::Save() { return Write(); }

void SettingsStore::OnFocusLost() {
  if (dirty_) Write();
}

void SettingsStore::OnQuit() {
  if (dirty_) Write();
}

bool SettingsStore::Write() {
  std::string error;
  if (!WriteFiles(error)) {
    // A full disk fails every save the same way: said once, and again only if the reason changes.
    if (error != lastFailure_) {
      Log::Warning("Settings store: settings not saved (" + error + "); they are kept and saved again on the next change");
      lastFailure_ = error;
    }
    waitForChange_ = true;
    return false;
  }
  if (!lastFailure_.empty()) {
    Log::Warning("Settings store: settings saved again");
    lastFailure_.clear();
  }
  dirty_ = false;
  waitForChange_ = false;
  return true;
}

bool SettingsStore::WriteFiles(std::string& error) {
  if (!cryptoReady_) {
    error = "libsodium cannot start";
    return false;
  }
  if (!haveKey_ && !CreateKey(error)) return false;

  const std::string mainPath = PathOf(kStoreFileName);
  const std::string backupPath = PathOf(kBackupFileName);
  // Nothing unreadable is ever written over: it goes aside first, or the write waits.
  for (auto [state, path] : {std::pair{&mainFile_, &mainPath}, std::pair{&backupFile_, &backupPath}}) {
    if (*state == FileState::BAD && (*state = SetAside(*path)) == FileState::BAD) {
      error = "the unreadable file " + *path + " is in the way";
      return false;
    }
  }

  const std::string sealed = StoreFormat::Seal(entries_, key_);
  if (sealed.size() > StoreFormat::kMaxFileBytes) {
    // Loading refuses files this large, so writing it would lose everything on the next start.
    error = "the settings exceed " + std::to_string(StoreFormat::kMaxFileBytes >> 20) + " MiB";
    return false;
  }
  std::string temporary;
  FileResult step = files_->WriteTemporarySynced(mainPath, sealed, temporary);
  // The last good file is kept as the backup under a second name first, so the store file is
  // there at every moment: the old one until the rename below puts the new one in its place.
  // A store file we could not read never becomes the backup.
  if (step && mainFile_ == FileState::GOOD) {
    step = files_->KeepCopy(mainPath, backupPath);
    if (step) backupFile_ = FileState::GOOD;
  }
  if (step) {
    step = files_->Rename(temporary, mainPath);
    if (step) mainFile_ = FileState::GOOD;
  }
  if (!step) {
    if (!temporary.empty()) files_->RemoveFile(temporary);
    error = step.error;
    return false;
  }
  if (FileResult synced = files_->SyncFolder(folder_); !synced) {
    error = synced.error;
    return false;
  }
  return true;
}

}  // namespace engine

// Tests of the settings store on real files: round trips, coalesced writes, recovery from bad
// files, lost keys, failed and interrupted writes, and a process killed while saving.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SettingsStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Origin = SettingsStore::Origin;

// Binary mode keeps the bytes exact. A file that cannot be opened gives an empty string rather
// than an error, so callers compare contents and don't take the result as proof that the file
// exists.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  // The unnamed stream closes at the end of the statement, so the bytes are in the file before the
  // caller goes on.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

unsigned ModeOf(const std::string& path) {
  struct stat info {};
  // stat follows links, so this is the mode of the file a link points at. After a failure the
  // zeroed struct makes the result 0.
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 0777u;
}

// Each test gets its own root folder, with the store in its "data" subfolder. That subfolder is
// not created here, so the store has to make it. Tests build a known state with SaveTwoVersions,
// damage it from outside, open a store again and then compare where it loaded from, its entries,
// its warnings and the files put aside.
class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/driftwink-store-XXXXXX";
    ASSERT_TRUE(::mkdtemp(pattern));
    root_ = pattern;
    dir_ = root_ + "/data";
  }
  void TearDown() override { fs::remove_all(root_); }

  std::string Path(const char* name) const { return dir_ + "/" + name; }
  std::string MainPath() const { return Path(SettingsStore::kStoreFileName); }
  std::string BackupPath() const { return Path(SettingsStore::kBackupFileName); }
  std::string KeyPath() const { return Path(SettingsStore::kKeyFileName); }

  // Leaves a store file holding n = 2 and a backup holding n = 1.
  void SaveTwoVersions() {
    // Two saves are needed: the second one keeps the first file under the backup's name, and after
    // a single save there would be no backup.
    SettingsStore store(dir_);
    store.SetInt("n", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("n", 2);
    ASSERT_TRUE(store.Save());
  }

  // Contents of the files put aside, by name.
  std::map<std::string, std::string> AsideFiles() const {
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      const std::string name = entry.path().filename().string();
      // Folders match as well as files, so a folder put aside is counted too.
      if (name.find(".unreadable-") != std::string::npos) found[name] = ReadBytes(entry.path().string());
    }
    return found;
  }

  // Opens a copy of the folder, so looking does not repair anything in the original.
  struct Peek {
    Origin origin;
    StoreEntries entries;
  };
  Peek PeekAtCopy() const {
    // The copy lies beside the data folder and not inside it, or it would be copied into itself
    // and be seen by the store.
    const std::string copy = root_ + "/peek";
    fs::remove_all(copy);
    fs::copy(dir_, copy, fs::copy_options::recursive);
    ScopedLogCapture quiet;
    Peek peek;
    {
      SettingsStore store(copy);
      peek = {store.LoadedFrom(), store.Entries()};
    }
    fs::remove_all(copy);
    return peek;
  }

  std::string root_;
  std::string dir_;
};

TEST_F(SettingsStoreTest, RoundTripKeepsEveryTypeApart) {
  ScopedLogCapture log;
  {
    SettingsStore store(dir_);
    EXPECT_EQ(store.LoadedFrom(), Origin::NEW);
    // The length is given because the text contains a zero byte; built without it, the string
    // would end after five bytes. The two-byte character makes the total seven.
    store.SetString("name", std::string("z\xC3\xA9ro\0!", 7));
    store.SetString("empty", "");
    // Written as a subtraction because 2147483648 alone does not fit an int, so the lowest value
    // cannot be written as one literal.
    store.SetInt("low", -2147483647 - 1);
    store.SetInt("high", 2147483647);
    store.SetBool("on", true);
    store.SetBool("off", false);
    store.SetBool("gone", true);
    store.DeleteKey("gone");
    store.SetBool("retyped", true);
    // Setting a key with another type replaces the old value; a key has one type at a time.
    store.SetInt("retyped", 5);

    // Another type answers the fallback, though the key is there.
    EXPECT_EQ(store.GetInt("name", 7), 7);
    EXPECT_EQ(store.GetString("high", "x"), "x");
    EXPECT_TRUE(store.GetBool("retyped", true));
    EXPECT_EQ(store.GetInt("retyped"), 5);
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
    ASSERT_TRUE(store.Save());
  }
  // The names of the keys must not be readable in the file.
  EXPECT_EQ(ReadBytes(MainPath()).find("name"), std::string::npos);

  SettingsStore reopened(dir_);
  EXPECT_EQ(reopened.LoadedFrom(), Origin::MAIN_FILE);
  EXPECT_EQ(reopened.Entries(),
            (StoreEntries{{"name", std::string("z\xC3\xA9ro\0!", 7)}, {"empty", std::string()},
                          {"low", std::int32_t{-2147483647 - 1}}, {"high", std::int32_t{2147483647}},
                          {"on", true}, {"off", false}, {"retyped", std::int32_t{5}}}));
  reopened.DeleteAll();
  // The change reaches the disk here, while this store is still open, so the second store opened
  // on the next line already sees it.
  reopened.Tick();
  EXPECT_TRUE(SettingsStore(dir_).Entries().empty());
  EXPECT_EQ(log.Warnings(), 0);
}

// Counts the store writes (not the key's) reaching the disk.
class CountingFiles : public StoreFileSystem {
 public:
  FileResult WriteTemporarySynced(const std::string& path, std::string_view bytes, std::string& temporary) override {
    // The key goes through the same call, so the path decides whether a write is counted. Every
    // write is then passed on to the real file system.
    if (path.find(SettingsStore::kStoreFileName) != std::string::npos) ++writes;
    return StoreFileSystem::WriteTemporarySynced(path, bytes, temporary);
  }
  int writes = 0;
};

TEST_F(SettingsStoreTest, WritesOncePerTickAndOnFocusLossQuitAndClose) {
  CountingFiles files;
  {
    SettingsStore store(dir_, &files);
    // Setters only mark the store as changed. Ten changes therefore become one write at the first
    // Tick, and the second Tick finds nothing to do.
    for (int i = 0; i < 10; ++i) store.SetInt("count", i);
    EXPECT_EQ(files.writes, 0);
    store.Tick();
    store.Tick();
    EXPECT_EQ(files.writes, 1);

    store.SetInt("count", 9);  // unchanged
    store.Tick();
    EXPECT_EQ(files.writes, 1);

    store.SetBool("music", true);
    store.OnFocusLost();
    store.OnFocusLost();
    store.SetBool("sound", true);
    store.OnQuit();
    // One write from the Tick, one from the first loss of focus and one from quitting. The second
    // loss of focus found no change and wrote nothing.
    EXPECT_EQ(files.writes, 3);
    EXPECT_TRUE(store.Save());  // forced, though nothing changed
    EXPECT_EQ(files.writes, 4);

    Runtime runtime;
    // As a subsystem the store is driven by the frame loop: the first frame writes the new name
    // and the second one has nothing left to write.
    runtime.AddSubsystem(&store);
    store.SetString("name", "ann");
    runtime.Frame(1.0 / 60.0);
    runtime.Frame(1.0 / 60.0);
    EXPECT_EQ(files.writes, 5);
    // Removed before the last change, so the sixth write can come only from the store being closed
    // at the end of the scope.
    runtime.RemoveSubsystem(&store);

    store.SetInt("count", 10);
  }
  EXPECT_EQ(files.writes, 6);
  EXPECT_EQ(SettingsStore(dir_).GetInt("count"), 10);
}

TEST_F(SettingsStoreTest, FilesAreTheOwnersOnly) {
  // With a mask of zero the system takes no permission bits away, so the modes checked below are
  // the ones the store asked for.
  const mode_t oldMask = ::umask(0);  // our modes must not depend on the player's umask
  // Two levels are missing here, and both must be created for the owner only.
  dir_ = root_ + "/deeper/data";
  {
    SettingsStore store(dir_);
    store.SetInt("n", 1);
    ASSERT_TRUE(store.Save());
    // The second save is there to bring the backup file into being.
    store.SetInt("n", 2);
    ASSERT_TRUE(store.Save());
  }
  ::umask(oldMask);
  EXPECT_EQ(ModeOf(root_ + "/deeper"), 0700u);
  EXPECT_EQ(ModeOf(dir_), 0700u);
  for (const std::string& file : {MainPath(), BackupPath(), KeyPath()}) EXPECT_EQ(ModeOf(file), 0600u) << file;
  EXPECT_EQ(fs::file_size(KeyPath()), StoreFormat::kKeyBytes);
}

// Each case spoils the store file in a different way and leaves the backup alone. The store must
// then load the backup, warn, keep the damaged file under another name and, after one Tick, have a
// good store file again.
TEST_F(SettingsStoreTest, BadStoreFileFallsBackToTheBackupAndIsKeptAside) {
  const struct {
    const char* what;
    std::function<void(const std::string&)> damage;
  } cases[] = {
      {"emptied", [](const std::string& p) { WriteBytes(p, ""); }},
      {"truncated", [](const std::string& p) { WriteBytes(p, ReadBytes(p).substr(0, 40)); }},
      {"flipped byte", [](const std::string& p) {
         std::string b = ReadBytes(p);
         // Exclusive or with 0x20 changes exactly one bit, so the byte differs whatever its value
         // was.
         b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x20);
         WriteBytes(p, b);
       }},
      {"newer version", [](const std::string& p) {
         std::string b = ReadBytes(p);
         b[4] = 9;
         WriteBytes(p, b);
       }},
      {"not ours", [](const std::string& p) { WriteBytes(p, "music=on\n"); }},
      {"unreadable", [](const std::string& p) {
         // A folder in the file's place cannot be read by any user, whereas removed permissions
         // would not stop a test running as root.
         fs::remove(p);
         fs::create_directory(p);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting over for each case keeps files put aside by an earlier case out of the count below.
    fs::remove_all(dir_);
    SaveTwoVersions();
    c.damage(MainPath());
    const bool wasFolder = fs::is_directory(MainPath());
    // Read before the store is opened, because opening moves the damaged file away.
    const std::string damaged = wasFolder ? "" : ReadBytes(MainPath());
    {
      ScopedLogCapture log;
      SettingsStore store(dir_);
      EXPECT_EQ(store.LoadedFrom(), Origin::BACKUP_FILE);
      // The backup holds the save before the last one, so 1 comes back and the newer 2 is lost
      // with the damaged file.
      EXPECT_EQ(store.GetInt("n"), 1);
      EXPECT_GT(log.Warnings(), 0);
      const auto aside = AsideFiles();
      ASSERT_EQ(aside.size(), 1u);
      if (!wasFolder) {
        EXPECT_EQ(aside.begin()->second, damaged);
      }
      store.Tick();  // writes the store file again beside the backup
    }
    ScopedLogCapture log;
    // A second opening without a single warning shows that the repair is complete and is not
    // repeated at every start.
    SettingsStore repaired(dir_);
    EXPECT_EQ(repaired.LoadedFrom(), Origin::MAIN_FILE);
    EXPECT_EQ(repaired.GetInt("n"), 1);
    EXPECT_EQ(log.Warnings(), 0);
  }
}

// With both files bad the store has nothing to fall back on: it starts empty, reports RESET and
// still keeps both bad files for a later look.
TEST_F(SettingsStoreTest, NothingReadableStartsEmptyAndKeepsEveryBadFile) {
  SaveTwoVersions();
  WriteBytes(MainPath(), "garbage one");
  WriteBytes(BackupPath(), ReadBytes(BackupPath()).substr(0, 60));
  const std::string badBackup = ReadBytes(BackupPath());
  {
    ScopedLogCapture log;
    SettingsStore store(dir_);
    EXPECT_EQ(store.LoadedFrom(), Origin::RESET);
    EXPECT_TRUE(store.Entries().empty());
    EXPECT_TRUE(log.Contains("Settings store: no saved settings could be read; starting with fresh settings"));
    // Closing the store writes this value to a new store file. The next block overwrites that file
    // with other garbage, and the store is again left with nothing it can read.
    store.SetInt("n", 3);
  }
  // A second bad file in the same second gets a name of its own.
  WriteBytes(MainPath(), "garbage two");
  {
    ScopedLogCapture log;
    EXPECT_EQ(SettingsStore(dir_).LoadedFrom(), Origin::RESET);
  }
  // Compared by content, since the names are chosen by the store. AsideFiles is keyed by name, so
  // if the second garbage file had replaced the first, one text would be missing here.
  std::multiset<std::string> kept;
  for (const auto& [name, bytes] : AsideFiles()) kept.insert(bytes);
  EXPECT_EQ(kept, (std::multiset<std::string>{"garbage one", "garbage two", badBackup}));
}

// Neither the store file nor the backup can be read without the key they were written with, so
// losing the key has the effect of losing both. They are kept aside unchanged, and a new key is
// made for what is saved from then on.
TEST_F(SettingsStoreTest, LostKeyKeepsTheUnreadableFilesAsideAndMakesANewKey) {
  const struct {
    const char* what;
    // A key that is too short is itself put aside, which makes three files; a missing key leaves
    // nothing to keep, so only the store file and the backup remain.
    bool keepsKeyAside;
    std::function<void(const std::string&)> spoil;
  } cases[] = {
      {"missing", false, [](const std::string& p) { fs::remove(p); }},
      {"short", true, [](const std::string& p) { WriteBytes(p, ReadBytes(p).substr(0, 31)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    SaveTwoVersions();
    // These copies are taken before the damage, so the checks below can tell that the files were
    // moved and not rewritten.
    const std::string main = ReadBytes(MainPath());
    const std::string backup = ReadBytes(BackupPath());
    const std::string oldKey = ReadBytes(KeyPath());
    c.spoil(KeyPath());
    {
      ScopedLogCapture log;
      SettingsStore store(dir_);
      EXPECT_EQ(store.LoadedFrom(), Origin::RESET);
      EXPECT_TRUE(store.Entries().empty());
      EXPECT_GT(log.Warnings(), 0);
      // Written on closing with the new key; the reopened store further down proves that key and
      // file belong together.
      store.SetInt("n", 7);
    }
    std::multiset<std::string> kept;
    for (const auto& [name, bytes] : AsideFiles()) kept.insert(bytes);
    EXPECT_EQ(kept.count(main), 1u);
    EXPECT_EQ(kept.count(backup), 1u);
    EXPECT_EQ(kept.size(), c.keepsKeyAside ? 3u : 2u);
    const std::string newKey = ReadBytes(KeyPath());
    EXPECT_EQ(newKey.size(), StoreFormat::kKeyBytes);
    EXPECT_NE(newKey, oldKey);

    ScopedLogCapture log;
    SettingsStore reopened(dir_);
    EXPECT_EQ(reopened.LoadedFrom(), Origin::MAIN_FILE);
    EXPECT_EQ(reopened.GetInt("n"), 7);
    EXPECT_EQ(log.Warnings(), 0);
  }
}

// A disk that fills up and empties again on the test's word.
class FillingDisk : public StoreFileSystem {
 public:
  FileResult WriteTemporarySynced(const std::string& path, std::string_view bytes, std::string& temporary) override {
    // Counts attempts, failed ones included, so the test can see whether the store tried at all.
    // The key already exists in this test, so the attempts are those for the store file.
    ++writes;
    if (full) return {FileResult::Code::FAILED, "cannot write " + path + ": No space left on device"};
    return StoreFileSystem::WriteTemporarySynced(path, bytes, temporary);
  }
  bool full = false;
  int writes = 0;
};

// A failed save leaves the values in memory and marked as unsaved. Tick tries again only after a
// new change, while OnQuit tries again regardless, and a repeated failure is logged once until a
// save succeeds.
TEST_F(SettingsStoreTest, FailedWriteKeepsTheValuesAndRetriesOnTheNextChange) {
  SaveTwoVersions();
  FillingDisk disk;
  ScopedLogCapture log;
  SettingsStore store(dir_, &disk);
  // Counts by text and not by level, so that the message about saving again, or another warning,
  // cannot distort the number.
  const auto failures = [&log] {
    int n = 0;
    for (const auto& line : log.Lines()) n += line.text.find("settings not saved") != std::string::npos ? 1 : 0;
    return n;
  };
  // Set after the store has been opened, so the loading itself is not affected.
  disk.full = true;

  store.SetInt("n", 3);
  store.Tick();
  EXPECT_EQ(failures(), 1);
  EXPECT_TRUE(store.HasUnsavedChanges());
  EXPECT_EQ(store.GetInt("n"), 3);
  store.Tick();  // no retry every frame, no warning every frame
  EXPECT_EQ(disk.writes, 1);
  // The file on disk still holds the last value that was saved, while the store in memory already
  // answers 3.
  EXPECT_EQ(PeekAtCopy().entries.at("n"), StoreValue{std::int32_t{2}});

  // Every change is tried again, but the same failure is said only once.
  for (std::int32_t n = 4; n < 40; ++n) {
    store.SetInt("n", n);
    store.Tick();
  }
  // One attempt for n = 3 and one for each of the 36 values from 4 to 39.
  EXPECT_EQ(disk.writes, 37);
  EXPECT_EQ(failures(), 1);
  EXPECT_EQ(log.Warnings(), 1);

  disk.full = false;
  // Space has returned, but without a new change Tick does not try, so the changes stay unsaved.
  store.Tick();
  EXPECT_TRUE(store.HasUnsavedChanges());
  // A change to one key writes all entries, so the 39 that failed earlier is saved along with it.
  store.SetBool("music", true);
  store.Tick();
  EXPECT_FALSE(store.HasUnsavedChanges());
  EXPECT_EQ(log.Count("Settings store: settings saved again"), 1);
  EXPECT_EQ(PeekAtCopy().entries, (StoreEntries{{"n", std::int32_t{39}}, {"music", true}}));

  // Quitting tries again even without a new change; a failure after a success is said again.
  disk.full = true;
  store.SetInt("n", 4);
  store.Tick();
  EXPECT_EQ(failures(), 2);
  disk.full = false;
  // No setter is called after the failure, so this success comes from quitting alone.
  store.OnQuit();
  EXPECT_FALSE(store.HasUnsavedChanges());
  EXPECT_EQ(PeekAtCopy().entries.at("n"), StoreValue{std::int32_t{4}});
  EXPECT_EQ(log.Count("Settings store: settings saved again"), 2);

  // Settings too large to be read back are not written over the good ones.
  store.SetString("huge", std::string(StoreFormat::kMaxFileBytes, 'h'));
  store.Tick();
  EXPECT_EQ(failures(), 3);
  EXPECT_EQ(PeekAtCopy().entries.count("huge"), 0u);
  // Dropping the oversized entry is a change, and the remaining settings fit again, so the next
  // Tick succeeds.
  store.DeleteKey("huge");
  store.Tick();
  EXPECT_FALSE(store.HasUnsavedChanges());
}

// Fails the n-th write, backup link, rename or folder flush, as a full disk or a dying disk
// would, checking at each step that the store file is there.
class FailingFiles : public StoreFileSystem {
 public:
  explicit FailingFiles(std::string mainPath) : mainPath_(std::move(mainPath)) {}
  FileResult WriteTemporarySynced(const std::string& path, std::string_view bytes, std::string& temporary) override {
    // The four overrides share the counter in Step, so a step's number is its place in the order
    // of calls, whichever operation it is.
    return Step() ? StoreFileSystem::WriteTemporarySynced(path, bytes, temporary) : Failure("no space left");
  }
  FileResult KeepCopy(const std::string& from, const std::string& to) override {
    return Step() ? StoreFileSystem::KeepCopy(from, to) : Failure("link failed");
  }
  FileResult Rename(const std::string& from, const std::string& to) override {
    return Step() ? StoreFileSystem::Rename(from, to) : Failure("rename failed");
  }
  FileResult SyncFolder(const std::string& folder) override {
    return Step() ? StoreFileSystem::SyncFolder(folder) : Failure("input/output error");
  }
  int failAt = 0;  // 0: never

 private:
  bool Step() {
    // While failAt is 0 the check is off and every call passes, so a store can be opened before
    // the failure is set.
    if (failAt != 0) {
      EXPECT_TRUE(fs::exists(mainPath_)) << "no store file before step " << calls_ + 1;
    }
    // The counter moves on at each call, so exactly one call fails and a later save on the same
    // object goes through.
    return ++calls_ != failAt;
  }
  static FileResult Failure(const char* why) { return {FileResult::Code::FAILED, why}; }
  std::string mainPath_;
  int calls_ = 0;
};

TEST_F(SettingsStoreTest, InterruptedWriteLeavesTheLastGoodValues) {
  // The steps of a save over an existing file: write the temporary file, give the store file
  // the backup's name too, rename the temporary file in, flush the folder. At no step is there
  // no store file, so whatever fails, the next start reads the store file without a warning.
  const struct {
    int failingStep;
    // The value the file must hold after the failure. Steps 1 to 3 fail before the new file is in
    // place and leave 2; at step 4 the rename has already happened, so 3 is there although the
    // save reports failure.
    std::int32_t readAfterwards;
  } cases[] = {{1, 2}, {2, 2}, {3, 2}, {4, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failingStep);
    fs::remove_all(dir_);
    SaveTwoVersions();
    FailingFiles files(MainPath());
    ScopedLogCapture log;
    SettingsStore store(dir_, &files);
    // Step numbers count from the creation of the object, so these cases rely on opening an intact
    // store making none of the four calls.
    files.failAt = c.failingStep;
    store.SetInt("n", 3);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Warnings(), 1);

    // Looks at the folder as a new start would find it right after the failure, while the store
    // itself is still open.
    const Peek between = PeekAtCopy();
    EXPECT_EQ(between.origin, Origin::MAIN_FILE);
    EXPECT_EQ(between.entries.at("n"), StoreValue{c.readAfterwards});

    store.SetInt("n", 4);
    // Only one call fails, so this save must succeed whatever the earlier one left behind.
    store.Tick();
    EXPECT_FALSE(store.HasUnsavedChanges());
    const Peek after = PeekAtCopy();
    EXPECT_EQ(after.origin, Origin::MAIN_FILE);
    EXPECT_EQ(after.entries.at("n"), StoreValue{std::int32_t{4}});
    EXPECT_TRUE(AsideFiles().empty());
  }
}

TEST_F(SettingsStoreTest, ProcessKilledWhileSavingLeavesOldOrNewValues) {
  // Every save writes n and a text that spells n, so a mix of two saves would show.
  const auto textFor = [](std::int32_t n) { return std::string(static_cast<std::size_t>(n % 97) * 13, 'x') + std::to_string(n); };
  {
    SettingsStore store(dir_);
    store.SetInt("n", 0);
    store.SetString("text", textFor(0));
    ASSERT_TRUE(store.Save());
  }
  // The fixed seed repeats the same delays in every run, though where in a save the kill lands
  // still depends on the machine.
  std::mt19937 random(20240601u);
  std::int32_t last = 0;
  for (int round = 0; round < 30; ++round) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      Log::SetEcho(false);
      SettingsStore store(dir_);
      // The child saves without end until it is killed, starting above the last value found on
      // disk so that progress can be measured.
      for (std::int32_t n = last + 1;; ++n) {
        store.SetInt("n", n);
        store.SetString("text", textFor(n));
        store.Save();
        // Tells the parent that the first save has returned, so the kill falls into a later one.
        // _exit leaves at once, without running the test framework's cleanup in the child.
        if (n == last + 1 && ::write(ready[1], "!", 1) != 1) ::_exit(1);
      }
    }
    ::close(ready[1]);
    char signal = 0;
    // The parent has closed its own writing end, so if the child dies early this read returns 0
    // and fails the test instead of waiting forever.
    ASSERT_EQ(::read(ready[0], &signal, 1), 1);
    ::close(ready[0]);
    ::usleep(std::uniform_int_distribution<unsigned>(0, 4000)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so that no other process is writing when the folder is
    // opened. The status then confirms that it was ended by the signal and did not leave by
    // itself.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    ScopedLogCapture log;
    SettingsStore store(dir_);
    ASSERT_EQ(store.LoadedFrom(), Origin::MAIN_FILE) << "round " << round;
    EXPECT_EQ(log.Warnings(), 0) << "round " << round;
    const std::int32_t n = store.GetInt("n", -1);
    // A value already on disk must not go back to an older one. The fallback of -1 makes a missing
    // key fail here too.
    EXPECT_GE(n, last) << "round " << round;
    // Checks that both entries come from the same save.
    EXPECT_EQ(store.GetString("text"), textFor(n)) << "round " << round;
    EXPECT_TRUE(AsideFiles().empty()) << "round " << round;
    // The next child goes on from the value that survived, so the rounds build on one another in
    // the same folder.
    last = n;
  }
}

TEST_F(SettingsStoreTest, ACompleteTemporaryFileLeftByACrashIsPreferredToTheBackup) {
  SaveTwoVersions();
  {
    SettingsStore store(dir_);
    store.SetInt("n", 3);
    // The store file now holds 3 and the backup 2, so the value read later shows which file it
    // came from.
    ASSERT_TRUE(store.Save());
  }
  // What a crash between moving the store aside and renaming the new file in would leave: the
  // newest values only in a temporary file, the older ones in the backup, and a torn
  // temporary file of a later save beside them.
  fs::rename(MainPath(), MainPath() + ".tmp-Ab12Cd");
  // Incomplete, so it has to be passed over in favour of the complete one, and without a warning.
  WriteBytes(MainPath() + ".tmp-Zz99Zz", "torn");
  fs::create_hard_link(BackupPath(), BackupPath() + ".tmp-123-0");
  ScopedLogCapture log;
  {
    SettingsStore store(dir_);
    EXPECT_EQ(store.GetInt("n"), 3);
    EXPECT_EQ(log.Warnings(), 0);
  }
  // The recovered values must be back under the store's real name, and none of the temporary names
  // may remain, the backup's included.
  EXPECT_TRUE(fs::is_regular_file(MainPath()));
  for (const auto& entry : fs::directory_iterator(dir_)) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  }
  EXPECT_EQ(PeekAtCopy().entries.at("n"), StoreValue{std::int32_t{3}});
}

// Something that followed a link at one of these names would write to, or change the mode of, a
// file outside the store's folder. The outside file is therefore checked for both its content and
// its mode.
TEST_F(SettingsStoreTest, LinksPlacedAtTheFileNamesAreNeverFollowed) {
  SaveTwoVersions();
  const std::string outside = root_ + "/outside";
  for (const char* name : {"settings.store.tmp", "settings.key.tmp"}) {
    SCOPED_TRACE(name);
    WriteBytes(outside, "precious");
    ::chmod(outside.c_str(), 0644);
    fs::create_symlink(outside, Path(name));
    {
      SettingsStore store(dir_);
      store.SetInt("n", 5);
      ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(ReadBytes(outside), "precious");
    EXPECT_EQ(ModeOf(outside), 0644u);
    EXPECT_FALSE(fs::is_symlink(MainPath()));
    EXPECT_FALSE(fs::is_symlink(KeyPath()));
    EXPECT_EQ(SettingsStore(dir_).GetInt("n"), 5);
    // Removes the link itself and not its target, and does no harm if the store has already
    // cleared it away.
    fs::remove(Path(name));
  }

  // A store file that is a link is not read through, whatever it points at.
  fs::copy_file(MainPath(), outside, fs::copy_options::overwrite_existing);
  fs::remove(MainPath());
  fs::create_symlink(outside, MainPath());
  ScopedLogCapture log;
  SettingsStore store(dir_);
  EXPECT_EQ(store.LoadedFrom(), Origin::BACKUP_FILE);
  EXPECT_GT(log.Warnings(), 0);
}

TEST_F(SettingsStoreTest, SomethingOtherThanAFileInPlaceOfTheStoreOrKeyDoesNotHangTheStart) {
  // A pipe with no writer would block a plain open forever; a folder cannot be read.
  const struct {
    const char* name;
    bool pipe;
    // With the store file replaced, the backup can still be read. With the key replaced, neither
    // file can, so the store starts afresh.
    Origin origin;
  } cases[] = {
      {SettingsStore::kStoreFileName, true, Origin::BACKUP_FILE},
      {SettingsStore::kStoreFileName, false, Origin::BACKUP_FILE},
      {SettingsStore::kKeyFileName, true, Origin::RESET},
      {SettingsStore::kKeyFileName, false, Origin::RESET},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.pipe ? " pipe" : " folder"));
    fs::remove_all(dir_);
    // Gives each case an intact key, store file and backup, so that only the replaced one can
    // cause the result.
    SaveTwoVersions();
    fs::remove(Path(c.name));
    if (c.pipe) ASSERT_EQ(::mkfifo(Path(c.name).c_str(), 0600), 0);
    else fs::create_directory(Path(c.name));
    {
      ScopedLogCapture log;
      SettingsStore store(dir_);
      EXPECT_EQ(store.LoadedFrom(), c.origin);
      EXPECT_GT(log.Warnings(), 0);
      store.SetInt("n", 9);
      // The pipe or folder must not stand in the way of saving either; the next opening has to
      // read 9 back without a warning.
      EXPECT_TRUE(store.Save());
    }
    ScopedLogCapture log;
    EXPECT_EQ(SettingsStore(dir_).GetInt("n"), 9);
    EXPECT_EQ(log.Warnings(), 0);
  }
}

}  // namespace
}  // namespace engine

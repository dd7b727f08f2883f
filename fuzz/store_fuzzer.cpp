// The settings store on arbitrary bytes. The first byte picks what the rest is:
//   0: a store file, opened with a fixed key (the seal refuses nearly everything);
//   1: the inside of a store, sealed here with the key, so the entry parser sees it;
//   2: a key file and a store file in a data folder, opened by the store as at a launch, which
//      must start (from the files or fresh), save and read back what it saved.
#include <sodium.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/runtime/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/StoreFormat.h"
#include "fuzz/ScratchFolder.h"

namespace {

using engine::StoreFormat;

const StoreFormat::Key& FixedKey() {
  static const StoreFormat::Key key = [] {
    StoreFormat::Key k{};
    for (std::size_t i = 0; i < k.size(); ++i) k[i] = static_cast<unsigned char>(i * 7 + 1);
    return k;
  }();
  return key;
}

std::string SealPlain(std::string_view plain) {
  // The header of a real file, then a nonce and the sealed bytes.
  const std::string empty = StoreFormat::Seal({}, FixedKey());
  std::string file = empty.substr(0, StoreFormat::kHeaderBytes);
  unsigned char nonce[crypto_secretbox_NONCEBYTES] = {};
  file.append(reinterpret_cast<const char*>(nonce), sizeof nonce);
  std::string sealed(plain.size() + crypto_secretbox_MACBYTES, '\0');
  crypto_secretbox_easy(reinterpret_cast<unsigned char*>(sealed.data()), reinterpret_cast<const unsigned char*>(plain.data()),
                        plain.size(), nonce, FixedKey().data());
  return file + sealed;
}

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (engine::Log::SetEcho(false), StoreFormat::Ready());
  Check(ready);
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  engine::StoreEntries entries;
  switch (data[0] % 3) {
    case 0:
      if (StoreFormat::Open(rest, FixedKey(), entries) == StoreFormat::Problem::NONE) {
        Check(StoreFormat::Open(StoreFormat::Seal(entries, FixedKey()), FixedKey(), entries) == StoreFormat::Problem::NONE);
      }
      break;
    case 1:
      if (StoreFormat::Open(SealPlain(rest), FixedKey(), entries) == StoreFormat::Problem::NONE) {
        engine::StoreEntries again;
        Check(StoreFormat::Open(StoreFormat::Seal(entries, FixedKey()), FixedKey(), again) == StoreFormat::Problem::NONE);
        Check(again == entries);
      } else {
        Check(entries.empty());
      }
      break;
    default: {
      namespace fs = std::filesystem;
      const std::string dir = ScratchFolder("store-fuzz") + "/data";
      fs::remove_all(dir);
      fs::create_directories(dir);
      // The second byte says how much of the rest is the key file.
      const std::size_t keyBytes = rest.empty() ? 0 : std::min<std::size_t>(static_cast<unsigned char>(rest[0]), rest.size() - 1);
      const std::string_view files = rest.empty() ? rest : rest.substr(1);
      std::ofstream(dir + "/" + engine::SettingsStore::kKeyFileName, std::ios::binary) << files.substr(0, keyBytes);
      std::ofstream(dir + "/" + engine::SettingsStore::kStoreFileName, std::ios::binary) << files.substr(keyBytes);
      {
        engine::SettingsStore store(dir);
        store.SetInt("launches", store.GetInt("launches") + 1);
        Check(store.Save());
      }
      engine::SettingsStore reopened(dir);
      Check(reopened.LoadedFrom() == engine::SettingsStore::Origin::MAIN_FILE);
      Check(reopened.HasKey("launches"));
      break;
    }
  }
  return 0;
}

// StoreFormat: the settings store's sealed file layout (magic, version, nonce, authenticated cipher text).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/store/StoreValue.h"

namespace engine {

/// A store file is
///   "DWST"  u16 version  u16 reserved (0)  | 24-byte nonce | libsodium secret box
/// where the box holds the same 8 header bytes again (so the clear header is authenticated too)
/// followed by u32 entry count and the entries: u8 type, u32 key length, key, value (text: u32
/// length and bytes; integer: 4 bytes; boolean: 1 byte). Every number is little-endian.
/// A fresh random nonce seals every write.
class StoreFormat {
 public:
  static constexpr std::size_t kKeyBytes = 32;
  using Key = std::array<unsigned char, kKeyBytes>;

  static constexpr std::uint16_t kVersion = 1;
  static constexpr std::size_t kHeaderBytes = 8;
  /// Larger files are not ours; refusing them keeps a stray file from costing gigabytes.
  static constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

  enum class Problem { NONE, TRUNCATED, NOT_A_STORE, UNKNOWN_VERSION, DAMAGED, MALFORMED };

  /// Starts libsodium once; false when it cannot (then nothing can be sealed or opened).
  static bool Ready();
  /// 32 bytes from the system's secure random source. Needs Ready().
  static Key NewKey();

  /// The sealed file for these entries. Needs Ready().
  static std::string Seal(const StoreEntries& entries, const Key& key);
  /// Opens a sealed file into `entries` (left empty unless the answer is NONE).
  static Problem Open(std::string_view file, const Key& key, StoreEntries& entries);

  /// A few words for the log: "truncated", "of an unknown version"...
  static const char* Describe(Problem problem);
};

}  // namespace engine

// StoreFormat: sealing and opening the settings store's file with libsodium's secret box.
#include "engine/store/StoreFormat.h"

#include <sodium.h>

#include <cstring>

namespace engine {
namespace {

// Turns a map of typed entries into one sealed byte string and back. Seal lays the header, count
// and entries out in a plain buffer, then encrypts it behind a clear header and a random nonce.
// Open checks sizes and the clear header first, decrypts, and passes the plain bytes to
// ParseEntries, which walks them through a bounds-checked Reader. Both directions depend on the
// same header and type numbers, so a layout change must be made on both sides. Ready has to
// succeed before a key is made or anything is sealed.
static_assert(StoreFormat::kKeyBytes == crypto_secretbox_KEYBYTES);

constexpr char kMagic[4] = {'D', 'W', 'S', 'T'};
constexpr std::size_t kSealedStart = StoreFormat::kHeaderBytes + crypto_secretbox_NONCEBYTES;

// These numbers are stored in files and equal the variant's index plus one, which is how Seal
// computes them. Reordering StoreValue's alternatives would change the meaning of saved entries.
enum class EntryType : unsigned char { TEXT = 1, INTEGER = 2, BOOLEAN = 3 };

// Shifting makes the byte order independent of the machine: 258 is written as 02 01 00 00.
void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}

std::string Header() {
  std::string header(kMagic, sizeof kMagic);
  header.push_back(static_cast<char>(StoreFormat::kVersion & 0xFFu));
  header.push_back(static_cast<char>(StoreFormat::kVersion >> 8));
  header.push_back('\0');
  header.push_back('\0');
  return header;
}

// Reads the plain payload front to back; any read past the end sets failed and answers zeros.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool Failed() const { return failed_; }
  bool AtEnd() const { return at_ == bytes_.size(); }
  std::size_t Left() const { return bytes_.size() - at_; }

  // Starts at the highest byte, so 02 01 00 00 builds up as 0, 0, 1, 258. A zero may also mean a
  // failed read; Failed tells them apart.
  std::uint32_t U32() {
    const std::string_view b = Take(4);
    if (b.size() != 4) return 0;
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[static_cast<std::size_t>(i)]);
    return v;
  }
  unsigned char U8() {
    const std::string_view b = Take(1);
    return b.empty() ? 0 : static_cast<unsigned char>(b[0]);
  }
  std::string_view Take(std::size_t n) {
    // Comparing with what is left, not adding to the position, keeps a huge stored length from
    // wrapping around. Once failed, every later read fails too.
    if (failed_ || n > Left()) {
      failed_ = true;
      return {};
    }
    const std::string_view out = bytes_.substr(at_, n);
    at_ += n;
    return out;
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
  bool failed_ = false;
};

bool ParseEntries(std::string_view plain, StoreEntries& entries) {
  Reader in(plain);
  if (in.Take(StoreFormat::kHeaderBytes) != Header()) return false;
  const std::uint32_t count = in.U32();
  // The count is never used to reserve memory, so an absurd one merely ends at the first read past
  // the end.
  for (std::uint32_t i = 0; i < count && !in.Failed(); ++i) {
    const auto type = static_cast<EntryType>(in.U8());
    std::string key(in.Take(in.U32()));
    StoreValue value;
    switch (type) {
      case EntryType::TEXT:
        value = std::string(in.Take(in.U32()));
        break;
      case EntryType::INTEGER:
        value = static_cast<std::int32_t>(in.U32());
        break;
      case EntryType::BOOLEAN: {
        const unsigned char b = in.U8();
        if (b > 1) return false;
        value = b == 1;
        break;
      }
      default:
        return false;
    }
    // Failure is tested before inserting, so no zero-filled entry gets in. A repeated key rejects
    // the whole payload.
    if (in.Failed() || !entries.emplace(std::move(key), std::move(value)).second) return false;
  }
  return !in.Failed() && in.AtEnd();
}

}  // namespace

bool StoreFormat::Ready() {
  // sodium_init answers 1 when it was already started, so only a negative answer is a failure.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

StoreFormat::Key StoreFormat::NewKey() {
  Key key;
  crypto_secretbox_keygen(key.data());
  return key;
}

std::string StoreFormat::Seal(const StoreEntries& entries, const Key& key) {
  std::string plain = Header();
  PutU32(plain, static_cast<std::uint32_t>(entries.size()));
  for (const auto& [name, value] : entries) {
    const auto type = static_cast<EntryType>(value.index() + 1);
    plain.push_back(static_cast<char>(type));
    PutU32(plain, static_cast<std::uint32_t>(name.size()));
    plain += name;
    if (const auto* text = std::get_if<std::string>(&value)) {
      PutU32(plain, static_cast<std::uint32_t>(text->size()));
      plain += *text;
    } else if (const auto* number = std::get_if<std::int32_t>(&value)) {
      // The cast keeps the bit pattern: -1 is stored as FF FF FF FF and cast back when parsed.
      PutU32(plain, static_cast<std::uint32_t>(*number));
    } else {
      plain.push_back(std::get<bool>(value) ? '\1' : '\0');
    }
  }

  std::string file = Header();
  // An empty map has 12 plain bytes (header and count), so its file is 32 + 16 + 12 = 60 bytes.
  file.resize(kSealedStart + crypto_secretbox_MACBYTES + plain.size());
  auto* nonce = reinterpret_cast<unsigned char*>(file.data() + kHeaderBytes);
  // Repeating a nonce under the same key would break the cipher's secrecy, so it is drawn anew
  // here and stored in the clear for Open.
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(reinterpret_cast<unsigned char*>(file.data() + kSealedStart),
                        reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), nonce, key.data());
  sodium_memzero(plain.data(), plain.size());
  return file;
}

StoreFormat::Problem StoreFormat::Open(std::string_view file, const Key& key, StoreEntries& entries) {
  entries.clear();
  if (file.size() < sizeof kMagic) return Problem::TRUNCATED;
  // Tested before the full header length, so a five-byte foreign file is reported as no store, not
  // as truncated.
  if (std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) return Problem::NOT_A_STORE;
  if (file.size() < kHeaderBytes) return Problem::TRUNCATED;
  if (file.substr(0, kHeaderBytes) != Header()) return Problem::UNKNOWN_VERSION;
  // Also keeps the size subtraction below from wrapping.
  if (file.size() < kSealedStart + crypto_secretbox_MACBYTES) return Problem::TRUNCATED;
  if (file.size() > kMaxFileBytes) return Problem::NOT_A_STORE;

  const std::size_t sealedSize = file.size() - kSealedStart;
  std::string plain(sealedSize - crypto_secretbox_MACBYTES, '\0');
  const auto* nonce = reinterpret_cast<const unsigned char*>(file.data() + kHeaderBytes);
  // The tag is verified before anything is decrypted. A wrong key looks the same as altered bytes,
  // so both answer DAMAGED.
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                 reinterpret_cast<const unsigned char*>(file.data() + kSealedStart), sealedSize,
                                 nonce, key.data()) != 0) {
    return Problem::DAMAGED;
  }
  const bool parsed = ParseEntries(plain, entries);
  sodium_memzero(plain.data(), plain.size());
  if (!parsed) {
    // Parsing may have added entries before it failed.
    entries.clear();
    return Problem::MALFORMED;
  }
  return Problem::NONE;
}

const char* StoreFormat::Describe(Problem problem) {
  switch (problem) {
    case Problem::NONE: return "readable";
    case Problem::TRUNCATED: return "truncated";
    case Problem::NOT_A_STORE: return "not a settings file";
    case Problem::UNKNOWN_VERSION: return "of an unknown version";
    case Problem::DAMAGED: return "damaged or tampered with";
    case Problem::MALFORMED: return "malformed inside";
  }
  return "unreadable";
}

}  // namespace engine

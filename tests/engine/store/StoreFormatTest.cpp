// Tests of the sealed settings file layout: what opens, what is refused and why.
#include <gtest/gtest.h>

#include <string>

#include "engine/store/StoreFormat.h"

namespace engine {
namespace {

class StoreFormatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StoreFormat::Ready());
    key_ = StoreFormat::NewKey();
    entries_ = {{"name", std::string("ann\0bob", 7)}, {"low", std::int32_t{-2147483647 - 1}},
                {"high", std::int32_t{2147483647}}, {"on", true}, {"off", false}, {"", std::string()}};
  }
  StoreFormat::Key key_{};
  StoreEntries entries_;
};

TEST_F(StoreFormatTest, OpensWhatItSealedAndNothingElse) {
  const std::string file = StoreFormat::Seal(entries_, key_);
  StoreEntries read;
  ASSERT_EQ(StoreFormat::Open(file, key_, read), StoreFormat::Problem::NONE);
  EXPECT_EQ(read, entries_);
  EXPECT_EQ(file.find("ann"), std::string::npos);
  // A fresh nonce each time: the same entries never give the same bytes.
  EXPECT_NE(StoreFormat::Seal(entries_, key_), file);

  // Every single flipped bit and every shortened copy is refused, never half-read.
  for (std::size_t i = 0; i < file.size(); ++i) {
    std::string flipped = file;
    flipped[i] = static_cast<char>(flipped[i] ^ 0x01);
    EXPECT_NE(StoreFormat::Open(flipped, key_, read), StoreFormat::Problem::NONE) << "byte " << i;
    EXPECT_TRUE(read.empty());
    EXPECT_NE(StoreFormat::Open(std::string_view(file).substr(0, i), key_, read), StoreFormat::Problem::NONE)
        << "length " << i;
  }
}

TEST_F(StoreFormatTest, NamesWhatIsWrongWithAFile) {
  const std::string good = StoreFormat::Seal(entries_, key_);
  std::string newer = good;
  newer[4] = 2;
  using P = StoreFormat::Problem;
  const struct {
    std::string file;
    P problem;
  } cases[] = {
      {"", P::TRUNCATED},
      {"DWS", P::TRUNCATED},
      {good.substr(0, 20), P::TRUNCATED},
      {"{\"music\": true}", P::NOT_A_STORE},
      {newer, P::UNKNOWN_VERSION},
      {good.substr(0, good.size() - 1), P::DAMAGED},
  };
  StoreEntries read;
  for (const auto& c : cases) {
    EXPECT_EQ(StoreFormat::Open(c.file, key_, read), c.problem) << StoreFormat::Describe(c.problem);
  }
  EXPECT_EQ(StoreFormat::Open(good, StoreFormat::NewKey(), read), P::DAMAGED);
}

}  // namespace
}  // namespace engine

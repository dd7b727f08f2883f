// Tests of clips from samples, from WAV bytes, from Ogg page headers, and of unreadable files.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/runtime/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace engine {
namespace {

// A PCM WAV file: the RIFF header, a "fmt " chunk and the "data" chunk.
std::vector<std::uint8_t> Wav(int rate, int channels, int bits, const std::vector<std::uint8_t>& pcm) {
  std::vector<std::uint8_t> out;
  // Writes the low byte first, as RIFF wants: 44100 is 0xAC44, so four bytes come out as 44 AC 00
  // 00.
  const auto put = [&out](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  const auto tag = [&out](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
  };
  // Bytes in one frame across its channels: 16-bit stereo gives 2 * 16 / 8 = 4, and at 22050 Hz a
  // byte rate of 88200.
  const auto blockAlign = static_cast<std::uint32_t>(channels * bits / 8);
  tag("RIFF");
  // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the "fmt " chunk and 8
  // for the "data" header make 36, plus the samples.
  put(static_cast<std::uint32_t>(36 + pcm.size()), 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);  // integer PCM
  put(static_cast<std::uint32_t>(channels), 2);
  put(static_cast<std::uint32_t>(rate), 4);
  put(static_cast<std::uint32_t>(rate) * blockAlign, 4);
  put(blockAlign, 2);
  put(static_cast<std::uint32_t>(bits), 2);
  tag("data");
  put(static_cast<std::uint32_t>(pcm.size()), 4);
  out.insert(out.end(), pcm.begin(), pcm.end());
  return out;
}

std::vector<std::uint8_t> Pcm16(const std::vector<std::int16_t>& samples) {
  std::vector<std::uint8_t> out(samples.size() * 2);
  std::memcpy(out.data(), samples.data(), out.size());  // the test machine is little-endian, as WAV is
  return out;
}

TEST(AudioClip, WavFilesDecodeToFloatSamplesAtTheirOwnRate) {
  // Stereo 16-bit: left and right interleaved.
  const std::vector<std::int16_t> stereo{16384, -16384, 32767, 0, -32768, 8192};
  auto clip = AudioClip::FromFileBytes("stereo.wav", Wav(22050, 2, 16, Pcm16(stereo)));
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->SampleRate(), 22050);
  EXPECT_EQ(clip->Channels(), 2);
  EXPECT_EQ(clip->FrameCount(), 3);
  EXPECT_FALSE(clip->IsEncoded());
  ASSERT_EQ(clip->Samples().size(), 6u);
  // Samples are divided by 32768: 16384 becomes 0.5, and -32768 reaches -1.0 exactly.
  EXPECT_NEAR(clip->Samples()[0], 0.5f, 1e-4f);
  EXPECT_NEAR(clip->Samples()[1], -0.5f, 1e-4f);
  EXPECT_NEAR(clip->Samples()[4], -1.0f, 1e-4f);

  // Unsigned 8-bit rests at 128.
  auto eight = AudioClip::FromFileBytes("eight.wav", Wav(8000, 1, 8, {128, 255, 0, 128}));
  ASSERT_TRUE(eight);
  EXPECT_EQ(eight->FrameCount(), 4);
  EXPECT_NEAR(eight->LengthSeconds(), 4.0 / 8000.0, 1e-12);
  EXPECT_NEAR(eight->Samples()[0], 0.0f, 1e-6f);
  // (255 - 128) / 128 is about 0.992, so the loudest positive byte stays just short of 1.0.
  EXPECT_GT(eight->Samples()[1], 0.98f);
  EXPECT_NEAR(eight->Samples()[2], -1.0f, 1e-6f);
}

TEST(AudioClip, OggLengthComesFromItsLastPage) {
  // 88200 frames at 44100 Hz are 2 s. The fake file ends with a page of granule position -1, so
  // the length has to come from the last page that carries a real position.
  auto vorbis = AudioClip::FromFileBytes("theme.ogg", audiotest::FakeOggVorbis(44100, 2, 88200));
  ASSERT_TRUE(vorbis);
  EXPECT_TRUE(vorbis->IsEncoded());
  EXPECT_EQ(vorbis->SampleRate(), 44100);
  EXPECT_EQ(vorbis->Channels(), 2);
  EXPECT_DOUBLE_EQ(vorbis->LengthSeconds(), 2.0);

  // Opus counts at 48 kHz, including the decoder's pre-skip.
  std::vector<std::uint8_t> head{'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 1, 0x38, 0x01, 0x44, 0xAC, 0, 0, 0, 0, 0};
  std::vector<std::uint8_t> opus;
  audiotest::AppendOggPage(opus, 0, 5, head);
  // The header's 0x38 0x01 is a pre-skip of 312, taken off the final position: 48312 - 312 = 48000
  // frames, or 1 s. The 44100 also stored there (0x44 0xAC) must not become the sample rate.
  audiotest::AppendOggPage(opus, 48000 + 312, 5, std::vector<std::uint8_t>(20, 1));
  // Counting this page would give (999999 - 312) / 48000, nearly 21 s, so pages have to be matched
  // by serial number.
  audiotest::AppendOggPage(opus, 999999, 6, std::vector<std::uint8_t>(20, 1));  // another stream's page
  auto clip = AudioClip::FromFileBytes("voice.opus", std::move(opus));
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->SampleRate(), 48000);
  EXPECT_DOUBLE_EQ(clip->LengthSeconds(), 1.0);
}

TEST(AudioClip, UnreadableFilesAreRefusedWithTheirName) {
  std::vector<std::uint8_t> truncatedWav = Wav(44100, 1, 16, Pcm16({1, 2, 3, 4}));
  // 20 bytes hold the 12-byte RIFF header and the 8-byte "fmt " chunk header, so the file ends
  // just where the format fields should begin.
  truncatedWav.resize(20);
  const std::vector<std::uint8_t> ogg = audiotest::FakeOggVorbis(44100, 1, 1000);
  std::vector<std::uint8_t> noStream;
  // The page itself is well formed, but its payload opens with neither a Vorbis nor an Opus
  // identification header.
  audiotest::AppendOggPage(noStream, 0, 1, std::vector<std::uint8_t>(30, 'x'));
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  // The cases fail at different depths: no bytes, no RIFF tag, a missing format, an unknown codec,
  // and an Ogg file cut inside its 27-byte page header.
  const std::vector<Case> cases{
      {"empty.wav", {}},
      {"text.wav", {'h', 'e', 'l', 'l', 'o'}},
      {"short.wav", truncatedWav},
      {"unknown.ogg", noStream},
      {"cut.ogg", std::vector<std::uint8_t>(ogg.begin(), ogg.begin() + 20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedLogCapture log;
    EXPECT_EQ(AudioClip::FromFileBytes(c.name, c.bytes), nullptr);
    // An ASSERT, because the next line reads the first log entry and must not run on an empty log.
    ASSERT_EQ(log.Warnings(), 1);
    EXPECT_TRUE(log.Lines()[0].text.starts_with(std::string("Audio clip ") + c.name + ": "));
  }
  ScopedLogCapture log;
  EXPECT_EQ(AudioClip::Load(std::string(DRIFTWINK_SOURCE_DIR) + "/assets/no-such-sound.wav"), nullptr);
  EXPECT_EQ(log.Warnings(), 1);
}

TEST(AudioClip, SamplesNeedOneOrTwoChannelsAndARate) {
  ScopedLogCapture log;
  EXPECT_EQ(AudioClip::FromSamples("none", {0.0f}, 44100, 0), nullptr);
  EXPECT_EQ(AudioClip::FromSamples("many", {0.0f}, 44100, 3), nullptr);
  EXPECT_EQ(AudioClip::FromSamples("still", {0.0f}, 0, 1), nullptr);
  EXPECT_EQ(log.Warnings(), 3);

  const std::vector<std::int16_t> pcm{-32768, 16384, 0};
  auto sixteen = AudioClip::FromPcm16("pcm", pcm, 8000);
  ASSERT_TRUE(sixteen);
  // Exact comparison works here because dividing by a power of two leaves no rounding error in
  // these values.
  EXPECT_EQ(std::vector<float>(sixteen->Samples().begin(), sixteen->Samples().end()),
            (std::vector<float>{-1.0f, 0.5f, 0.0f}));

  // Three samples over two channels make one whole frame, and 1 / 10 Hz gives the 0.1 s below.
  auto stereo = AudioClip::FromSamples("odd", {0.1f, 0.2f, 0.3f}, 10, 2);  // half a frame at the end
  ASSERT_TRUE(stereo);
  EXPECT_EQ(stereo->FrameCount(), 1);
  EXPECT_DOUBLE_EQ(stereo->LengthSeconds(), 0.1);
  // The same name, rate and channel count must still give two separately made clips different ids.
  EXPECT_NE(stereo->Id(), AudioClip::FromSamples("odd", {0.1f, 0.2f}, 10, 2)->Id());
}

}  // namespace
}  // namespace engine

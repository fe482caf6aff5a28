/*
 * Loads clips from WAV images built in memory and from an Ogg Vorbis fixture on disk, then checks
 * the decoded samples or the wording of the error. Most broken inputs start from a valid file with
 * one thing changed, so an expected message can be tied to one fault. An edited Ogg page must get
 * a new checksum first, or the loader stops at the page and never reaches the edited field. Later
 * tests cover deferred decoding, random corruption, clipping and the scope that owns the Vorbis
 * decoder's allocations.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/audio/audio_clip.h"
#include "platform/audio/wav_bytes.h"

namespace boxer {
namespace {

using test::MakeWav;
using test::Pcm16;
using test::Put16;
using test::Put32;
using test::WavSpec;

// A path that cannot be opened gives an empty vector and no error, which is why the tests that
// index into the fixture assert on its size first.
std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Overwrites four bytes in place, low byte first, where Put32 appends them. The index is not
// checked, so at + 4 must lie within b.
void Put32Into(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

const std::string kOggPath = std::string(BOXER_TEST_DIR) + "/data/tone_stereo.ogg";

TEST(ClipLoading, DecodesEverySampleFormatToTheSameValues) {
  // Each encoding carries +1/2 and -1/4 of full scale in a stereo frame.
  std::vector<uint8_t> b8 = {uint8_t(128 + 64), uint8_t(128 - 32)};
  // Signed 16-bit full scale is 32768: 16384 / 32768 = 0.5 and -8192 / 32768 = -0.25.
  std::vector<uint8_t> b16 = Pcm16({16384, -8192});
  // Three bytes a sample, low byte first. 0x400000 is 4194304 of 8388608, or 0.5; 0xE00000 has its
  // sign bit set and stands for -2097152, or -0.25.
  std::vector<uint8_t> b24 = {0x00, 0x00, 0x40, 0x00, 0x00, 0xE0};
  std::vector<uint8_t> b32;
  // 0x40000000 is 2^30 out of 2^31, or 0.5; 0xE0000000 read as signed is -2^29, or -0.25.
  Put32(b32, 0x40000000u);
  Put32(b32, 0xE0000000u);
  std::vector<uint8_t> bf;
  float half = 0.5f, quarter = -0.25f;
  uint32_t raw;
  // Copying the bytes gets the float's bit pattern without an aliasing violation; Put32 then fixes
  // the byte order.
  std::memcpy(&raw, &half, 4);
  Put32(bf, raw);
  std::memcpy(&raw, &quarter, 4);
  Put32(bf, raw);
  struct Case {
    const char* what;
    uint16_t format, bits;
    std::vector<uint8_t> data;
  } cases[] = {
      {"8-bit", 1, 8, b8},    {"16-bit", 1, 16, b16}, {"24-bit", 1, 24, b24},
      {"32-bit", 1, 32, b32}, {"float", 3, 32, bf},
  };
  for (const Case& c : cases) {
    WavSpec s;
    s.format = c.format;
    s.bits = c.bits;
    s.channels = 2;
    s.rate = 44100;
    s.data = c.data;
    LoadResult<AudioClip> r = AudioClip::LoadFromMemory(c.what, MakeWav(s));
    // A failed load has to end the test here, because the lines below dereference r.value.
    ASSERT_TRUE(r) << c.what << ": " << r.error.ToString();
    EXPECT_EQ(r.value->channels(), 2) << c.what;
    EXPECT_EQ(r.value->frequency(), 44100) << c.what;
    // samples() counts frames, not values: one stereo frame is 1 here, while data() holds 2
    // floats.
    EXPECT_EQ(r.value->samples(), 1) << c.what;
    ASSERT_EQ(r.value->data().size(), 2u) << c.what;
    EXPECT_NEAR(r.value->data()[0], 0.5f, 1e-6f) << c.what;
    EXPECT_NEAR(r.value->data()[1], -0.25f, 1e-6f) << c.what;
  }
}

TEST(ClipLoading, SkipsUnknownChunksAndReportsLength) {
  WavSpec s;
  s.data = Pcm16({0, 1000, 2000, 3000});
  std::vector<uint8_t> bytes = MakeWav(s);
  // A LIST chunk with an odd size (and its pad byte) before fmt.
  std::vector<uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  // Offset 12 is just past "RIFF", its size and "WAVE". The chunk declares 3 bytes but takes up 4,
  // so a reader that ignored the pad byte would look for the next tag one byte early.
  bytes.insert(bytes.begin() + 12, list.begin(), list.end());
  // The RIFF size covers all but the first 8 bytes and must grow with the insertion, or the
  // declared form would end 12 bytes before the file does.
  uint32_t riff = uint32_t(bytes.size() - 8);
  std::memcpy(bytes.data() + 4, &riff, 4);
  LoadResult<AudioClip> r = AudioClip::LoadFromMemory("list.wav", bytes);
  ASSERT_TRUE(r) << r.error.ToString();
  EXPECT_EQ(r.value->samples(), 4);
  EXPECT_FLOAT_EQ(r.value->length(), 4.0f / 22050.0f);
}

TEST(ClipLoading, RejectsBrokenWavFilesWithTheReason) {
  // The valid file is 52 bytes: 12 of RIFF header, 24 of fmt chunk, an 8-byte data header at
  // offset 36 and 8 bytes of samples. The offsets in the expected messages follow from this
  // layout.
  auto good = [] {
    WavSpec s;
    s.data = Pcm16({1, 2, 3, 4});
    return s;
  };
  // Each fault names the file, the part at fault (with its offset where it has
  // one) and the reason.
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* expected;
  };
  std::vector<Case> cases;
  auto add = [&](const char* what, std::vector<uint8_t> bytes, const char* expected) {
    cases.push_back({what, std::move(bytes), expected});
  };
  // Each call starts from a fresh valid spec, so changes do not build up from one case to the
  // next.
  auto with = [&](auto change) {
    WavSpec s = good();
    change(s);
    return MakeWav(s);
  };
  std::vector<uint8_t> full = MakeWav(good());
  add("empty file", {}, "too short to be a sound file");
  add("not a sound", {'h', 'e', 'l', 'l', 'o'}, "not a WAV (RIFF) or Ogg file");
  // Ten bytes keep the RIFF tag, so the format is recognised, but end inside the 12-byte header.
  add("riff header cut", std::vector<uint8_t>(full.begin(), full.begin() + 10),
      "too short for a RIFF header");
  add(
      "not WAVE",
      [&] {
        auto b = full;
        std::memcpy(b.data() + 8, "AVI ", 4);
        return b;
      }(),
      "not 'WAVE'");
  // Drops 3 of the 8 sample bytes while both size fields still declare the full length.
  add("file cut in data", std::vector<uint8_t>(full.begin(), full.end() - 3), "(truncated)");
  add("riff size too big", with([](WavSpec& s) { s.riffSizeDelta = 100; }), "(truncated)");
  add("data size too big", with([](WavSpec& s) {
        // The RIFF size stays right, so it is the data chunk's own check that fails: 8 bytes
        // present plus 2 make the declared 10.
        s.dataSizeDelta = 2;
        s.riffSizeDelta = 0;
      }),
      "'data' chunk at offset 36: declares 10 bytes but only 8 remain");
  // MakeWav still writes all 16 bytes of fields; only the declared chunk size shrinks.
  add("fmt chunk too small", with([](WavSpec& s) { s.fmtSize = 12; }), "needs at least 16");
  add("zero channels", with([](WavSpec& s) {
        s.channels = 0;
        // The derived align would be 0 channels * 16 / 8 = 0. Setting 2 keeps that field
        // plausible, so the channel count is what gets reported.
        s.blockAlign = 2;
      }),
      "fmt chunk at offset 12: zero channels");
  add("six channels", with([](WavSpec& s) { s.channels = 6; }),
      "fmt chunk at offset 12: 6 channels (only mono and stereo)");
  add("zero rate", with([](WavSpec& s) { s.rate = 0; }), "sample rate 0 Hz is out of range");
  add("absurd rate", with([](WavSpec& s) { s.rate = 50000000; }),
      "sample rate 50000000 Hz is out of range");
  add("12-bit", with([](WavSpec& s) {
        s.bits = 12;
        // Integer division would derive 12 / 8 = 1; a 12-bit sample takes two whole bytes.
        s.blockAlign = 2;
      }),
      "unsupported 12-bit PCM");
  add("64-bit float", with([](WavSpec& s) {
        s.format = 3;
        s.bits = 64;
      }),
      "unsupported 64-bit float");
  add("compressed", with([](WavSpec& s) { s.format = 2; }), "unsupported format tag 0x0002");
  // One 16-bit channel needs an align of 2. MakeWav derives the byte rate from the overridden 4,
  // so the two fields agree with each other and only the align contradicts the format.
  add("block align", with([](WavSpec& s) { s.blockAlign = 4; }), "block align 4 does not match");
  // The matching value would be 22050 * 2 = 44100.
  add("byte rate", with([](WavSpec& s) { s.byteRate = 12345; }), "byte rate 12345 does not match");
  add("no fmt", with([](WavSpec& s) { s.omitFmt = true; }), "no fmt chunk");
  add("no data", with([](WavSpec& s) { s.omitData = true; }), "no data chunk");
  add("empty data", with([](WavSpec& s) { s.data.clear(); }),
      "data chunk at offset 36: holds no sample frames");
  // Two more bytes make 10, and two 16-bit channels make 4-byte frames, which leaves 2 bytes over.
  add("ragged data", with([](WavSpec& s) {
        s.data.push_back(7);
        s.data.push_back(7);
        s.channels = 2;
      }),
      "10 bytes is not a whole number of 4-byte frames");
  add(
      "chunk header cut",
      [&] {
        auto b = full;
        // Three bytes cannot hold a chunk's 8-byte tag and size. The RIFF size is raised to take
        // them in, so they count as a cut chunk within the form.
        b.insert(b.end(), {'x', 'y', 'z'});
        uint32_t riff = uint32_t(b.size() - 8);
        std::memcpy(b.data() + 4, &riff, 4);
        return b;
      }(),
      "chunk at offset 52: truncated chunk header");

  for (const Case& c : cases) {
    LoadResult<AudioClip> r = AudioClip::LoadFromMemory("content/audio/bad.wav", c.bytes);
    EXPECT_FALSE(r) << c.what;
    EXPECT_EQ(r.error.file, "content/audio/bad.wav") << c.what;
    EXPECT_NE(r.error.ToString().find(c.expected), std::string::npos)
        << c.what << ": " << r.error.ToString();
  }
}

TEST(ClipLoading, DecodesOggVorbis) {
  LoadResult<AudioClip> r = AudioClip::Load(kOggPath);
  ASSERT_TRUE(r) << r.error.ToString();
  EXPECT_EQ(r.value->channels(), 2);
  EXPECT_EQ(r.value->frequency(), 44100);
  EXPECT_NEAR(r.value->length(), 0.25f, 0.01f);
  // The fixture is a 0.5 tone on the left and a 0.25 tone on the right.
  float peakL = 0, peakR = 0;
  auto d = r.value->data();
  // Samples are interleaved, left on even indexes. Testing i + 1 also keeps the unsigned
  // arithmetic from wrapping when nothing was decoded.
  for (size_t i = 0; i + 1 < d.size(); i += 2) {
    peakL = std::max(peakL, std::fabs(d[i]));
    peakR = std::max(peakR, std::fabs(d[i + 1]));
  }
  // Vorbis is lossy, so the peaks only come close to the source levels.
  EXPECT_NEAR(peakL, 0.5f, 0.06f);
  EXPECT_NEAR(peakR, 0.25f, 0.06f);
}

// Rewrites the checksum of the page at offset so an edited header gets past the page check.
void StampOggPage(std::vector<uint8_t>& b, size_t at) {
  // A page is a 27-byte header whose last byte counts the lacing values, then those values, then a
  // body as long as their sum. The fixture's first page has one lacing value of 30: 27 + 1 + 30 =
  // 58 bytes.
  size_t end = at + 27 + b[at + 26];
  for (size_t i = 0; i < b[at + 26]; ++i) end += b[at + 27 + i];
  // Ogg computes the checksum with its own field set to zero, so the old one has to be cleared
  // before the loop.
  for (size_t i = 22; i < 26; ++i) b[at + i] = 0;
  uint32_t crc = 0;
  for (size_t i = at; i < end; ++i) {
    // This CRC takes the high bit first, starts at zero and is not inverted at the end, so the
    // common zlib CRC-32 gives other results.
    crc ^= uint32_t(b[i]) << 24;
    for (int k = 0; k < 8; ++k) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
  }
  for (int i = 0; i < 4; ++i) b[at + 22 + size_t(i)] = uint8_t(crc >> (8 * i));
}

TEST(ClipLoading, RejectsBrokenOggFilesWithTheReason) {
  std::vector<uint8_t> good = ReadFile(kOggPath);
  ASSERT_GT(good.size(), 200u);
  auto head = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + n); };
  // Searches backwards for the last page's magic, starting 4 bytes before the end so the compare
  // stays in bounds. Cutting there leaves only whole pages, and the missing end-of-stream page is
  // the one sign of the loss.
  size_t lastPage = good.size() - 4;
  while (std::memcmp(good.data() + lastPage, "OggS", 4) != 0) --lastPage;
  auto garbled = good;
  // Starts past the 58-byte first page, which therefore stays valid.
  for (size_t i = 100; i < garbled.size(); i += 7) garbled[i] ^= 0x5a;
  // The identification header starts at 28: type, "vorbis", version, channels, rate.
  auto zeroChannels = good;
  // One type byte, six of "vorbis" and four of version put the channel count at 11 and the rate at
  // 12.
  zeroChannels[28 + 11] = 0;
  StampOggPage(zeroChannels, 0);
  auto absurdRate = good;
  Put32Into(absurdRate, 28 + 12, 50000000);
  StampOggPage(absurdRate, 0);
  auto unstamped = good;
  // One channel is a legal value, so only the stale checksum can give this edit away.
  unstamped[28 + 11] = 1;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* expected;
  } cases[] = {
      {"magic only", head(4), "page at offset 0: header is cut off (truncated)"},
      {"first page cut", head(40), "page at offset 0: needs 58 bytes, 40 remain (truncated)"},
      {"headers cut", head(200), "(truncated)"},
      {"audio cut", head(good.size() / 2), "(truncated)"},
      {"cut at a page boundary", head(lastPage), "ends without an end-of-stream page (truncated)"},
      {"garbled", garbled, "fails its checksum (corrupt)"},
      {"edited without checksum", unstamped, "page at offset 0: fails its checksum (corrupt)"},
      {"zero channels", zeroChannels, "header: "},
      {"absurd rate", absurdRate, "header: sample rate 50000000 Hz is out of range"},
  };
  for (const Case& c : cases) {
    LoadResult<AudioClip> r = AudioClip::LoadFromMemory("content/audio/bad.ogg", c.bytes);
    EXPECT_FALSE(r) << c.what;
    EXPECT_EQ(r.error.file, "content/audio/bad.ogg") << c.what;
    // rfind with position 0 tests for a prefix: error.path names the part inside the file,
    // error.file the file itself.
    EXPECT_EQ(r.error.path.rfind("Ogg Vorbis ", 0), 0u) << c.what << ": " << r.error.ToString();
    EXPECT_NE(r.error.ToString().find(c.expected), std::string::npos)
        << c.what << ": " << r.error.ToString();
  }
}

TEST(ClipLoading, DeferredLoadKeepsHeaderAndDecodesOnRequest) {
  WavSpec s;
  s.data = Pcm16({16384, 16384});
  // Without preload the header is still parsed, so the length is known while data() stays empty
  // until LoadAudioData.
  LoadResult<AudioClip> r = AudioClip::LoadFromMemory("late.wav", MakeWav(s), /*preload=*/false);
  ASSERT_TRUE(r) << r.error.ToString();
  EXPECT_EQ(r.value->loadState(), AudioDataLoadState::Unloaded);
  EXPECT_EQ(r.value->samples(), 2);
  EXPECT_TRUE(r.value->data().empty());
  EXPECT_TRUE(r.value->LoadAudioData());
  EXPECT_EQ(r.value->loadState(), AudioDataLoadState::Loaded);
  EXPECT_FLOAT_EQ(r.value->data()[1], 0.5f);
}

TEST(ClipLoading, MissingFileNamesThePath) {
  LoadResult<AudioClip> r = AudioClip::Load("content/audio/nope.wav");
  EXPECT_FALSE(r);
  EXPECT_EQ(r.error.ToString(),
            "content/audio/nope.wav: cannot read sound: No such file or directory");
}

}  // namespace
}  // namespace boxer

namespace boxer {
namespace {

// Seeded corruptions of valid files: each load either fails with a message or yields
// finite samples in range. Run under the sanitizers this is what catches a stray read.
TEST(ClipLoading, CorruptedFilesNeverYieldGarbage) {
  WavSpec s;
  s.channels = 2;
  s.data = Pcm16({1000, -1000, 2000, -2000, 3000, -3000});
  std::vector<std::vector<uint8_t>> originals = {MakeWav(s), ReadFile(kOggPath)};
  // A fixed seed makes each run repeat the same corruptions. The shifts and xors below would stay
  // at zero forever if it were 0.
  uint32_t rng = 12345;
  auto next = [&] {
    rng ^= rng << 13;
    rng ^= rng >> 17;
    rng ^= rng << 5;
    return rng;
  };
  for (const auto& original : originals) {
    for (int round = 0; round < 300; ++round) {
      std::vector<uint8_t> bytes = original;
      int flips = 1 + int(next() % 8);
      // The right side of an assignment is evaluated first since C++17, so the new value is drawn
      // before the position and a round replays the same everywhere.
      for (int f = 0; f < flips; ++f) bytes[next() % bytes.size()] = uint8_t(next());
      // About one round in four is also cut short, possibly to no bytes at all.
      if (next() % 4 == 0) bytes.resize(next() % bytes.size());
      LoadResult<AudioClip> r = AudioClip::LoadFromMemory("fuzz", bytes);
      if (!r) {
        EXPECT_EQ(r.error.file, "fuzz") << round;
        EXPECT_FALSE(r.error.message.empty()) << round;
        continue;
      }
      for (float v : r.value->data()) ASSERT_TRUE(std::isfinite(v) && std::fabs(v) <= 1.0f);
      EXPECT_EQ(r.value->data().size(), size_t(r.value->samples()) * size_t(r.value->channels()));
    }
  }
}

}  // namespace
}  // namespace boxer

#include "platform/audio/vorbis_allocations.h"

namespace boxer {
namespace {

TEST(ClipLoading, FloatSamplesPastFullScaleAreClipped) {
  WavSpec s;
  s.format = 3;
  s.bits = 32;
  for (float v : {2.0f, -3.0f, 0.75f}) {
    uint32_t raw;
    std::memcpy(&raw, &v, 4);
    Put32(s.data, raw);
  }
  LoadResult<AudioClip> r = AudioClip::LoadFromMemory("loud.wav", MakeWav(s));
  ASSERT_TRUE(r) << r.error.ToString();
  ASSERT_EQ(r.value->data().size(), 3u);
  EXPECT_EQ(r.value->data()[0], 1.0f);
  EXPECT_EQ(r.value->data()[1], -1.0f);
  EXPECT_EQ(r.value->data()[2], 0.75f);
}

// The decoder sizes its comment storage from these counts in an int; one that
// does not fit the packet made it write past its allocation.
TEST(ClipLoading, OggCommentLengthsMustFitTheirPacket) {
  const std::vector<uint8_t> good = ReadFile(kOggPath);
  // The comment packet starts the second page (offset 58, 16 lacing values):
  // type and "vorbis", then the vendor length, 52 bytes of vendor, the count.
  constexpr size_t kPage = 58, kVendorLength = kPage + 27 + 16 + 7, kCount = kVendorLength + 4 + 52;
  // kCount works out to 58 + 27 + 16 + 7 + 4 + 52 = 164, and Put32Into writes bytes 164 to 167.
  ASSERT_GT(good.size(), kCount + 4);
  // A fixture encoded with a vendor string of another length would shift the count field, so the
  // test stops here before patching the wrong bytes.
  ASSERT_EQ(good[kVendorLength], 52);
  // 0x20000001 is 536870913; times an 8-byte element it is 0x100000008, which 32 bits cut down to
  // 8.
  struct Case {
    const char* what;
    size_t at;
    uint32_t value;
    const char* expected;
  } cases[] = {
      {"count that wraps when multiplied", kCount, 0x20000001u,
       "comment header: 536870913 comments, more than its packet can hold"},
      {"vendor longer than the packet", kVendorLength, 0xffffffffu,
       "comment header: vendor string runs past its packet"},
      {"comment with no room for its length", kCount, 1,
       "comment header: 1 comments, more than its packet can hold"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = good;
    Put32Into(bytes, c.at, c.value);
    // Without a fresh checksum the page would be refused before its comment header was read.
    StampOggPage(bytes, kPage);
    LoadResult<AudioClip> r = AudioClip::LoadFromMemory("content/audio/bad.ogg", bytes);
    EXPECT_FALSE(r) << c.what;
    EXPECT_NE(r.error.ToString().find(c.expected), std::string::npos)
        << c.what << ": " << r.error.ToString();
  }
}

// What a failed open leaves behind is freed with its scope; a kept open's
// blocks stay the stream's. The sanitizer build is what sees a leak or a
// use after free here.
TEST(ClipLoading, VorbisOpenScopeFreesWhatAFailedOpenLeft) {
  {
    // Kept() is not called here, so leaving the block frees b. The scope must have forgotten a by
    // then, or it would be freed twice.
    VorbisOpenScope failed;
    void* a = boxer_vorbis_malloc(64);
    void* b = boxer_vorbis_malloc(128);
    ASSERT_TRUE(a && b);
    boxer_vorbis_free(a);  // freed by the decoder: not freed again
  }
  void* kept = nullptr;
  {
    VorbisOpenScope open;
    kept = boxer_vorbis_malloc(32);
    ASSERT_NE(kept, nullptr);
    // From here the caller owns the block and has to free it, as the end of the test does.
    open.Kept();
  }
  // Writes the last of the 32 bytes after the scope has ended, to show that the block outlived it.
  static_cast<char*>(kept)[31] = 1;
  boxer_vorbis_free(kept);
  EXPECT_EQ(boxer_vorbis_malloc(size_t(1) << 30), nullptr);  // no sound needs a gigabyte block
}

}  // namespace
}  // namespace boxer

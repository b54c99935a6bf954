// The clips the build synthesizes, read back from disk as the game will load them.

#include "tools/synth/Clips.h"

#include <gtest/gtest.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace synth {

// Readable test output: the clip's resource name rather than its bytes.
void PrintTo(const ClipInfo& clip, std::ostream* out)
{
    *out << '"' << clip.resource << '"';
}

} // namespace synth

namespace {

const std::filesystem::path kResourceRoot = std::filesystem::path(HOOKSTONE_GENERATED_DIR) / "resources";

struct WavFile {
    std::uint16_t format = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t byteRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::vector<std::int16_t> samples;
};

// Builds a little-endian number from its highest byte down: the bytes 0x44 0xAC with width 2 give
// 0xAC first, then 0xAC44, which is 44100. The width may be at most 4, and the caller makes sure
// that the bytes exist.
std::uint32_t readLe(const std::vector<unsigned char>& bytes, std::size_t at, int width)
{
    std::uint32_t value = 0;
    for (int k = width - 1; k >= 0; --k)
        value = (value << 8) | bytes[at + static_cast<std::size_t>(k)];
    return value;
}

std::string tagAt(const std::vector<unsigned char>& bytes, std::size_t at)
{
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + 4));
}

// Here `at` is the first byte of the chunk's body, past its tag and size. parseWav has already
// checked that the 16 bytes read here are there.
void readFormat(const std::vector<unsigned char>& bytes, std::size_t at, WavFile& wav)
{
    wav.format = static_cast<std::uint16_t>(readLe(bytes, at, 2));
    wav.channels = static_cast<std::uint16_t>(readLe(bytes, at + 2, 2));
    wav.sampleRate = readLe(bytes, at + 4, 4);
    wav.byteRate = readLe(bytes, at + 8, 4);
    wav.blockAlign = static_cast<std::uint16_t>(readLe(bytes, at + 12, 2));
    wav.bitsPerSample = static_cast<std::uint16_t>(readLe(bytes, at + 14, 2));
}

// Reads the body as 16-bit samples whatever the format chunk said; the test checks bitsPerSample
// afterwards. An odd last byte is dropped, so a size of 5 gives two samples, and a size of 0 gives
// none.
void readSamples(const std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t size, WavFile& wav)
{
    wav.samples.reserve(size / 2);
    for (std::size_t i = 0; i + 1 < size; i += 2)
        wav.samples.push_back(static_cast<std::int16_t>(readLe(bytes, at + i, 2)));
}

// Walks the RIFF chunks; every size field must agree with the file's real size.
void parseWav(const std::vector<unsigned char>& bytes, WavFile& wav, bool& sawFormat, bool& sawData)
{
    // A failed ASSERT returns from this function only, so the caller wraps the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well. The 12 bytes are the RIFF tag, the size and the
    // WAVE tag read below.
    ASSERT_GE(bytes.size(), 12u) << "too short for a RIFF header";
    ASSERT_EQ(tagAt(bytes, 0), "RIFF");
    // The size field counts neither itself nor the tag before it, hence the 8.
    ASSERT_EQ(readLe(bytes, 4, 4), bytes.size() - 8) << "RIFF size disagrees with the file size";
    ASSERT_EQ(tagAt(bytes, 8), "WAVE");
    std::size_t at = 12;
    while (at < bytes.size()) {
        // The tag and size take 8 bytes, which must exist before they are read; the body is
        // checked once its size is known.
        ASSERT_LE(at + 8, bytes.size()) << "truncated chunk header at byte " << at;
        const std::string tag = tagAt(bytes, at);
        const std::uint32_t size = readLe(bytes, at + 4, 4);
        ASSERT_LE(at + 8 + size, bytes.size()) << "chunk \"" << tag << "\" runs past the end of the file";
        if (tag == "fmt ") {
            ASSERT_GE(size, 16u);
            readFormat(bytes, at + 8, wav);
            sawFormat = true;
        } else if (tag == "data") {
            ASSERT_TRUE(sawFormat) << "data chunk before the fmt chunk";
            readSamples(bytes, at + 8, size, wav);
            sawData = true;
        }
        // Chunks start at even offsets, so an odd body is followed by a padding byte that its size
        // leaves out: a body of 5 bytes moves on by 8 + 5 + 1 = 14. Chunks with other tags are
        // passed over the same way.
        at += 8 + size + (size % 2);
    }
}

std::vector<unsigned char> readFile(const std::filesystem::path& path)
{
    // A file that can't be opened gives an empty vector, which parseWav rejects as too short.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A decoded Ogg Vorbis file: what the sound card plays.
struct OggFile {
    int channels = 0;
    long sampleRate = 0;
    std::vector<float> samples; // the first channel
};

void decodeOgg(const std::filesystem::path& path, OggFile& ogg)
{
    OggVorbis_File file;
    ASSERT_EQ(ov_fopen(path.string().c_str(), &file), 0) << path << " is not an Ogg Vorbis file";
    const vorbis_info* info = ov_info(&file, -1);
    ogg.channels = info->channels;
    ogg.sampleRate = info->rate;
    int section = 0;
    float** pcm = nullptr;
    long read = 0;
    // ov_read_float returns the samples decoded per channel, 0 at the end and a negative number on
    // an error, so both stop the loop and the check below tells them apart. The buffers in pcm
    // belong to the decoder, so the samples are copied out before the next call.
    while ((read = ov_read_float(&file, &pcm, 4096, &section)) > 0)
        ogg.samples.insert(ogg.samples.end(), pcm[0], pcm[0] + read);
    // Cleared before the check, because a failing ASSERT returns at once and would leave the file
    // open.
    ov_clear(&file);
    ASSERT_EQ(read, 0) << path << " has a damaged stream";
}

std::vector<synth::ClipInfo> clipsOf(synth::ClipKind kind)
{
    std::vector<synth::ClipInfo> found;
    std::copy_if(synth::kClips.begin(), synth::kClips.end(), std::back_inserter(found),
                 [kind](const synth::ClipInfo& clip) { return clip.kind == kind; });
    return found;
}

// Two suites without code of their own, so that effects and music can each get their own list of
// clips and their own test.
class SynthEffectTest : public testing::TestWithParam<synth::ClipInfo> {};
class SynthMusicTest : public testing::TestWithParam<synth::ClipInfo> {};

TEST_P(SynthEffectTest, IsAnAudibleMonoPcmWavOfTheRightLength)
{
    const synth::ClipInfo& clip = GetParam();
    const std::filesystem::path path = kResourceRoot / synth::filePathOf(clip);
    ASSERT_TRUE(std::filesystem::is_regular_file(path)) << "missing " << path;

    WavFile wav;
    bool sawFormat = false;
    bool sawData = false;
    ASSERT_NO_FATAL_FAILURE(parseWav(readFile(path), wav, sawFormat, sawData)) << "in " << path;
    ASSERT_TRUE(sawFormat && sawData) << path << " lacks its fmt or data chunk";

    EXPECT_EQ(wav.format, 1) << "not PCM";
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.sampleRate, 44100u);
    EXPECT_EQ(wav.bitsPerSample, 16);
    // One 16-bit channel takes 2 bytes per sample, and 44100 of those make 88200 bytes a second.
    EXPECT_EQ(wav.blockAlign, 2);
    EXPECT_EQ(wav.byteRate, 88200u);

    int peak = 0;
    for (std::int16_t sample : wav.samples)
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    // Normalised near -3 dBFS: clearly audible, and never touching full scale.
    EXPECT_GT(peak, 32767 / 2) << path << " is (nearly) silent";
    // With integer division the two limits are 16383 and 29490, so peaks from 16384 to 29489 pass.
    EXPECT_LT(peak, 32767 * 9 / 10) << path << " peaks too close to clipping";

    const double seconds = static_cast<double>(wav.samples.size()) / 44100.0;
    EXPECT_GT(seconds, 0.05) << path;
    EXPECT_LT(seconds, 5.0) << path << " is long for a sound effect";
}

// Music plays over and over for as long as its scene lasts: at least two minutes before it
// repeats, and its last sample leads into its first as smoothly as the piece moves anywhere.
TEST_P(SynthMusicTest, IsASmallMonoOggThatLoopsWithoutAClick)
{
    const synth::ClipInfo& clip = GetParam();
    const std::filesystem::path path = kResourceRoot / synth::filePathOf(clip);
    ASSERT_TRUE(std::filesystem::is_regular_file(path)) << "missing " << path;
    EXPECT_FALSE(std::filesystem::exists(kResourceRoot / synth::stalePathOf(clip))) << "a WAV left beside the Ogg";

    OggFile ogg;
    ASSERT_NO_FATAL_FAILURE(decodeOgg(path, ogg));
    EXPECT_EQ(ogg.channels, 1);
    EXPECT_EQ(ogg.sampleRate, 44100);
    // Only the first channel was kept, so the count divided by the rate is the playing time; two
    // minutes are 5,292,000 samples.
    const double seconds = static_cast<double>(ogg.samples.size()) / 44100.0;
    EXPECT_GE(seconds, 120.0) << path;
    EXPECT_LT(std::filesystem::file_size(path), 1024u * 1024u) << path << " is large for synthesized music";

    float peak = 0.0f;
    for (float sample : ogg.samples) peak = std::max(peak, std::abs(sample));
    EXPECT_GT(peak, 0.5f) << path << " is (nearly) silent";

    // A click is a jump between neighbouring samples that the music itself hardly ever makes.
    std::vector<float> steps;
    steps.reserve(ogg.samples.size());
    for (std::size_t i = 1; i < ogg.samples.size(); ++i) steps.push_back(std::abs(ogg.samples[i] - ogg.samples[i - 1]));
    // The place of the 99th percentile: of 200 steps it is index 198, with a single step ranked
    // after it. nth_element puts the right value there without sorting the rest.
    const auto rare = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100);
    std::nth_element(steps.begin(), rare, steps.end());
    // The step made when the clip repeats. It isn't among the steps above, which only pair samples
    // inside the clip.
    const float seam = std::abs(ogg.samples.front() - ogg.samples.back());
    EXPECT_LE(seam, *rare) << path << " jumps from its end to its start";
}

// Test names may only hold letters, digits and underscores.
std::string testNameOf(const testing::TestParamInfo<synth::ClipInfo>& info)
{
    // Keeps what follows the last slash; without a slash, rfind gives npos, and adding 1 wraps to
    // 0, the whole name. A resource "a/big-hit 2" becomes "Clipbighit2". GoogleTest wants unique
    // names within a suite, so two clips of one kind must differ in more than their folder or the
    // characters dropped here.
    const std::string_view resource = info.param.resource;
    std::string name;
    for (char c : resource.substr(resource.rfind('/') + 1))
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            name += c;
    return "Clip" + name;
}

INSTANTIATE_TEST_SUITE_P(Effects, SynthEffectTest, testing::ValuesIn(clipsOf(synth::ClipKind::Effect)), testNameOf);
INSTANTIATE_TEST_SUITE_P(Music, SynthMusicTest, testing::ValuesIn(clipsOf(synth::ClipKind::Music)), testNameOf);

// insert reports false in second when the value is already in the set, so a repeat is named at the
// later of the two clips.
TEST(SynthClipTable, GivesEveryClipItsOwnResource)
{
    std::set<std::string_view> resources;
    std::set<synth::ClipId> ids;
    for (const synth::ClipInfo& clip : synth::kClips) {
        EXPECT_TRUE(resources.insert(clip.resource).second) << "two clips write \"" << clip.resource << '"';
        EXPECT_TRUE(ids.insert(clip.id).second) << "\"" << clip.resource << "\" repeats a clip id";
    }
}

} // namespace

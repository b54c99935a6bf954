/*
 * Encodes samples as a complete WAV image in memory, then writes it to disk in one go. The header
 * fields are appended in file order and carry sizes worked out beforehand from the sample count,
 * so a change to the layout must also change those sizes.
 */
#include "tools/synth/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace synth {

namespace {

constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint16_t kChannels = 1;

// WAV is little-endian whatever the machine.
void put16(std::vector<char>& out, std::uint16_t value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

void put32(std::vector<char>& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// The array type admits only four-character literals; their closing zero is not copied.
void putTag(std::vector<char>& out, const char (&tag)[5])
{
    out.insert(out.end(), tag, tag + 4);
}

std::int16_t toPcm(float sample)
{
    // Scaling by 32767 keeps both ends symmetric: 1 and -1 give 32767 and -32767, and 0.5 gives
    // 16384.
    const float clamped = std::clamp(sample, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

std::vector<char> encode(const Buffer& samples)
{
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    const std::uint16_t blockAlign = kChannels * kBitsPerSample / 8;
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // Counts what follows this field: 4 bytes for WAVE, 24 for the format chunk and 8 for the data
    // chunk's header. For 100 samples it holds 236, and the file is 244 bytes.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, kChannels);
    put32(out, kSampleRate);
    put32(out, kSampleRate * blockAlign);
    put16(out, blockAlign);
    put16(out, kBitsPerSample);
    putTag(out, "data");
    put32(out, dataBytes);
    for (float sample : samples)
        put16(out, static_cast<std::uint16_t>(toPcm(sample)));
    return out;
}

} // namespace

void writeWav(const std::filesystem::path& path, const Buffer& samples)
{
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error)
        throw std::runtime_error("cannot create the folder of " + path.string() + ": " + error.message());
    const std::vector<char> bytes = encode(samples);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Also catches a failed open, because the stream stays in its failed state through the write.
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace synth

#include "engine/audio/OggLength.h"

#include <cstdint>
#include <fstream>
#include <vector>

// The page has no libvorbisfile (its SDL_mixer decodes with a bundled decoder of its own), so
// the length is read straight from the stream: the sample rate from the first page's
// identification header, the sample count from the last page's granule position.
namespace engine {

namespace {
// The largest an Ogg page can be: its 27-byte header, 255 lacing values, 255 * 255 bytes.
constexpr std::size_t kMaxPage = 27 + 255 + 255 * 255;

std::uint64_t littleEndian(const unsigned char* bytes, int count)
{
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

bool isPageStart(const std::vector<unsigned char>& bytes, std::size_t at)
{
    return at + 27 <= bytes.size() && bytes[at] == 'O' && bytes[at + 1] == 'g' && bytes[at + 2] == 'g' &&
           bytes[at + 3] == 'S' && bytes[at + 4] == 0;
}

// Whether the page at `at` is all there: a file cut off mid-page doesn't count its last one.
bool isWholePage(const std::vector<unsigned char>& bytes, std::size_t at)
{
    if (!isPageStart(bytes, at)) return false;
    const std::size_t segments = bytes[at + 26];
    std::size_t end = at + 27 + segments;
    if (end > bytes.size()) return false;
    for (std::size_t i = 0; i < segments; ++i) end += bytes[at + 27 + i];
    return end <= bytes.size();
}

std::vector<unsigned char> readAt(std::ifstream& in, std::streamoff offset, std::size_t count)
{
    std::vector<unsigned char> bytes(count);
    in.seekg(offset);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(count));
    bytes.resize(std::size_t(in.gcount()));
    in.clear();
    return bytes;
}

// The sample rate in the first page's Vorbis identification header; 0 when there is none.
std::uint32_t sampleRate(const std::vector<unsigned char>& head)
{
    if (!isPageStart(head, 0)) return 0;
    const std::size_t packet = 27 + head[26];
    if (packet + 16 > head.size()) return 0;
    const unsigned char* p = head.data() + packet;
    if (p[0] != 1 || std::string(reinterpret_cast<const char*>(p + 1), 6) != "vorbis") return 0;
    return std::uint32_t(littleEndian(p + 12, 4));
}
} // namespace

double OggLength::read(const std::string& file, std::string& problem)
{
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? std::streamoff(in.tellg()) : -1;
    const std::uint32_t rate = size > 0 ? sampleRate(readAt(in, 0, 4096)) : 0;
    if (rate == 0) {
        problem = file + " is not a readable Ogg Vorbis file";
        return -1.0;
    }
    const std::streamoff tailStart = size > std::streamoff(kMaxPage) ? size - std::streamoff(kMaxPage) : 0;
    const std::vector<unsigned char> tail = readAt(in, tailStart, std::size_t(size - tailStart));
    for (std::size_t at = tail.size() < 27 ? 0 : tail.size() - 27 + 1; at-- > 0;) {
        if (!isWholePage(tail, at)) continue;
        const std::uint64_t granule = littleEndian(tail.data() + at + 6, 8);
        // A page that ends no packet carries -1; an earlier one holds the count.
        if (granule != ~std::uint64_t(0)) return double(granule) / rate;
    }
    problem = file + " has no length (an unfinished Ogg Vorbis stream)";
    return -1.0;
}

} // namespace engine

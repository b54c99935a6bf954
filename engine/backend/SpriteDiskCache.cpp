/*
 * Keeps rasterized sprites as files named by the SVG's hash and the pixel width, so that their
 * pixels can be read back instead of drawn again. store() writes a header and then the rows;
 * load() checks the header, passes the rows on in bands and compares their checksum at the end.
 * trim() removes the files unused for longest, going by the write time that load() renews.
 */
#include "engine/backend/SpriteDiskCache.h"

#include "engine/core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {
namespace fs = std::filesystem;

// Below this many pixels rasterizing costs about as much as reading the file back.
constexpr long smallestKept = 96 * 96;
constexpr long largestSide = 16384;
constexpr char magic[4] = {'H', 'S', 'P', 'X'};
constexpr int bandRows = 32;

// Written and read as raw memory, in the machine's own byte order: 32 bytes without padding, with
// the pixel rows straight after. Changing the layout makes existing entries unreadable.
struct Header {
    char magic[4];
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t format;
    std::uint64_t svgHash;
    std::uint64_t pixelsHash;
};

constexpr std::uint64_t fnvBasis = 1469598103934665603ull;
constexpr std::uint64_t fnvPrime = 1099511628211ull;

// Each byte is mixed in before the multiplication, which wraps round at 64 bits; empty input gives
// fnvBasis.
std::uint64_t fnv1a(const void* data, std::size_t size)
{
    std::uint64_t h = fnvBasis;
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * fnvPrime;
    return h;
}

// Words at a time: a checksum of megabytes must stay cheaper than rasterizing them.
std::uint64_t wordsHash(const char* data, std::size_t bytes, std::uint64_t h)
{
    // Up to three bytes at the end would be left out, but both callers pass whole rows of 4-byte
    // pixels. Since `h` carries on from call to call, store() can hash single rows and load()
    // bands of rows and still get the same value.
    for (std::size_t i = 0; i + 4 <= bytes; i += 4) {
        std::uint32_t word;
        std::memcpy(&word, data + i, 4);
        h = (h ^ word) * fnvPrime;
    }
    return h;
}

// The rasterizer's version is part of the folder: a new one rasterizes afresh.
std::string versionedFolder(const std::string& folder)
{
    if (folder.empty()) return {};
    const SDL_version* v = IMG_Linked_Version();
    return folder + "/sprites-1-img" + std::to_string(v->major) + "." + std::to_string(v->minor) + "." +
           std::to_string(v->patch);
}

} // namespace

SpriteDiskCache::SpriteDiskCache(std::string folder) : folder_(versionedFolder(folder)) {}

std::string SpriteDiskCache::userFolder()
{
#ifdef __EMSCRIPTEN__
    return {}; // the page's files live in its memory
#else
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // Only an absolute path is taken; a relative one falls through to HOME.
    if (cache != nullptr && cache[0] == '/') return std::string(cache) + "/hookstone";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return std::string(home) + "/.cache/hookstone";
    return {};
#endif
}

std::uint64_t SpriteDiskCache::contentHash(const std::string& bytes) { return fnv1a(bytes.data(), bytes.size()); }

std::string SpriteDiskCache::entryFile(std::uint64_t svgHash, int width) const
{
    char name[64];
    // Hash 255 at width 128 gives "/00000000000000ff-128.px".
    std::snprintf(name, sizeof name, "/%016llx-%d.px", static_cast<unsigned long long>(svgHash), width);
    return folder_ + name;
}

// False can also come after `rows` has been called, because the checksum is complete only after
// the last band: the caller must then drop the pixels it was given.
bool SpriteDiskCache::load(std::uint64_t svgHash, int width, const Open& open, const Rows& rows) const
{
    if (!enabled()) return false;
    const std::string file = entryFile(svgHash, width);
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    Header h{};
    // The format has to be a plain 32-bit one, since everything below counts four bytes to a
    // pixel.
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h) || std::memcmp(h.magic, magic, sizeof magic) != 0 ||
        h.svgHash != svgHash || static_cast<int>(h.width) != width || h.height < 1 || h.height > largestSide ||
        SDL_BITSPERPIXEL(h.format) != 32 || SDL_ISPIXELFORMAT_FOURCC(h.format))
        return false;
    // A cut or padded file is turned away before its pixels are read.
    std::error_code sized;
    // A 100 x 50 entry must be 32 + 20000 = 20032 bytes long. The product is worked out in the
    // wide type, so a large header value can't wrap at 32 bits.
    if (fs::file_size(file, sized) != sizeof h + std::uintmax_t{h.width} * h.height * 4 || sized) return false;
    if (!open(static_cast<int>(h.height), h.format)) return false;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<char> band(rowBytes * bandRows);
    std::uint64_t hash = fnvBasis;
    for (int y = 0; y < static_cast<int>(h.height); y += bandRows) {
        // A height of 100 is read as bands of 32, 32, 32 and 4 rows.
        const int count = std::min(bandRows, static_cast<int>(h.height) - y);
        const std::size_t bytes = rowBytes * static_cast<std::size_t>(count);
        if (!in.read(band.data(), static_cast<std::streamsize>(bytes))) return false;
        hash = wordsHash(band.data(), bytes, hash);
        rows(y, count, band.data());
    }
    if (hash != h.pixelsHash) return false;
    // Touched, so that trimming keeps what is still in use.
    std::error_code ec;
    fs::last_write_time(file, fs::file_time_type::clock::now(), ec);
    return true;
}

void SpriteDiskCache::store(std::uint64_t svgHash, int width, SDL_Surface* surface)
{
    // The surface must be exactly `width` wide, as that number names the file and load() compares
    // it with the header.
    if (!enabled() || surface == nullptr || surface->w != width || surface->format->BytesPerPixel != 4 ||
        static_cast<long>(surface->w) * surface->h < smallestKept)
        return;
    std::error_code ec;
    // An error here needs no check of its own: without the folder the write below fails, and after
    // a good write rename() sets `ec` anew.
    fs::create_directories(folder_, ec);
    const std::size_t rowBytes = static_cast<std::size_t>(surface->w) * 4;
    const auto row = [surface](int y) {
        // The pitch may be more than width * 4; stepping by it while taking only `rowBytes` keeps
        // the padding out of both the file and the checksum.
        return static_cast<const char*>(surface->pixels) + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch);
    };
    std::uint64_t hash = fnvBasis;
    for (int y = 0; y < surface->h; ++y) hash = wordsHash(row(y), rowBytes, hash);
    const Header h{{magic[0], magic[1], magic[2], magic[3]},
                   static_cast<std::uint32_t>(surface->w),
                   static_cast<std::uint32_t>(surface->h),
                   surface->format->format,
                   svgHash,
                   hash};
    // Written aside and renamed into place, so another game starting never reads half an entry.
    const std::string file = entryFile(svgHash, width);
    // The process number keeps two games storing the same sprite from writing into one part file.
    const std::string part = file + "." + std::to_string(::getpid()) + ".part";
    bool written = false;
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        for (int y = 0; y < surface->h; ++y) out.write(row(y), static_cast<std::streamsize>(rowBytes));
        // Flushing brings out a write error, such as a full disk, while it can still stop the
        // rename; the end of the block then closes the file.
        written = static_cast<bool>(out.flush());
    }
    if (written) fs::rename(part, file, ec);
    if (!written || ec) {
        fs::remove(part, ec);
        Log::line("sprite cache: " + folder_ + " cannot be written; sprites are rasterized afresh each run");
        folder_.clear();
    }
}

void SpriteDiskCache::trim(std::uintmax_t bytes) const
{
    if (!enabled()) return;
    struct Entry {
        fs::file_time_type used;
        std::uintmax_t size;
        fs::path path;
    };
    std::vector<Entry> entries;
    std::uintmax_t total = 0;
    std::error_code ec;
    // A folder that can't be opened sets `ec`, so the loop is skipped and the total stays 0.
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e;
        const std::uintmax_t size = it->file_size(e);
        // An entry whose size can't be read is neither counted nor removed.
        if (e) continue;
        entries.push_back({it->last_write_time(e), size, it->path()});
        total += size;
    }
    if (total <= bytes) return;
    // Oldest first: with sizes 40, 30 and 50 from oldest to newest and a limit of 100, removing
    // the 40 brings 120 down to 80 and the rest stay.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
    for (const Entry& e : entries) {
        if (total <= bytes) break;
        std::error_code removed;
        // Only a file really removed lowers the total; after a failure the next oldest is tried.
        if (fs::remove(e.path, removed)) total -= e.size;
    }
}

} // namespace engine

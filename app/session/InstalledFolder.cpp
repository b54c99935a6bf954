#include "app/session/InstalledFolder.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
std::string executableFolder()
{
    char* base = SDL_GetBasePath();
    if (base == nullptr) return {};
    std::string folder = base;
    SDL_free(base);
    return folder;
}

// Whether `inner` is `outer` or lies inside it, both as the file system resolves them.
bool inside(const fs::path& inner, const fs::path& outer)
{
    std::error_code ea, eb;
    const fs::path a = fs::canonical(inner, ea);
    const fs::path b = fs::canonical(outer, eb);
    if (ea || eb) return false;
    return std::mismatch(b.begin(), b.end(), a.begin(), a.end()).first == b.end();
}
} // namespace

std::string InstalledFolder::find()
{
    const std::string exe = executableFolder();
    if (exe.empty()) return {};
    const fs::path installed = fs::path(exe) / ".." / "share" / "hookstone";
    std::error_code ec;
    if (fs::is_directory(installed, ec)) return fs::weakly_canonical(installed, ec).string();
    // Only the build's own executable may fall back to the source tree; a copy elsewhere names
    // the folder it lacks.
    return inside(exe, HOOKSTONE_BUILD_DIR) ? std::string() : installed.lexically_normal().string();
}

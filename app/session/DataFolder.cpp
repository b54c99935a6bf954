#include "app/session/DataFolder.h"

#include "app/session/Startup.h"
#include "engine/core/Resources.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
std::string inUse;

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

bool hasFiles(const fs::path& folder)
{
    std::error_code ec;
    return fs::is_directory(folder, ec) && !fs::is_empty(folder, ec);
}

// A folder of files under one of the resource roots.
bool someRootHas(const std::string& folder)
{
    for (const std::string& root : engine::Resources::roots())
        if (hasFiles(fs::path(root) / folder)) return true;
    return false;
}

bool isFile(const std::string& file)
{
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

// The folder asked for, else the installed one; empty for the build tree's own data.
std::string chooseFolder(const std::string& asked)
{
    if (!asked.empty()) return asked;
    const char* env = std::getenv("HOOKSTONE_ASSETS");
    if (env != nullptr && env[0] != '\0') return env;
    const std::string exe = executableFolder();
    if (exe.empty()) return {};
    const fs::path installed = fs::path(exe) / ".." / "share" / "hookstone";
    std::error_code ec;
    if (fs::is_directory(installed, ec)) return fs::weakly_canonical(installed, ec).string();
    // Only the build's own executable may fall back to the source tree; a copy elsewhere names
    // the folder it lacks.
    return inside(exe, HOOKSTONE_BUILD_DIR) ? std::string() : installed.lexically_normal().string();
}
} // namespace

bool DataFolder::use(const std::string& asked, std::string& problem)
{
    const std::string folder = chooseFolder(asked);
    if (!folder.empty()) engine::Resources::useDataFolder(folder);
    inUse = folder.empty() ? fs::path(engine::Resources::dataFile(".")).parent_path().string() : folder;
    const std::string lack = missing();
    if (lack.empty()) return true;
    problem = "the game's data folder " + describe() + " " + lack +
              "; reinstall the game, or name its data folder with --assets DIR";
    return false;
}

std::string DataFolder::describe() { return inUse; }

std::string DataFolder::missing()
{
    std::error_code ec;
    if (!fs::is_directory(inUse, ec)) return "does not exist";
    const std::string scene = engine::Resources::sceneFile(Startup::firstScene);
    if (!isFile(scene)) return "is incomplete: no " + scene;
    const std::string layers = engine::Resources::dataFile("render/sorting-layers.json");
    if (!isFile(layers)) return "is incomplete: no " + layers;
    if (engine::Resources::find("Levels/objects", ".json").empty()) return "is incomplete: no resources/Levels/objects.json";
    for (const char* sounds : {"AudioClip/sounds", "AudioClip/musics"})
        if (!someRootHas(sounds)) return std::string("is incomplete: no resources/") + sounds + " (the synthesized sounds)";
    return {};
}

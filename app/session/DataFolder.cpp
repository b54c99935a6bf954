/*
 * Picks the folder the game reads its data from, points the resources at it and checks that the
 * game can start from it. use() drives the rest: chooseFolder names a folder, inUse remembers it,
 * and missing() looks for the needed files through engine::Resources. The first thing found
 * lacking ends the check and goes into the problem text.
 */
#include "app/session/DataFolder.h"

#include "app/session/InstalledFolder.h"
#include "app/session/Startup.h"
#include "engine/core/Resources.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
// Set by use() and read by describe() and missing(); empty until use() has run.
std::string inUse;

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
    // A variable set to nothing counts as unset.
    if (env != nullptr && env[0] != '\0') return env;
    return InstalledFolder::find();
}
} // namespace

bool DataFolder::use(const std::string& asked, std::string& problem)
{
    const std::string folder = chooseFolder(asked);
    // This comes before missing(), whose lookups go through the resources and must see the new
    // folder.
    if (!folder.empty()) engine::Resources::useDataFolder(folder);
    // parent_path drops the last component, so a path like data/. becomes data.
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
    // One folder with files under any root is enough for each kind of sound.
    for (const char* sounds : {"AudioClip/sounds", "AudioClip/musics"})
        if (!someRootHas(sounds)) return std::string("is incomplete: no resources/") + sounds + " (the synthesized sounds)";
    return {};
}

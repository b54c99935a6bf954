/*
 * Maps content names to files and keeps parsed JSON. Lookups go through an ordered list of roots,
 * and build passes the file found to the builder registered for its extension, which may come back
 * to json for the contents. Folders, builders and the cache share one State without a lock, so
 * calls must not overlap between threads.
 */
#include "engine/core/Resources.h"

#include "engine/core/JSONFile.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <map>

namespace engine {

namespace {
struct State {
    std::string data = HOOKSTONE_DATA_DIR;
    std::vector<std::string> roots{std::string(HOOKSTONE_DATA_DIR) + "/resources",
                                   std::string(HOOKSTONE_GENERATED_DIR) + "/resources"};
    std::string scenes = std::string(HOOKSTONE_DATA_DIR) + "/scenes";
    std::vector<std::string> contentScenes; // searched before `scenes`
    std::vector<std::pair<std::string, Resources::Builder>> builders;
    std::map<std::string, std::shared_ptr<const nlohmann::json>> cache;
};

// Created on first use, because builders register from static constructors that may run before
// this file's own globals exist.
State& state()
{
    static State s;
    return s;
}
} // namespace

void Resources::setRoots(std::vector<std::string> roots) { state().roots = std::move(roots); }
const std::vector<std::string>& Resources::roots() { return state().roots; }

// Replaces the whole root list, including roots put there by addContentFolder, so content folders
// are added after this call.
void Resources::useDataFolder(const std::string& folder)
{
    State& s = state();
    s.data = folder;
    s.roots = {folder + "/resources"};
    s.scenes = folder + "/scenes";
}

std::string Resources::dataFile(const std::string& relative) { return state().data + "/" + relative; }

std::string Resources::find(const std::string& path, const std::string& extension)
{
    return findAny(path, {extension});
}

std::string Resources::findAny(const std::string& path, const std::vector<std::string>& extensions)
{
    if (!isContentName(path)) return {};
    // Roots come before extensions: an earlier root wins with any of the extensions, even over a
    // later root that has the first one.
    for (const std::string& root : state().roots) {
        for (const std::string& extension : extensions) {
            std::string file = root + "/" + path + extension;
            std::error_code ec;
            if (std::filesystem::is_regular_file(file, ec)) return file;
        }
    }
    return {};
}

bool Resources::isContentName(const std::string& name)
{
    // Refuses ".." anywhere, so "a..b" fails as well as "../a". find and sceneFile then return an
    // empty string.
    return !name.empty() && name.front() != '/' && name.find("..") == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

std::string Resources::sceneFile(const std::string& sceneName)
{
    if (!isContentName(sceneName)) return {};
    const std::string name = "/" + sceneName + ".scene.json";
    for (const std::string& folder : state().contentScenes) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(folder + name, ec)) return folder + name;
    }
    // The fallback isn't checked for existence, so a path returned here may still fail to open.
    return state().scenes + name;
}

void Resources::setScenesFolder(std::string folder) { state().scenes = std::move(folder); }

void Resources::addContentFolder(const std::string& folder)
{
    State& s = state();
    // Goes in front, so the folder added last is searched first and its files hide others of the
    // same name.
    s.roots.insert(s.roots.begin(), folder + "/resources");
    s.contentScenes.insert(s.contentScenes.begin(), folder + "/scenes");
}

void Resources::addBuilder(const std::string& extension, Builder builder)
{
    state().builders.emplace_back(extension, std::move(builder));
}

GameObject* Resources::build(World& world, const std::string& path, Transform* parent)
{
    // Builders are tried in the order they were registered. The first with a matching file
    // decides, and its result is returned even when it is null.
    for (const auto& [extension, builder] : state().builders) {
        std::string file = find(path, extension);
        if (!file.empty()) return builder(world, file, parent);
    }
    Log::line("resource not found: " + path);
    return nullptr;
}

bool Resources::exists(const std::string& path)
{
    for (const auto& [extension, builder] : state().builders) {
        if (!find(path, extension).empty()) return true;
    }
    return false;
}

std::shared_ptr<const nlohmann::json> Resources::json(const std::string& file)
{
    auto& cache = state().cache;
    // Keyed by the path as written, and later changes to the file aren't seen until clearCache.
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    auto parsed = std::make_shared<nlohmann::json>();
    std::string problem;
    if (!JSONFile::read(file, JSONFile::kResourceBytes, *parsed, problem)) {
        Log::line(file + ": " + problem);
        // A failure isn't cached, so the next request reads the file again and logs again.
        return nullptr;
    }
    cache[file] = parsed;
    return parsed;
}

// Documents that are still shared, such as an object's source, live on until their last holder
// lets go.
void Resources::clearCache() { state().cache.clear(); }

} // namespace engine

#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class World;

// Named resources ("prefabs/bum", "Levels/lv1", "money/number_7") found by path under
// the content folders, the way the game loads them by name.
class Resources {
public:
    // Builds an object from one resource file; empty (with a logged reason) when it can't.
    using Builder = std::function<GameObject*(World& world, const std::string& file, Transform* parent)>;

    // Folders searched in order; by default the source data and the build's generated content.
    static void setRoots(std::vector<std::string> roots);
    // An installed data folder: its resources/ (the sounds included) and scenes/ replace the
    // build tree's, and its other files are found through dataFile().
    static void useDataFolder(const std::string& folder);
    // A file of the data folder that is no named resource ("render/sorting-layers.json").
    static std::string dataFile(const std::string& relative);
    static const std::vector<std::string>& roots();
    // The file of a resource with this extension (".prefab.json", ".svg", ".wav"), or "" if there is none.
    static std::string find(const std::string& path, const std::string& extension);
    // The same for a resource kept in one of several formats: the first folder that holds it
    // in any of them wins, so an earlier folder overrides a later one whatever the format.
    static std::string findAny(const std::string& path, const std::vector<std::string>& extensions);
    // Resource and scene names never climb out of the content folders: no "..", no absolute path.
    static bool isContentName(const std::string& name);
    // The file of a scene: "<scenes folder>/<name>.scene.json"; "" for a name that isn't a content name.
    static std::string sceneFile(const std::string& sceneName);
    static void setScenesFolder(std::string folder);
    // An extra content folder (with resources/ and scenes/ inside), searched before all the others.
    static void addContentFolder(const std::string& folder);

    // Object-making resource kinds by file extension, tried in registration order.
    static void addBuilder(const std::string& extension, Builder builder);
    static GameObject* build(World& world, const std::string& path, Transform* parent);
    static bool exists(const std::string& path);

    // A parsed JSON file, cached; null (and a log line naming the file) when missing, malformed,
    // larger than 8 MiB or nested too deeply.
    static std::shared_ptr<const nlohmann::json> json(const std::string& file);
    static void clearCache();
};

} // namespace engine

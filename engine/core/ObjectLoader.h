#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class World;

// Builds objects from their JSON description (scene files and prefabs):
//   {"name": "hook", "tag": "Untagged", "active": true, "position": [x, y, z], "rotation": [ex, ey, ez],
//    "scale": [x, y, z], "prefab": "prefabs/man", "components": [{"type": "Hook", "field": value}],
//    "children": [ ... ]}
// A problem (unknown component or field, a value of the wrong type, a number out of range) is
// reported with the file, the object's JSON path and name and the field, as
//   "hook.prefab.json: object /children/0 'rope': field LineRenderer.width: 1e+39 is beyond float range; skipped"
// and skipped; the rest of the file still loads. Creation handlers are not run here.
class ObjectLoader {
public:
    explicit ObjectLoader(World& world, std::string file) : world_(world), file_(std::move(file)) {}

    GameObject* buildObject(const std::shared_ptr<const nlohmann::json>& node, Transform* parent);
    // The root objects of a scene file: {"objects": [ ... ]}.
    std::vector<GameObject*> buildScene(const std::shared_ptr<const nlohmann::json>& scene);

    const std::vector<std::string>& errors() const { return errors_; }

    // The builder for ".prefab.json" resources.
    static GameObject* buildPrefab(World& world, const std::string& file, Transform* parent);

private:
    struct PendingFields;
    // An object of the file: its JSON path there ("/objects/2/children/0") and its name.
    struct Place {
        std::string path;
        std::string name;
    };

    GameObject* create(const nlohmann::json& node, const std::string& path, Transform* parent,
                       std::vector<PendingFields>& pending, int depth);
    void applyOverrides(GameObject& object, const nlohmann::json& node, const Place& at);
    void addComponents(GameObject& object, const nlohmann::json& node, const Place& at, std::vector<PendingFields>& pending);
    void loadFields(const std::vector<PendingFields>& pending, const std::vector<GameObject*>& roots, bool prefab);
    void report(const Place& at, const std::string& field, const std::string& problem);
    void report(const std::string& file, const Place& at, const std::string& field, const std::string& problem);

    World& world_;
    std::string file_;
    // The parsed file the nodes being built belong to: each object keeps its own node as its
    // source through it, sharing the parse instead of copying the node (and all below it).
    std::shared_ptr<const nlohmann::json> document_;
    std::vector<std::string> errors_;
};

// Finds an object by a path of names from the roots of one file ("." is a prefab's root).
GameObject* findByPath(const std::vector<GameObject*>& roots, const std::string& path, bool prefab);

} // namespace engine

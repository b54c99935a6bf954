/*
 * Turns parsed JSON into objects in two passes. create walks the nodes, making objects, applying
 * their overrides and adding components, but only notes each component's fields in a pending list.
 * loadFields then fills them in once the whole tree exists, so a field can name an object that
 * comes later in the file. A nested prefab gets a loader of its own, whose pending entries and
 * errors are handed to the outer one. Problems are collected in errors_ and logged, and building
 * goes on where it can.
 */
#include "engine/core/ObjectLoader.h"

#include "engine/core/CheckedNumber.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

#include <set>
#include <sstream>

namespace engine {

// One component whose fields are still to be loaded. node points into a parsed document and owns
// nothing, so that document must live until loadFields is done. For a nested prefab the loader
// that held it is gone by then, and the Resources cache keeps it: the cache must not be cleared
// during a build.
struct ObjectLoader::PendingFields {
    Component* component;
    const nlohmann::json* node;
    Place at; // the object the component belongs to
    std::vector<GameObject*> unitRoots; // for a nested prefab, its own root
    bool prefab = false;
    std::string file;
};

namespace {
// Children and nested prefabs together; far deeper than any real object, and it keeps the
// recursion short whatever a file holds.
constexpr int maxNesting = 32;

// A key that create, applyOverrides or addComponents reads must be listed here too, or it is
// reported as unknown although it is applied.
const std::set<std::string> objectKeys{"name", "tag", "active", "position", "rotation", "scale",
                                       "prefab", "components", "children"};

std::vector<std::string> split(const std::string& path)
{
    std::vector<std::string> parts;
    std::stringstream in(path);
    std::string part;
    while (std::getline(in, part, '/')) parts.push_back(part);
    return parts;
}
} // namespace

// In a prefab the path starts below the root, so "rope" and "./rope" both give its child and "."
// the root itself. In a scene the first part names a root, as in "hook/rope", and the first root
// of that name wins. An empty path, or a part that isn't found, gives null.
GameObject* findByPath(const std::vector<GameObject*>& roots, const std::string& path, bool prefab)
{
    std::vector<std::string> parts = split(path);
    if (parts.empty()) return nullptr;
    GameObject* at = nullptr;
    std::size_t i = 0;
    if (prefab) {
        at = roots.empty() ? nullptr : roots.front();
        if (parts[0] == ".") i = 1;
    } else {
        for (GameObject* root : roots) {
            if (root->name() == parts[0]) {
                at = root;
                break;
            }
        }
        i = 1;
    }
    for (; at != nullptr && i < parts.size(); ++i) {
        Transform* child = at->transform().find(parts[i]);
        at = child ? &child->gameObject() : nullptr;
    }
    return at;
}

void ObjectLoader::report(const Place& at, const std::string& field, const std::string& problem)
{
    report(file_, at, field, problem);
}

// Takes the file explicitly because loadFields, run by the outer loader, also reports on
// components that came from a nested prefab's file.
void ObjectLoader::report(const std::string& file, const Place& at, const std::string& field, const std::string& problem)
{
    std::string message = file + ": object " + (at.path.empty() ? "/" : at.path);
    if (!at.name.empty()) message += " '" + at.name + "'";
    if (!field.empty()) message += ": field " + field;
    message += ": " + problem + "; skipped";
    errors_.push_back(message);
    Log::line(message);
}

GameObject* ObjectLoader::buildObject(const std::shared_ptr<const nlohmann::json>& node, Transform* parent)
{
    std::vector<PendingFields> pending;
    document_ = node;
    GameObject* root = create(*node, "", parent, pending, 0);
    if (root == nullptr) return nullptr;
    loadFields(pending, {root}, true);
    return root;
}

std::vector<GameObject*> ObjectLoader::buildScene(const std::shared_ptr<const nlohmann::json>& document)
{
    document_ = document;
    const nlohmann::json& scene = *document;
    std::vector<GameObject*> roots;
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
        const std::string message = file_ + ": a scene needs an \"objects\" array; not loaded";
        errors_.push_back(message);
        Log::line(message);
        return roots;
    }
    std::vector<PendingFields> pending;
    const nlohmann::json& objects = scene["objects"];
    // The path uses the index in the JSON array, which can differ from the index in roots, since
    // an object that fails to build is left out of roots.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        std::string path = "/objects/" + std::to_string(i);
        if (GameObject* o = create(objects[i], path, nullptr, pending, 0)) roots.push_back(o);
    }
    loadFields(pending, roots, false);
    return roots;
}

GameObject* ObjectLoader::create(const nlohmann::json& node, const std::string& path, Transform* parent,
                                 std::vector<PendingFields>& pending, int depth)
{
    Place at{path, node.is_object() && node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : ""};
    if (!node.is_object()) {
        report(at, "", "an object must be a JSON object, found " + CheckedNumber::show(node));
        return nullptr;
    }
    // The depth carries on into nested prefabs, so a prefab that contains itself ends here too.
    // The outermost object has depth 0 and depth 32 is still built.
    if (depth > maxNesting) {
        report(at, "", "objects nest deeper than " + std::to_string(maxNesting) + " levels (a prefab that contains itself?)");
        return nullptr;
    }
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (!objectKeys.count(it.key())) report(at, it.key(), "unknown object key");
    }

    GameObject* object = nullptr;
    if (node.contains("prefab")) {
        if (!node["prefab"].is_string()) {
            report(at, "prefab", expected("a resource path", node["prefab"]));
            return nullptr;
        }
        const std::string resource = node["prefab"].get<std::string>();
        std::string file = Resources::find(resource, ".prefab.json");
        auto prefab = file.empty() ? nullptr : Resources::json(file);
        if (prefab == nullptr) {
            report(at, "prefab", "no prefab '" + resource + "'");
            return nullptr;
        }
        // The nested loader works with the prefab's own file and document, so its reports and
        // sources name that file and its paths start again at the prefab's root. The parent is
        // passed straight through, which puts the prefab's root where this node's object belongs.
        ObjectLoader nested(world_, file);
        nested.document_ = prefab;
        std::vector<PendingFields> nestedPending;
        object = nested.create(*prefab, "", parent, nestedPending, depth + 1);
        for (const std::string& e : nested.errors_) errors_.push_back(e);
        if (object == nullptr) return nullptr;
        // Paths resolve within the innermost prefab that holds them, so a prefab nested in a
        // nested prefab keeps its own root.
        for (PendingFields& p : nestedPending) {
            // Empty roots mark a component of this very prefab. Say A holds B and B holds C: C's
            // entries get C's root while B's loader runs, and in A's loader only B's own entries
            // are still empty and get B's root. Components this node adds itself come later and
            // resolve in the outer file.
            if (p.unitRoots.empty()) {
                p.unitRoots = {object};
                p.prefab = true;
            }
            pending.push_back(std::move(p));
        }
    } else {
        object = world_.createObject("GameObject");
        object->live_ = false;
        if (parent != nullptr) object->transform().setParent(parent, false);
    }
    // Kept so that a copy of this object can be made the way it was made.
    object->source_ = std::shared_ptr<const nlohmann::json>(document_, &node);
    // On a prefab instance this and the source above replace what the nested loader set, so they
    // describe the node with its overrides and not the bare prefab.
    object->sourceFile_ = file_;
    applyOverrides(*object, node, at);
    // Read back after the overrides, so that later reports show a name inherited from a prefab as
    // well.
    at.name = object->name();
    addComponents(*object, node, at, pending);

    if (node.contains("children")) {
        const nlohmann::json& children = node["children"];
        if (!children.is_array()) {
            report(at, "children", expected("an array", children));
        } else {
            for (std::size_t i = 0; i < children.size(); ++i) {
                // A child that fails to build returns null and has been reported; its siblings are
                // still built.
                create(children[i], path + "/children/" + std::to_string(i), &object->transform(), pending, depth + 1);
            }
        }
    }
    return object;
}

// Starts from the object's present values, so a prefab instance keeps whatever its node doesn't
// mention. A key that is absent or fails to load changes nothing.
void ObjectLoader::applyOverrides(GameObject& object, const nlohmann::json& node, const Place& at)
{
    LoadContext none{file_, {}};
    auto read = [&](const char* key, auto& value) {
        if (!node.contains(key)) return false;
        std::string error = FieldCodec<std::decay_t<decltype(value)>>::load(node[key], value, none);
        if (!error.empty()) report(at, key, error);
        return error.empty();
    };
    // Position, rotation and scale stay within the world's limit, where the physics can take them.
    auto readPlacement = [&](const char* key, glm::vec3& value) {
        // Worked on in a copy, so an item out of range rejects the whole vector and not just that
        // item.
        glm::vec3 v = value;
        if (!read(key, v)) return false;
        for (std::size_t i = 0; i < node[key].size(); ++i) {
            double checked = 0.0;
            std::string error = CheckedNumber::fromJson(node[key][i], kWorldRange, checked);
            if (!error.empty()) {
                report(at, key, "item " + std::to_string(i) + ": " + error);
                return false;
            }
        }
        value = v;
        return true;
    };
    std::string name = object.name();
    if (read("name", name)) object.setName(name);
    std::string tag = object.tag();
    if (read("tag", tag)) object.setTag(tag);
    bool active = object.activeSelf();
    if (read("active", active)) {
        // Sets the flag directly instead of going through setActive. The world must still be told,
        // as activeInHierarchy_ is cached against its activity version.
        object.active_ = active;
        world_.activityChanged();
    }
    glm::vec3 v = object.transform().localPosition();
    if (readPlacement("position", v)) object.transform().setLocalPosition(v);
    v = glm::vec3(0.0f);
    if (readPlacement("rotation", v)) object.transform().setLocalEulerAngles(v);
    v = object.transform().localScale();
    if (readPlacement("scale", v)) {
        // A scale of two numbers, such as [2, 3], leaves z at 1 whatever the object had before.
        if (node["scale"].size() == 2) v.z = 1.0f;
        object.transform().setLocalScale(v);
    }
}

void ObjectLoader::addComponents(GameObject& object, const nlohmann::json& node, const Place& at,
                                 std::vector<PendingFields>& pending)
{
    if (!node.contains("components")) return;
    const nlohmann::json& list = node["components"];
    if (!list.is_array()) {
        report(at, "components", expected("an array", list));
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string field = "components/" + std::to_string(i);
        const nlohmann::json& c = list[i];
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            report(at, field, "a component needs a \"type\" string");
            continue;
        }
        const std::string type = c["type"].get<std::string>();
        std::unique_ptr<Component> component = ComponentRegistry::create(type);
        if (!component) {
            report(at, field, "unknown component '" + type + "'");
            continue;
        }
        Component* added = object.addComponent(std::move(component));
        // The empty root list means the fields resolve within the file this loader is reading;
        // create fills it in for a nested prefab.
        pending.push_back({added, &c, at, {}, false, file_});
    }
}

void ObjectLoader::loadFields(const std::vector<PendingFields>& pending, const std::vector<GameObject*>& roots,
                              bool prefab)
{
    for (const PendingFields& p : pending) {
        const std::vector<GameObject*>& unit = p.unitRoots.empty() ? roots : p.unitRoots;
        const bool unitIsPrefab = p.unitRoots.empty() ? prefab : p.prefab;
        // The lookup holds a reference to the root list, so the context is good only during this
        // call.
        LoadContext context{p.file, [&unit, unitIsPrefab](const std::string& path) {
                                return findByPath(unit, path, unitIsPrefab);
                            }};
        Fields fields;
        p.component->declareFields(fields);
        const std::string type = ComponentRegistry::nameOf(*p.component);
        // The library keeps object keys sorted, so fields load in alphabetical order and not in
        // the order they were written.
        for (auto it = p.node->begin(); it != p.node->end(); ++it) {
            if (it.key() == "type") continue;
            const std::string field = type + "." + it.key();
            if (it.key() == "enabled") {
                // Handled here for every component type, so declareFields needn't offer it. The
                // member is set directly.
                if (it.value().is_boolean()) p.component->enabled_ = it.value().get<bool>();
                else report(p.file, p.at, field, expected("true or false", it.value()));
                continue;
            }
            const Fields::Entry* entry = fields.find(it.key());
            if (entry == nullptr) {
                report(p.file, p.at, field, "unknown field of " + type);
                continue;
            }
            std::string error = entry->load(it.value(), context);
            if (!error.empty()) report(p.file, p.at, field, error);
        }
    }
}

// The loader and its error list end with this call, so a caller learns of skipped parts only from
// the log. Null means the file couldn't be read or its root object couldn't be built.
GameObject* ObjectLoader::buildPrefab(World& world, const std::string& file, Transform* parent)
{
    auto node = Resources::json(file);
    if (node == nullptr) return nullptr;
    ObjectLoader loader(world, file);
    return loader.buildObject(node, parent);
}

namespace {
// Its constructor runs during static initialization and registers the prefab builder, so
// Resources::build knows the extension without a setup call.
struct PrefabBuilderRegistration {
    PrefabBuilderRegistration() { Resources::addBuilder(".prefab.json", &ObjectLoader::buildPrefab); }
} prefabBuilderRegistration;
} // namespace

} // namespace engine

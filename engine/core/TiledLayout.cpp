#include "engine/core/TiledLayout.h"

#include "engine/core/Log.h"
#include "engine/core/ObjectLoader.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

#include <filesystem>

namespace engine {

namespace {
constexpr float pixelsPerUnit = 100.0f;
const char* const catalogueName = "objects";

std::string stringProperty(const nlohmann::json& object, const std::string& name)
{
    if (!object.contains("properties") || !object["properties"].is_array()) return {};
    for (const auto& p : object["properties"]) {
        if (p.is_object() && p.value("name", "") == name && p.contains("value") && p["value"].is_string())
            return p["value"].get<std::string>();
    }
    return {};
}

// The layout's folder as a resource path ("Levels"), or "" when the file lies outside the content.
std::string resourceFolder(const std::string& file)
{
    const std::string folder = std::filesystem::path(file).parent_path().generic_string();
    for (const std::string& root : Resources::roots()) {
        const std::string prefix = std::filesystem::path(root).generic_string();
        if (folder == prefix) return {};
        if (folder.size() > prefix.size() && folder.compare(0, prefix.size(), prefix) == 0 && folder[prefix.size()] == '/')
            return folder.substr(prefix.size() + 1);
    }
    return {};
}

// What a layout may place: object name to class. Read from "objects.json" in the layouts' folder
// (looked up like any resource, so a content folder's layouts are held to the game's catalogue);
// null when the folder has none.
const nlohmann::json* catalogue(const std::string& file)
{
    const std::string folder = resourceFolder(file);
    std::string path = folder.empty() ? std::string() : Resources::find(folder + "/" + catalogueName, ".json");
    if (path.empty()) {
        path = (std::filesystem::path(file).parent_path() / (std::string(catalogueName) + ".json")).string();
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
    }
    auto data = Resources::json(path);
    if (data == nullptr) return nullptr;
    if (!data->is_object() || !data->contains("objects") || !(*data)["objects"].is_object()) {
        Log::line(path + ": not a catalogue of level objects (no \"objects\" table); layouts are not checked against it");
        return nullptr;
    }
    return &(*data)["objects"];
}

// Tiled calls it "class" since 1.9 and "type" before.
std::string objectClass(const nlohmann::json& o)
{
    for (const char* key : {"class", "type"}) {
        if (o.contains(key) && o[key].is_string()) return o[key].get<std::string>();
    }
    return {};
}

// Why this object can't be placed, or "" when it can.
std::string problemWith(const nlohmann::json& o, const nlohmann::json* known)
{
    for (const char* key : {"x", "y", "width", "height", "rotation"}) {
        if (o.contains(key) && !o[key].is_number()) return std::string("its ") + key + " is not a number";
    }
    for (const char* key : {"class", "type"}) {
        if (o.contains(key) && !o[key].is_string()) return std::string("its ") + key + " is not a text";
    }
    const std::string name = o["name"].get<std::string>();
    if (known != nullptr) {
        auto entry = known->find(name);
        if (entry == known->end() || !entry->is_string()) return "not a level object (no such name in the catalogue)";
        const std::string tag = objectClass(o);
        const std::string expected = entry->get<std::string>();
        if (tag != expected)
            return "class '" + tag + "' where '" + name + "' takes " + (expected.empty() ? "none" : "'" + expected + "'");
    }
    std::string prefab = stringProperty(o, "prefab");
    if (prefab.empty()) prefab = "prefabs/" + name;
    if (Resources::find(prefab, ".prefab.json").empty()) return "no prefab '" + prefab + "'";
    return {};
}

// The prefab reference and placement of one Tiled object, as an object description.
nlohmann::json describe(const nlohmann::json& o, float mapWidth, float mapHeight)
{
    const std::string name = o.value("name", "");
    std::string prefab = stringProperty(o, "prefab");
    if (prefab.empty()) prefab = "prefabs/" + name;
    const float w = o.value("width", 0.0f);
    const float h = o.value("height", 0.0f);
    const float x = o.value("x", 0.0f) + w * 0.5f;
    const float y = o.value("y", 0.0f) + h * 0.5f;
    nlohmann::json node = {{"prefab", prefab},
                           {"name", name},
                           {"position", {(x - mapWidth * 0.5f) / pixelsPerUnit, (mapHeight * 0.5f - y) / pixelsPerUnit, 0.0f}},
                           {"rotation", {0.0f, 0.0f, -o.value("rotation", 0.0f)}}};
    const std::string tag = objectClass(o);
    if (!tag.empty()) node["tag"] = tag;
    return node;
}

std::string objectId(const nlohmann::json& o)
{
    return o.contains("id") && o["id"].is_number_integer() ? std::to_string(o["id"].get<long long>()) : "?";
}
} // namespace

GameObject* TiledLayout::build(World& world, const std::string& file, Transform* parent)
{
    auto map = Resources::json(file);
    if (map == nullptr) return nullptr;
    if (!map->is_object() || !map->contains("layers") || !(*map)["layers"].is_array()) {
        Log::line(file + ": not a Tiled map (no \"layers\" array)");
        return nullptr;
    }
    auto number = [&](const char* key, float fallback) {
        return map->contains(key) && (*map)[key].is_number() ? (*map)[key].get<float>() : fallback;
    };
    const float mapWidth = number("width", 0.0f) * number("tilewidth", 1.0f);
    const float mapHeight = number("height", 0.0f) * number("tileheight", 1.0f);
    const nlohmann::json* known = catalogue(file);

    nlohmann::json root = {{"name", std::filesystem::path(file).stem().string()}, {"children", nlohmann::json::array()}};
    const auto& layers = (*map)["layers"];
    for (std::size_t l = 0; l < layers.size(); ++l) {
        const auto& layer = layers[l];
        if (!layer.is_object() || !layer.contains("type") || layer["type"] != "objectgroup" || !layer.contains("objects") ||
            !layer["objects"].is_array())
            continue;
        for (const auto& o : layer["objects"]) {
            if (!o.is_object() || !o.contains("name") || !o["name"].is_string() || o["name"].get<std::string>().empty()) {
                Log::line(file + ": layer " + std::to_string(l) + ": an object without a name is skipped (id " +
                          (o.is_object() ? objectId(o) : "?") + ")");
                continue;
            }
            const std::string problem = problemWith(o, known);
            if (!problem.empty()) {
                Log::line(file + ": object " + objectId(o) + " '" + o["name"].get<std::string>() + "': " + problem +
                          "; skipped");
                continue;
            }
            root["children"].push_back(describe(o, mapWidth, mapHeight));
        }
    }
    ObjectLoader loader(world, file);
    return loader.buildObject(std::make_shared<const nlohmann::json>(root), parent);
}

namespace {
struct TiledBuilderRegistration {
    TiledBuilderRegistration() { Resources::addBuilder(".tmj", &TiledLayout::build); }
} tiledBuilderRegistration;
} // namespace

} // namespace engine

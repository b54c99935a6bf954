#include "engine/core/TiledLayout.h"

#include "engine/core/Log.h"
#include "engine/core/ObjectLoader.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

#include <filesystem>

namespace engine {

namespace {
constexpr float pixelsPerUnit = 100.0f;

std::string stringProperty(const nlohmann::json& object, const std::string& name)
{
    if (!object.contains("properties") || !object["properties"].is_array()) return {};
    for (const auto& p : object["properties"]) {
        if (p.value("name", "") == name && p.contains("value") && p["value"].is_string()) return p["value"].get<std::string>();
    }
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
    // Tiled calls it "class" since 1.9 and "type" before.
    std::string tag = o.value("class", o.value("type", std::string()));
    if (!tag.empty()) node["tag"] = tag;
    return node;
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
    const float mapWidth = map->value("width", 0.0f) * map->value("tilewidth", 1.0f);
    const float mapHeight = map->value("height", 0.0f) * map->value("tileheight", 1.0f);

    nlohmann::json root = {{"name", std::filesystem::path(file).stem().string()}, {"children", nlohmann::json::array()}};
    const auto& layers = (*map)["layers"];
    for (std::size_t l = 0; l < layers.size(); ++l) {
        const auto& layer = layers[l];
        if (layer.value("type", "") != "objectgroup" || !layer.contains("objects")) continue;
        for (const auto& o : layer["objects"]) {
            if (!o.is_object() || o.value("name", "").empty()) {
                Log::line(file + ": layer " + std::to_string(l) + ": an object without a name is skipped (id " +
                          std::to_string(o.value("id", 0)) + ")");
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

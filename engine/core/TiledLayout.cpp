#include "engine/core/TiledLayout.h"

#include "engine/core/CheckedNumber.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectLoader.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

#include <filesystem>
#include <memory>
#include <utility>

namespace engine {

namespace {
constexpr double pixelsPerUnit = 100.0;
const char* const catalogueName = "objects";
// Far more than a level holds; a file with more is broken, and placing them all would stall the game.
constexpr std::size_t maxObjects = 2000;
// Map and object sizes in pixels: whatever lies within them stays well inside the world's limit.
constexpr double maxPixels = kWorldLimit * pixelsPerUnit / 10.0;
constexpr NumberRange pixelRange{-maxPixels, maxPixels};
constexpr NumberRange sizeRange{0.0, maxPixels};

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

// A Tiled object's placement in map pixels, as read from the file.
struct Placement {
    double x = 0, y = 0, width = 0, height = 0, rotation = 0;
};

// Reads the placement, or says which field is wrong ("field x: 1e+39 is out of range ...").
std::string readPlacement(const nlohmann::json& o, Placement& p)
{
    const std::pair<const char*, std::pair<double*, NumberRange>> fields[] = {
        {"x", {&p.x, pixelRange}},         {"y", {&p.y, pixelRange}},
        {"width", {&p.width, sizeRange}},  {"height", {&p.height, sizeRange}},
        {"rotation", {&p.rotation, kWorldRange}},
    };
    for (const auto& [key, target] : fields) {
        if (!o.contains(key)) continue;
        std::string error = CheckedNumber::fromJson(o[key], target.second, *target.first);
        if (!error.empty()) return std::string("field ") + key + ": " + error;
    }
    return {};
}

// Why this object can't be placed, or "" when it can.
std::string problemWith(const nlohmann::json& o, const nlohmann::json* known, Placement& placement)
{
    std::string error = readPlacement(o, placement);
    if (!error.empty()) return error;
    for (const char* key : {"class", "type"}) {
        if (o.contains(key) && !o[key].is_string()) return std::string("field ") + key + ": " + expected("a text", o[key]);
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
nlohmann::json describe(const nlohmann::json& o, const Placement& p, double mapWidth, double mapHeight)
{
    const std::string name = o.value("name", "");
    std::string prefab = stringProperty(o, "prefab");
    if (prefab.empty()) prefab = "prefabs/" + name;
    const double x = p.x + p.width * 0.5;
    const double y = p.y + p.height * 0.5;
    nlohmann::json node = {{"prefab", prefab},
                           {"name", name},
                           {"position", {(x - mapWidth * 0.5) / pixelsPerUnit, (mapHeight * 0.5 - y) / pixelsPerUnit, 0.0}},
                           {"rotation", {0.0, 0.0, -p.rotation}}};
    const std::string tag = objectClass(o);
    if (!tag.empty()) node["tag"] = tag;
    return node;
}

// One side of the map in pixels (tiles times the tile's size), or a problem with either number.
std::string mapSide(const nlohmann::json& map, const char* tiles, const char* tileSize, const char* side, double& pixels)
{
    double count = 0.0;
    double size = 1.0;
    for (const auto& [key, value] : {std::pair{tiles, &count}, std::pair{tileSize, &size}}) {
        if (!map.contains(key)) continue;
        std::string error = CheckedNumber::fromJson(map[key], sizeRange, *value);
        if (!error.empty()) return std::string("field ") + key + ": " + error;
    }
    pixels = count * size;
    if (pixels > maxPixels)
        return "the map is " + CheckedNumber::show(pixels) + " pixels " + side + ", more than " + CheckedNumber::show(maxPixels);
    return {};
}

std::string objectId(const nlohmann::json& o)
{
    return o.contains("id") && o["id"].is_number_integer() ? o["id"].dump() : "?";
}

// The file's map and its size in pixels; null, with the file and the problem logged, when the
// file holds no map that can be laid out.
std::shared_ptr<const nlohmann::json> openMap(const std::string& file, double& mapWidth, double& mapHeight)
{
    auto map = Resources::json(file);
    if (map == nullptr) return nullptr;
    if (!map->is_object() || !map->contains("layers") || !(*map)["layers"].is_array()) {
        Log::line(file + ": not a Tiled map (no \"layers\" array)");
        return nullptr;
    }
    for (const std::string& problem : {mapSide(*map, "width", "tilewidth", "wide", mapWidth),
                                      mapSide(*map, "height", "tileheight", "high", mapHeight)}) {
        if (problem.empty()) continue;
        Log::line(file + ": " + problem + "; the layout is not loaded");
        return nullptr;
    }
    return map;
}
} // namespace

bool TiledLayout::readable(const std::string& file)
{
    double mapWidth = 0.0;
    double mapHeight = 0.0;
    return openMap(file, mapWidth, mapHeight) != nullptr;
}

GameObject* TiledLayout::build(World& world, const std::string& file, Transform* parent)
{
    double mapWidth = 0.0;
    double mapHeight = 0.0;
    auto map = openMap(file, mapWidth, mapHeight);
    if (map == nullptr) return nullptr;
    const nlohmann::json* known = catalogue(file);

    nlohmann::json root = {{"name", std::filesystem::path(file).stem().string()}, {"children", nlohmann::json::array()}};
    std::size_t seen = 0;
    const auto& layers = (*map)["layers"];
    for (std::size_t l = 0; l < layers.size(); ++l) {
        const auto& layer = layers[l];
        if (!layer.is_object() || !layer.contains("type") || layer["type"] != "objectgroup" || !layer.contains("objects") ||
            !layer["objects"].is_array())
            continue;
        for (const auto& o : layer["objects"]) {
            if (++seen > maxObjects) {
                Log::line(file + ": more than " + std::to_string(maxObjects) + " objects; the rest are skipped");
                break;
            }
            if (!o.is_object() || !o.contains("name") || !o["name"].is_string() || o["name"].get<std::string>().empty()) {
                Log::line(file + ": layer " + std::to_string(l) + ": an object without a name is skipped (id " +
                          (o.is_object() ? objectId(o) : "?") + ")");
                continue;
            }
            Placement placement;
            const std::string problem = problemWith(o, known, placement);
            if (!problem.empty()) {
                Log::line(file + ": object " + objectId(o) + " '" + o["name"].get<std::string>() + "': " + problem +
                          "; skipped");
                continue;
            }
            root["children"].push_back(describe(o, placement, mapWidth, mapHeight));
        }
        if (seen > maxObjects) break;
    }
    ObjectLoader loader(world, file);
    return loader.buildObject(std::make_shared<const nlohmann::json>(std::move(root)), parent);
}

namespace {
struct TiledBuilderRegistration {
    TiledBuilderRegistration() { Resources::addBuilder(TiledLayout::extension, &TiledLayout::build); }
} tiledBuilderRegistration;
} // namespace

} // namespace engine

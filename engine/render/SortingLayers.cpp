/*
 * Maps sorting layer names to their positions in a list read from JSON. The first lookup loads the
 * default file unless load was called before. Whatever the file holds, the list ends up containing
 * "Default", which the fallback for unknown names depends on.
 */
#include "engine/render/SortingLayers.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <set>

namespace engine {

namespace {
struct State {
    bool loaded = false;
    std::vector<std::string> names;
    std::set<std::string> reported;
};

State& state()
{
    static State s;
    return s;
}

// Returns an empty string on success. On failure, names may already hold some entries, so the
// caller must replace them.
std::string readProblem(const std::string& file, std::vector<std::string>& names)
{
    std::ifstream in(file);
    if (!in) return "cannot be read";
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        return std::string("not valid JSON: ") + e.what();
    }
    if (!j.is_object() || !j.contains("layers") || !j["layers"].is_array()) return "needs \"layers\": an array of names";
    for (const auto& n : j["layers"]) {
        if (!n.is_string()) return "every layer must be a name";
        names.push_back(n.get<std::string>());
    }
    // Without this entry the fallback in indexOf would call itself forever.
    if (std::find(names.begin(), names.end(), SortingLayers::defaultLayer) == names.end())
        return "has no \"Default\" layer";
    return {};
}

void ensureLoaded()
{
    if (!state().loaded) SortingLayers::load(Resources::dataFile("render/sorting-layers.json"));
}
} // namespace

void SortingLayers::load(const std::string& file)
{
    State& s = state();
    // Set before reading, so an unusable file is not read and logged again at each lookup.
    s.loaded = true;
    s.names.clear();
    const std::string problem = readProblem(file, s.names);
    if (!problem.empty()) {
        Log::line(file + ": " + problem + "; every renderer draws on \"Default\"");
        s.names = {defaultLayer};
    }
}

const std::vector<std::string>& SortingLayers::names()
{
    ensureLoaded();
    return state().names;
}

int SortingLayers::indexOf(const std::string& name)
{
    const std::vector<std::string>& list = names();
    auto it = std::find(list.begin(), list.end(), name);
    if (it != list.end()) return static_cast<int>(it - list.begin());
    // insert reports true only for a name not yet in the set, which limits the log to one line per
    // name.
    if (state().reported.insert(name).second)
        Log::line("sorting layer '" + name + "' is not in the sorting layer list; drawing on \"Default\"");
    return indexOf(defaultLayer);
}

// The loaded list stays; only the record of logged names is emptied.
void SortingLayers::reset() { state().reported.clear(); }

} // namespace engine

#pragma once

#include <string>
#include <vector>

namespace engine {

// The fixed back-to-front list of sorting layers, read once from data/render/sorting-layers.json.
// A draw's layer is its index in this list.
class SortingLayers {
public:
    static constexpr const char* defaultLayer = "Default";

    // The index of a layer; an unknown name is logged once and draws on "Default".
    static int indexOf(const std::string& name);
    static const std::vector<std::string>& names();

    // Reads the list from a file; keeps only "Default" (and logs why) when the file is unusable.
    static void load(const std::string& file);
    // Forgets which unknown names were already logged.
    static void reset();
};

} // namespace engine

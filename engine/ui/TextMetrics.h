#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace engine {

// How much room a text takes, in the same units as its font size. The window installs a
// measure that asks the real font; without one (headless) an estimate for DejaVu Sans is used,
// so layouts come out the same on every machine.
class TextMetrics {
public:
    using Measure = std::function<glm::vec2(const std::string& text, float fontSize, bool bold)>;

    static glm::vec2 measure(const std::string& text, float fontSize, bool bold);
    // An empty measure puts the estimate back.
    static void setMeasure(Measure measure);
    static glm::vec2 estimate(const std::string& text, float fontSize, bool bold);
};

} // namespace engine

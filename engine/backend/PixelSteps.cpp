/*
 * Rounds a size up on a logarithmic scale, within 1 to 4096.
 */
#include "engine/backend/PixelSteps.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float largest = 4096.0f;
constexpr float stepsPerDoubling = 8.0f;
} // namespace

int snapUpToStep(float pixels)
{
    const float p = std::clamp(pixels, 1.0f, largest);
    // 100 pixels lie at 53.15, go up to step 54 and give 108; the small slack keeps 128 at 128.
    const float step = std::ceil(std::log2(p) * stepsPerDoubling - 1e-4f);
    return static_cast<int>(std::min(largest, std::ceil(std::exp2(step / stepsPerDoubling) - 1e-3f)));
}

} // namespace engine

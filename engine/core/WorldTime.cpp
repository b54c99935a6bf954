/*
 * Advances both clocks by one frame; at scale 0.5, a dt of 0.02 adds only 0.01 to game time.
 */
#include "engine/core/WorldTime.h"

namespace engine {

void WorldTime::beginFrame(double dt)
{
    frame_ += 1;
    delta_ = dt;
    time_ += dt * scale_;
    unscaledTime_ += dt;
}

} // namespace engine

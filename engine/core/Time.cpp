#include "engine/core/Time.h"

namespace engine {

Time::State& Time::state()
{
    static State s;
    return s;
}

void Time::beginFrame(double dt)
{
    State& s = state();
    s.frame += 1;
    s.delta = dt;
    s.time += dt * s.scale;
    s.unscaledTime += dt;
    s.realtime += dt;
}

} // namespace engine

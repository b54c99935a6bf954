/*
 * Picks the clock that Time reads: the current world's, or a stopped one while no world exists,
 * beside a single real-time total shared by all worlds.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {

const WorldTime& Time::now()
{
    static const WorldTime stopped;
    return World::exists() ? World::current().time() : stopped;
}

double& Time::realtime()
{
    static double seconds = 0.0;
    return seconds;
}

void Time::setTimeScale(float scale)
{
    if (World::exists()) World::current().time().setTimeScale(scale);
}

void Time::reset()
{
    if (World::exists()) World::current().time() = WorldTime{};
    realtime() = 0.0;
}

} // namespace engine

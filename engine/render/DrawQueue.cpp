#include "engine/render/DrawQueue.h"

#include "engine/core/Time.h"

namespace engine {

DrawQueue::State& DrawQueue::state()
{
    static State s;
    return s;
}

DrawQueue::State& DrawQueue::thisFrame()
{
    State& s = state();
    if (s.frame != Time::frameCount()) {
        clear();
        s.frame = Time::frameCount();
    }
    return s;
}

void DrawQueue::clear()
{
    State& s = state();
    s.sprites.clear();
    s.lines.clear();
    s.texts.clear();
}

} // namespace engine

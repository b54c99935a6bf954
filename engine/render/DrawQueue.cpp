#include "engine/render/DrawQueue.h"

namespace engine {

DrawQueue::State& DrawQueue::state()
{
    static State s;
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

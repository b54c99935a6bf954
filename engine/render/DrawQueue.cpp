/*
 * Collects the sprites, lines and texts that one world draws in a frame. DrawQueue finds the
 * current world's FrameDraws, making it if a draw comes before there is one, and passes the draw
 * on with the frame's number; reading never makes one.
 */
#include "engine/render/DrawQueue.h"

#include "engine/core/World.h"

namespace engine {

namespace {
// The current world's draws, made at its first draw when `make` is set.
FrameDraws* currentDraws(bool make)
{
    if (!World::exists()) return nullptr;
    World& world = World::current();
    if (world.draws() == nullptr && make) world.setDraws(WorldPart<FrameDraws>(new FrameDraws, [](FrameDraws* d) { delete d; }));
    return world.draws();
}

const FrameDraws& readable()
{
    // Static, since callers are given references into it when the world has no draws.
    static const FrameDraws none;
    const FrameDraws* draws = currentDraws(false);
    return draws != nullptr ? *draws : none;
}
} // namespace

FrameDraws& FrameDraws::thisFrame(long frame)
{
    // The first draw of a new frame empties all three lists, so sprites, lines and texts from
    // different frames don't mix.
    if (frame_ != frame) {
        clear();
        frame_ = frame;
    }
    return *this;
}

void FrameDraws::clear()
{
    sprites_.clear();
    lines_.clear();
    texts_.clear();
}

void DrawQueue::add(SpriteDraw d)
{
    if (FrameDraws* draws = currentDraws(true)) draws->add(std::move(d), World::current().time().frameCount());
}

void DrawQueue::add(const LineDraw& d)
{
    if (FrameDraws* draws = currentDraws(true)) draws->add(d, World::current().time().frameCount());
}

void DrawQueue::add(TextDraw d)
{
    if (FrameDraws* draws = currentDraws(true)) draws->add(std::move(d), World::current().time().frameCount());
}

bool DrawQueue::watched()
{
    if (!World::exists()) return false;
    const FrameDraws* draws = World::current().draws();
    // No FrameDraws yet counts as watched, because the first draw would make a watched one.
    return draws == nullptr || draws->watched();
}

void DrawQueue::unwatch(World& world)
{
    world.setDraws(WorldPart<FrameDraws>(new FrameDraws(false), [](FrameDraws* d) { delete d; }));
}

const std::vector<SpriteDraw>& DrawQueue::sprites() { return readable().sprites(); }
const std::vector<LineDraw>& DrawQueue::lines() { return readable().lines(); }
const std::vector<TextDraw>& DrawQueue::texts() { return readable().texts(); }

void DrawQueue::clear()
{
    if (FrameDraws* draws = currentDraws(false)) draws->clear();
}

} // namespace engine

#include "engine/physics/ScriptMovedPairs.h"

#include <algorithm>

namespace engine {

namespace {
std::pair<b2Fixture*, b2Fixture*> ordered(b2Fixture* a, b2Fixture* b) { return a < b ? std::pair(a, b) : std::pair(b, a); }
} // namespace

std::size_t ScriptMovedPairs::PairHash::operator()(const std::pair<b2Fixture*, b2Fixture*>& p) const
{
    const std::size_t a = std::hash<const void*>()(p.first);
    return a ^ (std::hash<const void*>()(p.second) + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
}

void ScriptMovedPairs::add(b2Fixture& fixture)
{
    const b2AABB& box = fixture.GetAABB(0);
    proxies_[&fixture] = Proxy{broadPhase_.CreateProxy(box, &fixture), 0, box, fixture.GetBody()->GetTransform()};
}

void ScriptMovedPairs::remove(b2Fixture& fixture)
{
    auto it = proxies_.find(&fixture);
    if (it == proxies_.end()) return;
    broadPhase_.DestroyProxy(it->second.id);
    proxies_.erase(it);
    for (std::size_t i = 0; i < candidates_.size();) {
        if (candidates_[i].a != &fixture && candidates_[i].b != &fixture) {
            ++i;
            continue;
        }
        known_.erase(ordered(candidates_[i].a, candidates_[i].b));
        candidates_[i] = candidates_.back();
        candidates_.pop_back();
    }
}

void ScriptMovedPairs::moved(b2Fixture& fixture, const b2AABB& box, const b2Transform& pose)
{
    auto it = proxies_.find(&fixture);
    if (it == proxies_.end()) return;
    Proxy& proxy = it->second;
    ++proxy.moves;
    // Script-moved bodies mostly go on the way they went, so the fat box reaches ahead along their
    // last step, as Box2D's does for moving bodies: it is rebuilt far less often.
    const b2Vec2 centre = box.GetCenter();
    broadPhase_.MoveProxy(proxy.id, box, centre - proxy.box.GetCenter());
    proxy.box = box;
    proxy.pose = pose;
}

void ScriptMovedPairs::AddPair(void* userDataA, void* userDataB)
{
    auto* a = static_cast<b2Fixture*>(userDataA);
    auto* b = static_cast<b2Fixture*>(userDataB);
    if (a->GetBody() == b->GetBody()) return;
    if (!known_.insert(ordered(a, b)).second) return;
    candidates_.push_back({a, b, &proxies_.at(a), &proxies_.at(b)});
}

void ScriptMovedPairs::forEachOverlap(const std::function<void(const FixtureAt&, const FixtureAt&)>& touching)
{
    auto report = [&touching](const Candidate& c) {
        touching({c.a, &c.proxyA->pose, &c.proxyA->box}, {c.b, &c.proxyB->pose, &c.proxyB->box});
    };
    broadPhase_.UpdatePairs(this);
    for (std::size_t i = 0; i < candidates_.size();) {
        Candidate& c = candidates_[i];
        // Neither fixture moved since the last look: their fat boxes and the answer hold.
        if (c.tested && c.movesA == c.proxyA->moves && c.movesB == c.proxyB->moves) {
            if (c.overlap) report(c);
            ++i;
            continue;
        }
        if (!broadPhase_.TestOverlap(c.proxyA->id, c.proxyB->id)) {
            known_.erase(ordered(c.a, c.b));
            candidates_[i] = candidates_.back();
            candidates_.pop_back();
            continue;
        }
        // The tight boxes turn most candidates away before the exact (and far dearer) test.
        c.overlap = b2TestOverlap(c.proxyA->box, c.proxyB->box) &&
                    b2TestOverlap(c.a->GetShape(), 0, c.b->GetShape(), 0, c.proxyA->pose, c.proxyB->pose);
        c.tested = true;
        c.movesA = c.proxyA->moves;
        c.movesB = c.proxyB->moves;
        if (c.overlap) report(c);
        ++i;
    }
}

} // namespace engine

#pragma once

#include "engine/physics/ContactDispatch.h"

#include <box2d/box2d.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

// Box2D makes no contact between two bodies of which neither is dynamic, yet the game's objects
// moved by script (static colliders and kinematic bodies, placed every frame from their transforms)
// must meet each other: the hook running into a nugget, an explosion reaching a barrel. Their
// fixtures therefore also live in this broad-phase of our own, which turns fat boxes that start to
// overlap into candidate pairs, as Box2D's contact manager does for its own pairs; after every step
// each candidate's shapes are tested with b2TestOverlap at the bodies' current poses. A candidate
// lasts until its fat boxes part, and its answer is kept until one of its fixtures moves, so a
// pair that only rests together costs no test at all. Each fixture's box and pose are kept here,
// so the pairs need not wait for Box2D to be told where a body went.
class ScriptMovedPairs {
public:
    void add(b2Fixture& fixture);
    void remove(b2Fixture& fixture);
    // The fixture's body is now at `pose`, which gives the fixture the tight box `box`.
    void moved(b2Fixture& fixture, const b2AABB& box, const b2Transform& pose);
    // Calls `touching` for every pair whose shapes overlap now, with the poses and boxes they overlap at.
    void forEachOverlap(const std::function<void(const FixtureAt&, const FixtureAt&)>& touching);

    // Called by the broad-phase for each new overlap of fat boxes.
    void AddPair(void* userDataA, void* userDataB);

private:
    struct Proxy {
        int32 id;
        // Counts the moves of the fixture's body: an answer found at one count holds until the next.
        std::uint64_t moves = 0;
        // The fixture's tight box and its body's pose when it was last moved here.
        b2AABB box;
        b2Transform pose;
    };
    struct Candidate {
        b2Fixture* a;
        b2Fixture* b;
        const Proxy* proxyA;
        const Proxy* proxyB;
        bool tested = false;
        bool overlap = false;
        std::uint64_t movesA = 0;
        std::uint64_t movesB = 0;
    };
    struct PairHash {
        std::size_t operator()(const std::pair<b2Fixture*, b2Fixture*>& p) const;
    };

    b2BroadPhase broadPhase_;
    // A node map: candidates keep pointers to its entries.
    std::unordered_map<b2Fixture*, Proxy> proxies_;
    std::vector<Candidate> candidates_;
    std::unordered_set<std::pair<b2Fixture*, b2Fixture*>, PairHash> known_;
};

} // namespace engine

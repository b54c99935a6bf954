/*
 * Completions wait in one process-wide list, each stamped with the frame it was posted in, until
 * the driver component's Update sees a later frame and runs them in posting order. Posting also
 * makes sure the current world has a driver; with no world, the entry stays queued.
 */
#include "services/SocialCompletions.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <utility>
#include <vector>

namespace {
struct Pending {
    long postedInFrame;
    std::function<void()> run;
};

std::vector<Pending>& queue()
{
    static std::vector<Pending> pending;
    return pending;
}

constexpr const char* kObjectName = "SocialPlatform";

void ensureDriver()
{
    if (!engine::World::exists()) return;
    engine::World& world = engine::World::current();
    if (world.findObjectOfType<SocialCompletions>() != nullptr) return;
    engine::GameObject* host = world.createObject(kObjectName);
    host->addComponent<SocialCompletions>();
    world.dontDestroyOnLoad(host);
    world.awaken(*host);
}
} // namespace

void SocialCompletions::post(std::function<void()> completion)
{
    queue().push_back({engine::Time::frameCount(), std::move(completion)});
    ensureDriver();
}

void SocialCompletions::clear() { queue().clear(); }

void SocialCompletions::Update()
{
    // What a completion posts waits for the frame after, like its caller did.
    const long frame = engine::Time::frameCount();
    // Due entries are moved out before any of them runs, because a completion may call post or
    // clear, and that would invalidate the iterator of a loop still walking the list.
    std::vector<Pending> due;
    std::vector<Pending>& pending = queue();
    for (auto it = pending.begin(); it != pending.end();) {
        // An entry posted in frame 10 is passed over by an Update in frame 10 and runs in frame
        // 11.
        if (it->postedInFrame < frame) {
            due.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& p : due) p.run();
}

namespace {
const engine::ComponentRegistration<SocialCompletions> registration("SocialCompletions");
} // namespace

/*
 * Stands between the ads and the threads their events run on. An ad is tracked when made, asks for
 * its load here and gets the answer through finishLoad: from the worker after a delay when timed,
 * or from answerLoads when driven. One mutex guards the shared state. It isn't recursive, so code
 * that holds it must not call deliver or another method that locks it.
 */
#include "services/AdService.h"

#include "engine/core/Log.h"
#include "engine/core/StaticFields.h"
#include "engine/core/World.h"
#include "services/AdBanner.h"
#include "services/AdWorker.h"
#include "services/AdRewardedVideo.h"
#include "services/GameSettings.h"
#include "services/HouseAdOverlay.h"

#include <algorithm>
#include <mutex>
#include <random>

namespace {
struct ServiceState {
    std::mutex lock;
    bool timed = false;
    // Both lists are weak, so being tracked or waiting doesn't keep an ad alive; fullScreen is a
    // strong reference and does, until it is cleared.
    std::vector<std::weak_ptr<HouseAd>> ads;
    std::vector<std::weak_ptr<HouseAd>> waiting;
    std::shared_ptr<HouseAd> fullScreen;
    std::mt19937 random{std::random_device{}()};
    bool overlayMissingTold = false;
};

ServiceState& state()
{
    static ServiceState s;
    return s;
}

// Made after the state it reads, so it is stopped before that state goes at exit.
AdWorker& worker()
{
    state();
    static AdWorker w;
    return w;
}

// Call it with the state lock held; it changes the shared lists.
void forgetGone(std::vector<std::weak_ptr<HouseAd>>& ads)
{
    std::erase_if(ads, [](const std::weak_ptr<HouseAd>& ad) {
        std::shared_ptr<HouseAd> live = ad.lock();
        return !live || live->state() == HouseAd::State::Destroyed;
    });
}

const char* stateName(HouseAd::State s)
{
    switch (s) {
    case HouseAd::State::Idle: return "idle";
    case HouseAd::State::Loading: return "loading";
    case HouseAd::State::Loaded: return "loaded";
    case HouseAd::State::Showing: return "showing";
    case HouseAd::State::Destroyed: return "destroyed";
    }
    return "";
}

const char* kindName(AdKind kind)
{
    switch (kind) {
    case AdKind::Banner: return "banner";
    case AdKind::Interstitial: return "interstitial";
    case AdKind::RewardedVideo: return "video";
    }
    return "";
}
} // namespace

void AdService::setTimed(bool timed)
{
    const std::lock_guard<std::mutex> guard(state().lock);
    state().timed = timed;
}

bool AdService::timed()
{
    const std::lock_guard<std::mutex> guard(state().lock);
    return state().timed;
}

void AdService::track(const std::shared_ptr<HouseAd>& ad)
{
    ServiceState& s = state();
    const std::lock_guard<std::mutex> guard(s.lock);
    forgetGone(s.ads);
    s.ads.push_back(ad);
}

void AdService::requestLoad(const std::shared_ptr<HouseAd>& ad)
{
    ServiceState& s = state();
    std::unique_lock<std::mutex> guard(s.lock);
    if (!s.timed) {
        // Driven mode parks the request until answerLoads picks it up.
        s.waiting.push_back(ad);
        return;
    }
    // The distribution needs a probability from 0 to 1, hence the clamp. A chance of 0.25 fails
    // one load in four on average. The draw happens under the lock because the generator is
    // shared.
    const double chance = std::clamp(GameSettings::adLoadFailureChance, 0.0, 1.0);
    const bool loaded = !std::bernoulli_distribution(chance)(s.random);
    guard.unlock();
    // Held weakly during the delay: an ad released before its answer is simply skipped.
    std::weak_ptr<HouseAd> target = ad;
    worker().post(loadSeconds, [target, loaded] {
        if (std::shared_ptr<HouseAd> live = target.lock()) live->finishLoad(loaded, noFillMessage);
    });
}

void AdService::deliver(std::function<void()> event)
{
    // The lock is free again once timed() returns, so the event may call back into the service.
    // When driven, the caller is blocked until the event ends, so it must not hold a lock the
    // event needs.
    if (timed()) {
        worker().post(0.0, std::move(event));
        return;
    }
    AdWorker::runAndWait(std::move(event));
}

int AdService::answerLoads(AdKind kind, bool loaded, const std::string& message)
{
    // Matches are gathered under the lock and answered after it is released, because a handler may
    // request a new load, which needs the same lock. Such a load waits for the next call. With two
    // banners and a video waiting, answering banners returns 2 and leaves the video.
    std::vector<std::shared_ptr<HouseAd>> answered;
    {
        ServiceState& s = state();
        const std::lock_guard<std::mutex> guard(s.lock);
        forgetGone(s.waiting);
        for (auto it = s.waiting.begin(); it != s.waiting.end();) {
            std::shared_ptr<HouseAd> ad = it->lock();
            if (ad->kind() == kind) {
                answered.push_back(ad);
                it = s.waiting.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const std::shared_ptr<HouseAd>& ad : answered) deliver([ad, loaded, message] { ad->finishLoad(loaded, message); });
    return static_cast<int>(answered.size());
}

void AdService::waitUntilIdle() { worker().waitUntilIdle(); }

void AdService::showFullScreen(const std::shared_ptr<HouseAd>& ad)
{
    {
        // The inner scope frees the lock before ensureOverlay, which may take it to report a
        // missing resource.
        const std::lock_guard<std::mutex> guard(state().lock);
        state().fullScreen = ad;
    }
    ensureOverlay();
}

void AdService::clearFullScreen(const HouseAd* ad)
{
    const std::lock_guard<std::mutex> guard(state().lock);
    // The comparison stops an ad that closes late from clearing another that has since taken the
    // screen.
    if (state().fullScreen.get() == ad) state().fullScreen.reset();
}

std::shared_ptr<HouseAd> AdService::fullScreen()
{
    const std::lock_guard<std::mutex> guard(state().lock);
    return state().fullScreen;
}

std::vector<std::shared_ptr<AdBanner>> AdService::visibleBanners()
{
    std::vector<std::shared_ptr<AdBanner>> banners;
    const std::lock_guard<std::mutex> guard(state().lock);
    for (const std::weak_ptr<HouseAd>& weak : state().ads) {
        std::shared_ptr<HouseAd> ad = weak.lock();
        if (!ad || ad->kind() != AdKind::Banner) continue;
        std::shared_ptr<AdBanner> banner = std::static_pointer_cast<AdBanner>(ad);
        // Destroyed banners can stay in the list until the next pruning; visible() filters them
        // out. The result holds strong references, so the banners live as long as the caller keeps
        // it.
        if (banner->visible()) banners.push_back(banner);
    }
    return banners;
}

void AdService::ensureOverlay()
{
    // Without a world there is nothing to draw in, and the ads still work.
    if (!engine::World::exists()) return;
    engine::World& world = engine::World::current();
    if (world.find(HouseAdOverlay::objectName) != nullptr) return;
    engine::GameObject* overlay = world.instantiate(HouseAdOverlay::resource, glm::vec3(0.0f));
    if (overlay == nullptr) {
        const std::lock_guard<std::mutex> guard(state().lock);
        // The flag limits the message to one until reset, since this runs again for each new
        // banner and full-screen ad.
        if (!state().overlayMissingTold) {
            engine::Log::line(std::string("ads: no resource ") + HouseAdOverlay::resource + "; the house ads are not drawn");
            state().overlayMissingTold = true;
        }
        return;
    }
    // The name is what the search above looks for, so without it each call would add another
    // overlay. Keeping it across scene loads saves making it again.
    overlay->setName(HouseAdOverlay::objectName);
    world.dontDestroyOnLoad(overlay);
}

std::string AdService::describe()
{
    // Read before the guard below, as timed() takes the same lock. A result looks like "driven,
    // banner loaded, video idle".
    std::string text = timed() ? "timed" : "driven";
    const std::lock_guard<std::mutex> guard(state().lock);
    forgetGone(state().ads);
    for (const std::weak_ptr<HouseAd>& weak : state().ads) {
        if (std::shared_ptr<HouseAd> ad = weak.lock()) text += std::string(", ") + kindName(ad->kind()) + " " + stateName(ad->state());
    }
    return text;
}

void AdService::reset()
{
    // Stopped first and without the lock: stop waits for a running task, and that task may need
    // the lock to finish.
    worker().stop();
    {
        ServiceState& s = state();
        const std::lock_guard<std::mutex> guard(s.lock);
        s.timed = false;
        s.ads.clear();
        s.waiting.clear();
        s.fullScreen.reset();
        s.overlayMissingTold = false;
    }
    AdRewardedVideo::reset();
}

namespace {
const bool registered = [] {
    engine::StaticFields::Entry entry;
    entry.read = [] { return nlohmann::json(AdService::describe()); };
    // Writing by name is refused with this text; reading gives the description and reset clears
    // the service.
    entry.write = [](const std::string&) { return std::string("is the advertising service's state and cannot be set"); };
    entry.reset = [] { AdService::reset(); };
    engine::StaticFields::add("AdService.state", entry);
    return true;
}();
} // namespace

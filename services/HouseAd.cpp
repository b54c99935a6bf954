/*
 * Moves one ad through its states by compare-and-swap, so a call that finds another state returns
 * without effect. LoadAd goes from Idle to Loading and hands the ad to AdService; finishLoad
 * settles that load. openFullScreen and close change the state first, then queue their event
 * through AdService::deliver. The mutex covers the unit id and the last request, while the state
 * is atomic.
 */
#include "services/HouseAd.h"

#include "services/AdService.h"

std::string HouseAd::unitId() const
{
    const std::lock_guard<std::mutex> guard(requestLock_);
    return unitId_;
}

void HouseAd::setUnitId(const std::string& unitId)
{
    const std::lock_guard<std::mutex> guard(requestLock_);
    unitId_ = unitId;
}

AdRequest HouseAd::lastRequest() const
{
    const std::lock_guard<std::mutex> guard(requestLock_);
    return lastRequest_;
}

void HouseAd::LoadAd(const AdRequest& request)
{
    State idle = State::Idle;
    if (!state_.compare_exchange_strong(idle, State::Loading)) return;
    {
        const std::lock_guard<std::mutex> guard(requestLock_);
        lastRequest_ = request;
    }
    AdService::requestLoad(shared_from_this());
}

void HouseAd::Destroy() { state_.store(State::Destroyed); }

void HouseAd::finishLoad(bool loaded, const std::string& message)
{
    State loading = State::Loading;
    // The swap fails when Destroy came first, and then neither event is raised. A failed load
    // returns to Idle, so LoadAd works again.
    if (!state_.compare_exchange_strong(loading, loaded ? State::Loaded : State::Idle)) return;
    if (loaded) OnAdLoaded.raise();
    else OnAdFailedToLoad.raise(message);
}

bool HouseAd::beginShowing()
{
    State loaded = State::Loaded;
    return state_.compare_exchange_strong(loaded, State::Showing);
}

bool HouseAd::endShowing()
{
    State showing = State::Showing;
    return state_.compare_exchange_strong(showing, State::Idle);
}

bool HouseAd::openFullScreen()
{
    if (!beginShowing()) return false;
    AdService::showFullScreen(shared_from_this());
    // The queued event holds a weak pointer, so waiting doesn't keep the ad alive.
    std::weak_ptr<HouseAd> self = weak_from_this();
    AdService::deliver([self] {
        if (std::shared_ptr<HouseAd> ad = self.lock()) ad->OnAdOpening.raise();
    });
    return true;
}

void HouseAd::close()
{
    if (!endShowing()) return;
    AdService::clearFullScreen(this);
    std::weak_ptr<HouseAd> self = weak_from_this();
    AdService::deliver([self] {
        if (std::shared_ptr<HouseAd> ad = self.lock()) ad->OnAdClosed.raise();
    });
}

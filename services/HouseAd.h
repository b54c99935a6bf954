#pragma once

#include "services/AdEvent.h"
#include "services/AdRequest.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

enum class AdKind { Banner, Interstitial, RewardedVideo };

// One of our house advertisements: loads through the ad service, and raises the events every
// kind has. Events come from the service's thread, never from the caller's.
class HouseAd : public std::enable_shared_from_this<HouseAd> {
public:
    enum class State { Idle, Loading, Loaded, Showing, Destroyed };

    AdEvent<> OnAdLoaded;
    AdEvent<std::string> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;
    AdEvent<> OnAdLeavingApplication;

    virtual ~HouseAd() = default;

    AdKind kind() const { return kind_; }
    std::string unitId() const;
    State state() const { return state_.load(); }
    bool IsLoaded() const { return state() == State::Loaded; }
    // The request of the last load.
    AdRequest lastRequest() const;

    // Nothing to do while it loads or is loaded already; a destroyed ad stays destroyed.
    void LoadAd(const AdRequest& request);
    void Destroy();

    // The service's answer to a load. A load that was overtaken (the ad destroyed) is dropped.
    void finishLoad(bool loaded, const std::string& message);

    // The player's close of a full-screen ad; nothing when it isn't showing.
    void close();

protected:
    HouseAd(AdKind kind, std::string unitId) : kind_(kind), unitId_(std::move(unitId)) {}
    void setUnitId(const std::string& unitId);
    // From Loaded to Showing, once.
    bool beginShowing();
    // From Showing back to Idle, so a handler of the close can load the next one.
    bool endShowing();
    // Over the whole screen, taking the pointer, until closed. False when not loaded.
    bool openFullScreen();

private:
    const AdKind kind_;
    std::string unitId_;
    std::atomic<State> state_{State::Idle};
    mutable std::mutex requestLock_;
    AdRequest lastRequest_;
};

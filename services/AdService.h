#pragma once

#include "services/HouseAd.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class AdBanner;

// Our own small advertising service, in place of a platform's: it answers loads, keeps the
// full-screen ad in view and delivers every event on a thread of its own, as a platform does.
//
// Timed (the window, played): a load is answered after a short delay and fails with the
// settings' chance; a video earns its reward when its countdown ends. Driven (headless and
// scripted runs, tests): loads wait, and the runner's `ads` commands answer them, reward and
// close. Either way an event handler never runs on the game's thread.
class AdService {
public:
    static constexpr const char* noFillMessage = "No fill";
    static constexpr double loadSeconds = 0.8;

    static void setTimed(bool timed);
    static bool timed();

    // Every live ad is known here, for the overlay and the runner.
    static void track(const std::shared_ptr<HouseAd>& ad);
    static void requestLoad(const std::shared_ptr<HouseAd>& ad);
    // Runs the event on the service's thread: queued when timed; when driven the caller waits for it.
    static void deliver(std::function<void()> event);
    // Driven: answers every load of that kind still waiting. Returns how many there were.
    static int answerLoads(AdKind kind, bool loaded, const std::string& message = noFillMessage);
    // Until every event and load due so far has been delivered (timed loads included).
    static void waitUntilIdle();

    static void showFullScreen(const std::shared_ptr<HouseAd>& ad);
    static void clearFullScreen(const HouseAd* ad);
    // The full-screen ad in view, or empty.
    static std::shared_ptr<HouseAd> fullScreen();
    static std::vector<std::shared_ptr<AdBanner>> visibleBanners();

    // Makes sure the current scene draws the house ads.
    static void ensureOverlay();

    // What the runner dumps: each kind's state.
    static std::string describe();
    // Forgets every ad and waiting load, stops the thread, and goes back to driven.
    static void reset();
};

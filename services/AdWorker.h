#pragma once

#include <functional>

// Where the advertising service runs its events: natively a thread of its own, as a
// platform's ad service does; in the browser (no threads, so that any static host can serve
// the page) timers of the page's main loop, which fire between frames.
class AdWorker {
public:
    AdWorker();
    ~AdWorker();
    AdWorker(const AdWorker&) = delete;
    AdWorker& operator=(const AdWorker&) = delete;

    // Runs the task after the delay, tasks due together in the order posted.
    void post(double delaySeconds, std::function<void()> task);
    // Until every task posted so far has run.
    void waitUntilIdle();
    // Drops what is still queued.
    void stop();

    // Runs the event away from the caller and waits for it: a thread natively, the caller's
    // own turn in the browser, where there is no other.
    static void runAndWait(std::function<void()> event);

    // The platform's part: the thread and its queue, or the page's timers.
    struct State;

private:
    State* state_;
};

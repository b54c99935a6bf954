/*
 * Runs posted tasks one at a time on a thread that starts with the first post and can start again
 * after a stop. The queue is sorted by due time, and the loop sleeps until the front task is due
 * or a post or stop wakes it. One mutex guards the queue and flags but is released while a task
 * runs, so tasks may post more.
 */
#include "services/AdWorker.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {
using SteadyClock = std::chrono::steady_clock;
} // namespace

// The service's own thread: runs each task when it is due, in the order posted.
struct AdWorker::State {
    struct Task {
        SteadyClock::time_point due;
        std::function<void()> run;
    };

    void run()
    {
        std::unique_lock<std::mutex> guard(lock);
        while (!stopping) {
            if (queue.empty()) {
                // Reached with no task running, so both conditions of waitUntilIdle hold here.
                idle.notify_all();
                wake.wait(guard);
                continue;
            }
            // A copy: the queue may grow or be cleared while this thread sleeps.
            const SteadyClock::time_point due = queue.front().due;
            if (SteadyClock::now() < due) {
                wake.wait_until(guard, due);
                continue;
            }
            Task task = std::move(queue.front());
            queue.erase(queue.begin());
            // The task has left the queue but isn't done; busy keeps waitUntilIdle from returning
            // early.
            busy = true;
            guard.unlock();
            task.run();
            guard.lock();
            busy = false;
        }
    }

    std::mutex lock;
    std::condition_variable wake;
    std::condition_variable idle;
    std::vector<Task> queue;
    bool busy = false;
    bool stopping = false;
    std::thread thread;
};

AdWorker::AdWorker() : state_(new State) {}

AdWorker::~AdWorker()
{
    stop();
    delete state_;
}

void AdWorker::post(double delaySeconds, std::function<void()> task)
{
    State& s = *state_;
    const std::lock_guard<std::mutex> guard(s.lock);
    if (!s.thread.joinable()) {
        s.stopping = false;
        s.thread = std::thread([&s] { s.run(); });
    }
    const auto due = SteadyClock::now() +
                     std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(delaySeconds));
    // The search finds the place after tasks with the same due time, so equals keep their posting
    // order. A task with no delay goes ahead of one due in 0.8 seconds.
    auto at = std::upper_bound(s.queue.begin(), s.queue.end(), due,
                               [](const SteadyClock::time_point& t, const State::Task& task) { return t < task.due; });
    s.queue.insert(at, State::Task{due, std::move(task)});
    s.wake.notify_all();
}

void AdWorker::waitUntilIdle()
{
    State& s = *state_;
    std::unique_lock<std::mutex> guard(s.lock);
    s.idle.wait(guard, [&s] { return s.queue.empty() && !s.busy; });
}

void AdWorker::stop()
{
    State& s = *state_;
    {
        const std::lock_guard<std::mutex> guard(s.lock);
        s.stopping = true;
        // Tasks not yet begun are dropped; one already running is allowed to finish.
        s.queue.clear();
        s.wake.notify_all();
    }
    // Joined outside the lock, which the thread needs to leave its loop. Call stop from another
    // thread, since a thread can't join itself.
    if (s.thread.joinable()) s.thread.join();
    s.idle.notify_all();
}

// Uses a short-lived thread of its own, passing by the queue, and returns once the event has
// ended.
void AdWorker::runAndWait(std::function<void()> event) { std::thread(std::move(event)).join(); }

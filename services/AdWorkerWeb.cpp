#include "services/AdWorker.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <algorithm>
#include <vector>

// The page's timers: each task is a browser timeout, which fires between frames.
struct AdWorker::State {
    struct Task {
        long id;
        double due; // ms on the page's clock
        std::function<void()> run;
    };

    static void fire(void* self);
    void runTask(long id);

    std::vector<Task> queue;
    long nextId = 0;
};

namespace {
// What one timer carries to its task.
struct Firing {
    AdWorker::State* state;
    long id;
};
} // namespace

void AdWorker::State::fire(void* arg)
{
    const Firing* firing = static_cast<Firing*>(arg);
    firing->state->runTask(firing->id);
    delete firing;
}

void AdWorker::State::runTask(long id)
{
    const auto it = std::find_if(queue.begin(), queue.end(), [id](const Task& t) { return t.id == id; });
    // Dropped by stop(), or already run by waitUntilIdle().
    if (it == queue.end()) return;
    std::function<void()> task = std::move(it->run);
    queue.erase(it);
    task();
}

AdWorker::AdWorker() : state_(new State) {}

AdWorker::~AdWorker()
{
    stop();
    // Timers still pending hold the state, so it stays; it is one small object for the page's life.
}

void AdWorker::post(double delaySeconds, std::function<void()> task)
{
    State& s = *state_;
    const double due = emscripten_get_now() + delaySeconds * 1000.0;
    const long id = s.nextId++;
    auto at = std::upper_bound(s.queue.begin(), s.queue.end(), due,
                               [](double t, const State::Task& other) { return t < other.due; });
    s.queue.insert(at, State::Task{id, due, std::move(task)});
    emscripten_set_timeout(&State::fire, delaySeconds * 1000.0, new Firing{state_, id});
}

// Nothing runs beside the caller here, so the tasks run now, in their order.
void AdWorker::waitUntilIdle()
{
    State& s = *state_;
    while (!s.queue.empty()) s.runTask(s.queue.front().id);
}

void AdWorker::stop() { state_->queue.clear(); }

void AdWorker::runAndWait(std::function<void()> event) { event(); }

#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

// One event of an advertisement. Handlers are kept by their owner, so a screen that asks twice
// is still called once, and detaching needs only the owner. The ad service raises events from
// its own thread while the game attaches and detaches on the main one: a detach waits for a
// handler that is running, so a component that has detached in its destructor is never called
// again. Handlers may attach, detach and request loads; the lock is recursive for that.
template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(const Args&...)>;

    void attach(const void* owner, Handler handler)
    {
        const std::lock_guard<std::recursive_mutex> guard(lock_);
        for (auto& entry : handlers_) {
            if (entry.first == owner) {
                entry.second = std::move(handler);
                return;
            }
        }
        handlers_.emplace_back(owner, std::move(handler));
    }

    void detach(const void* owner)
    {
        const std::lock_guard<std::recursive_mutex> guard(lock_);
        std::erase_if(handlers_, [owner](const auto& entry) { return entry.first == owner; });
    }

    bool attached(const void* owner) const
    {
        const std::lock_guard<std::recursive_mutex> guard(lock_);
        for (const auto& entry : handlers_) {
            if (entry.first == owner) return true;
        }
        return false;
    }

    // In the order the handlers were attached; one detached by an earlier handler is skipped.
    void raise(const Args&... args)
    {
        const std::lock_guard<std::recursive_mutex> guard(lock_);
        std::vector<const void*> owners;
        for (const auto& entry : handlers_) owners.push_back(entry.first);
        for (const void* owner : owners) {
            for (const auto& entry : handlers_) {
                if (entry.first != owner) continue;
                Handler call = entry.second;
                call(args...);
                break;
            }
        }
    }

    void clear()
    {
        const std::lock_guard<std::recursive_mutex> guard(lock_);
        handlers_.clear();
    }

private:
    mutable std::recursive_mutex lock_;
    std::vector<std::pair<const void*, Handler>> handlers_;
};

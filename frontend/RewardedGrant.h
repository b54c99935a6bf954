#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

#include <atomic>
#include <functional>

class GoogleAdsMob;

// One asking screen's side of the rewarded-video protocol. The screen's handlers only set its
// two flags; the advertising service calls them from its own thread, so the flags are atomic,
// and the reward is granted in the screen's frame update. A screen's handlers are attached
// only while a video it asked for shows, and only the scene it was asked in can be paid.
class RewardedGrant {
public:
    RewardedGrant(const void* screen, std::atomic<bool>& rewarded, std::atomic<bool>& closed);
    // A screen that goes away leaves no handler behind on the shared video.
    ~RewardedGrant();
    RewardedGrant(const RewardedGrant&) = delete;
    RewardedGrant& operator=(const RewardedGrant&) = delete;

    // Asks the scene's advertising wrapper to show the video, the screen's handlers attached
    // for that showing; when it can't show, nothing stays attached and nothing will be paid.
    void ask(std::function<void()> onRewarded, std::function<void()> onClosed);
    // Run every frame: once the video has closed, both handlers are detached and both flags
    // cleared; the answer is true (grant now) only if that video earned its reward. A video
    // whose scene has been left is dropped the same way, unpaid.
    bool take();

private:
    void drop();

    const void* screen_;
    std::atomic<bool>& rewarded_;
    std::atomic<bool>& closed_;
    engine::Ref<GoogleAdsMob> askedOf_;
    bool asking_ = false;
};

template <>
struct engine::FieldCodec<std::atomic<bool>> {
    static std::string load(const nlohmann::json& j, std::atomic<bool>& v, const LoadContext& c)
    {
        bool value = false;
        std::string error = FieldCodec<bool>::load(j, value, c);
        if (error.empty()) v.store(value);
        return error;
    }
    static nlohmann::json dump(const std::atomic<bool>& v) { return v.load(); }
};

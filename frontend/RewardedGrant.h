#pragma once

#include "engine/core/Fields.h"

#include <atomic>
#include <functional>

// The rewarded-video protocol every asking screen follows. The screen's handlers only set its
// two flags; the advertising service calls them from its own thread, so the flags are atomic,
// and the reward is granted in the screen's frame update.

// Attaches the screen's handlers to the shared video's rewarded and closed events, then asks
// the scene's advertising wrapper to show the video. Asking again does not attach twice.
void askRewardedVideo(const void* screen, std::function<void()> onRewarded, std::function<void()> onClosed);

// Run every frame: once the video has closed, both flags go back to false and the closed handler
// is detached; the answer is true (grant now) only if the video earned its reward, whose handler
// is then detached too. So a reward is granted exactly once, on the frame after the close.
bool takeRewardedGrant(const void* screen, std::atomic<bool>& rewarded, std::atomic<bool>& closed);

// A screen that goes away leaves no handler behind on the shared video.
void dropRewardedHandlers(const void* screen);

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

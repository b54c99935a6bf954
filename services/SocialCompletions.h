#pragma once

#include "engine/core/Component.h"

#include <functional>

// Delivers the social service's answers the way a platform does: on the main thread, in a
// frame after the call, never inside it. The component lives on a hidden object,
// "SocialPlatform", that is made on first use and kept across scenes.
class SocialCompletions : public engine::Component {
public:
    // Runs `completion` in the next frame update.
    static void post(std::function<void()> completion);
    // Drops what hasn't run yet.
    static void clear();

    void Update() override;
};

#pragma once

#include "engine/core/Component.h"

// The legacy menu's help page: grows open, stays until its exit button lets it go, then
// shrinks away. The menu's gem counter hides while it is up, as it would show over its corner.
class Help : public engine::Component {
public:
    static constexpr float zoomSpeed = 1.5f;

    // The page has finished opening; clearing it sends the page away.
    static bool stop;
    bool zoom = true;

    void Awake() override;
    void Update() override;
    void declareFields(engine::Fields& fields) override;
};

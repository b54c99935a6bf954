#pragma once

#include "engine/core/Component.h"
#include "engine/ui/GUIStyle.h"

// The legacy loading screen: asks for the legacy adverts, fills a bar over 600 frames, then
// opens the legacy menu.
class loadingGame : public engine::Component {
public:
    static constexpr int framesToFill = 600;
    static constexpr float barWidth = 421.0f;

    engine::GUIStyle BGStyle;
    engine::GUIStyle BGStyleChild;
    // Frames counted so far.
    int frames = 0;

    // Width of the bar's visible part after `frames` frames.
    static int fillWidth(int frames);

    void Awake() override;
    void Update() override;
    void OnGUI() override;
    void declareFields(engine::Fields& fields) override;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/ui/GUIStyle.h"

#include <string>

// The chapter picture shown before levels 3, 30 and 60 (and before the first level from the
// legacy menu): 5 s or the skip button, then the target screen.
class Chap : public engine::Component {
public:
    static constexpr float showSeconds = 5.0f;

    engine::GUIStyle Skip;
    float delay = 0.0f;

    // The picture's resource for a level, empty for the levels without one.
    static std::string PictureOf(int level);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;
    void declareFields(engine::Fields& fields) override;
};

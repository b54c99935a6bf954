#pragma once

#include "engine/core/Component.h"

// The legacy settings frame "khung-setting": slides down into place, and when its panel's close
// control lets it go, slides up and takes the whole panel away.
class khungLang : public engine::Component {
public:
    static constexpr float speed = 15.0f;
    static constexpr float restY = 0.67f;
    static constexpr float goneY = 5.5f;

    bool down = true;
    bool stop = false;

    // Sends the frame back up; the panel goes when it is out of sight.
    void leave();

    void Update() override;
    void declareFields(engine::Fields& fields) override;
};

#pragma once

#include "engine/core/Component.h"

// The progress label of a legacy reward row ("7/15"); it goes once the row is earned.
class PassLevelRate : public engine::Component {
public:
    void Start() override;
};

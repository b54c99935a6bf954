#pragma once

#include "engine/core/Component.h"
#include "engine/ui/GUIStyle.h"

// "LEVEL n" in the top-right corner of the real screen.
class Level : public engine::Component {
public:
    static int level;
    engine::GUIStyle fontStyleLevel;

    void OnGUI() override;
    void declareFields(engine::Fields& fields) override;
};

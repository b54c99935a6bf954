#pragma once

#include "engine/ui/GUI.h"

// The 800 x 480 layout of the start screens drawn in immediate mode, stretched over the
// real screen.
class VirtualScreen {
public:
    // Where the chapter picture and the cutscene put their skip button.
    static constexpr engine::GUIRect skipButton{700.0f, 430.0f, 70.0f, 28.0f};

    // Sets GUI::matrix to scale(width / 800, height / 480).
    static void use();
};

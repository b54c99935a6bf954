#pragma once

#include "engine/core/Component.h"

#include <string>

// Keeps the name the player typed for the best score, under "Top1", and takes the name
// entry away.
class SaveHighScore : public engine::Component {
public:
    // The submit of the name entry: `text` is what it holds.
    void MySubmit(const std::string& text);
    // The same, bound to a field's submit: the text of the field that raised it.
    void MySubmit();
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

// Keeps its element's size at the preferred size of the Text on the same object, along the
// axes asked for. It fits every frame; callers that need the new size at once (a toast
// measuring its label) lay out themselves.
class ContentSizeFitter : public Component {
public:
    bool horizontalFit = true;
    bool verticalFit = true;

    void declareFields(Fields& fields) override;
    void Awake() override;
    void Update() override;

    // Sets the width (or height) to the text's preferred one, whatever the fit flags say.
    void setLayoutHorizontal();
    void setLayoutVertical();
};

} // namespace engine

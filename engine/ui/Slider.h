#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace engine {

// A horizontal slider. Dragging over its rectangle sets the value from the pointer's x; the
// fill picture shows the value as its fill amount; each change runs the action named
// `action` on the target object (its own when not given).
class Slider : public Selectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    Ref<Image> fillImage;
    Ref<GameObject> target;
    std::string action;

    void declareFields(Fields& fields) override;
    void Start() override;

    float value() const { return value_; }
    // Clamped to [minValue, maxValue]; runs the action only when the value changes.
    void setValue(float value);
    void setValueWithoutNotify(float value);
    // Where the value lies between the limits, 0 to 1.
    float normalizedValue() const;

protected:
    void onDrag(const glm::vec2& canvasPoint) override;

private:
    void showFill();

    float value_ = 0.0f;
};

} // namespace engine

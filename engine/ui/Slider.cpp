/*
 * Keeps a value within two limits and shows it as a bar. A drag turns the pointer's x into a value
 * and goes through setValue, which clamps, refreshes the fill and runs the action if the value
 * moved.
 */
#include "engine/ui/Slider.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ActionCall.h"
#include "engine/ui/UIRect.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
const ComponentRegistration<Slider> registration("Slider");
}

void Slider::declareFields(Fields& fields)
{
    fields("value", value_)("minValue", minValue)("maxValue", maxValue)("fillImage", fillImage)("target", target)(
        "action", action);
    declareLookFields(fields);
}

void Slider::Start() { setValueWithoutNotify(value_); }

void Slider::setValue(float value)
{
    // Compared after clamping, so holding the pointer still, or pushing past a limit already
    // reached, runs nothing.
    const float before = value_;
    setValueWithoutNotify(value);
    if (value_ != before && !action.empty())
        callAction(target ? *target : gameObject(), action, "slider '" + gameObject().name() + "'");
}

void Slider::setValueWithoutNotify(float value)
{
    // std::clamp needs its limits in order, and minValue may be the larger one.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    value_ = std::clamp(value, lo, hi);
    showFill();
}

float Slider::normalizedValue() const
{
    // Equal limits would divide by zero.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::onDrag(const glm::vec2& canvasPoint)
{
    const UIRect* rect = gameObject().getComponent<UIRect>();
    const auto box = rect ? rect->canvasBox() : std::nullopt;
    if (!box || box->size.x == 0.0f) return;
    // A pointer at x 150 over a box starting at 100 and 200 wide gives t 0.25; with limits 0 and
    // 10 the value is 2.5.
    const float t = std::clamp((canvasPoint.x - box->min().x) / std::abs(box->size.x), 0.0f, 1.0f);
    setValue(minValue + (maxValue - minValue) * t);
}

void Slider::showFill()
{
    if (fillImage) fillImage->fillAmount = normalizedValue();
}

} // namespace engine

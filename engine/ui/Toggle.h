#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace engine {

// An on/off switch. A click flips it; each change shows `onGraphic` or `offGraphic` (whichever
// is set) and runs the action named `action` on the target object (its own when not given).
class Toggle : public Selectable {
public:
    Ref<GameObject> onGraphic;
    Ref<GameObject> offGraphic;
    Ref<GameObject> target;
    std::string action;

    void declareFields(Fields& fields) override;
    void Start() override;

    bool isOn() const { return isOn_; }
    // Runs the action only when the state changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

protected:
    void onClick() override { setIsOn(!isOn_); }

private:
    void showGraphics();

    bool isOn_ = true;
};

} // namespace engine

#pragma once

#include "engine/ui/SpriteButton.h"

#include <string>

namespace engine {
class GameObject;
}

// Base of the legacy sprite buttons: the picture swaps between `Normal` and `Hover` while the
// pointer is over the object; the subclasses react to the press. Most of them sit in a popup
// template and close it by destroying their parent.
class LegacyButton : public engine::SpriteButton {
public:
    std::string Normal;
    std::string Hover;

    void OnMouseEnter() override;
    void OnMouseExit() override;
    void declareFields(engine::Fields& fields) override;

protected:
    // The popup the button sits in: its parent, or the object itself when it has none.
    engine::GameObject& popup() const;
    void closePopup() const;
    // A question popup tells its two buttons apart by the object name "yes".
    bool isYes() const;
    // Claims the back key when this button's popup is the newest open: one press, one popup.
    bool takeBack() const;
    // The back key answers a question popup through its no side only, so one press closes it once.
    bool backOnNoSide() const;
};

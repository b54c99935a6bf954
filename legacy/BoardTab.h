#pragma once

#include "engine/ui/SpriteButton.h"
#include "engine/core/Ref.h"

#include <string>

// What the three tabs of the legacy achievements board share: the selected and unselected
// pictures, an optional page shown while the tab is selected, and the drawing orders a press
// gives the board's objects.
class BoardTab : public engine::SpriteButton {
public:
    std::string spriteActive;
    std::string spriteDeactive;

    void setActive(bool set);
    void declareFields(engine::Fields& fields) override;

protected:
    // The page object, found by name among the board's objects (pages start hidden).
    void findPage(const char* name);
    // Draws the named board object at `order`; a missing one is skipped.
    void setOrder(const char* objectName, int order) const;
    // The pressed tab comes to the top.
    void raise() const;

    engine::Ref<engine::GameObject> page;
};

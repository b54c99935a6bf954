#pragma once

#include "engine/ui/SpriteButton.h"

#include <string>

// An item icon of the handbook: picks the entry the handbook shows, by the icon's object name.
class ItemClick : public engine::SpriteButton {
public:
    // The handbook entry of an icon name, 0 for a name that is not an item.
    static int entryOf(const std::string& iconName);

    void OnMouseDown() override;
};

#pragma once

#include "config/ItemType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine
class HandBookControl;

// One power-up in the handbook's list: its picture and name; pressing it shows its description.
class ItemHandBook : public engine::Component {
public:
    // Copies of the template keep the template's popup.
    engine::Ref<HandBookControl> handBookControl;
    ItemType itemType = ItemType::none;
    engine::Ref<engine::Text> Name;
    engine::Ref<engine::Image> Icon;

    void SetItem(ItemType _itemType, const std::string& _Name);
    void ItemClick();

    void declareFields(engine::Fields& fields) override;
};

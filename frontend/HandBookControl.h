#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Image;
class Text;
} // namespace engine
class ItemHandBook;

// The handbook popup of the main menu: every power-up with its picture and name, and the
// description of the one pressed. The list is built at the first opening of each visit of
// the menu and stays while the popup is closed and reopened.
class HandBookControl : public engine::Component {
public:
    engine::Ref<ItemHandBook> ItemHandBookDefault;
    engine::Ref<engine::GameObject> parentListItem;
    engine::Ref<engine::Image> IconItem;
    engine::Ref<engine::Text> NameItem;
    engine::Ref<engine::Text> InfoItem;
    engine::Ref<engine::GameObject> obj;
    engine::Ref<engine::Image> mask;

    // With `load` false the list is built first.
    void Show(bool load);
    // Builds the list afresh, replacing a list from an earlier visit, and shows the bomb.
    void LoadListItem();
    void ShowInfoItem(ItemHandBook& itemHandBook);
    void CloseClick();

    void effectZoomOut(float _time);
    void effectZoomIn(float _time);

    void Awake() override;
    void declareFields(engine::Fields& fields) override;

private:
    void clearList();

    std::vector<engine::Ref<engine::GameObject>> rows_;
};

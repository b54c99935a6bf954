/*
 * Connects a handbook row to its popup. SetItem puts a power-up's type, name and picture into the
 * row, and a press makes ItemClick hand the whole row to HandBookControl::ShowInfoItem.
 */
#include "frontend/ItemHandBook.h"

#include "audio/AudioManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/HandBookControl.h"
#include "frontend/ResourcesManager.h"

void ItemHandBook::declareFields(engine::Fields& fields)
{
    fields("handBookControl", handBookControl)("itemType", itemType)("Name", Name)("Icon", Icon);
}

void ItemHandBook::SetItem(ItemType _itemType, const std::string& _Name)
{
    itemType = _itemType;
    if (Name) Name->setText(_Name);
    ResourcesManager* pictures = ResourcesManager::Instance();
    // Without a ResourcesManager the row keeps the picture it already has.
    if (Icon && pictures != nullptr) Icon->sprite = pictures->GetSprItemIcon(itemType);
}

void ItemHandBook::ItemClick()
{
    AudioManager::PlayClick();
    if (handBookControl) handBookControl->ShowInfoItem(*this);
}

namespace {
const engine::ComponentRegistration<ItemHandBook> registration("ItemHandBook",
                                                              {{"ItemClick", &ItemHandBook::ItemClick}});
} // namespace

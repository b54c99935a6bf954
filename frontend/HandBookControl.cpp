/*
 * Fills a popup with one row per entry of GameConfig::Listitem and shows the details of a chosen
 * row. Show activates the popup, builds the rows unless told they are loaded, and starts the
 * opening zoom. Each row gets a link to the popup, through which ShowInfoItem can be handed the
 * row whose type and name it displays. Closing keeps the rows; they go at the next rebuild.
 */
#include "frontend/HandBookControl.h"

#include "audio/AudioManager.h"
#include "config/GameConfig.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/ItemHandBook.h"
#include "frontend/ListRows.h"
#include "frontend/PopupZoom.h"
#include "frontend/ResourcesManager.h"

void HandBookControl::declareFields(engine::Fields& fields)
{
    fields("ItemHandBookDefault", ItemHandBookDefault)("parentListItem", parentListItem)("IconItem", IconItem)(
        "NameItem", NameItem)("InfoItem", InfoItem)("obj", obj)("mask", mask);
}

// The template row is a prefab of its own and can't point at the popup, so the popup tells
// it; the first opening grows from nothing.
void HandBookControl::Awake()
{
    if (ItemHandBookDefault && !ItemHandBookDefault->handBookControl) ItemHandBookDefault->handBookControl = this;
    if (obj) obj->transform().setLocalScale(glm::vec3(0.0f));
}

// Pass false to build the list and true to keep the rows already there.
void HandBookControl::Show(bool load)
{
    gameObject().setActive(true);
    if (!load) LoadListItem();
    effectZoomOut(GameConfig::TimeShowOrHidePopup);
}

// The popup outlives the menu, so a list built in an earlier visit is still here; it goes
// rather than being doubled.
void HandBookControl::LoadListItem()
{
    clearList();
    if (!ItemHandBookDefault || !parentListItem) {
        engine::Log::line("handbook: the popup has no row template or no list to put rows in");
        return;
    }
    for (std::size_t i = 0; i < GameConfig::Listitem.size(); ++i) {
        const ItemType type = GameConfig::Listitem[i];
        engine::GameObject* copy =
            ListRows::add(ItemHandBookDefault->gameObject(), *parentListItem, static_cast<int>(i));
        if (copy == nullptr) continue;
        ItemHandBook* row = copy->getComponent<ItemHandBook>();
        if (row == nullptr) {
            engine::Log::line("handbook: the row template has no ItemHandBook");
            gameObject().world().destroy(copy);
            continue;
        }
        // Recorded before it is filled, so clearList can find it at the next rebuild.
        rows_.emplace_back(copy);
        copy->setActive(true);
        // Taken from the template, so the rows follow a link the template already had, or the one
        // Awake gave it.
        row->handBookControl = ItemHandBookDefault->handBookControl;
        row->SetItem(type, GameConfig::ListNameItems.at(type));
        // Clicked from code only after its link and contents are set, so a new list starts with
        // this entry chosen.
        if (type == ItemType::bomb) row->ItemClick();
    }
}

void HandBookControl::clearList()
{
    for (const engine::Ref<engine::GameObject>& row : rows_) {
        if (row) gameObject().world().destroy(row.get());
    }
    rows_.clear();
}

void HandBookControl::ShowInfoItem(ItemHandBook& itemHandBook)
{
    if (IconItem) {
        IconItem->gameObject().setActive(true);
        // Without a ResourcesManager the icon keeps the sprite it had.
        if (ResourcesManager* pictures = ResourcesManager::Instance()) {
            IconItem->sprite = pictures->GetSprItemInfo(itemHandBook.itemType);
        }
    }
    // A missing name or description clears its text, so the previous entry's words don't stay
    // beside the new icon.
    if (NameItem) NameItem->setText(itemHandBook.Name ? itemHandBook.Name->text() : std::string());
    const auto info = GameConfig::ListInfoHandBook.find(itemHandBook.itemType);
    if (InfoItem) InfoItem->setText(info != GameConfig::ListInfoHandBook.end() ? info->second : std::string());
}

void HandBookControl::CloseClick()
{
    AudioManager::PlayClick();
    effectZoomIn(GameConfig::TimeShowOrHidePopup);
}

// The scale goes to zero before the zoom starts, since an earlier opening may have left it larger;
// effectZoomIn is the closing counterpart.
void HandBookControl::effectZoomOut(float _time)
{
    if (mask) mask->gameObject().setActive(true);
    if (obj) obj->transform().setLocalScale(glm::vec3(0.0f));
    PopupZoom::open(mask.get(), obj.get(), PopupZoom::black, _time);
}

void HandBookControl::effectZoomIn(float _time)
{
    PopupZoom::close(gameObject(), mask.get(), obj.get(), PopupZoom::black, _time, true);
}

namespace {
const engine::ComponentRegistration<HandBookControl> registration("HandBookControl",
                                                                  {{"CloseClick", &HandBookControl::CloseClick}});
} // namespace

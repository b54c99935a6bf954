#include "frontend/ItemInGame.h"

#include "audio/AudioManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/MainMenuControl.h"
#include "frontend/MainMenuView.h"
#include "frontend/ResourcesManager.h"
#include "frontend/ShopItemControl.h"
#include "profile/Player.h"

namespace {
// An offer the money doesn't pay for: its picture greyed and faded.
const glm::vec4 kUnaffordable{0.45f, 0.45f, 0.45f, 0.55f};
} // namespace

void ItemInGame::declareFields(engine::Fields& fields)
{
    fields("icon", icon)("txtValue", txtValue)("itemType", itemType)("value", value)("indexInList", indexInList)(
        "statusShow", statusShow)("affordable", affordable);
}

void ItemInGame::SetItem(ItemType _itemType, int _value, int index)
{
    value = _value;
    indexInList = index;
    itemType = _itemType;
    if (txtValue) txtValue->setText(std::to_string(value));
    if (icon) {
        if (ResourcesManager* pictures = ResourcesManager::Instance()) icon->sprite = pictures->GetSprItemInfo(itemType);
    }
    Show();
}

void ItemInGame::Show()
{
    statusShow = true;
    gameObject().setActive(true);
}

void ItemInGame::Hide()
{
    statusShow = false;
    gameObject().setActive(false);
}

void ItemInGame::ShowAffordable(bool canPay)
{
    if (canPay == affordable) return;
    affordable = canPay;
    if (icon) icon->color = canPay ? glm::vec4(1.0f) : kUnaffordable;
}

void ItemInGame::SelectItem()
{
    ShopItemControl* control = shop();
    if (control == nullptr || control->CountItemSelected >= control->LimitItemSelected) return;
    if (Player::Score < value) return;
    ItemInGame* bagSlot = control->FreeSelectedSlot();
    if (bagSlot == nullptr) return;
    if (bagSlot->icon && icon) bagSlot->icon->sprite = icon->sprite;
    bagSlot->indexInList = indexInList;
    bagSlot->value = value;
    bagSlot->itemType = itemType;
    bagSlot->Show();

    Player::Score -= value;
    showScore();
    control->CountItemSelected += 1;
    leave();
    AudioManager::PlayClick();
}

void ItemInGame::UnSelectItem()
{
    ShopItemControl* control = shop();
    if (control == nullptr || control->CountItemSelected <= 0) return;
    if (indexInList >= 0 && indexInList < static_cast<int>(control->ListItemInGame.size())) {
        if (ItemInGame* offer = control->ListItemInGame[indexInList].get()) offer->Show();
    }
    Player::Score += value / 2;
    showScore();
    control->CountItemSelected -= 1;
    leave();
    AudioManager::PlayClick();
}

// The ring stays where the slot was: the nearest button is often the slot it just went to or
// came from, and a second Enter there would undo the press at half price.
void ItemInGame::leave()
{
    if (engine::Focus* focus = engine::Focus::of(gameObject().world())) focus->keepPlace(gameObject());
    Hide();
}

ShopItemControl* ItemInGame::shop()
{
    MainMenuControl* menu = MainMenuControl::Instance();
    return menu != nullptr ? menu->shopItemControl.get() : nullptr;
}

// The level credits caught money by catching Score up with ScoreNew, so both move together
// here; otherwise the first catch of the next level would hand the spending back.
void ItemInGame::showScore()
{
    Player::ScoreNew = Player::Score;
    if (MainMenuView* view = MainMenuControl::View()) view->SetTxtScore(Player::Score);
    engine::Log::line("PlayerScore " + std::to_string(Player::Score));
}

namespace {
const engine::ComponentRegistration<ItemInGame> registration(
    "ItemInGame", {{"SelectItem", &ItemInGame::SelectItem}, {"UnSelectItem", &ItemInGame::UnSelectItem}});
} // namespace

/*
 * Gives the board's tabs their shared picture, page and drawing-order changes. A subclass with a
 * page calls findPage before setActive; without one, only the picture changes. Lookups go through
 * findEvenHidden, so a page can be found before it is first shown.
 */
#include "legacy/BoardTab.h"

#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/SpriteButton.h"
#include "legacy/SceneObjects.h"

namespace {
// Higher than the 10 to 12 that DailyGiftController gives the objects it names.
constexpr int kPressedOrder = 14;
} // namespace

void BoardTab::declareFields(engine::Fields& fields) { fields("spriteActive", spriteActive)("spriteDeactive", spriteDeactive); }

void BoardTab::setActive(bool set)
{
    engine::SpriteButton::show(gameObject(), set ? spriteActive : spriteDeactive);
    if (page) page->setActive(set);
}

void BoardTab::findPage(const char* name) { page = SceneObjects::findEvenHidden(gameObject().world(), name); }

void BoardTab::setOrder(const char* objectName, int order) const
{
    engine::GameObject* object = SceneObjects::findEvenHidden(gameObject().world(), objectName);
    if (object == nullptr) return;
    if (auto* renderer = object->getComponent<engine::SpriteRenderer>()) renderer->sortingOrder = order;
}

void BoardTab::raise() const
{
    if (auto* renderer = gameObject().getComponent<engine::SpriteRenderer>()) renderer->sortingOrder = kPressedOrder;
}

/*
 * Supplies the picture swap, popup closing and back-key checks that the button classes build on.
 * closePopup destroys the direct parent, so a button has to sit right under its popup's root.
 */
#include "legacy/LegacyButton.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/SpriteButton.h"
#include "legacy/LegacyPopup.h"

void LegacyButton::declareFields(engine::Fields& fields)
{
    engine::SpriteButton::declareFields(fields);
    fields("Normal", Normal)("Hover", Hover);
}

void LegacyButton::OnMouseEnter() { engine::SpriteButton::show(gameObject(), Hover); }

void LegacyButton::OnMouseExit() { engine::SpriteButton::show(gameObject(), Normal); }

engine::GameObject& LegacyButton::popup() const
{
    engine::Transform* parent = transform().parent();
    return parent != nullptr ? parent->gameObject() : gameObject();
}

void LegacyButton::closePopup() const { gameObject().world().destroy(&popup()); }

bool LegacyButton::isYes() const { return gameObject().name() == "yes"; }

bool LegacyButton::takeBack() const { return LegacyPopup::takeBackFor(gameObject()); }

// isYes comes first because takeBack claims the press, which would leave none for the no side.
bool LegacyButton::backOnNoSide() const { return !isYes() && takeBack(); }

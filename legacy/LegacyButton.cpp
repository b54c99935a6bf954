#include "legacy/LegacyButton.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"

void LegacyButton::declareFields(engine::Fields& fields) { fields("Normal", Normal)("Hover", Hover); }

void LegacyButton::OnMouseEnter() { showSprite(gameObject(), Hover); }

void LegacyButton::OnMouseExit() { showSprite(gameObject(), Normal); }

void LegacyButton::showSprite(engine::GameObject& object, const std::string& sprite)
{
    if (sprite.empty()) return;
    if (auto* renderer = object.getComponent<engine::SpriteRenderer>()) renderer->sprite = sprite;
}

engine::GameObject& LegacyButton::popup() const
{
    engine::Transform* parent = transform().parent();
    return parent != nullptr ? parent->gameObject() : gameObject();
}

void LegacyButton::closePopup() const { gameObject().world().destroy(&popup()); }

bool LegacyButton::isYes() const { return gameObject().name() == "yes"; }

bool LegacyButton::backOnNoSide() const { return !isYes() && engine::Input::backPressed(); }

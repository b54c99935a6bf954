/*
 * Switches a static flag between two languages on each click, saves the choice through PlayerPrefs
 * and shows the matching picture. The flag belongs to the class, so all its buttons share it,
 * while a change redraws only the button clicked.
 */
#include "services/Language.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/StaticFields.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/SpriteButton.h"
#include "services/khungLang.h"

bool Language::language = false;

void Language::declareFields(engine::Fields& fields)
{
    fields("NormalE", NormalE)("HoverE", HoverE)("NormalV", NormalV)("HoverV", HoverV);
}

void Language::setLanguage(int i)
{
    // The number is saved as given, but only 1 selects E; any other counts as V.
    engine::PlayerPrefs::SetInt("Language", i);
    language = i == 1;
}

void Language::Start()
{
    // Without the frame object in the scene khung stays unset.
    if (engine::GameObject* frame = gameObject().world().find("khung-setting")) khung = frame->getComponent<khungLang>();
    engine::SpriteButton::show(gameObject(), language ? NormalE : NormalV);
}

void Language::OnMouseEnter() { engine::SpriteButton::show(gameObject(), language ? HoverE : HoverV); }

void Language::OnMouseExit() { engine::SpriteButton::show(gameObject(), language ? NormalE : NormalV); }

void Language::OnMouseDown()
{
    if (language) {
        setLanguage(0);
        // Shows the new language's normal picture; its hover one follows with the next
        // OnMouseEnter.
        engine::SpriteButton::show(gameObject(), NormalV);
    } else {
        setLanguage(1);
        engine::SpriteButton::show(gameObject(), NormalE);
    }
}

namespace {
const engine::ComponentRegistration<Language> registration("Language");
const engine::StaticFieldRegistration statics{{"Language.language", &Language::language}};
} // namespace

#include "services/Language.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/StaticFields.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "legacy/LegacyButton.h"
#include "services/khungLang.h"

bool Language::language = false;

void Language::declareFields(engine::Fields& fields)
{
    fields("NormalE", NormalE)("HoverE", HoverE)("NormalV", NormalV)("HoverV", HoverV);
}

void Language::setLanguage(int i)
{
    engine::PlayerPrefs::SetInt("Language", i);
    language = i == 1;
}

void Language::Start()
{
    if (engine::GameObject* frame = gameObject().world().find("khung-setting")) khung = frame->getComponent<khungLang>();
    LegacyButton::showSprite(gameObject(), language ? NormalE : NormalV);
}

void Language::OnMouseEnter() { LegacyButton::showSprite(gameObject(), language ? HoverE : HoverV); }

void Language::OnMouseExit() { LegacyButton::showSprite(gameObject(), language ? NormalE : NormalV); }

void Language::OnMouseDown()
{
    if (language) {
        setLanguage(0);
        LegacyButton::showSprite(gameObject(), NormalV);
    } else {
        setLanguage(1);
        LegacyButton::showSprite(gameObject(), NormalE);
    }
}

namespace {
const engine::ComponentRegistration<Language> registration("Language");
const engine::StaticFieldRegistration statics{{"Language.language", &Language::language}};
} // namespace

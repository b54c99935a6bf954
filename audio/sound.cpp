/*
 * A menu button that hands its press to SoundOnOff::toggle unless a page covers the menu; the
 * music switch asks the same page test.
 */
#include "audio/sound.h"

#include "audio/SoundOnOff.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/SpriteButton.h"

void sound::declareFields(engine::Fields& fields) { fields("SoundOn", SoundOn)("SoundOff", SoundOff); }

void sound::OnEnable()
{
    engine::SpriteButton::show(gameObject(), engine::PlayerPrefs::GetInt("Sound") != 0 ? SoundOn : SoundOff);
}

bool sound::pageOpen(const engine::GameObject& button)
{
    const engine::World& world = button.world();
    // The pages are recognised by object name alone, so renaming either one would let presses
    // through beneath it.
    return world.find("Info(Clone)") != nullptr || world.find("Help(Clone)") != nullptr;
}

void sound::OnMouseDown()
{
    if (!pageOpen(gameObject())) SoundOnOff::toggle(gameObject(), SoundOn, SoundOff);
}

namespace {
const engine::ComponentRegistration<sound> registration("sound");
} // namespace

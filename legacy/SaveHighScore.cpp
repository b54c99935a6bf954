/*
 * Stores the submitted name and then removes the object named "SaveHighScore", if there is one.
 * The overload without arguments fetches the text from the field being submitted and does nothing
 * when there is none.
 */
#include "legacy/SaveHighScore.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/InputField.h"

void SaveHighScore::MySubmit(const std::string& text)
{
    engine::PlayerPrefs::SetString("Top1", text);
    engine::PlayerPrefs::Save();
    engine::World& world = gameObject().world();
    if (engine::GameObject* entry = world.find("SaveHighScore")) world.destroy(entry);
}

void SaveHighScore::MySubmit()
{
    if (const engine::InputField* field = engine::InputField::submitting()) MySubmit(field->text());
}

namespace {
// The cast picks the overload without arguments, as the name alone is ambiguous.
const engine::ComponentRegistration<SaveHighScore> registration(
    "SaveHighScore", {{"MySubmit", static_cast<void (SaveHighScore::*)()>(&SaveHighScore::MySubmit)}});
} // namespace

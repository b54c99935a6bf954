#include "legacy/SaveHighScore.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"

void SaveHighScore::MySubmit(const std::string& text)
{
    engine::PlayerPrefs::SetString("Top1", text);
    engine::PlayerPrefs::Save();
    engine::World& world = gameObject().world();
    if (engine::GameObject* entry = world.find("SaveHighScore")) world.destroy(entry);
}

namespace {
const engine::ComponentRegistration<SaveHighScore> registration("SaveHighScore");
} // namespace

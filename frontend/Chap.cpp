/*
 * Shows a picture chosen by the current level and leaves for the "Target" scene by one of two
 * routes: Update when the time is up, or OnGUI when the skip button is pressed.
 */
#include "frontend/Chap.h"

#include "audio/AudioManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "frame/VirtualScreen.h"
#include "profile/Player.h"
#include "services/GoogleAnalytics.h"

void Chap::declareFields(engine::Fields& fields) { fields("Skip", Skip)("delay", delay); }

std::string Chap::PictureOf(int level)
{
    // Exact matches only: level 30 has a picture, level 31 gives an empty string and Awake then
    // creates nothing.
    switch (level) {
    case 0: return "Chap/chap1";
    case 3: return "Chap/chap2";
    case 30: return "Chap/chap3";
    case 60: return "Chap/chap4";
    default: return {};
    }
}

void Chap::Awake()
{
    const std::string picture = PictureOf(Player::LevelCurent);
    if (!picture.empty()) gameObject().world().instantiate(picture, glm::vec3(0.0f));
}

void Chap::Start()
{
    if (AudioManager* audio = AudioManager::Instance()) audio->MusicGamePlay();
    GoogleAnalytics::LogScreen("Chap Screen");
}

void Chap::Update()
{
    delay += engine::Time::deltaTime();
    if (delay > showSeconds) gameObject().world().loadScene("Target");
}

void Chap::OnGUI()
{
    // Set before the button is drawn, because skipButton is given in layout units.
    VirtualScreen::use();
    if (!engine::GUI::Button(VirtualScreen::skipButton, engine::GUIContent(), Skip)) return;
    AudioManager::PlayClick();
    gameObject().world().loadScene("Target");
}

namespace {
const engine::ComponentRegistration<Chap> registration("Chap");
} // namespace

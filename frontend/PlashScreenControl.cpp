/*
 * Loads the player's profile, settles whether analytics is on, and picks the first scene when the
 * player taps. Awake reads the profile so that the tap handler can rely on Player::LevelCurent.
 * Start feeds the analytics check its result directly, and the outcome is only recorded and
 * logged: the way into the game does not depend on it.
 */
#include "frontend/PlashScreenControl.h"

#include "audio/AudioManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "profile/Player.h"
#include "services/GoogleAnalytics.h"

namespace {
const char* statusName(PlashScreenControl::DependencyStatus status)
{
    // With no default label a compiler can warn when a new status is not handled. UnavailableOther
    // leaves the switch and shares the final return with values outside the enum.
    switch (status) {
    case PlashScreenControl::DependencyStatus::Available: return "Available";
    case PlashScreenControl::DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case PlashScreenControl::DependencyStatus::UnavailableOther: break;
    }
    return "UnavailableOther";
}
} // namespace

void PlashScreenControl::declareFields(engine::Fields& fields)
{
    fields("dependencyStatus", dependencyStatus)("analyticsInitialized", analyticsInitialized);
}

void PlashScreenControl::Awake() { Player::LoadInfoPlayer(); }

void PlashScreenControl::Start()
{
    // The client is there only when the settings give it somewhere to send to.
    OnDependencyChecked(GoogleAnalytics::Configured() ? DependencyStatus::Available : DependencyStatus::UnavailableMissing);
    if (AudioManager* audio = AudioManager::Instance()) audio->MusicLoadingPlay();
}

void PlashScreenControl::OnDependencyChecked(DependencyStatus status)
{
    dependencyStatus = status;
    // Start passes Available when analytics is configured and UnavailableMissing when it is not,
    // so its calls end in one of the first two branches; the last is for other results.
    if (status == DependencyStatus::Available) {
        InitializeAnalytics();
    } else if (status == DependencyStatus::UnavailableMissing && !GoogleAnalytics::Configured()) {
        // The usual case, not a fault: say plainly that nothing is collected.
        engine::Log::line(GoogleAnalytics::OffReason());
    } else {
        engine::Log::line(std::string("Could not resolve all analytics dependencies: ") + statusName(status));
    }
}

void PlashScreenControl::InitializeAnalytics()
{
    engine::Log::line("Enabling data collection.");
    engine::Log::line("Set user properties.");
    analyticsInitialized = true;
}

void PlashScreenControl::TabToPlayClick()
{
    AudioManager::PlayClick();
    // Level 2 and up goes to the menu. Level 1, 0 or below is set to 1 and stored before the
    // target screen loads.
    if (Player::LevelCurent > 1) {
        gameObject().world().loadScene("NewMainMenu");
        return;
    }
    Player::LevelCurent = 1;
    Player::SetLevelCurent();
    gameObject().world().loadScene("Target");
}

namespace {
const engine::ComponentRegistration<PlashScreenControl> registration(
    "PlashScreenControl", {{"TabToPlayClick", &PlashScreenControl::TabToPlayClick}});
} // namespace

/*
 * Selects the level's target and draws it with immediate-mode labels that follow an anchor object
 * in the scene. Awake() selects before anything is drawn, Start() looks up the anchor, Update()
 * copies its position, and OnGUI() turns that into screen coordinates.
 */
#include "frontend/Target.h"

#include "audio/AudioManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/ui/GUI.h"
#include "frame/VirtualScreen.h"
#include "profile/LevelTarget.h"
#include "profile/Player.h"
#include "services/GoogleAnalytics.h"

void Target::declareFields(engine::Fields& fields)
{
    fields("screenPos", screenPos)("fontStyle", fontStyle)("xx", xx)("levelStyle", levelStyle)("captionStyle", captionStyle);
}

std::string Target::MoneyFomat(int money)
{
    // Commas go in from the right, so places further left keep their index: 1234567 becomes
    // "1234,567", then "1,234,567".
    std::string digits = std::to_string(money);
    // Left ungrouped, since the minus sign would count as a digit: -123 would read "-,123".
    if (money < 0) return digits;
    // A comma before every group of three digits, counted from the right.
    for (std::size_t i = digits.size(); i > 3; i -= 3) digits.insert(i - 3, 1, ',');
    return digits;
}

// Level 0 and below has no target of its own (the legacy menu's play reaches here so);
// the last one stays.
void Target::Awake()
{
    if (Player::LevelCurent >= 1) LevelTarget::Select(Player::LevelCurent);
}

void Target::Start()
{
    GoogleAnalytics::LogScreen("Target Screen");
    if (AudioManager* audio = AudioManager::Instance()) audio->SoundTargetPlay();
    xx = gameObject().world().find("xxx");
}

void Target::Update()
{
    if (xx) screenPos = xx->transform().position();
}

void Target::OnGUI()
{
    VirtualScreen::use();
    // One world unit is 100 pixels, the world's origin lies at (400, 240), and y is flipped
    // because GUI rows count downwards. An anchor at (1, 0.5) gives (500, 190).
    const engine::GUIRect rect{screenPos.x * 100.0f + 400.0f, 240.0f - screenPos.y * 100.0f, 100.0f, 40.0f};
    engine::GUI::Label({rect.x, rect.y - 72.0f, rect.width, 36.0f}, "Level " + std::to_string(Player::LevelCurent), levelStyle);
    engine::GUI::Label({rect.x, rect.y - 34.0f, rect.width, 30.0f}, "Target", captionStyle);
    engine::GUI::Label(rect, MoneyFomat(static_cast<int>(Player::scoreTargetEndless)) + " $", fontStyle);
}

namespace {
const engine::ComponentRegistration<Target> registration("Target");
} // namespace

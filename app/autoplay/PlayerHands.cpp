/*
 * Turns what the bot wants into one-line scripts, so its taps and clicks pass the same checks as a
 * scripted line and a ScriptError comes back as plain false.
 */
#include "app/autoplay/PlayerHands.h"

#include "app/runner/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

#include <cstdio>

void PlayerHands::tap(const glm::vec2& world)
{
    char x[32];
    char y[32];
    // Four decimals survive the trip through text: 1.23456 is sent as 1.2346.
    std::snprintf(x, sizeof x, "%.4f", world.x);
    std::snprintf(y, sizeof y, "%.4f", world.y);
    command("tap", {x, y});
}

bool PlayerHands::press(const std::string& name) { return command("click", {name}); }

bool PlayerHands::sees(const std::string& name) const
{
    for (engine::Button* b : runner_.world().findObjectsOfType<engine::Button>()) {
        if (b->isActiveAndEnabled() && b->interactable && (b->action == name || b->gameObject().name() == name))
            return true;
    }
    return false;
}

bool PlayerHands::command(const std::string& name, std::vector<std::string> args)
{
    try {
        runner_.run({ScriptCommand{0, name, std::move(args)}});
    } catch (const ScriptError&) {
        return false;
    }
    return true;
}

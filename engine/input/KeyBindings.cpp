/*
 * Maps each action to a list of key names and answers which action a key code performs. A fixed
 * table supplies setting names, labels and default keys, and a process-wide array, filled from it
 * on first use, holds the current bindings. Both are indexed by the action's numeric value. Names
 * are stored as text and turned into SDL codes only when a key is looked up or shown, so a name
 * SDL doesn't know can sit in a binding without matching a key it does know.
 */
#include "engine/input/KeyBindings.h"

#include <SDL2/SDL_keyboard.h>

namespace engine {

namespace {
struct ActionInfo {
    const char* setting;
    const char* label;
    std::vector<std::string> keys;
};

// Space and Down both launch, as they always did; Escape is also the phone's back key.
const std::array<ActionInfo, KeyBindings::actionCount>& info()
{
    // Rows must follow the order of the Action enum, because infoOf indexes by the enum's value:
    // WalkRight is 2 and so reads the third row. A new action needs a row here, an entry in
    // actions() and a larger actionCount.
    static const std::array<ActionInfo, KeyBindings::actionCount> all = {{
        {"launch", "Launch the hook", {"Space", "Down"}},
        {"walkLeft", "Walk left", {"Left"}},
        {"walkRight", "Walk right", {"Right"}},
        {"back", "Back", {"Escape"}},
        {"pause", "Pause", {"P"}},
        {"fullScreen", "Full screen", {"F11"}},
    }};
    return all;
}

const ActionInfo& infoOf(KeyBindings::Action action) { return info()[static_cast<std::size_t>(action)]; }
} // namespace

const std::array<KeyBindings::Action, KeyBindings::actionCount>& KeyBindings::actions()
{
    static const std::array<Action, actionCount> all = {Action::Launch, Action::WalkLeft, Action::WalkRight,
                                                         Action::Back,   Action::Pause,    Action::FullScreen};
    return all;
}

const char* KeyBindings::settingName(Action action) { return infoOf(action).setting; }
const char* KeyBindings::label(Action action) { return infoOf(action).label; }
const std::vector<std::string>& KeyBindings::defaults(Action action) { return infoOf(action).keys; }
const std::vector<std::string>& KeyBindings::keys(Action action) { return bound()[static_cast<std::size_t>(action)]; }
void KeyBindings::set(Action action, std::vector<std::string> names) { bound()[static_cast<std::size_t>(action)] = std::move(names); }

std::array<std::vector<std::string>, KeyBindings::actionCount>& KeyBindings::bound()
{
    // The lambda runs once, on first use, and copies the defaults, so later changes to a binding
    // leave the default table intact and reset() can restore it.
    static std::array<std::vector<std::string>, actionCount> keys = [] {
        std::array<std::vector<std::string>, actionCount> initial;
        for (Action a : actions()) initial[static_cast<std::size_t>(a)] = defaults(a);
        return initial;
    }();
    return keys;
}

void KeyBindings::reset()
{
    for (Action a : actions()) set(a, defaults(a));
}

std::optional<int> KeyBindings::code(const std::string& name)
{
    // SDL's table of names needs no initialised video.
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) return std::nullopt;
    return static_cast<int>(key);
}

std::string KeyBindings::canonical(const std::string& name)
{
    const std::optional<int> key = code(name);
    // An unknown name comes back as it was given, so a list or log still shows what was asked for;
    // "space" comes back as "Space".
    return key ? std::string(SDL_GetKeyName(static_cast<SDL_Keycode>(*key))) : name;
}

std::optional<KeyBindings::Action> KeyBindings::actionOf(int keyCode)
{
    for (Action a : actions()) {
        for (const std::string& name : keys(a)) {
            // Comparing codes rather than text makes "space" and "Space" the same key. If two
            // actions share a key, the earlier one in actions() wins. An unknown name yields no
            // code and so equals no keyCode.
            if (code(name) == keyCode) return a;
        }
    }
    return std::nullopt;
}

std::string KeyBindings::keyList(Action action)
{
    std::string list;
    for (const std::string& name : keys(action)) {
        if (!list.empty()) list += ", ";
        list += canonical(name);
    }
    return list.empty() ? "none" : list;
}

} // namespace engine

#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Which keyboard keys do the game's actions. Keys are named as SDL names them ("Space", "Left",
// "Escape", "P", "F11", "Keypad Enter"), case aside; the settings file may change them. The menus'
// own keys (the arrows, Enter and Space) stay as they are beside these.
class KeyBindings {
public:
    enum class Action { Launch, WalkLeft, WalkRight, Back, Pause, FullScreen };
    static constexpr std::size_t actionCount = 6;
    static const std::array<Action, actionCount>& actions();

    // The action's entry in the settings file ("launch", "walkLeft", ...).
    static const char* settingName(Action action);
    // The action as the controls list shows it ("Launch the hook").
    static const char* label(Action action);
    static const std::vector<std::string>& defaults(Action action);
    static const std::vector<std::string>& keys(Action action);
    // Takes the names as given; the settings loader checks them first.
    static void set(Action action, std::vector<std::string> names);
    static void reset();

    // The key's SDL key code, none for a name SDL doesn't know.
    static std::optional<int> code(const std::string& name);
    // The key's name as SDL spells it, for the log and the controls list.
    static std::string canonical(const std::string& name);
    // The action a key does, none when it does none.
    static std::optional<Action> actionOf(int keyCode);
    // The action's keys for the controls list: "Space, Down", or "none".
    static std::string keyList(Action action);

private:
    static std::array<std::vector<std::string>, actionCount>& bound();
};

} // namespace engine

// What the page's own script and its test may ask the game by name, in the browser build.
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "profile/Player.h"

#include <emscripten.h>

extern "C" {

// The money the player has now, a level's running money included.
EMSCRIPTEN_KEEPALIVE double hookstone_money() { return static_cast<double>(Player::ScoreNew); }

// The scene on screen, or "" before the first one.
EMSCRIPTEN_KEEPALIVE const char* hookstone_scene()
{
    return engine::World::exists() ? engine::World::current().sceneName().c_str() : "";
}

// A saved whole number, or the fallback when the profile has none.
EMSCRIPTEN_KEEPALIVE int hookstone_saved_int(const char* key, int fallback)
{
    return engine::PlayerPrefs::GetInt(key, fallback);
}

} // extern "C"

#pragma once

#include <string>

// One input fed to one of the game's readers, the way a file on disk reaches it. Each returns
// normally whatever the input holds: a crash, a sanitizer report or a hang is a finding. The
// libFuzzer targets (fuzz/targets) and the corpus replay in the tests call the same functions.
namespace fuzz {

// A Tiled layout (".tmj") placed in a world with physics, which then runs a frame.
void tiledLayout(const std::string& data);
// A prefab, a scene (text with "objects") or an animator (text with "states"), built and run for
// a frame.
void objectFile(const std::string& data);
// The services' settings.json.
void settings(const std::string& data);
// The leaderboard's leaderboards.json.
void leaderboard(const std::string& data);
// A runner script, split and checked as the runner does before its first line runs.
void script(const std::string& data);

} // namespace fuzz

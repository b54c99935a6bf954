#pragma once

#include <string>

namespace engine {

class GameObject;

// Runs the action named `action` on the first component of `target` that has it. `caller`
// names the control in the log line written when nothing answers. False when nothing ran.
bool callAction(GameObject& target, const std::string& action, const std::string& caller);

} // namespace engine

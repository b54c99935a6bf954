#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

class HeadlessRunner;

// The bot's hands: everything it does to the game goes through the player's own inputs, as
// the runner's commands give them (a tap at a point, a button pressed by its name).
class PlayerHands {
public:
    explicit PlayerHands(HeadlessRunner& runner) : runner_(runner) {}

    // A touch at a world point, beginning in the next frame.
    void tap(const glm::vec2& world);
    // Presses the button bound to `name` (or drawn with that style); false when none is on screen.
    bool press(const std::string& name);
    // A button bound to `name` is on screen and can be pressed.
    bool sees(const std::string& name) const;

private:
    // False when the game refuses the command (no such button right now).
    bool command(const std::string& name, std::vector<std::string> args);

    HeadlessRunner& runner_;
};

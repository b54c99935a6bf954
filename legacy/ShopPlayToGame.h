#pragma once

#include "engine/ui/SpriteButton.h"

#include <string>

// The legacy shop's play button: keeps a checkpoint before every fifth level and goes on to
// the level through the chapter picture or the target screen.
class ShopPlayToGame : public engine::SpriteButton {
public:
    // Sprite paths: at rest and with the pointer over it.
    std::string Normal;
    std::string Hover;

    // Whether playing on from `level` stores the checkpoint keys.
    static bool IsCheckpoint(int level) { return (level + 1) % 5 == 0; }

    void OnMouseEnter() override;
    void OnMouseExit() override;
    void OnMouseDown() override;
    void declareFields(engine::Fields& fields) override;
};

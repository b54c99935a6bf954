#pragma once

#include "engine/ui/SpriteButton.h"
#include "engine/ui/GUIStyle.h"

#include <glm/glm.hpp>

#include <array>
#include <string>

// A power-up of the legacy shop, on the shelf or in the cart. Pressed on the shelf it is
// bought with money and a small copy goes into the first free cart slot; pressed in the cart
// it is taken back for half its price and returns to where it stood on the shelf.
class itemController : public engine::SpriteButton {
public:
    static constexpr int cartSlots = 3;
    static constexpr float notEnoughSeconds = 2.0f;
    static constexpr float cartScale = 0.6f;

    // Style of the "Not enough money" label.
    engine::GUIStyle fontStyle;
    static const std::array<glm::vec3, cartSlots> posItemCart;
    // Which cart slots hold an item.
    static std::array<bool, cartSlots> indexCart;
    // Seconds the "Not enough money" label still shows.
    float delay = 0;
    // Counts down like delay; nothing reads it.
    float delay2 = 0;

    // One kind of shelf item: its object's name without "(Clone)" (also its resource under
    // "items/" and its price key), where it stood on the shelf, and its power-up flag.
    struct Kind {
        const char* name;
        const char* positionKey;
        bool* flag;
        bool bomb;
    };
    // The kind of an object named "<name>(Clone)", or none.
    static const Kind* kindOf(const std::string& objectName);
    // "x;y", and back; false when the text is not two numbers so joined.
    static std::string FormatPosition(const glm::vec2& at);
    static bool ParsePosition(const std::string& text, glm::vec2& at);

    void OnMouseDown() override;
    void Update() override;
    void OnGUI() override;
    void declareFields(engine::Fields& fields) override;

private:
    void takeBack(const Kind& kind);
    void buy(const Kind& kind);
    glm::vec3 shelfPosition(const Kind& kind) const;
    static int freeSlot();
};

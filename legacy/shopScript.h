#pragma once

#include "engine/core/Component.h"
#include "engine/ui/GUIStyle.h"

#include <string>

// The legacy shop between rounds: sets up the shelf of power-ups and an empty cart, shows the
// money in the top-left corner, and turns the back key into the question of going back to
// the menu. Buying and taking back are the items' own doing.
class shopScript : public engine::Component {
public:
    static constexpr const char* sceneName = "Shop";

    engine::GUIStyle fontStyle;
    // The plate behind the money (a sprite path).
    std::string battgold;
    // The handbook is open over the shop.
    static bool handbook;
    // Items in the cart, 0 to 3.
    static int NumItemChoose;
    // The shop takes no more purchases. Nothing sets it; presses check it all the same.
    static bool play;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;
    void declareFields(engine::Fields& fields) override;
};

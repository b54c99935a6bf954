#pragma once

#include "engine/core/Component.h"

// The guardian angel: drifts to and fro above the play area. Once the player has brought up
// its heart it holds it for the rest of the level and fires at every thief carrying gold.
class ThienThan : public engine::Component {
public:
    // Wandering.
    static bool move;
    // Holds its heart.
    static bool heart;
    // Seconds until a new vertical drift, and until the next chance to turn.
    float delay = 0;
    float delay2 = 0;
    float r = 0;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void declareFields(engine::Fields& fields) override;

private:
    void drift(float dt);
    void faceRight(bool right);
};

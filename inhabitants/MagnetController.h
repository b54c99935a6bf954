#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

// The magnet that frees the hook from the magnet devil. It waits by the cart; pressed while
// the devil holds the hook, it is thrown at the devil, which lets go, and then flies back
// and is replaced by a fresh one, so it can be used again.
class MagnetController : public engine::Component {
public:
    static constexpr float throwSeconds = 0.7f;
    static constexpr float pauseAtDevil = 0.8f;
    static constexpr float speed = 5.0f;
    static constexpr float returnSpeed = 4.0f;
    // Where a magnet waits.
    static const glm::vec3 home;

    float delayMoveBack = 0;
    // Unit vector of the flight.
    glm::vec3 direction{0.0f};
    bool moveBack = false;
    // Not yet in the miner's hand.
    bool start = false;
    // Seconds of flight.
    float delay = 0;

    void Start() override;
    void Update() override;
    void OnMouseDown() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // A magnet that goes, with its level or home again, is no longer in flight.
    void OnDestroy() override;
    void declareFields(engine::Fields& fields) override;

private:
    static glm::vec3 towardsDevil();
    void fly(float dt);
    void recall(float pause);
    void comeBack(float dt);
};

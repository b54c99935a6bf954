#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

// A thrown dynamite: after the miner's throw it flies from the cart to what the hook is
// reeling in and blows it up, on touching it or on reaching its height. The hook then comes
// back empty. If the catch arrives or is lost first, the throw is called off and no stock is used.
class BoomController : public engine::Component {
public:
    static constexpr float throwSeconds = 0.7f;
    static constexpr float speed = 10.0f;

    bool isClick = false;
    // Unit vector of the flight.
    glm::vec3 direction{0.0f};
    // Not yet in the miner's hand.
    bool start = true;
    float delay = 0;
    glm::vec3 current{0.0f};
    // Already exploded by reaching the catch's height.
    bool isbum = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // A dynamite that goes, with its level or after its work, is no longer in flight.
    void OnDestroy() override;
    void declareFields(engine::Fields& fields) override;

private:
    static engine::GameObject* caught();
    void abandon();
    void fly(float dt);
    // The explosion, the empty hook, and the dynamite and its target gone.
    void blowUp(engine::GameObject& target);

    // The last dynamite's explosion clears the in-flight flag itself.
    bool flagGoesToExplosion_ = false;
};

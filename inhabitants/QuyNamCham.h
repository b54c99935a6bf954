#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// The magnet devil: wanders through the ground and, when the hook runs into it, holds the
// hook for a few seconds (the hook and the cart do the holding; this stops the wandering).
class QuyNamCham : public engine::Component {
public:
    engine::Ref<engine::GameObject> tipQuyNamCham;
    // Wandering; false while it holds the hook.
    bool move = true;
    // Seconds until a new vertical drift, and until the next chance to turn.
    float delay = 0;
    float delay2 = 0;
    float r = 0;

    void Start() override;
    void Update() override;
    void declareFields(engine::Fields& fields) override;

private:
    void drift(float dt);
};

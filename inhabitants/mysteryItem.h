#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

// The dynamite or spinach found in a mystery bag: it pops up at the hook, grows, then flies
// to the dynamite button in the top-right corner; dynamite joins the stock when it gets there.
class mysteryItem : public engine::Component {
public:
    glm::vec3 des{0.0f};
    // Shared by every pick-up: false while growing, true while flying.
    static bool move;

    void Awake() override;
    void Start() override;
    void Update() override;
    void declareFields(engine::Fields& fields) override;

    // Where the pick-up flies to on a level: the dynamite button sits higher with the higher cart.
    static glm::vec3 destination(int level);

private:
    void grow(float dt);
    void fly(float dt);
    bool arrived() const;
    void arrive();
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace engine {
class GameObject;
} // namespace engine

// The fat devil: wanders through the ground and, when it touches a gold nugget, glides onto
// it and eats it bite by bite, shrinking a big nugget to a normal one, a normal one to a small
// one, until it is gone. It faces left unturned and right when turned 180° about the vertical.
class QuyBeo : public engine::Component {
public:
    bool isSmallGold = false;
    // Neither flag: the nugget is big.
    bool isNormalGold = false;
    // Wandering while not eating; gliding onto the nugget while eating.
    bool move = true;
    // Seconds until a new vertical drift is drawn.
    float delay = 0;
    // Seconds until the next chance to turn about.
    float delay2 = 0;
    // Vertical drift factor.
    float r = 0;
    // A nugget has been chosen.
    bool isEat = false;
    // Bitten off the current nugget so far, in steps of 50.
    int moneySub = 0;
    float timeEat = 0;
    engine::Ref<engine::GameObject> o;
    float delayMove = 0;
    // Bite period in seconds.
    float t = 2;

    void setAnimation();
    // Back to wandering; also for the animation events of the assets.
    void reset();

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void declareFields(engine::Fields& fields) override;

private:
    void wander(float dt);
    void glide(float dt);
    void bite(float dt);
    void biteBig();
    void biteNormal();
    void biteSmall();
    void takeBite(int bitten, int money);
    void becomeSmaller(const char* kind, int money);
    void finishNugget();
    void showBite(const glm::vec3& at);
    bool facesLeft() const;
    void face(bool right);
};

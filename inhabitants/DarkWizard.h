#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Animator;
class GameObject;
class Rigidbody2D;
} // namespace engine

// What both dark wizards do: float and bob beside their lightning ball, send a magic missile
// to it every 5 seconds, and fall out of the level once the last treasure circling the ball
// is gone. `DWController` (right) and `DWControllerLeft` supply their own side's statics.
class DarkWizard : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Rigidbody2D> rigi;
    // Where missiles start, and their template.
    engine::Ref<engine::GameObject> arcaneMissileBase;
    engine::Ref<engine::GameObject> arcaneMissileBaseInstance;
    engine::Ref<engine::GameObject> lightningBallBase;
    // Bob clock.
    float a = 0;
    bool up = true;
    // Seconds since the last missile: the first leaves at once.
    float delay = 7;

    static constexpr float missileEvery = 5;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void declareFields(engine::Fields& fields) override;

protected:
    // The side's statics and names.
    virtual bool& fallFlag() = 0;
    virtual int& treasureCount() = 0;
    virtual int treasuresInScene() const = 0;
    virtual const char* angryState() const = 0;
    virtual engine::GameObject* findBall() const = 0;
    // Whether the wizard takes his ball with him when he goes.
    virtual bool ownsBall() const = 0;
    // Whether the missile has reached (or passed) the ball.
    virtual bool missileArrived(float missileX, float ballX) const = 0;
    virtual void becomeInstance() = 0;
    virtual void leaveInstance() = 0;

private:
    void fallWhenRobbed();
    void applyFall();
    void bob(float dt);
    void fireMissile();
    void steerMissile(float dt);
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class Animator;
class GameObject;
class Rigidbody2D;
} // namespace engine

// The miner's cart: swings the hook like a pendulum, launches it on a tap below the miner,
// runs it out in a straight line and reels it back at the speed of what it carries.
// The motion state is static so the hook, the power-ups and the creatures can read it.
class wagonController : public engine::Component {
public:
    static constexpr float launchBelowY = 1.0f;
    static constexpr float reach = 3.7f;
    static constexpr float runSpeed = 3.0f;
    static constexpr float magnetHoldSeconds = 4.0f;

    engine::Ref<engine::Animator> animator;
    // The miner is walking: no swing and no launch.
    static bool isMove;
    static bool isDragDown;
    static bool isDragUp;
    // The angel's heart is being carried: no new throw until it is delivered.
    static bool DelayDraged;
    bool turningLeft = true;
    engine::Ref<engine::GameObject> hook;
    glm::vec3 rootHook{0.0f};
    int CountDaThaNgoam = 0;
    // Seconds the magnet devil still holds the hook; -1 when it holds nothing.
    float delayQNC = -1;
    static wagonController* Instance;
    float speedHook = 0;
    int speedRotateHook = 0;
    glm::vec3 dirQNC{0.0f};
    engine::Ref<engine::Rigidbody2D> rig;

    // 0 idle, 1 pulling, 2 pulling something heavy.
    void setAnimationMan(int checkDrag);
    void setDirAfterQNC();
    void setDelayQNC(float time) { delayQNC = time; }
    // Plays one of the miner's moods or gestures ("crazy", "sad", "van_noi_cong", "NemNC").
    void playMinerState(const std::string& state);
    // A thrown dynamite or magnet starts in the miner's hand on the cart.
    static void putInMinersHand(engine::Transform& thrown);

    // Units per second at which the hook comes back with what it carries.
    static float reelSpeed();
    // Degrees per second of the swing with this many seconds left: faster near the end.
    static int swingSpeed(int timeLeft);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void declareFields(engine::Fields& fields) override;

private:
    static bool hookAtRest();
    bool pressOnControl() const;
    bool findHook();
    engine::Animator* minerAnimator();
    void launch();
    void swing(float dt);
    bool runOut(float dt);
    void turnBack();
    void holdForMagnetDevil(float dt);
    void reelIn(float dt);
};

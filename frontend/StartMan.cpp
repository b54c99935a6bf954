/*
 * Moves the miner and swings his hook from one Update(): first the slide onto the rail, then the
 * pointer, the walk and the swing. The pointer step comes before the walk, so a press acts in the
 * same frame. The static flags are shared by all instances: isMove keeps the walk going until
 * arrival, while either drag flag blocks both new presses and the swing.
 */
#include "frontend/StartMan.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/StaticFields.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"

#include <cmath>

bool StartMan::isMove = false;
bool StartMan::isDragDown = false;
bool StartMan::isDragup = false;

namespace {
const glm::vec3 kRail{1.5f, 1.94f, 0.0f};
// The walk ends within this distance on either side, so one frame's step must stay below 0.2 or it
// could jump over the target. At speed 1 and 60 frames a second a step is about 0.017.
constexpr float kArrived = 0.1f;
constexpr float kSwingDegreesPerSecond = 45.0f;
// The rotation's z component at +-60 degrees.
constexpr float kSwingLimit = 0.5f;
} // namespace

void StartMan::declareFields(engine::Fields& fields)
{
    fields("dir", dir)("x", x)("speed", speed)("anim", anim)("moveDirection", moveDirection)("currentPosition",
                                                                                            currentPosition)(
        "turningLeft", turningLeft)("hook", hook);
}

void StartMan::Start()
{
    const glm::vec3 toRail = kRail - transform().position();
    // Normalizing a zero vector would give NaN, so a miner already at the rail point gets no
    // direction at all.
    dir = glm::length(toRail) > 0.0f ? glm::normalize(toRail) : glm::vec3(0.0f);
    x = transform().position().x;
    moveDirection = {1.0f, 0.0f, 0.0f};
    hook = gameObject().world().find("Hook_main");
}

void StartMan::Update()
{
    slideOntoRail();
    takePointer();
    walk();
    if (!isDragDown && !isDragup) swingHook();
}

void StartMan::slideOntoRail()
{
    // The direction has length one, so he slides one unit a second until he is below the rail's
    // height. A miner placed lower never slides.
    if (transform().position().y >= kRail.y) transform().translate(dir * engine::Time::deltaTime(), engine::Space::World);
}

void StartMan::takePointer()
{
    if (!engine::Input::pointerDown() || isDragDown || isDragup) return;
    const glm::vec2 pointer = engine::Input::pointerWorld();
    // A press at height 1 or above sets a new target, even in the middle of a walk.
    if (pointer.y >= 1.0f) {
        x = pointer.x;
        isMove = true;
    } else {
        isDragDown = true;
        isMove = false;
        if (anim) {
            anim->SetBool("isIdle", false);
            anim->SetBool("isDragGold", true);
        }
    }
    // After a press below, x is still the old target; the direction worked out from it goes unused
    // because isMove is off.
    const float toward = x - transform().position().x;
    moveDirection = glm::vec3(toward < 0.0f ? -1.0f : 1.0f, 0.0f, 0.0f);
}

void StartMan::walk()
{
    currentPosition = transform().position();
    if (!isMove || std::abs(currentPosition.x - x) <= kArrived) {
        isMove = false;
        return;
    }
    // Lerping by the frame time towards a point one second's walk away moves him at speed units
    // per second.
    transform().setPosition(engine::lerp(currentPosition, currentPosition + moveDirection * static_cast<float>(speed),
                                         engine::Time::deltaTime()));
}

void StartMan::swingHook()
{
    if (!hook) return;
    // Taken anew each frame, so the swing's centre follows the miner as he walks.
    const glm::vec3 pivot = transform().localPosition() - glm::vec3(0.0f, 0.1f, 0.0f);
    const float step = kSwingDegreesPerSecond * engine::Time::deltaTime();
    hook->transform().rotateAround(pivot, glm::vec3(0.0f, 0.0f, 1.0f), turningLeft ? step : -step);
    // This is a quaternion component, the sine of half the angle: 60 degrees gives sin 30 = 0.5. A
    // full sweep of 120 degrees takes about 2.7 seconds.
    const float z = hook->transform().rotation().z;
    // Each limit sets a fixed direction instead of flipping it, so an overshoot lasting several
    // frames can't make the hook jitter.
    if (z >= kSwingLimit) turningLeft = false;
    if (z <= -kSwingLimit) turningLeft = true;
}

namespace {
const engine::ComponentRegistration<StartMan> registration("StartMan");
const engine::StaticFieldRegistration statics{
    {"StartMan.isMove", &StartMan::isMove}, {"StartMan.isDragDown", &StartMan::isDragDown}, {"StartMan.isDragup", &StartMan::isDragup}};
} // namespace

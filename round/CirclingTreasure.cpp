/*
 * Turns a treasure around a fixed point at constant angular speed, except while the game is paused
 * or the treasure is dragged. The two wizards' components share this motion. The static helpers
 * choose between them by side, for lookup and for the count of treasures left.
 */
#include "round/CirclingTreasure.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "round/GamePlayControl.h"
#include "round/gold.h"
#include "round/gold_left.h"

namespace {
// A full circle takes 360 / 80 = 4.5 seconds.
constexpr float kDegreesPerSecond = 80.0f;
}

CirclingTreasure* CirclingTreasure::of(engine::GameObject& object, CatchCatalogue::Wizard side)
{
    if (side == CatchCatalogue::Wizard::left) return object.getComponent<gold_left>();
    return object.getComponent<gold>();
}

void CirclingTreasure::taken(CatchCatalogue::Wizard side)
{
    if (side == CatchCatalogue::Wizard::left) {
        gold_left::count -= 1;
    } else {
        gold::count -= 1;
    }
}

void CirclingTreasure::declareFields(engine::Fields& fields) { fields("point", point)("isDrag", isDrag); }

void CirclingTreasure::findCentre(std::initializer_list<const char*> names)
{
    // Earlier names win. The position is copied once, so a centre that moves later is not
    // followed; with no match `point` keeps its value.
    for (const char* name : names) {
        if (engine::GameObject* centre = gameObject().world().find(name)) {
            point = centre->transform().position();
            return;
        }
    }
}

void CirclingTreasure::Update()
{
    if (GamePlayControl::paused || isDrag) return;
    const float degrees = kDegreesPerSecond * engine::Time::deltaTime();
    // Frames of one length turn by the same quaternion: its sine and cosine are worked out once.
    if (degrees != turnDegrees_) {
        turnDegrees_ = degrees;
        turn_ = glm::angleAxis(glm::radians(degrees), glm::normalize(glm::vec3(0, 0, -1)));
    }
    transform().rotateAround(point, turn_);
}

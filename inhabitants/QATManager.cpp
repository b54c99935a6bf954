/*
 * Chooses from the level number, once, the sides thieves come from, then spawns them and does so
 * again when none is left. The flags isQuy and is2Quy carry the choice, so chooseSides must run
 * before spawn.
 */
#include "inhabitants/QATManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "inhabitants/QuyAnTrom.h"
#include "profile/Player.h"

#include <algorithm>
#include <array>

namespace {
constexpr std::array kLeftOnly{4, 5, 9, 14, 21, 27, 32, 37, 44};
constexpr std::array kBothSides{40, 42, 45, 46, 50, 53, 55, 57, 58, 59, 60};
constexpr int kLastListedLevel = 60;
constexpr int kHigherSurfaceFrom = 31;
constexpr float kSpawnX = 4.3f;

template <class List>
bool holds(const List& list, int level)
{
    return std::find(list.begin(), list.end(), level) != list.end();
}
} // namespace

void QATManager::declareFields(engine::Fields& fields)
{
    fields("delay", delay)("quyantrom", quyantrom)("isQuy", isQuy)("is2Quy", is2Quy)("y", y);
}

void QATManager::Start()
{
    chooseSides(Player::LevelCurent);
    spawn();
}

// Endless levels send thieves only where the layout holds a heart for the angel.
void QATManager::chooseSides(int level)
{
    // Up to level 60 the lists alone decide: level 41 is in neither, so it gets no thief even if
    // an angelItem is there.
    if (holds(kLeftOnly, level)) {
        isQuy = true;
    } else if (holds(kBothSides, level)) {
        isQuy = is2Quy = true;
    } else if (level > kLastListedLevel && gameObject().world().find("angelItem") != nullptr) {
        isQuy = is2Quy = true;
    }
}

void QATManager::Update()
{
    delay += engine::Time::deltaTime();
    // The timer keeps running while a thief lives: if the last one goes after 6 seconds the next
    // comes 9 seconds later, if after 20, at once.
    if (delay < respawnSeconds || gameObject().world().find("QuyAnTrom") != nullptr) return;
    spawn();
    delay = 0;
}

void QATManager::spawn()
{
    y = Player::LevelCurent < kHigherSurfaceFrom ? 1.45f : 1.65f;
    engine::World& world = gameObject().world();
    if (isQuy) {
        // The half turn makes the thief's own left point right, so it must agree with moveRight.
        if (engine::GameObject* thief = world.instantiate(quyantrom, {-kSpawnX, y, 0}, engine::quatFromEuler({0, 180, 0}))) {
            // Update looks for living thieves under this name; with another it would spawn more
            // every 15 seconds.
            thief->setName("QuyAnTrom");
            if (auto* q = thief->getComponent<QuyAnTrom>()) q->moveRight = true;
        }
    }
    if (is2Quy) {
        if (engine::GameObject* thief = world.instantiate(quyantrom, {kSpawnX, y, 0})) {
            thief->setName("QuyAnTrom");
            if (auto* q = thief->getComponent<QuyAnTrom>()) q->moveRight = false;
        }
    }
}

namespace {
const engine::ComponentRegistration<QATManager> registration("QATManager");
}

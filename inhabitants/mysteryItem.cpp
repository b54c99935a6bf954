/*
 * Carries a pick-up from the hook to the dynamite button and books it on arrival. Awake() strips
 * the throwing behaviour from the template, Start() sets the target for the level, and Update()
 * then grows the object until grow() sets move, after which it flies until arrived() holds.
 * arrive() adds to the stock only for dynamite; another pick-up simply disappears there.
 */
#include "inhabitants/mysteryItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticFields.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "inhabitants/ItemManager.h"
#include "profile/Player.h"
#include "round/GamePlayControl.h"
#include "round/Hook.h"

bool mysteryItem::move = false;

namespace {
constexpr float kGrownScale = 1.5f;
constexpr float kArrivedScale = 0.45f;
constexpr float kSpeed = 6.0f;
// Next to the dynamite button, on either height of the cart.
constexpr float kArrivedX = 2.1f;
constexpr float kArrivedY = 2.0f;
constexpr int kDynamite = 6;
} // namespace

void mysteryItem::declareFields(engine::Fields& fields) { fields("des", des); }

glm::vec3 mysteryItem::destination(int level)
{
    // Above level 60 the pattern repeats every 55 levels: 85 gives 25 and is low, 86 gives 26 and
    // is high, 114 gives 54 and is high, 115 gives 0 and is low.
    const bool higherCart = (level >= 31 && level <= 60) || (level > 60 && (level - 60) % 55 > 25);
    return {2.1f, higherCart ? 2.14f : 2.0f, 0};
}

// The pick-up is made from the thrown dynamite's template; it must not be thrown.
void mysteryItem::Awake()
{
    for (const auto& component : gameObject().components()) {
        if (engine::ComponentRegistry::nameOf(*component) != "BoomController") continue;
        gameObject().world().destroy(component.get());
    }
}

void mysteryItem::Start()
{
    // arrive() leaves the shared flag true, so it is cleared here for the next pick-up.
    move = false;
    des = destination(Player::LevelCurent);
}

void mysteryItem::Update()
{
    const float dt = engine::Time::deltaTime();
    if (!move) {
        grow(dt);
        return;
    }
    fly(dt);
    if (arrived()) arrive();
}

void mysteryItem::grow(float dt)
{
    glm::vec3 scale = transform().localScale();
    scale.x += 4 * dt;
    scale.y += 2 * dt;
    transform().setLocalScale(scale);
    // x alone ends the growth; starting from 0.5 it takes 0.25 seconds, in which y gains 0.5.
    if (scale.x >= kGrownScale) move = true;
}

void mysteryItem::fly(float dt)
{
    const glm::vec3 at = transform().position();
    const glm::vec3 toward = des - at;
    if (glm::length(toward) > 0) transform().setPosition(at + glm::normalize(toward) * kSpeed * dt);
    glm::vec3 scale = transform().localScale();
    if (scale.x > kArrivedScale) transform().setLocalScale({scale.x - dt, scale.y - dt, scale.z});
}

bool mysteryItem::arrived() const
{
    const glm::vec3 at = transform().position();
    // Either limit is enough, so an overshooting step still lands. The limits must not lie beyond
    // destination(), whose higher y of 2.14 is past the 2.0 tested here; arrive() closes the gap.
    return at.x >= kArrivedX || at.y >= kArrivedY;
}

void mysteryItem::arrive()
{
    transform().setLocalScale({kArrivedScale, kArrivedScale, 1});
    transform().setPosition(des);
    // Read on arrival, so the index has to keep its value through the flight.
    if (Hook::indexBag == kDynamite) {
        ItemManager::addNum(1);
        if (GamePlayControl* control = GamePlayControl::Instance()) control->UpdateNumBoom();
        // The first dynamite after the last one went off: the throwing flag that explosion left is cleared.
        if (ItemManager::num == 1) GamePlayControl::isNemBom = false;
    }
    gameObject().world().destroy(&gameObject());
}

namespace {
const engine::ComponentRegistration<mysteryItem> registration("mysteryItem");
const engine::StaticFieldRegistration statics{{"mysteryItem.move", &mysteryItem::move}};
} // namespace

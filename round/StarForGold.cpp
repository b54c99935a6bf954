/*
 * Spawns a star on a nugget at random intervals for as long as its coroutine runs. Awake looks up
 * the nugget's value by object name, Start launches Twinkle, and each pass of its loop calls
 * makeStar and then waits.
 */
#include "round/StarForGold.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "round/CatchCatalogue.h"

#include <map>

namespace {
// Where a star sits on each kind of nugget's picture.
const std::map<std::string, glm::vec3> kStarOffset{
    {"normal-gold", {-0.03f, 0.235f, 0}}, {"big-gold", {-0.03f, 0.31f, 0}}, {"small-gold", {-0.01f, 0.08f, 0}}};
} // namespace

void StarForGold::declareFields(engine::Fields& fields)
{
    fields("star1", star1)("star2", star2)("delay", delay)("money", money)("position", position);
}

void StarForGold::Awake()
{
    const CatchCatalogue::Catch* c = CatchCatalogue::current().catchNamed(gameObject().name());
    // An object the catalogue does not list, or lists without a nugget value, keeps the money it
    // already had.
    if (c != nullptr && c->nugget) money = *c->nugget;
}

void StarForGold::Start() { StartCoroutine(Twinkle()); }

engine::Routine StarForGold::Twinkle()
{
    // The first wait is drawn from a shorter range than the later ones, so the first star comes
    // sooner.
    delay = static_cast<float>(engine::Random::range(3, 5));
    co_await engine::WaitForSeconds(delay);
    for (;;) {
        makeStar();
        delay = static_cast<float>(engine::Random::range(6, 10));
        co_await engine::WaitForSeconds(delay);
    }
}

void StarForGold::makeStar()
{
    auto offset = kStarOffset.find(gameObject().name());
    // A name missing from the table puts the star at the object's own position.
    position = transform().position() + (offset != kStarOffset.end() ? offset->second : glm::vec3(0.0f));
    const std::string& star = engine::Random::range(0, 2) == 0 ? star1 : star2;
    // A random tilt makes repeated stars look different.
    const float degrees = static_cast<float>(engine::Random::range(0, 91));
    gameObject().world().instantiate(star, position, engine::quatFromEuler({0, 0, degrees}), &transform());
}

namespace {
const engine::ComponentRegistration<StarForGold> registration("StarForGold");
}

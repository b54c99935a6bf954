/*
 * Steers a devil between wandering, gliding to a nugget and biting it. While isEat is false it
 * wanders; once the trigger has picked a nugget, move tells gliding (true) from biting (false).
 * isSmallGold and isNormalGold choose the bite schedule, and neither being set means big gold.
 * Within a schedule timeEat is the clock and moneySub the amount bitten so far, which keeps a bite
 * from being repeated. The nugget can vanish between frames, so Update checks o before using it.
 */
#include "inhabitants/QuyBeo.h"

#include "audio/AudioManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "round/CreateMoney.h"
#include "round/EmotionalWordScript.h"
#include "round/GamePlayControl.h"
#include "round/Hook.h"
#include "round/StarForGold.h"

#include <cmath>
#include <string>

namespace {
constexpr float kSpeed = 0.4f;
constexpr float kTop = 0.4f;
constexpr float kBottom = -2.0f;
constexpr float kEdge = 4.0f;
constexpr float kTurnEvery = 4.0f;
constexpr float kDriftEvery = 1.0f;
constexpr float kDrift = 1.1f;
constexpr float kGlideSeconds = 1.0f;
constexpr int kBite = 50;
const glm::vec3 kAboveNugget{0, 0.5f, 0};

// Interpolates two positions as directions from the origin: the angle turns evenly and the
// length changes linearly.
glm::vec3 slerpPosition(const glm::vec3& from, const glm::vec3& to, float f)
{
    const float a = glm::length(from);
    const float b = glm::length(to);
    // A point at the origin has no direction, and dividing by its length would fail, so the path
    // is straight.
    if (a < 1e-6f || b < 1e-6f) return from + (to - from) * f;
    const glm::vec3 u = from / a;
    const glm::vec3 v = to / b;
    // Rounding can push the dot product just past 1, where acos gives NaN; the clamp prevents
    // that.
    const float angle = std::acos(glm::clamp(glm::dot(u, v), -1.0f, 1.0f));
    if (angle < 1e-5f) return from + (to - from) * f;
    // Opposite directions: turn about the view axis.
    glm::vec3 axis = glm::cross(u, v);
    axis = glm::length(axis) < 1e-6f ? glm::vec3(0, 0, 1) : glm::normalize(axis);
    const float turned = angle * f;
    // Rodrigues' formula turns u about the axis. Halfway from (2, 0, 0) to (0, 4, 0) the direction
    // is at 45 degrees and the length is 3.
    const glm::vec3 dir = u * std::cos(turned) + glm::cross(axis, u) * std::sin(turned) +
                          axis * glm::dot(axis, u) * (1 - std::cos(turned));
    return dir * (a + (b - a) * f);
}

void setMoney(engine::GameObject* nugget, int money)
{
    if (auto* star = nugget != nullptr ? nugget->getComponent<StarForGold>() : nullptr) star->setMoney(money);
}
} // namespace

void QuyBeo::declareFields(engine::Fields& fields)
{
    fields("isSmallGold", isSmallGold)("isNormalGold", isNormalGold)("move", move)("delay", delay)("delay2", delay2)(
        "r", r)("isEat", isEat)("moneySub", moneySub)("timeEat", timeEat)("o", o)("delayMove", delayMove)("t", t);
}

void QuyBeo::setAnimation()
{
    auto* animator = gameObject().getComponent<engine::Animator>();
    if (animator == nullptr) return;
    animator->SetBool("isEat", isEat);
    // This also runs when eating begins; bite starts the sound again on the next frame.
    if (AudioManager* audio = AudioManager::Instance()) audio->SoundQuyAnVangStop();
}

void QuyBeo::reset()
{
    isEat = isSmallGold = isNormalGold = false;
    move = true;
    setAnimation();
}

void QuyBeo::OnEnable()
{
    // o may still refer to an earlier nugget; with isEat false Update ignores it.
    isEat = false;
    moneySub = 0;
    move = true;
    isSmallGold = false;
    isNormalGold = false;
}

// --- choosing a nugget ---

void QuyBeo::OnTriggerEnter2D(engine::Collider2D& other)
{
    engine::GameObject& nugget = other.gameObject();
    const std::string& name = nugget.name();
    if (Hook::Instance != nullptr && Hook::Instance->goldDraged == &nugget) return;
    // Must precede the flags: a second nugget touched while eating would otherwise change the bite
    // schedule.
    if (name == "hook" || isEat) return;
    if (name == "small-gold") isSmallGold = true;
    else if (name == "normal-gold") isNormalGold = true;
    else if (name != "big-gold") return;
    o = &nugget;
    isEat = true;
    delayMove = 0;
    moneySub = 0;
    timeEat = 0;
}

// --- every frame ---

void QuyBeo::Update()
{
    if (GamePlayControl::paused) return;
    const float dt = engine::Time::deltaTime();
    if (!isEat) {
        if (move) wander(dt);
        return;
    }
    // The hook took it, or an explosion or another devil's bite destroyed it.
    if (!o) {
        reset();
        return;
    }
    // Destroyed this frame (taken, or replaced by another devil): it is gone from the next.
    if (o->destroyed()) return;
    if (move) glide(dt);
    else bite(dt);
}

// Unrotated, the devil looks left while its own x axis points right; the half turn reverses both.
bool QuyBeo::facesLeft() const { return transform().right().x > 0; }

void QuyBeo::face(bool right)
{
    transform().setRotation(right ? engine::quatFromEuler({0, 180, 0}) : glm::quat(1, 0, 0, 0));
}

void QuyBeo::wander(float dt)
{
    delay -= dt;
    delay2 -= dt;
    if (delay2 <= 0) {
        // Rolled every 4 seconds. Of the 101 values 50 are above 0, so nearly half the rolls turn
        // a left-facing devil right; in wandering, only the right edge turns it left.
        if (engine::Random::range(-50, 51) > 0 && facesLeft()) face(true);
        delay2 = kTurnEvery;
    }
    if (delay <= 0) {
        r = engine::Random::range(-kDrift, kDrift);
        delay = kDriftEvery;
    }
    const float y = transform().position().y;
    if (y > kTop || y < kBottom) r = -r;
    // In the devil's own axes -1 is forward whichever way it faces. With r at 0.5 it moves 0.4
    // forward and 0.2 up per second.
    transform().translate(glm::vec3(-1, r, 0) * kSpeed * dt, engine::Space::Self);
    const float x = transform().position().x;
    // Sets a fixed facing instead of reversing it, so several frames beyond the edge do no harm.
    if (x <= -kEdge) face(true);
    else if (x >= kEdge) face(false);
}

void QuyBeo::glide(float dt)
{
    delayMove += dt;
    // Each frame covers the fraction dt of what is left, so the glide slows down: after one second
    // about 37 percent of the way to a resting nugget remains. Biting therefore starts by time,
    // not on arrival.
    transform().setPosition(slerpPosition(transform().position(), o->transform().position(), dt));
    if (delayMove < kGlideSeconds) return;
    move = false;
    // The animator learns of isEat only here, so the eating animation waits for the end of the
    // glide.
    setAnimation();
}

// --- biting ---

void QuyBeo::bite(float dt)
{
    if (AudioManager* audio = AudioManager::Instance()) audio->SoundQuyAnVangPlay();
    timeEat += dt;
    if (isSmallGold) biteSmall();
    else if (isNormalGold) biteNormal();
    else biteBig();
}

void QuyBeo::biteBig()
{
    // With t at 2, bites fall after 2, 4, 6 and 8 seconds and the nugget shrinks after 10.
    // becomeSmaller sets timeEat to 0, which keeps the second chain from acting on the new nugget
    // in the same frame.
    if (timeEat > 5 * t) becomeSmaller("normal-gold", 250);
    else if (timeEat > 4 * t && moneySub <= 199) takeBite(200, 300);
    if (timeEat > 3 * t && moneySub < 150) takeBite(150, 350);
    else if (timeEat > 2 * t && moneySub < 100) takeBite(100, 400);
    else if (timeEat > t && moneySub <= 49) takeBite(50, 450);
}

void QuyBeo::biteNormal()
{
    if (timeEat > 3 * t && moneySub <= 149) becomeSmaller("small-gold", 100);
    if (timeEat > 2 * t && moneySub <= 99) takeBite(100, 150);
    else if (timeEat > t && moneySub <= 49) takeBite(50, 200);
}

void QuyBeo::biteSmall()
{
    if (timeEat > 2.5f * t) {
        finishNugget();
        // Leaves at once, since the nugget has just been destroyed and must not be given a new
        // value.
        return;
    }
    if (timeEat > 1.5f * t && moneySub <= 49) {
        moneySub = kBite;
        setMoney(o.get(), 50);
        showBite(o->transform().position());
    }
}

void QuyBeo::takeBite(int bitten, int money)
{
    // The total bitten so far, not the size of this bite: for big gold 100 goes with 400 left, out
    // of 500.
    moneySub = bitten;
    setMoney(o.get(), money);
    showBite(o->transform().position() + kAboveNugget);
}

// The nugget is replaced by the next smaller one; that is not a valuable lost.
void QuyBeo::becomeSmaller(const char* kind, int money)
{
    engine::World& world = gameObject().world();
    // Read before the nugget is destroyed, as both the replacement and the popup need the place.
    const glm::vec3 at = o->transform().position();
    engine::GameObject* smaller = world.instantiate(std::string("prefabs/") + kind, at);
    world.destroy(o.get());
    o = smaller;
    // Restarts the schedule for the smaller nugget; isEat and move are unchanged, so biting goes
    // on without another glide.
    moneySub = 0;
    timeEat = 0;
    isSmallGold = std::string(kind) == "small-gold";
    isNormalGold = !isSmallGold;
    // Without the template the nugget is simply gone; the devil wanders on next frame.
    if (smaller == nullptr) return;
    // OnTriggerEnter2D recognises nuggets by name, so without this other devils could not pick it.
    smaller->setName(kind);
    smaller->setTag(kind);
    setMoney(smaller, money);
    showBite(at + kAboveNugget);
}

void QuyBeo::finishNugget()
{
    isEat = false;
    moneySub = 0;
    isSmallGold = false;
    move = true;
    setAnimation();
    timeEat = 0;
    gameObject().world().destroy(o.get());
    // Only a finished nugget leaves the count; becomeSmaller swaps one for one and leaves it
    // alone.
    GamePlayControl::countItems -= 1;
}

void QuyBeo::showBite(const glm::vec3& at)
{
    engine::GameObject* popup = CreateMoney::createMoneySub(kBite, at);
    popup->addComponent<EmotionalWordScript>();
    popup->transform().setLocalScale({0.5f, 0.5f, 1});
    // Comes last, so the popup wakes with its component and scale in place.
    gameObject().world().awaken(*popup);
}

namespace {
const engine::ComponentRegistration<QuyBeo> registration("QuyBeo", {{"reset", &QuyBeo::reset}});
} // namespace

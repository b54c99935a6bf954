#include "inhabitants/tip.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "inhabitants/ItemNewAppear.h"
#include "round/GamePlayControl.h"

namespace {
constexpr float kFadeRate = 0.7f;
}

void tip::declareFields(engine::Fields& fields) { fields("ren", ren)("t", t)("delay", delay)("isTipAnTrom", isTipAnTrom); }

engine::GameObject* tip::showOnce(const char* key, const char* resource, const glm::vec3& at)
{
    if (engine::PlayerPrefs::HasKey(key)) return nullptr;
    engine::PlayerPrefs::SetInt(key, 1);
    engine::PlayerPrefs::Save();
    return engine::World::current().instantiate(resource, at);
}

void tip::pauseFor(engine::GameObject* bubble)
{
    if (bubble == nullptr) return;
    GamePlayControl::paused = true;
    if (tip* t = bubble->getComponent<tip>()) t->pausedLevel_ = true;
}

void tip::Start()
{
    ren = gameObject().getComponent<engine::SpriteRenderer>();
    t = kFadeRate;
    isTipAnTrom = true;
}

// Driven by the frame time alone: it must run while the level stands paused for it.
void tip::Update()
{
    // The back key skips a tip that holds the level, shown or still waiting, one tip a press;
    // the level's frame, updated before any tip, saw the level paused by it and opened no pause
    // popup for that key. A tip that holds nothing but shows while another waits to hold the
    // level is skipped too, or the key would do nothing until it faded. The skipped tip takes
    // the key: gone at once, it no longer keeps the next one from counting itself alone.
    const bool held = pausedLevel_ || GamePlayControl::paused;
    if (held && engine::Input::backPressed() && !GamePlayControl::heldPaused() && !anotherShowing() &&
        engine::Input::takeBack()) {
        finish();
        return;
    }
    if (waiting_ && !takeTurn()) return;
    const float dt = engine::Time::deltaTime();
    if (isTipAnTrom) {
        grow(dt);
    } else if (delay > 0) {
        delay -= dt;
    } else {
        fade(dt);
    }
}

// A level can open with several tips at once (the thief's, the wizard's, the magnet devil's):
// stacked they hide each other and the opening sign, so each waits at scale zero until nothing
// else is showing. The first to ask in a frame takes the turn.
bool tip::takeTurn()
{
    engine::World& world = gameObject().world();
    if (world.findObjectOfType<ItemNewAppear>() != nullptr || anotherShowing()) return false;
    waiting_ = false;
    return true;
}

bool tip::anotherShowing() const
{
    for (const tip* other : gameObject().world().findObjectsOfType<tip>()) {
        if (other != this && !other->waiting_) return true;
    }
    return false;
}

void tip::grow(float dt)
{
    const glm::vec3 s = transform().localScale();
    transform().setLocalScale({s.x + dt, s.y + dt, 1});
    if (s.x + dt >= 1) isTipAnTrom = false;
}

void tip::fade(float dt)
{
    if (ren) ren->setAlpha(ren->alpha() - t * dt);
    if (ren && ren->alpha() > 0) return;
    finish();
}

void tip::finish()
{
    // Counted as showing until it is gone, so no other tip takes its turn or a skip this frame.
    waiting_ = false;
    if (pausedLevel_ && !GamePlayControl::heldPaused()) GamePlayControl::paused = false;
    gameObject().world().destroy(&gameObject());
}

namespace {
const engine::ComponentRegistration<tip> registration("tip");
}

/*
 * Drives one part of an explosion from its first frame to its removal, and applies its effect on
 * what it touches. Start() picks growth speed and target size; Update() then shakes the camera,
 * grows the part and, past the target size, fades it until vanish() removes it. Trigger contacts
 * run beside this: barrels set off new explosions, other destructible objects are removed and
 * counted down. GamePlayControl::isNemBom affects both, since it halves the target size if set at
 * Start() and switches contacts off while it stands.
 */
#include "inhabitants/bumScript.h"

#include "audio/AudioManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "inhabitants/DWController.h"
#include "inhabitants/DWControllerLeft.h"
#include "profile/Player.h"
#include "round/CatchCatalogue.h"
#include "round/CirclingTreasure.h"
#include "round/GamePlayControl.h"

#include <algorithm>
#include <string>

namespace {
// The layouts of these levels sit the view a little higher.
constexpr int kRaisedViewFrom = 46;
constexpr int kRaisedViewTo = 60;
constexpr float kRaisedViewY = 0.13f;
constexpr float kCameraZ = -10.0f;

void play(void (AudioManager::*sound)())
{
    if (AudioManager* audio = AudioManager::Instance()) (audio->*sound)();
}

// A wizard loses a treasure of his circle, and cries out about it.
void angerWizard(CatchCatalogue::Wizard side)
{
    CirclingTreasure::taken(side);
    play(&AudioManager::SoundQuyXoayKeuPlay);
    if (side == CatchCatalogue::Wizard::left) {
        DWControllerLeft::angry();
    } else {
        DWController::angry();
    }
}
} // namespace

void bumScript::declareFields(engine::Fields& fields)
{
    fields("speed", speed)("render", render)("delay", delay)("scale", scale);
}

void bumScript::Awake() { render = gameObject().getComponent<engine::SpriteRenderer>(); }

void bumScript::Start()
{
    play(&AudioManager::SoundBoomPlay);
    const std::string& name = gameObject().name();
    // These speeds only last until scale is reached: exp1 gets from 0 to 1 in 0.2 seconds, then
    // fade() takes over.
    speed = name == "exp1" ? 5.0f : name == "exp2" ? 4.5f : 4.0f;
    // While a dynamite is still counted as thrown, its explosion stays small.
    scale = GamePlayControl::isNemBom ? 0.5f : 1.0f;
}

engine::GameObject* bumScript::camera() const { return gameObject().world().find("Main Camera"); }

void bumScript::Update()
{
    if (GamePlayControl::paused) return;
    const float dt = engine::Time::deltaTime();
    shakeCamera(dt);
    grow(dt);
    if (transform().localScale().x >= scale) fade(dt);
}

void bumScript::shakeCamera(float dt)
{
    if (delay <= 0) return;
    if (engine::GameObject* view = camera()) {
        const float x = engine::Random::range(-shakeAmplitude, shakeAmplitude);
        const float y = engine::Random::range(-shakeAmplitude, shakeAmplitude);
        // Sets an absolute position, so the jitter cannot add up; the last one stays until the
        // exp3 part restores the view in vanish().
        view->transform().setPosition({x, y, kCameraZ});
    }
    delay += dt;
    if (delay > shakeUntil) delay = 0;
}

void bumScript::grow(float dt)
{
    const glm::vec3 s = transform().localScale();
    transform().setLocalScale({s.x + speed * dt, s.y + speed * dt, 0.0f});
}

void bumScript::fade(float dt)
{
    const std::string& name = gameObject().name();
    // The slow speeds are set again each frame; in the second that alpha takes to run from 1 to 0,
    // exp1 still grows by about 0.5.
    if (name == "exp2") speed = 0.3f;
    if (name == "exp1") speed = 0.5f;
    if (name == "exp3") speed = 2.0f;
    // Only a part with a renderer can reach vanish(), as the alpha running out is what leads
    // there.
    if (!render) return;
    render->setAlpha(render->alpha() - dt);
    if (render->alpha() <= 0) vanish();
}

void bumScript::vanish()
{
    engine::World& world = gameObject().world();
    // The object has to stay readable after this call: its name and parent are used below, and the
    // all_of test needs this part to count as destroyed already.
    world.destroy(&gameObject());
    if (gameObject().name() == "exp3") {
        const int level = Player::LevelCurent;
        // Both ends count: levels 46 and 60 are raised, 45 and 61 are not.
        const bool raised = level >= kRaisedViewFrom && level <= kRaisedViewTo;
        if (engine::GameObject* view = camera()) view->transform().setPosition({0, raised ? kRaisedViewY : 0, kCameraZ});
    }
    // The explosion's root goes with its last part.
    engine::Transform* root = transform().parent();
    if (root == nullptr) return;
    const auto& parts = root->children();
    if (std::all_of(parts.begin(), parts.end(), [](engine::Transform* p) { return p->gameObject().destroyed(); })) {
        world.destroy(&root->gameObject());
    }
}

// Runs for each part, so the first one to go already clears the flag for the whole explosion.
void bumScript::OnDestroy() { GamePlayControl::isNemBom = false; }

void bumScript::OnTriggerEnter2D(engine::Collider2D& other)
{
    if (GamePlayControl::paused || GamePlayControl::isNemBom) return;
    GamePlayControl::isNemBom = false;
    engine::GameObject& object = other.gameObject();
    // Another part of this explosion reached it in the same step.
    if (object.destroyed()) return;
    const CatchCatalogue& catalogue = CatchCatalogue::current();
    const std::string& name = object.name();
    if (catalogue.explosionChains(name)) {
        chain(object);
    } else if (catalogue.explosionDestroys(name)) {
        // Each wizard counts the treasures of his own circle.
        if (const CatchCatalogue::Catch* c = catalogue.catchNamed(name)) {
            for (CatchCatalogue::Wizard side : c->guards) {
                if (CirclingTreasure::of(object, side) != nullptr) angerWizard(side);
            }
        }
        destroyValuable(object);
    }
}

void bumScript::destroyValuable(engine::GameObject& object)
{
    gameObject().world().destroy(&object);
    // Runs once per object: the destroyed() check in OnTriggerEnter2D() stops a second overlapping
    // part from counting it down again.
    GamePlayControl::countItems -= 1;
}

// A barrel blown up by an explosion explodes too; barrels are not counted as valuables.
void bumScript::chain(engine::GameObject& barrel)
{
    GamePlayControl::isNemBom = false;
    engine::World& world = gameObject().world();
    world.instantiate("prefabs/bum", barrel.transform().position());
    world.destroy(&barrel);
}

namespace {
const engine::ComponentRegistration<bumScript> registration("bumScript");
} // namespace

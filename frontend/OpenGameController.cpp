/*
 * Plays the opening scene as two phases told apart by moveLeft. Start sets the walker and the
 * scenery moving; while the flag holds, Update only watches the walker's position and OnGUI offers
 * the skip button. Either the walker reaching stopX or a press of the button clears the flag, and
 * from then on Update runs fall each frame until it loads the level.
 */
#include "frontend/OpenGameController.h"

#include "audio/AudioManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "frame/VirtualScreen.h"
#include "services/GoogleAnalytics.h"

#include <algorithm>

namespace {
// Only the first three of a layer drift; the rest stand as backdrop.
constexpr std::size_t kDriftingPerLayer = 3;

engine::Rigidbody2D* bodyOf(const engine::Ref<engine::GameObject>& object)
{
    return object ? object->getComponent<engine::Rigidbody2D>() : nullptr;
}

void setVelocity(const engine::Ref<engine::GameObject>& object, const glm::vec2& velocity)
{
    if (engine::Rigidbody2D* body = bodyOf(object)) body->setVelocity(velocity);
}

void driftLayer(const std::vector<engine::Ref<engine::GameObject>>& layer, const glm::vec2& velocity)
{
    // The smaller of the two counts is the bound, so a layer with fewer than three objects is not
    // read past its end.
    for (std::size_t i = 0; i < std::min(layer.size(), kDriftingPerLayer); ++i) setVelocity(layer[i], velocity);
}

std::vector<engine::Ref<engine::GameObject>> tagged(engine::World& world, const char* tag)
{
    std::vector<engine::Ref<engine::GameObject>> found;
    for (engine::GameObject* object : world.findGameObjectsWithTag(tag)) found.emplace_back(object);
    return found;
}
} // namespace

void OpenGameController::declareFields(engine::Fields& fields)
{
    fields("manWalk", manWalk)("dat", dat)("layer1", layer1)("layer2", layer2)("layer3", layer3)("layer4", layer4)(
        "speed", speed)("font", font)("velocity", velocity)("moveLeft", moveLeft)("delay", delay)("Skip", Skip)(
        "isloading", isloading);
}

void OpenGameController::Awake()
{
    if (AudioManager* audio = AudioManager::Instance()) audio->MusicGamePlay();
}

void OpenGameController::Start()
{
    GoogleAnalytics::LogScreen("Trailer Screen");
    isloading = false;
    // Replaces whatever velocity held before. It is the unit direction that the walker and the
    // scenery both scale, so it has to be set before startDrift.
    velocity = {-1.0f, 0.0f};
    // With the default speed of 2 the walker moves at -2 units a second.
    setVelocity(manWalk, velocity * speed);
    // Fills the lists that startDrift goes through; in the other order no layer would move.
    findLayers();
    startDrift();
}

void OpenGameController::findLayers()
{
    engine::World& world = gameObject().world();
    layer1 = tagged(world, "layer1");
    layer2 = tagged(world, "layer2");
    layer3 = tagged(world, "layer3");
    layer4 = tagged(world, "layer4");
}

// The scenery drifts right at different speeds, so it seems to pass behind the walker.
void OpenGameController::startDrift()
{
    // The negative factor turns the leftward velocity round: -1 * -0.7 gives 0.7 to the right. The
    // walker's speed is not part of it.
    driftLayer(layer1, velocity * -0.7f);
    driftLayer(layer2, velocity * -0.2f);
    driftLayer(layer3, velocity * -0.4f);
    setVelocity(dat, velocity * -0.6f);
}

void OpenGameController::Update()
{
    if (moveLeft) {
        // The walker comes from the right, so a larger x means he is still on his way. Without a
        // walker this phase ends only by the skip button.
        if (!manWalk || manWalk->transform().position().x > stopX) return;
        stopWalking();
    }
    fall();
}

void OpenGameController::stopWalking()
{
    if (engine::Rigidbody2D* own = gameObject().getComponent<engine::Rigidbody2D>()) own->setVelocity({0.0f, 0.0f});
    setVelocity(manWalk, {0.0f, 0.0f});
    // manWalk is used unchecked here: Update, the one caller, has already returned if it is not
    // set.
    if (engine::Animator* walk = manWalk->getComponentInChildren<engine::Animator>()) walk->setEnabled(false);
    driftLayer(layer1, {0.0f, 0.0f});
    driftLayer(layer2, {0.0f, 0.0f});
    driftLayer(layer3, {0.0f, 0.0f});
    setVelocity(dat, {0.0f, 0.0f});
    moveLeft = false;
}

// Down with half gravity; once at the bottom it rises very slowly, and a second later
// (counted only while it is down there) the level loads.
void OpenGameController::fall()
{
    engine::Rigidbody2D* body = gameObject().getComponent<engine::Rigidbody2D>();
    if (body == nullptr) return;
    if (transform().position().y > groundY) {
        body->setFreezeRotation(false);
        body->setGravityScale(0.5f);
        return;
    }
    body->setGravityScale(0.0f);
    isloading = true;
    // At 0.1 units a second, a body that stopped at -1.75 needs 0.4 s to climb back to groundY.
    // Above that line gravity returns and delay stands still until it is down again.
    body->setVelocity({0.0f, 0.1f});
    if (delay >= landedSeconds) {
        gameObject().world().loadScene("NewGamePlay");
        return;
    }
    delay += engine::Time::deltaTime();
}

void OpenGameController::OnGUI()
{
    if (!moveLeft) return;
    VirtualScreen::use();
    if (!engine::GUI::Button(VirtualScreen::skipButton, engine::GUIContent(), Skip)) return;
    moveLeft = false;
    AudioManager::PlayClick();
}

namespace {
const engine::ComponentRegistration<OpenGameController> registration("OpenGameController");
} // namespace

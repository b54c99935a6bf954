#include "round/ControllerApplication.h"

#include "audio/AudioManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticFields.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/GUI.h"
#include "frame/VirtualScreen.h"
#include "round/GamePlayControl.h"
#include "round/Hook.h"
#include "round/wagonController.h"

bool ControllerApplication::showLeft = true;
bool ControllerApplication::showRight = true;
bool ControllerApplication::isEscape = false;
float ControllerApplication::delay = 0;

namespace {
const engine::GUIRect kRightHint{580, 50, 56, 47};
const engine::GUIRect kLeftHint{200, 50, 56, 47};
} // namespace

void ControllerApplication::declareFields(engine::Fields& fields)
{
    fields("HelpRight", HelpRight)("HelpLeft", HelpLeft)("state", state);
}

void ControllerApplication::Awake()
{
    state = gamestate::running;
    gameObject().world().instantiate("prefabs/ItemManager", glm::vec3(0.0f));
    delay = inputDelaySeconds;
}

void ControllerApplication::Start()
{
    // Combos do not carry over from one level to the next.
    Hook::countCombo = 0;
    isEscape = false;
    GamePlayControl::paused = false;
    // A dynamite or magnet still in flight when the last level was left is gone with it.
    GamePlayControl::isNemBom = false;
    GamePlayControl::isNemMagnet = false;
}

void ControllerApplication::Update()
{
    if (delay > 0) delay -= engine::Time::deltaTime();
    if (!engine::Input::backPressed()) return;
    if (!GamePlayControl::paused) pauseLevel();
    else if (GamePlayControl* control = GamePlayControl::Instance()) control->resumeFromPausePopup();
}

void ControllerApplication::OnApplicationPause(bool pauseStatus)
{
    if (GamePlayControl::paused) return;
    state = pauseStatus ? gamestate::pause : gamestate::running;
    GamePlayControl* control = GamePlayControl::Instance();
    if (control == nullptr || control->time <= 0) return;
    // Coming back leaves the pause popup open until the player closes it.
    if (state == gamestate::pause) pauseLevel();
}

// The back key and the background share this path; the paused check before it keeps the
// popup from opening twice.
void ControllerApplication::pauseLevel()
{
    if (const GamePlayControl* control = GamePlayControl::Instance(); control != nullptr && control->isOver()) return;
    GamePlayControl::paused = true;
    if (AudioManager* audio = AudioManager::Instance()) audio->SoundTimeUpStop();
    if (wagonController::Instance != nullptr) wagonController::Instance->setAnimationMan(0);
    GamePlayControl::setSceneAnimation("Dark_Wizard", false);
    if (GamePlayControl* control = GamePlayControl::Instance()) control->showPausePopup();
}

void ControllerApplication::OnGUI()
{
    VirtualScreen::use();
    if (GamePlayControl::paused) return;
    // The hints are only pictures: pressing them does nothing.
    if (showRight) engine::GUI::Button(kRightHint, engine::GUIContent(), HelpRight);
    if (showLeft) engine::GUI::Button(kLeftHint, engine::GUIContent(), HelpLeft);
}

namespace {
const engine::ComponentRegistration<ControllerApplication> registration("ControllerApplication");
const engine::StaticFieldRegistration statics{
    {"ControllerApplication.showLeft", &ControllerApplication::showLeft},
    {"ControllerApplication.showRight", &ControllerApplication::showRight},
    {"ControllerApplication.isEscape", &ControllerApplication::isEscape},
    {"ControllerApplication.delay", &ControllerApplication::delay},
};
const bool instanceRegistered = [] {
    engine::StaticFields::addInstance("ControllerApplication", []() -> engine::Component* {
        return engine::World::exists() ? engine::World::current().findObjectOfType<ControllerApplication>() : nullptr;
    });
    return true;
}();
} // namespace

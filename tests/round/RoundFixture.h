#pragma once

#include "tests/support/TempDirectory.h"
#include "tests/support/WorldFixture.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "profile/Player.h"
#include "round/GamePlayControl.h"
#include "round/Hook.h"
#include "round/StarForGold.h"
#include "round/wagonController.h"

#include <functional>
#include <string>

// A world with physics and a fresh preference store. loadLevel() opens the test level scene
// (cart at (0, 2), hook 0.4 below it, miner, display and session controller) on level 0,
// whose layout (in the test data) is empty, so a test places exactly the objects it needs. One bone lies out of
// the hook's reach, so the level is not cleared the moment it starts.
class RoundFixture : public WorldFixture {
protected:
    static constexpr double dt = 1.0 / 60.0;

    void SetUp() override
    {
        WorldFixture::SetUp();
        engine::PlayerPrefs::open(dir.file("prefs.sqlite"));
        engine::Physics2D::install(*world);
    }

    void TearDown() override
    {
        WorldFixture::TearDown();
        engine::PlayerPrefs::close();
    }

    // The scene as it is right after loading: nothing has started yet.
    void loadLevel(int level = 0)
    {
        Player::LevelCurent = level;
        world->loadSceneNow("round-level");
        item("bone", "money2", {4.2f, -2.2f});
    }

    // Loads the level and lets the input delay run out, so the cart takes taps.
    void loadLevelReady(int level = 0)
    {
        loadLevel(level);
        step(1.05);
    }

    // A level object as the layouts make them: named, tagged, with a solid box.
    engine::GameObject* item(const std::string& name, const std::string& tag, glm::vec2 at, glm::vec2 size = {0.3f, 0.3f})
    {
        engine::GameObject* o = world->createObject(name);
        o->setTag(tag);
        o->transform().setPosition({at, 0});
        o->addComponent<engine::BoxCollider2D>()->setSize(size);
        if (name.find("gold") != std::string::npos) o->addComponent<StarForGold>();
        world->awaken(*o);
        return o;
    }

    void step(double seconds)
    {
        const int n = static_cast<int>(seconds / dt + 0.5);
        frames(n, dt);
    }

    // Steps until the condition holds; false when it doesn't within `seconds`.
    bool stepUntil(const std::function<bool()>& done, double seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds / dt); ++i) {
            if (done()) return true;
            frames(1, dt);
        }
        return done();
    }

    // A tap at a world point, in the next frame.
    void tap(glm::vec2 at)
    {
        engine::Input::press(at);
        frames(1, dt);
        engine::Input::release();
    }

    // Launches the hook straight down (the swing stopped at the vertical).
    void launchStraightDown()
    {
        engine::GameObject* hook = world->find("hook");
        hook->transform().setPosition({0, 1.6f, 0});
        hook->transform().setRotation(glm::quat(1, 0, 0, 0));
        tap({0, -1});
    }

    static bool atRest() { return !wagonController::isDragDown && !wagonController::isDragUp; }
    engine::GameObject* hookObject() { return world->find("hook"); }
    glm::vec3 hookPosition() { return hookObject()->transform().position(); }
    GamePlayControl& session() { return *GamePlayControl::Instance(); }

    TempDirectory dir;
};

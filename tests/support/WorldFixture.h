/*
 * Gives each test a new World with physics and focus installed, on top of engine state that is
 * shared by the whole process. SetUp resets that state before it builds the world, and frames()
 * then drives the world forward. TearDown destroys the world and sets the scenes folder and the
 * log echo for whatever runs next. A derived class that overrides either method has to call the
 * one here too.
 */
#pragma once

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticFields.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Focus.h"
#include "engine/ui/GUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// A fresh world with every static back at its initial value, reading the test data
// before the game's own.
class WorldFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::StaticFields::resetAll();
        engine::Time::reset();
        engine::Input::reset();
        engine::Screen::reset();
        engine::Canvas::reset();
        engine::GUI::reset();
        engine::Log::setEchoToStderr(false);
        engine::Log::reset();
        // A fixed seed makes a test draw the same random numbers on each run.
        engine::Random::seed(1);
        engine::Resources::setRoots({std::string(HOOKSTONE_TEST_DATA_DIR "/resources"),
                                     std::string(HOOKSTONE_DATA_DIR "/resources"),
                                     std::string(HOOKSTONE_GENERATED_DIR "/resources")});
        engine::Resources::setScenesFolder(std::string(HOOKSTONE_TEST_DATA_DIR "/scenes"));
        engine::Resources::clearCache();
        world = std::make_unique<engine::World>();
        engine::Physics2D::install(*world);
        engine::Focus::install(*world);
    }

    void TearDown() override
    {
        world.reset();
        engine::Resources::setScenesFolder(std::string(HOOKSTONE_DATA_DIR "/scenes"));
        engine::Log::setEchoToStderr(true);
    }

    void frames(int n, double dt = 1.0 / 60.0)
    {
        // The input frame is closed after each step, as one pair per frame. At the default dt,
        // frames(60) covers one second.
        for (int i = 0; i < n; ++i) {
            world->step(dt);
            engine::Input::endFrame();
        }
    }

    // Log lines since the last call that contain `text`.
    static bool logged(const std::string& text)
    {
        // Taking the lines uses them up, so two calls in a row can't look for two texts in the
        // same batch.
        std::vector<std::string> lines = engine::Log::takeRecent();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

    std::unique_ptr<engine::World> world;
};

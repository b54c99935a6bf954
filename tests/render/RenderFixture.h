#pragma once

#include "tests/support/WorldFixture.h"

#include "engine/render/DrawQueue.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"

#include <string>
#include <vector>

// A world whose frames are drawn headless: each frame's draws are kept for the test to read.
class RenderFixture : public WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        engine::Screen::reset();
        engine::SortingLayers::reset();
        engine::DrawQueue::clear();
        engine::RenderPass::install(*world, [this](const glm::vec4& bg) {
            sprites = engine::DrawQueue::sprites();
            lines = engine::DrawQueue::lines();
            background = bg;
        });
    }

    // An object made live with one component of type T, set up by `setUp` before it wakes.
    template <class T, class SetUp>
    T* make(const std::string& name, const glm::vec3& position, SetUp setUp)
    {
        engine::GameObject* o = world->createObject(name);
        o->transform().setPosition(position);
        T* component = o->addComponent<T>();
        setUp(*component);
        world->awaken(*o);
        return component;
    }

    int layer(const std::string& name) const { return engine::SortingLayers::indexOf(name); }

    std::vector<engine::SpriteDraw> sprites;
    std::vector<engine::LineDraw> lines;
    glm::vec4 background{0.0f};
};

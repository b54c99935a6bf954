#pragma once

#include "tests/support/WorldFixture.h"

#include "engine/core/Fields.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GUIStyle.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/UIRect.h"

#include <functional>

// Counts the actions interface controls call on it.
class UiProbe : public engine::Component {
public:
    int clicks = 0;
    int changes = 0;
    engine::Ref<engine::GameObject> hideOnClick;

    void declareFields(engine::Fields& f) override { f("hideOnClick", hideOnClick); }
    void btCount()
    {
        ++clicks;
        if (hideOnClick) hideOnClick->setActive(false);
    }
    void onChange() { ++changes; }
};

// Runs a test's immediate-mode code from OnGUI, or draws one button from data.
class UiGuiProbe : public engine::Component {
public:
    std::function<void()> draw;
    engine::GUIStyle style;
    glm::vec4 rect{0.0f};
    int presses = 0;

    void declareFields(engine::Fields& f) override { f("style", style)("rect", rect); }
    void OnGUI() override;
};

class UiFixture : public WorldFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::GameObject* canvas(const std::string& name, int sortingOrder = 0);
    // An element of the given size at a local position under `parent`.
    engine::GameObject* element(const std::string& name, engine::GameObject* parent, glm::vec2 position, glm::vec2 size);
    // An 80 x 40 button under `root` that counts its clicks on root's `UiProbe`.
    engine::Button* countingButton(engine::GameObject* root, const std::string& name, glm::vec2 at);
    UiGuiProbe* guiProbe(std::function<void()> draw);

    static glm::vec2 worldAt(glm::vec2 canvasPoint) { return engine::Screen::canvasToWorld(canvasPoint); }
    // Press and release at canvas points, one frame each.
    void clickAt(glm::vec2 pressAt, glm::vec2 releaseAt);
    void clickAt(glm::vec2 at) { clickAt(at, at); }
    // The same for the immediate-mode interface, in Gui units.
    void guiClickAt(glm::vec2 pressAt, glm::vec2 releaseAt);
    static glm::vec2 worldAtGui(glm::vec2 gui);
};

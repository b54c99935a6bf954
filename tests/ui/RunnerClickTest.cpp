/*
 * Feeds click commands to a HeadlessRunner and counts which button answers, an immediate-mode one
 * drawn from OnGUI or a retained one on a canvas. The script only names the target; the press
 * shows up when step() runs the following frame.
 */
#include "tests/ui/UiFixture.h"

#include "app/runner/HeadlessRunner.h"
#include "engine/ui/Button.h"

#include <memory>
#include <sstream>

namespace {

class RunnerClickTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        runner = std::make_unique<HeadlessRunner>(*world, 1.0 / 60.0, out);
    }
    void run(const std::string& script) { runner->run(splitScript(script)); }
    void step() { runner->step(1); }

    std::ostringstream out;
    std::unique_ptr<HeadlessRunner> runner;
};

TEST_F(RunnerClickTest, ClickPressesAnImmediateModeButtonByItsStyleInTheNextFrame)
{
    engine::GUIStyle play;
    play.name = "btPlayStyle";
    int presses = 0;
    guiProbe([&] {
        if (engine::GUI::Button({375, 300, 100, 120}, "", play)) ++presses;
    });
    // Draws the button once before the script names it.
    step();

    run("click btPlayStyle");
    EXPECT_EQ(presses, 0);
    step();
    EXPECT_EQ(presses, 1);

    // Only one button of this style is drawn, and none of the other.
    EXPECT_THROW(run("click btPlayStyle 1"), ScriptError);
    EXPECT_THROW(run("click btOptionStyle"), ScriptError);
}

TEST_F(RunnerClickTest, ARetainedButtonOfThatNameGoesFirst)
{
    engine::GameObject* root = canvas("Canvas");
    auto* probe = root->addComponent<UiProbe>();
    auto* button = element("btPlayStyle", root, {0, 0}, {50, 50})->addComponent<engine::Button>();
    button->target = root;
    button->action = "btCount";
    world->awaken(*root);
    engine::GUIStyle play;
    play.name = "btPlayStyle";
    int presses = 0;
    guiProbe([&] {
        if (engine::GUI::Button({0, 0, 100, 100}, "", play)) ++presses;
    });
    step();

    // Both buttons answer to this name, yet one click must reach only the retained one.
    run("click btPlayStyle");
    step();
    EXPECT_EQ(probe->clicks, 1);
    EXPECT_EQ(presses, 0);
}

} // namespace

// The whole game without a pointer: from the splash through the menu's settings and stall, a
// level, its pause and win popups, and the legacy screens, once by the runner's keys and once by
// a controller's SDL events through the window's event mapper.
#include "app/runner/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "engine/ui/Focus.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "frontend/SettingControl.h"
#include "legacy/TimeScript.h"
#include "round/GamePlayControl.h"
#include "round/wagonController.h"
#include "profile/Player.h"
#include "tests/frontend/FlowFixture.h"
#include "tests/support/DummyWindowPad.h"

#include <cstdlib>
#include <sstream>

using engine::PlayerPrefs;

namespace {

enum class Device { Keyboard, Controller };

class KeyboardWalkTest : public FlowFixture, public ::testing::WithParamInterface<Device> {
protected:
    void SetUp() override
    {
        FlowFixture::SetUp();
        if (GetParam() == Device::Controller) {
            pad = std::make_unique<DummyWindowPad>();
            if (!pad->ok()) GTEST_SKIP() << "no SDL window: " << pad->problem();
        }
        runner = std::make_unique<HeadlessRunner>(*world, 1.0 / 60.0, out);
    }
    void TearDown() override
    {
        pad.reset();
        FlowFixture::TearDown();
    }

    void frame(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            if (pad) pad->events().beginFrame();
            frames(1);
        }
    }
    void wait(double s) { frame(static_cast<int>(s * 60.0 + 0.5)); }
    bool until(const std::string& scene, double limit)
    {
        for (int i = 0; i < static_cast<int>(limit * 60.0) && world->sceneName() != scene; ++i) frame();
        return world->sceneName() == scene;
    }

    // One key or button: up, down, left, right, accept (Enter or A), launch (Space or A), back
    // (Escape or B); then the frames a press through the pointer takes.
    void push(const std::string& what)
    {
        if (pad) {
            const Uint8 button = what == "up"       ? SDL_CONTROLLER_BUTTON_DPAD_UP
                                 : what == "down"   ? SDL_CONTROLLER_BUTTON_DPAD_DOWN
                                 : what == "left"   ? SDL_CONTROLLER_BUTTON_DPAD_LEFT
                                 : what == "right"  ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT
                                 : what == "back"   ? SDL_CONTROLLER_BUTTON_B
                                                    : SDL_CONTROLLER_BUTTON_A;
            pad->press(button, [this] { frame(); });
        } else {
            const std::string key = what == "accept" ? "enter" : what == "launch" ? "space" : what;
            runner->run(splitScript("key " + key + "\nframes 1"));
            frame();
        }
        frame(2);
    }

    std::string focused() const
    {
        const engine::Focus* focus = engine::Focus::of(*world);
        return focus ? focus->focusedName().value_or("") : "";
    }

    // Where a control lies in Gui units (800 x 480, y down): an immediate-mode button by its
    // style, else the active object of that name.
    std::optional<glm::vec2> place(const std::string& name) const
    {
        for (const engine::GUI::DrawnButton& b : engine::GUI::drawnButtons())
            if (b.style == name) return (b.min + b.max) * 0.5f;
        const engine::GameObject* o = world->find(name);
        // A stall slot gone from under the ring keeps the ring on its place.
        if (const engine::GameObject* shelf = o == nullptr ? world->find("ShopItem") : nullptr)
            if (const engine::Transform* slot = shelf->transform().find(name)) o = &slot->gameObject();
        if (o == nullptr) return std::nullopt;
        glm::vec2 at(o->transform().position());
        if (const auto* rect = o->getComponent<engine::UIRect>(); rect && rect->canvasBox())
            at = engine::Screen::canvasToWorld(rect->canvasBox()->center);
        return engine::Screen::screenToGui(engine::Screen::worldToScreen(at));
    }

    // Moves the focus to the control named so, as a player would: towards it on screen.
    void reach(const std::string& name)
    {
        SCOPED_TRACE("reach " + name);
        if (focused().empty()) push("up");
        for (int i = 0; i < 16 && focused() != name; ++i) {
            const auto to = place(name);
            const auto from = place(focused());
            ASSERT_TRUE(to && from) << "focus on '" << focused() << "'";
            const glm::vec2 d = *to - *from;
            push(std::abs(d.x) > std::abs(d.y) ? (d.x > 0 ? "right" : "left") : (d.y > 0 ? "down" : "up"));
        }
        ASSERT_EQ(focused(), name);
    }
    void pressOn(const std::string& name)
    {
        reach(name);
        push("accept");
    }

    std::ostringstream out;
    std::unique_ptr<HeadlessRunner> runner;
    std::unique_ptr<DummyWindowPad> pad;
};

TEST_P(KeyboardWalkTest, FromTheSplashThroughTheMenuALevelAndItsPopups)
{
    PlayerPrefs::SetInt("LevelCurentKey", 4);
    PlayerPrefs::SetFloat("ScorePlayer", 5000);
    Player::LoadInfoPlayer();
    load("PlashScreen");
    wait(0.5);
    push("accept"); // the splash is one button, so the first press goes through
    ASSERT_TRUE(until("NewMainMenu", 10));
    wait(1);

    // The settings: a switch, the controls list, and the close button.
    pressOn("btSetting");
    wait(0.5);
    const engine::GameObject* keys = world->find("controlKeys");
    ASSERT_NE(keys, nullptr) << "the settings popup is open";
    EXPECT_EQ(keys->getComponent<engine::Text>()->text().rfind("Space, Down\n", 0), 0u);
    const bool music = SettingControl::musicOn();
    pressOn("btMusic");
    EXPECT_NE(SettingControl::musicOn(), music);
    pressOn("btClose");
    wait(0.5);
    EXPECT_EQ(world->find("controlKeys"), nullptr) << "closed";

    // The stall: one item bought.
    const double money = Player::Score;
    std::string item;
    for (int i = 0; i < 6 && item.empty(); ++i)
        if (world->find("ItemShop" + std::to_string(i))) item = "ItemShop" + std::to_string(i);
    ASSERT_FALSE(item.empty()) << "the stall shows items at level 4";
    pressOn(item);
    EXPECT_LT(Player::Score, money) << "bought";
    EXPECT_EQ(focused(), item) << "the ring stays on the empty place";

    pressOn("btPlay");
    ASSERT_TRUE(until("NewGamePlay", 15));
    wait(1.5);

    // The level: back skips the creatures' tip cards holding it, the key launches, back pauses
    // and resumes.
    ASSERT_NE(world->find("tipQuyAnTrom(Clone)"), nullptr) << "level 5's thief is new to this player";
    for (int i = 0; i < 5 && GamePlayControl::paused; ++i) push("back");
    ASSERT_FALSE(GamePlayControl::paused);
    EXPECT_EQ(world->find("tipQuyAnTrom(Clone)"), nullptr);
    push("launch");
    wait(0.2);
    EXPECT_TRUE(wagonController::isDragDown || wagonController::isDragUp) << "the hook went out";
    push("back");
    wait(0.5);
    ASSERT_TRUE(GamePlayControl::paused);
    push("down");
    EXPECT_NE(focused(), "") << "the pause popup's buttons take the focus";
    push("back");
    wait(0.5);
    EXPECT_FALSE(GamePlayControl::paused);

    // Won on the clock, then on to the menu from the win popup.
    Player::Score = Player::ScoreNew = Player::scoreTargetEndless + 100;
    world->findObjectOfType<GamePlayControl>()->time = 1;
    for (int i = 0; i < 600 && world->find("btNextLevel") == nullptr; ++i) frame();
    wait(1);
    pressOn("btNextLevel");
    EXPECT_TRUE(until("NewMainMenu", 5));
}

TEST_P(KeyboardWalkTest, TheLegacyScreensFromTheirMenuThroughASettingsPanelALevelAndTheShop)
{
    load("LegacyLoading");
    ASSERT_TRUE(until("Menu", 15));
    wait(1);

    // The settings panel's sprite switches, and back closes it.
    pressOn("btOptionStyle");
    wait(0.5);
    ASSERT_NE(world->find("khung-setting"), nullptr);
    const bool soundOn = PlayerPrefs::GetInt("Sound") != 0;
    pressOn("sound");
    EXPECT_NE(PlayerPrefs::GetInt("Sound") != 0, soundOn);
    push("back");
    wait(1);
    EXPECT_EQ(world->find("sound"), nullptr) << "closed";

    pressOn("btPlayStyle");
    ASSERT_TRUE(until("GamePlay", 20));
    wait(1.5);
    push("launch");
    wait(0.2);
    EXPECT_TRUE(wagonController::isDragDown || wagonController::isDragUp) << "the hook went out";

    // Lost on the clock in a run past its first checkpoint: try again, no, and the checkpoint's shop.
    Player::LevelCurent = 7;
    TimeScript::Instance->setTime(0);
    for (int i = 0; i < 600 && !TimeScript::paused; ++i) frame();
    wait(1);
    if (world->find("NewAchie(Clone)") != nullptr) {
        pressOn("ok"); // the new achievement's popup, over the end panel
        wait(0.5);
    }
    pressOn("replayStyle");
    wait(0.5);
    ASSERT_NE(world->find("TryAgain(Clone)"), nullptr);
    pressOn("no");
    ASSERT_TRUE(until("Shop", 10)) << world->sceneName() << " level " << Player::LevelCurent;
    wait(1);
    pressOn("btPlay");
    EXPECT_TRUE(until("GamePlay", 20));
}

INSTANTIATE_TEST_SUITE_P(Devices, KeyboardWalkTest, ::testing::Values(Device::Keyboard, Device::Controller),
                         [](const auto& info) { return info.param == Device::Keyboard ? "Keyboard" : "Controller"; });

} // namespace

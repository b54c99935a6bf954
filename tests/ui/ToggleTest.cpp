/*
 * Flips a toggle by clicks and by code, and checks which of its two pictures is active and when
 * the action runs. A click, or setIsOn with a new state, calls onChange on the root's probe;
 * setIsOnWithoutNotify changes the state without that call.
 */
#include "tests/ui/UiFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

using engine::GameObject;
using engine::Toggle;

namespace {

class ToggleTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        GameObject* root = canvas("Canvas");
        probe = root->addComponent<UiProbe>();
        GameObject* t = element("music", root, {0, 0}, {80, 80});
        on = element("on", t, {0, 0}, {80, 80});
        on->addComponent<engine::Image>()->sprite = "ui/music_on";
        off = element("off", t, {0, 0}, {80, 80});
        off->addComponent<engine::Image>()->sprite = "ui/music_off";
        toggle = t->addComponent<Toggle>();
        // Whole objects, not images: the toggle shows its state by activating one and deactivating
        // the other.
        toggle->onGraphic = on;
        toggle->offGraphic = off;
        toggle->target = root;
        toggle->action = "onChange";
        // Starts each test from off without adding to probe->changes.
        toggle->setIsOnWithoutNotify(false);
        world->awaken(*root);
    }

    UiProbe* probe = nullptr;
    GameObject* on = nullptr;
    GameObject* off = nullptr;
    Toggle* toggle = nullptr;
};

TEST_F(ToggleTest, EachClickFlipsItShowsTheMatchingPictureAndRunsTheAction)
{
    frames(1);
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());

    // The pictures are children: clicking them reaches the toggle.
    clickAt({10, 10});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    EXPECT_EQ(probe->changes, 1);

    // The same point, but now the on picture lies under it, the off one being inactive.
    clickAt({10, 10});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_TRUE(off->activeSelf());
    EXPECT_EQ(probe->changes, 2);
}

TEST_F(ToggleTest, SettingTheSameStateRunsNothing)
{
    // Already off since SetUp, so the probe hears nothing.
    toggle->setIsOn(false);
    EXPECT_EQ(probe->changes, 0);
    toggle->setIsOn(true);
    EXPECT_EQ(probe->changes, 1);
    toggle->setIsOnWithoutNotify(false);
    EXPECT_EQ(probe->changes, 1);
    EXPECT_TRUE(off->activeSelf());
}

} // namespace

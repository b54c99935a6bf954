/*
 * Checks that a won round's end panel takes a typed name, stores it under "Top1" and then removes
 * the field, and that a lost round offers no field. The two rounds differ in startRound's second
 * number: 9000 against 5000 wins, 0 against 5000 loses.
 */
#include "tests/legacy/LegacyRoundFixture.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace {

class LegacyHighScoreEntryTest : public LegacyRoundFixture {
protected:
    // The press and the release get a frame each, so the field sees both. The tap is given in
    // canvas units and converted to the world position that Input takes.
    void tapName()
    {
        engine::Input::press(engine::Screen::canvasToWorld({10.0f, -198.0f}));
        frames(1);
        engine::Input::release();
        frames(1);
    }
};

TEST_F(LegacyHighScoreEntryTest, AWonRoundsPanelTakesANameUnderTop1)
{
    startRound(12, 9000, 5000);
    endRound();
    ASSERT_NE(world->find("SaveHighScore"), nullptr);

    tapName();
    EXPECT_TRUE(engine::Input::textFocused());
    engine::Input::typeText("Ann");
    frames(1);
    engine::Input::pressEnter();
    frames(2);
    EXPECT_EQ(engine::PlayerPrefs::GetString("Top1"), "Ann");
    EXPECT_EQ(world->find("SaveHighScore"), nullptr);
    EXPECT_FALSE(engine::Input::textFocused());

    // The field had taken the keyboard focus, so this makes sure that giving it up leaves the
    // panel usable.
    press("continueStyle");
    EXPECT_EQ(world->sceneName(), "NewMainMenu") << "the panel's buttons still answer";
}

TEST_F(LegacyHighScoreEntryTest, ALostRoundAsksForNoName)
{
    startRound(12, 0, 5000);
    endRound();
    EXPECT_EQ(world->find("SaveHighScore"), nullptr);
}

} // namespace

/*
 * Checks that the legacy language setting stays in step in three places: the stored integer, the
 * static flag and the button's picture. A stored 1 goes with true and the lang_e picture, a stored
 * 0 with false and lang_v. The tests load the menu first and then open the settings frame, where
 * the button lives.
 */
#include "tests/legacy/LegacyMenuFixture.h"

#include "services/Language.h"
#include "services/khungLang.h"

using engine::PlayerPrefs;

namespace {

class LanguageTest : public LegacyMenuFixture {
protected:
    // Needs a loaded menu. The frame is looked up one frame after the press, and the result is
    // dereferenced unchecked.
    engine::GameObject& openSettings()
    {
        pressGui("btOptionStyle");
        frames(1);
        return *world->find("khung-setting");
    }
};

TEST_F(LanguageTest, AFirstStartStoresEAndTwoPressesComeBackToIt)
{
    load("Menu");
    // The default of -1 differs from both valid values, so a key that was never written can't pass
    // as 1.
    EXPECT_EQ(PlayerPrefs::GetInt("Language", -1), 1);
    EXPECT_TRUE(Language::language);
    engine::GameObject& frame = openSettings();
    engine::GameObject& button = *child(frame, "language");
    EXPECT_EQ(spriteOf(button), "sprites/legacy/lang_e");

    press("language", &frame);
    EXPECT_EQ(PlayerPrefs::GetInt("Language", -1), 0);
    EXPECT_FALSE(Language::language);
    EXPECT_EQ(spriteOf(button), "sprites/legacy/lang_v");
    press("language", &frame);
    EXPECT_EQ(PlayerPrefs::GetInt("Language"), 1);
    EXPECT_TRUE(Language::language);
    EXPECT_EQ(spriteOf(button), "sprites/legacy/lang_e");
}

TEST_F(LanguageTest, AStoredVIsAppliedByTheMenuAndShownWithItsHoverPicture)
{
    PlayerPrefs::SetInt("Language", 0);
    load("Menu");
    EXPECT_FALSE(Language::language);
    engine::GameObject& frame = openSettings();
    engine::GameObject& button = *child(frame, "language");
    EXPECT_EQ(spriteOf(button), "sprites/legacy/lang_v");
    button.getComponent<Language>()->OnMouseEnter();
    EXPECT_EQ(spriteOf(button), "sprites/legacy/lang_v_hover");
    button.getComponent<Language>()->OnMouseExit();
    EXPECT_EQ(spriteOf(button), "sprites/legacy/lang_v");
}

TEST_F(LanguageTest, TheSettingsFrameSlidesInAndTakesThePanelAwayWhenClosed)
{
    load("Menu");
    engine::GameObject& frame = openSettings();
    khungLang& khung = *frame.getComponent<khungLang>();
    // One second is enough for the slide to end, which sets stop and leaves the frame exactly at
    // restY.
    seconds(1.0);
    EXPECT_TRUE(khung.stop);
    EXPECT_FLOAT_EQ(frame.transform().position().y, khungLang::restY);
    press("close", &frame);
    seconds(1.0);
    // Counts the surrounding panel, not the frame itself, so closing has to remove both.
    EXPECT_EQ(count("Setting(Clone)"), 0);
}

} // namespace

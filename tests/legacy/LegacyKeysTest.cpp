/*
 * Fills the store with current values, walks through the legacy menu's board, settings, help page
 * and quit question, and then checks that those values are unchanged while the legacy integers did
 * move.
 */
#include "tests/legacy/LegacyMenuFixture.h"

#include "legacy/MenuController.h"

using engine::PlayerPrefs;

namespace {

using LegacyKeysTest = LegacyMenuFixture;

// The legacy screens keep integers under some of the current profile's names; the two kinds
// of value live side by side and the legacy menu never touches the current ones.
TEST_F(LegacyKeysTest, PlayingTheLegacyMenuScreensLeavesEveryCurrentValueAsItWas)
{
    const std::pair<const char*, float> floats[] = {
        {"Diamond", 55.0f}, {"Sound", 0.3f}, {"Music", 0.6f}, {"ScorePlayer", 1234.0f}, {"ScoreHighestKey", 5000.0f}};
    const std::pair<const char*, int> ints[] = {{"LevelCurentKey", 7}, {"LevelHighestKey", 9}, {"Stamina", 4}};
    for (const auto& [key, value] : floats) PlayerPrefs::SetFloat(key, value);
    for (const auto& [key, value] : ints) PlayerPrefs::SetInt(key, value);
    // A highest level of 20 makes the explorer row claimable, which the claim below relies on.
    PlayerPrefs::SetInt("LevelHighest", 20);

    load("Menu");
    for (int i = 0; i < 10; ++i) {
        pressGui("btAchementStyle");
        // Claimed on the first pass alone, because the row is gone afterwards. With a null row,
        // press would search the whole world and could hit another row's claim button.
        if (i == 0) press("claim", world->find("explorer"));
        press("close", world->find("Achievements(Clone)"));
        frames(1);
    }
    pressGui("btOptionStyle");
    engine::GameObject* frame = world->find("khung-setting");
    // Sound and music are pressed twice and end at 1 again, while language is pressed once and
    // ends at 0.
    for (const char* button : {"sound", "music", "language", "sound", "music"}) press(button, frame);
    press("close", frame);
    seconds(1.0);
    press("help");
    seconds(1.0);
    press("exit", world->find("Help(Clone)"));
    seconds(1.0);
    engine::Input::pressBack();
    frames(2);
    press("no", world->find("QuestionExitGame(Clone)"));
    frames(1);

    // The 10 default gems, 3 for the explorer row and 100 for the ten presses of the achievement
    // button. The options press after them is the eleventh and pays nothing.
    EXPECT_EQ(PlayerPrefs::GetInt("Diamond"), 10 + 3 + 100) << "the legacy gems did move";
    for (const auto& [key, value] : floats) EXPECT_EQ(PlayerPrefs::GetFloat(key), value) << key;
    for (const auto& [key, value] : ints) EXPECT_EQ(PlayerPrefs::GetInt(key), value) << key;
    EXPECT_EQ(PlayerPrefs::GetInt("Sound"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Music"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Language"), 0);
}

} // namespace

/*
 * Plays a shop visit, a lost round and a won round in the legacy screens and compares a snapshot
 * of the current front end's preferences taken before with one taken after. Both front ends write
 * to the same PlayerPrefs store, so a legacy write to one of the listed entries shows up as a
 * difference. The tap helpers send input at world positions, and the snapshot is filtered from the
 * full preference dump.
 */
#include "tests/legacy/LegacyRoundFixture.h"

#include "engine/input/Input.h"
#include "legacy/shopScript.h"

namespace {

using engine::PlayerPrefs;

class LegacyRoundShopKeysTest : public LegacyRoundFixture {
protected:
    // Press and release fall in separate frames, so the world updates once with the finger down
    // and once after it is lifted.
    void tapAt(glm::vec2 at)
    {
        engine::Input::press(at);
        frames(1);
        engine::Input::release();
        frames(1);
    }
    void tapOn(const std::string& name)
    {
        engine::GameObject* o = world->find(name);
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_NE(o, nullptr) << name;
        tapAt(glm::vec2(o->transform().position()));
    }

    // The current front end's values, by key and type as it stores them.
    static nlohmann::json currentValues()
    {
        static const std::pair<const char*, const char*> keys[] = {
            {"Diamond", "float"},     {"Stamina", "int"},     {"ScorePlayer", "float"}, {"ScoreHighestKey", "float"},
            {"LevelCurentKey", "int"}, {"LevelHighestKey", "int"}, {"SaveMe", "int"},      {"Sound", "float"},
            {"Music", "float"},       {"TimeBonus", "string"},
        };
        nlohmann::json found = nlohmann::json::array();
        for (const nlohmann::json& entry : PlayerPrefs::dump()) {
            for (const auto& [key, type] : keys) {
                // Key and type must both match, so a value rewritten under another type drops out
                // of the snapshot and the comparison fails.
                if (entry["key"] == key && entry["type"] == type) found.push_back(entry);
            }
        }
        return found;
    }
};

TEST_F(LegacyRoundShopKeysTest, ShoppingAndPlayingLegacyRoundsLeaveTheCurrentProfileAsItWas)
{
    PlayerPrefs::SetFloat("Diamond", 37);
    PlayerPrefs::SetInt("Stamina", 6);
    PlayerPrefs::SetFloat("ScorePlayer", 1234);
    PlayerPrefs::SetFloat("ScoreHighestKey", 8000);
    PlayerPrefs::SetInt("LevelCurentKey", 11);
    PlayerPrefs::SetInt("LevelHighestKey", 11);
    PlayerPrefs::SetInt("SaveMe", 2);
    PlayerPrefs::SetFloat("Sound", 0.4f);
    PlayerPrefs::SetFloat("Music", 0.7f);
    PlayerPrefs::SetString("TimeBonus", "2024-03-01T00:00:00");
    PlayerPrefs::Save();
    const nlohmann::json before = currentValues();
    // Makes sure all ten entries were found; otherwise two empty snapshots would compare equal.
    ASSERT_EQ(before.size(), 10u);

    // A shop visit: a bomb and a clover bought, the clover taken back, then on to the level.
    Player::LevelCurent = 12;
    Player::Score = Player::ScoreNew = 3000;
    load(shopScript::sceneName);
    seconds(2.0);
    tapOn("BoomItem(Clone)");
    tapOn("CloverItem(Clone)");
    tapAt({-1.2f, 1.745f});
    tapAt({2.85f, -1.85f});
    ASSERT_EQ(untilSceneChanges(1), "Target");
    ASSERT_EQ(untilSceneChanges(3), TimeScript::sceneName);
    seconds(1.0);
    endRound(); // lost: the target is far above the money

    // A win is played as well as a loss because they store different keys: the legacy money is
    // written only by a win.
    startRound(12, 999999, 5000);
    endRound(); // won

    EXPECT_EQ(currentValues(), before);
    // Guards against the comparison passing merely because nothing was saved; a win at level 12
    // stores 12.
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 12) << "the legacy keys did change";
}

} // namespace

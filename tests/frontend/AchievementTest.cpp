/*
 * Tests the achievements popup from the stored highest level to the gems paid out. openWith()
 * stores the level and gems, loads them into Player, then opens the popup through the menu's own
 * button and waits for the opening to finish, so the rows are built the way a player gets them. A
 * claim shows in three places: the gems in Player, the gems in the store and a stored mark for the
 * milestone. Closing destroys the rows, so a row has to be looked up again after the popup is
 * reopened.
 */
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "frontend/AchievementControl.h"
#include "frontend/ItemAchievement.h"
#include "profile/Player.h"
#include "tests/frontend/MenuPopupFixture.h"

#include <vector>

using engine::PlayerPrefs;

namespace {

class AchievementTest : public MenuPopupFixture {
protected:
    AchievementControl& popup() { return *host()._achievementControl; }

    // The menu with this highest level and gems stored, and the achievements opened from it.
    void openWith(int levelHighest, float gems = 20)
    {
        PlayerPrefs::SetInt("LevelHighestKey", levelHighest);
        PlayerPrefs::SetFloat("Diamond", gems);
        // Refreshes Player from the values just stored; its static fields could otherwise still
        // hold those of an earlier round or test.
        Player::LoadInfoPlayer();
        load("NewMainMenu");
        clickMenu("btAchievement");
        seconds(popupSeconds);
    }
    ItemAchievement& row(const char* title)
    {
        for (const auto& item : popup().ListItemAchievement) {
            if (item && item->txtTitle->text() == title) return *item;
        }
        throw std::runtime_error(std::string("no row ") + title);
    }
    static bool claimable(ItemAchievement& item)
    {
        // A taken milestone keeps its button on screen but not interactable, so being visible is
        // not enough.
        return item.btClaim->gameObject().activeInHierarchy() && item.btClaim->interactable;
    }
    std::string gemLabel() { return world->find("txtDiamond")->getComponent<engine::Text>()->text(); }
};

TEST_F(AchievementTest, RowsShowTheMilestonesTheirProgressAndWhichCanBeClaimed)
{
    struct Case {
        int levelHighest;
        std::vector<const char*> progress;
        int claimable;
    };
    // Progress is capped at the goal: level 14 reads 14/15 in the second row but 1/1 in the first,
    // and level 120 reads 100/100 in the last. The final number is how many rows can be claimed;
    // goals rise down the list, so those are the first ones, rows 0 and 1 for level 15.
    for (const Case& c : {Case{0, {"0/1", "0/15", "0/30", "0/45", "0/60", "0/80", "0/100"}, 0},
                          Case{14, {"1/1", "14/15", "14/30", "14/45", "14/60", "14/80", "14/100"}, 1},
                          Case{15, {"1/1", "15/15", "15/30", "15/45", "15/60", "15/80", "15/100"}, 2},
                          Case{120, {"1/1", "15/15", "30/30", "45/45", "60/60", "80/80", "100/100"}, 7}}) {
        SCOPED_TRACE(c.levelHighest);
        openWith(c.levelHighest);
        const std::vector<std::string> titles{"Explorer",   "Bronze Claw",   "Iron Claw",   "Silver Claw",
                                              "Gold Claw", "Sapphire Claw", "Diamond Claw"};
        const std::vector<std::string> bodies{"Level pass 1",  "Level pass 15", "Level pass 30", "Level pass 45",
                                              "Level pass 60", "Level pass 80", "Level pass 100"};
        const std::vector<std::string> gems{"3", "5", "8", "11", "14", "17", "20"};
        ASSERT_EQ(popup().ListItemAchievement.size(), 7u);
        // Starts far above the list, so the first row passes; after that each top edge has to lie
        // at or below the bottom edge of the row before, with 0.01 for rounding.
        float above = 1e9f;
        for (std::size_t i = 0; i < 7; ++i) {
            ItemAchievement& item = *popup().ListItemAchievement[i];
            EXPECT_EQ(item.txtTitle->text(), titles[i]);
            EXPECT_EQ(item.txtConten->text(), bodies[i]);
            EXPECT_EQ(item.txtLevelCurent->text(), c.progress[i]);
            EXPECT_EQ(item.txtBonus->text(), gems[i]);
            EXPECT_EQ(claimable(item), static_cast<int>(i) < c.claimable) << titles[i];
            // Stacked top to bottom without overlapping.
            const auto box = item.gameObject().getComponent<engine::UIRect>()->canvasBox();
            EXPECT_LT(box->max().y, above + 0.01f) << titles[i];
            above = box->min().y;
        }
        popup().CloseClick();
        // The extra 0.05 s is three frames beyond the closing time, before the next round loads
        // the menu again.
        seconds(popupSeconds + 0.05);
    }
}

TEST_F(AchievementTest, AClaimGivesItsGemsOnceAndReopeningShowsItTaken)
{
    openWith(14, 20);
    ItemAchievement& explorer = row("Explorer");
    click(explorer.btClaim->gameObject());
    EXPECT_EQ(Player::Diamond, 23);
    EXPECT_EQ(PlayerPrefs::GetFloat("Diamond"), 23.0f);
    // The mark's key ends in the milestone's level, not its row number: 1 for Explorer, 15 for
    // Bronze Claw.
    EXPECT_EQ(PlayerPrefs::GetInt("AchievementLevel_1"), 1);
    EXPECT_EQ(gemLabel(), "23");
    EXPECT_FALSE(explorer.btClaim->interactable);
    // Called directly, past the disabled button, so the handler itself has to refuse a second
    // payment.
    explorer.ClaimClick();
    EXPECT_EQ(Player::Diamond, 23) << "a second claim gives nothing";

    // Not reached yet: nothing, not even a stored mark.
    row("Bronze Claw").ClaimClick();
    EXPECT_EQ(Player::Diamond, 23);
    EXPECT_FALSE(PlayerPrefs::HasKey("AchievementLevel_15"));

    click(popup().gameObject(), "obj/btClose");
    seconds(popupSeconds + 0.05);
    EXPECT_FALSE(popup().gameObject().activeSelf());
    EXPECT_FALSE(popup().mask->gameObject().activeSelf());
    EXPECT_TRUE(popup().ListItemAchievement.empty());
    EXPECT_EQ(world->find("item_default(Clone)"), nullptr) << "the rows go with the popup";

    clickMenu("btAchievement");
    seconds(popupSeconds);
    ASSERT_EQ(popup().ListItemAchievement.size(), 7u) << "rebuilt, not added to";
    ItemAchievement& taken = row("Explorer");
    EXPECT_TRUE(taken.btClaim->gameObject().activeInHierarchy());
    EXPECT_FALSE(taken.btClaim->interactable);
    EXPECT_EQ(taken.btClaim->gameObject().getComponent<engine::Image>()->sprite, "sprites/ui/achievement_claimed");
    EXPECT_FALSE(taken.btClaim->press());
    EXPECT_EQ(Player::Diamond, 23);
}

TEST_F(AchievementTest, EveryMilestonePassedGivesSeventyEightGemsInAll)
{
    // With no gems to begin with, the total is the rewards alone: 3 + 5 + 8 + 11 + 14 + 17 + 20 =
    // 78. The loop clicks while walking the list, so a claim must not add or remove rows.
    openWith(100, 0);
    for (const auto& item : popup().ListItemAchievement) click(item->btClaim->gameObject());
    EXPECT_EQ(Player::Diamond, 78);
    EXPECT_EQ(PlayerPrefs::GetFloat("Diamond"), 78.0f);
}

TEST_F(AchievementTest, OpeningReadsTheHighestLevelFromTheStore)
{
    openWith(0);
    popup().CloseClick();
    seconds(popupSeconds + 0.05);
    // A level won since the menu opened is stored, not yet in the menu's memory.
    PlayerPrefs::SetInt("LevelHighestKey", 30);
    // Show() has to read the level again; the row would say 0/30 if it used the 0 loaded when the
    // menu opened.
    popup().Show();
    seconds(popupSeconds);
    EXPECT_EQ(Player::LevelHighest, 30);
    EXPECT_EQ(row("Iron Claw").txtLevelCurent->text(), "30/30");
    EXPECT_TRUE(claimable(row("Iron Claw")));
}

TEST_F(AchievementTest, OpensGrowingOverADarkeningMask)
{
    openWith(1);
    // Checked once the opening time has passed: the mask rests at about 56 % black and the panel
    // at full size.
    EXPECT_NEAR(popup().mask->alpha(), 144.0f / 255.0f, 1e-5);
    EXPECT_EQ(popup().mask->color.r, 0.0f) << "black";
    EXPECT_TRUE(popup().mask->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(popup().obj->transform().localScale().x, 1.0f);
}

} // namespace

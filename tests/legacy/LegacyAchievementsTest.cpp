/*
 * Checks the legacy achievements board, from its rows and rewards to its tabs and layout, and the
 * popup that announces a new achievement. Most tests store a level or a gem count, open the board
 * and then read labels, covers, pictures or drawing orders from its objects. The values must be in
 * place before the board opens, because the rows are set up from them. Whether a row is earned
 * depends on the stored highest level, while the progress label shows the current level.
 */
#include "tests/legacy/LegacyMenuFixture.h"

#include "engine/ui/Text.h"
#include "legacy/MenuController.h"
#include "legacy/newAchieItem.h"
#include "profile/Player.h"

#include <functional>
#include <map>

using engine::PlayerPrefs;
using engine::PrefType;

namespace {

// The order matches the numbering of the reward keys: "gold claw" is the fifth name and its claim
// is stored as "reward_5".
const char* const kRows[] = {"explorer", "bronze claw", "iron claw", "silver claw", "gold claw", "sapphire claw", "diamond claw"};

class LegacyAchievementsTest : public LegacyMenuFixture {
protected:
    // The extra frame gives the new board's rows time to set themselves up before a test reads
    // them.
    engine::GameObject& openBoard()
    {
        engine::GameObject* board = world->instantiate("Achievements/Achievements", glm::vec3(0.0f));
        frames(1);
        return *board;
    }
    engine::GameObject* row(const std::string& name) { return world->find(name); }
    // The row's progress label, or empty once it has gone.
    const engine::Text* label(const std::string& name)
    {
        // Both steps may find nothing: a claimed row is gone altogether, and an earned row has
        // lost its label. Either way the result is null.
        engine::GameObject* r = row(name);
        engine::GameObject* l = r != nullptr ? child(*r, "rate/label") : nullptr;
        return l != nullptr && !l->destroyed() ? l->getComponent<engine::Text>() : nullptr;
    }
    // The cover marks a row that can't be claimed yet. The row must exist, since neither lookup is
    // checked for null.
    bool covered(const std::string& name) { return child(*row(name), "bgDisable")->activeSelf(); }
};

// The highest level of 20 earns the first two rows, and the nearest of the others needs 30. The
// current level is set to 7 to show that the labels count that one: "7/30", not "20/30".
TEST_F(LegacyAchievementsTest, AtHighestLevelTwentyTwoRowsAreClaimableAndTheOthersShowProgress)
{
    PlayerPrefs::SetInt("LevelHighest", 20);
    Player::LevelCurent = 7;
    openBoard();
    const std::map<std::string, std::string> progress{{"iron claw", "7/30"},   {"silver claw", "7/45"},
                                                      {"gold claw", "7/60"},   {"sapphire claw", "7/80"},
                                                      {"diamond claw", "7/100"}};
    for (const char* name : kRows) {
        SCOPED_TRACE(name);
        ASSERT_NE(row(name), nullptr);
        auto it = progress.find(name);
        // A name missing from the progress map is an earned row, which must have neither a cover
        // nor a label.
        if (it == progress.end()) {
            EXPECT_FALSE(covered(name));
            EXPECT_EQ(label(name), nullptr) << "an earned row shows no progress";
        } else {
            EXPECT_TRUE(covered(name));
            ASSERT_NE(label(name), nullptr);
            EXPECT_EQ(label(name)->text(), it->second);
        }
    }
}

TEST_F(LegacyAchievementsTest, TheExplorerLabelStaysUntilALevelIsWon)
{
    Player::LevelCurent = 0;
    openBoard();
    EXPECT_NE(label("explorer"), nullptr);
    EXPECT_TRUE(covered("explorer"));
}

// A highest level of 60 just reaches the gold claw's 60 and stays short of the diamond claw's 100.
// The refused claim leaves 10 gems and its row in place, while the granted one adds 14, giving 24,
// and removes the row.
TEST_F(LegacyAchievementsTest, ClaimingAnEarnedRowPaysOnceAndTheRowNeverReturns)
{
    PlayerPrefs::SetInt("Diamond", 10);
    PlayerPrefs::SetInt("LevelHighest", 60);
    engine::GameObject& board = openBoard();
    press("claim", row("diamond claw"));
    frames(1);
    EXPECT_EQ(legacyGems(), 10) << "not earned yet";
    EXPECT_NE(row("diamond claw"), nullptr);

    press("claim", row("gold claw"));
    frames(1);
    EXPECT_EQ(legacyGems(), 24);
    EXPECT_EQ(MenuController::getKimCuong, 24);
    EXPECT_TRUE(PlayerPrefs::HasKey("reward_5", PrefType::Int));
    // A claim is recorded as 0, so the default of -1 is needed to tell it from a key that isn't
    // there.
    EXPECT_EQ(PlayerPrefs::GetInt("reward_5", -1), 0);
    EXPECT_EQ(row("gold claw"), nullptr);

    // Opening a second board shows that the claim is read back from the store: the gold row stays
    // away, the unclaimed silver row returns and no gems are paid again.
    world->destroy(&board);
    frames(1);
    openBoard();
    EXPECT_EQ(row("gold claw"), nullptr);
    EXPECT_NE(row("silver claw"), nullptr);
    EXPECT_EQ(legacyGems(), 24);
}

// The selected tab is drawn at 14, above its neighbours at 11 or 12. The gift page has an order of
// its own, 10 on the gift tab and 8 on the top tab.
TEST_F(LegacyAchievementsTest, TabsSwapPicturesPagesAndDrawingOrders)
{
    engine::GameObject& board = openBoard();
    engine::GameObject* achievements = world->find("ScrollViewAchievements");
    ASSERT_NE(achievements, nullptr);
    EXPECT_EQ(world->find("ScrollViewTop"), nullptr) << "the board opens on the achievements page";
    EXPECT_EQ(spriteOf(*child(board, "top")), "sprites/legacy/tab_top_off");

    press("top", &board);
    EXPECT_FALSE(achievements->activeSelf());
    EXPECT_NE(world->find("ScrollViewTop"), nullptr);
    EXPECT_EQ(spriteOf(*child(board, "top")), "sprites/legacy/tab_top_on");
    EXPECT_EQ(spriteOf(*child(board, "achi")), "sprites/legacy/tab_achi_off");
    const auto order = [&](const char* name) { return child(board, name)->getComponent<engine::SpriteRenderer>()->sortingOrder; };
    EXPECT_EQ(order("top"), 14);
    EXPECT_EQ(order("achi"), 11);
    EXPECT_EQ(order("gift"), 11);
    EXPECT_EQ(order("giftMain"), 8);

    press("gift", &board);
    // The top page is looked up again because it must have gone, while the achievements page is
    // still held by pointer and is merely inactive.
    EXPECT_EQ(world->find("ScrollViewTop"), nullptr);
    EXPECT_FALSE(achievements->activeSelf());
    EXPECT_EQ(order("gift"), 14);
    EXPECT_EQ(order("giftMain"), 10);
    EXPECT_EQ(order("achi"), 12);
    EXPECT_EQ(order("top"), 11);
}

// The gift page lies under the board's panel except on its own tab; above it, it showed between the rows.
TEST_F(LegacyAchievementsTest, TheGiftPageShowsOnlyOnTheGiftTab)
{
    // Compares the two orders with each other instead of with fixed numbers, so the test holds if
    // both are shifted together.
    engine::GameObject& board = openBoard();
    const auto order = [&](const char* name) { return child(board, name)->getComponent<engine::SpriteRenderer>()->sortingOrder; };
    EXPECT_LT(order("giftMain"), order("bg")) << "opened on the achievements page";
    for (const char* tab : {"gift", "top", "achi"}) {
        press(tab, &board);
        if (std::string(tab) == "gift") {
            EXPECT_GT(order("giftMain"), order("bg"));
        } else {
            EXPECT_LT(order("giftMain"), order("bg")) << tab;
        }
    }
}

// Every picture of every row, the icons and claim buttons too, lies inside the panel's inner
// frame; the bottom row once ran over the rim.
TEST_F(LegacyAchievementsTest, EveryRowSitsInsideThePanelsFrame)
{
    // Walks down from each row through its active children and compares the drawn rectangle of
    // each sprite with the panel's inner frame.
    engine::GameObject& board = openBoard();
    const engine::GameObject& panel = *child(board, "bg");
    std::string problem;
    const engine::SpriteAsset* panelArt = engine::SpriteAsset::find(spriteOf(panel), problem);
    ASSERT_NE(panelArt, nullptr) << problem;
    // The panel's art draws its inner frame from (18, 18) to (538, 418) of its 560 x 440 pixels.
    const glm::vec2 size = panelArt->worldSize(), centre = glm::vec2(panel.transform().position());
    // The offsets are the frame's pixel margins at 100 pixels a unit: 18 at the left and top, 560
    // - 538 = 440 - 418 = 22 at the right and bottom. For a panel of 5.6 x 4.4 units centred on
    // zero this allows x from -2.62 to 2.58 and y from -1.98 to 2.02.
    const glm::vec2 topLeft = centre + glm::vec2(-size.x / 2 + 0.18f, size.y / 2 - 0.18f);
    const glm::vec2 bottomRight = centre + glm::vec2(size.x / 2 - 0.22f, -size.y / 2 + 0.22f);

    // A std::function, because the lambda has to call itself by name for the children.
    std::function<void(const engine::Transform&)> check = [&](const engine::Transform& t) {
        const engine::GameObject& object = t.gameObject();
        // Returning here skips the children too, since nothing below an inactive object is drawn.
        if (!object.activeSelf()) return;
        if (const auto* renderer = object.getComponent<engine::SpriteRenderer>(); renderer != nullptr) {
            const engine::SpriteAsset* art = engine::SpriteAsset::find(renderer->sprite, problem);
            ASSERT_NE(art, nullptr) << problem;
            // The absolute value keeps the half size positive for a mirrored picture, whose
            // negative scale would otherwise swap its edges.
            const glm::vec2 half = art->worldSize() * glm::abs(glm::vec2(t.lossyScale())) / 2.0f;
            const glm::vec2 at = glm::vec2(t.position());
            EXPECT_TRUE(at.x - half.x >= topLeft.x && at.x + half.x <= bottomRight.x && at.y + half.y <= topLeft.y &&
                        at.y - half.y >= bottomRight.y)
                << object.name() << " of " << t.parent()->gameObject().name() << " spans x " << at.x - half.x << ".."
                << at.x + half.x << ", y " << at.y - half.y << ".." << at.y + half.y;
        }
        for (const engine::Transform* c : t.children()) check(*c);
    };
    for (const char* name : kRows) {
        ASSERT_NE(row(name), nullptr) << name;
        check(row(name)->transform());
    }
}

// The picture belongs to the exact level: 15 has a claw of its own, but 16 already falls back to
// claw_new, as does 0.
TEST_F(LegacyAchievementsTest, TheNewAchievementPictureFollowsTheLevelReached)
{
    const std::pair<int, std::string> cases[] = {
        {1, "sprites/legacy/claw_1"},   {15, "sprites/legacy/claw_2"},   {100, "sprites/legacy/claw_7"},
        {16, "sprites/legacy/claw_new"}, {0, "sprites/legacy/claw_new"},
    };
    for (const auto& [level, sprite] : cases) {
        Player::LevelCurent = level;
        engine::GameObject* popup = world->instantiate("NewAchie", glm::vec3(0.0f));
        frames(1);
        EXPECT_EQ(spriteOf(*child(*popup, "picture")), sprite) << level;
        world->destroy(popup);
    }
}

// The popup must close itself as the list opens, so after one frame there is one list and no
// popup.
TEST_F(LegacyAchievementsTest, TheAchievementButtonOfThePopupOpensTheList)
{
    world->instantiate("NewAchie", glm::vec3(0.0f));
    frames(1);
    press("achievement", world->find("NewAchie(Clone)"));
    frames(1);
    EXPECT_EQ(count("NewAchie(Clone)"), 0);
    EXPECT_EQ(count("Achievements(Clone)"), 1);
}

} // namespace

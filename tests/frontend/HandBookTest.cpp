/*
 * Tests the hand book popup, a list of power-ups with a detail panel for the chosen one. The tests
 * work through the menu's button, the rows and the close button, then compare the texts and
 * pictures shown. The list is built once per visit of the menu, which the menu's LoadHandBook flag
 * records: closing and reopening keeps the rows and the choice, while loading the scene again
 * starts over with the Bomb.
 */
#include "engine/ui/Image.h"
#include "frontend/HandBookControl.h"
#include "frontend/ItemHandBook.h"
#include "frontend/MainMenuControl.h"
#include "tests/frontend/MenuPopupFixture.h"

#include <vector>

namespace {

class HandBookTest : public MenuPopupFixture {
protected:
    HandBookControl& popup() { return *host()._handBookControl; }

    void openFromMenu()
    {
        clickMenu("btHandBook");
        seconds(popupSeconds);
    }
    void close()
    {
        click(popup().gameObject(), "obj/btClose");
        // Waits three frames past the popup's closing time; by then the popup and its mask are
        // inactive.
        seconds(popupSeconds + 0.05);
    }
    // The rows in the list as shown, top to bottom.
    std::vector<ItemHandBook*> rows()
    {
        std::vector<ItemHandBook*> found;
        for (engine::Transform* t : popup().parentListItem->transform().children()) {
            engine::GameObject& o = t->gameObject();
            // Destroyed or hidden children can still hang under the list, so they are left out.
            // The order of the children is taken as the order on screen.
            if (o.destroyed() || !o.activeSelf()) continue;
            if (ItemHandBook* row = o.getComponent<ItemHandBook>()) found.push_back(row);
        }
        return found;
    }
    std::vector<std::string> names()
    {
        std::vector<std::string> shown;
        for (ItemHandBook* row : rows()) shown.push_back(row->Name->text());
        return shown;
    }
    ItemHandBook& row(const std::string& name)
    {
        for (ItemHandBook* r : rows()) {
            if (r->Name->text() == name) return *r;
        }
        throw std::runtime_error("no row " + name);
    }
    std::string detailPicture() { return popup().IconItem->sprite; }
};

// The whole list in its expected order, compared on the first opening and again on a later visit,
// so a missing, extra or moved row fails.
const std::vector<std::string> listed{"Bomb",        "Clock",         "Diamond Polish Water",
                                      "Lucky Clover", "Snow Magic",    "Lonely Magnet",
                                      "Spinach",      "Rock Polish Water", "Super Claw"};

TEST_F(HandBookTest, OpensOnTheBombWithEveryPowerUpListedInOrder)
{
    load("NewMainMenu");
    openFromMenu();
    EXPECT_EQ(names(), listed);
    EXPECT_EQ(text(popup().gameObject(), "obj/info/NameItem"), "Bomb");
    EXPECT_EQ(popup().InfoItem->text(),
              "When you grab heavy items, you can tap on the screen to blow it up. Valid for all time.");
    EXPECT_TRUE(popup().IconItem->gameObject().activeInHierarchy());
    EXPECT_EQ(detailPicture(), "sprites/items/boom_item");
    // Each row shows its own picture, and is stacked below the one before.
    float above = 1e9f;
    // With a start of 1e9 the first row passes; each later row's top may lie at most 0.01 above
    // the bottom of the one before.
    for (ItemHandBook* r : rows()) {
        EXPECT_FALSE(r->Icon->sprite.empty()) << r->Name->text();
        const auto box = r->gameObject().getComponent<engine::UIRect>()->canvasBox();
        EXPECT_LT(box->max().y, above + 0.01f) << r->Name->text();
        above = box->min().y;
    }
    EXPECT_EQ(row("Snow Magic").Icon->sprite, "sprites/items/snow_item");
}

TEST_F(HandBookTest, PressingARowShowsItsPictureNameAndDescription)
{
    load("NewMainMenu");
    openFromMenu();
    // Neither Snow Magic nor Super Claw is the entry the popup opens on, so a panel still showing
    // the Bomb would fail.
    click(row("Snow Magic").gameObject());
    EXPECT_EQ(popup().NameItem->text(), "Snow Magic");
    EXPECT_EQ(popup().InfoItem->text(), "Diamond Bat will be frozen immediately. Only works next level.");
    EXPECT_EQ(detailPicture(), "sprites/items/snow_item");
    click(row("Super Claw").gameObject());
    EXPECT_EQ(popup().NameItem->text(), "Super Claw");
    EXPECT_EQ(detailPicture(), "sprites/items/superclaw_item");
}

TEST_F(HandBookTest, ReopeningInTheSameVisitKeepsTheListAndTheChoice)
{
    load("NewMainMenu");
    openFromMenu();
    click(row("Clock").gameObject());
    // Kept as pointers: equal pointers after reopening mean that the same row objects are shown,
    // which equal names alone would not prove.
    const std::vector<ItemHandBook*> before = rows();
    close();
    EXPECT_FALSE(popup().gameObject().activeSelf());
    EXPECT_FALSE(popup().mask->gameObject().activeSelf());
    EXPECT_TRUE(the<MainMenuControl>().LoadHandBook);

    openFromMenu();
    EXPECT_EQ(rows(), before) << "the same rows, not built again";
    EXPECT_EQ(popup().NameItem->text(), "Clock");
    EXPECT_NEAR(popup().mask->alpha(), 144.0f / 255.0f, 1e-5);
}

TEST_F(HandBookTest, ANewVisitOfTheMenuBuildsTheListAfreshInsteadOfDoublingIt)
{
    load("NewMainMenu");
    openFromMenu();
    click(row("Spinach").gameObject());
    close();
    // Loading another scene in between ends the visit, and the new menu starts with the flag
    // false.
    load("Target");
    load("NewMainMenu");
    EXPECT_FALSE(the<MainMenuControl>().LoadHandBook);

    openFromMenu();
    // One more frame lets late additions or removals show. A list built on top of the old one
    // would have 18 names instead of 9.
    frames(1);
    EXPECT_EQ(names(), listed);
    EXPECT_EQ(popup().NameItem->text(), "Bomb");
}

} // namespace

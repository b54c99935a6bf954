#include "app/runner/HeadlessRunner.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/prefs/PlayerPrefs.h"
#include "frontend/AchievementControl.h"
#include "frontend/HandBookControl.h"
#include "frontend/ItemInGame.h"
#include "frontend/PlusStaminaControl.h"
#include "frontend/PopupsControl.h"
#include "frontend/SettingControl.h"
#include "frontend/ShopIapControl.h"
#include "frontend/ShopItemControl.h"
#include "legacy/MenuController.h"
#include "profile/Player.h"
#include "tests/frontend/FlowFixture.h"

#include <set>
#include <sstream>

using engine::PlayerPrefs;

namespace {

class KeyboardMenuTest : public FlowFixture {
protected:
    // A returning player with money to spend, at `scene`.
    void startAt(const std::string& scene, int level = 4)
    {
        PlayerPrefs::SetInt("LevelCurentKey", level);
        PlayerPrefs::SetFloat("ScorePlayer", 5000);
        Player::LoadInfoPlayer();
        load(scene);
        runner = std::make_unique<HeadlessRunner>(*world, 1.0 / 60.0, out);
        run("frames 30");
    }
    void enterMenu() { startAt("NewMainMenu"); }
    void run(const std::string& script) { runner->run(splitScript(script)); }
    nlohmann::json dump()
    {
        out.str("");
        run("dump");
        return nlohmann::json::parse(out.str());
    }
    nlohmann::json key(const std::string& k)
    {
        run("key " + k + "\nframes 3");
        return dump()["focus"];
    }

    std::ostringstream out;
    std::unique_ptr<HeadlessRunner> runner;
};

TEST_F(KeyboardMenuTest, SpaceInTheMenuShowsTheFocusAndBuysNothingUntilAnItemIsFocused)
{
    enterMenu();
    const double money = Player::Score;
    EXPECT_TRUE(dump()["focus"].is_null());
    EXPECT_FALSE(key("space").is_null());
    EXPECT_EQ(Player::Score, money) << "the first key only shows the focus";
    // Walk the focus round the screen: it always sits on a button and never presses one.
    for (const char* k : {"right", "down", "left", "up", "right"}) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(key(k).is_null());
        EXPECT_EQ(Player::Score, money);
        EXPECT_EQ(world->sceneName(), "NewMainMenu");
    }
}

// An impatient second Enter on the splash lands on the menu: a new screen starts without the
// ring, so that press only shows it and buys nothing.
TEST_F(KeyboardMenuTest, AKeyPressedOnTheSplashAndAgainInTheMenuBuysNothing)
{
    startAt("PlashScreen");
    run("key enter\nframes 2");
    ASSERT_EQ(untilSceneChanges(3), "NewMainMenu");
    run("frames 30");
    const double money = Player::Score;
    EXPECT_TRUE(dump()["focus"].is_null()) << "the splash's focus is not carried over";
    EXPECT_FALSE(key("enter").is_null());
    run("frames 30");
    EXPECT_EQ(Player::Score, money);
    EXPECT_EQ(world->sceneName(), "NewMainMenu");
}

TEST_F(KeyboardMenuTest, ThePlayButtonIsReachedAndPressedByKeys)
{
    enterMenu();
    key("space");
    for (int i = 0; i < 12 && dump()["focus"] != "btPlay"; ++i) key(i < 6 ? "right" : "down");
    ASSERT_EQ(dump()["focus"], "btPlay");
    run("key enter\nframes 2");
    EXPECT_NE(untilSceneChanges(3), "NewMainMenu");
}

// Enter pressed in a rhythm on the stall: the ring stays where the pressed slot was, so the next
// Enter neither gives the item back at half price nor takes it again. With a single offer the
// nearest button to the empty shelf is the bag slot just filled, and the other way round.
TEST_F(KeyboardMenuTest, EnterOnTheStallPressesOnlyTheSlotTheRingWasOn)
{
    startAt("NewMainMenu", 1);
    const ShopItemControl& shop = the<ShopItemControl>();
    const double money = Player::Score;
    ASSERT_EQ(key("space"), "ItemShop0") << "level 1 offers one item, nearest the middle";
    const int price = shop.ListItemInGame[0]->value;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(key("enter"), "ItemShop0") << "press " << i;
    EXPECT_EQ(shop.CountItemSelected, 1);
    EXPECT_EQ(Player::Score, money - price) << "bought once, nothing given back";

    ASSERT_EQ(key("down"), "ItemSelected0") << "the arrows leave the empty place";
    for (int i = 0; i < 4; ++i) EXPECT_EQ(key("enter"), "ItemSelected0") << "press " << i;
    EXPECT_EQ(shop.CountItemSelected, 0);
    EXPECT_EQ(Player::Score, money - price + price / 2) << "given back once, not bought again";

    run("click SelectItem\nframes 3");
    EXPECT_EQ(dump()["focus"], "ItemSelected0") << "the slot came back under the ring";
    key("enter");
    run("click btSetting\nframes 30");
    const std::set<std::string> popup{"btMusic", "btSound", "btClose"};
    const nlohmann::json focus = dump()["focus"];
    EXPECT_TRUE(focus.is_string() && popup.count(focus.get<std::string>()) == 1) << focus << ": a popup over the empty place takes the ring";
}

TEST_F(KeyboardMenuTest, EscapeInTheMenuAsksWhetherToQuitAndAgainTakesTheQuestionBack)
{
    enterMenu();
    run("key back\nframes 30");
    EXPECT_NE(world->find("QuestionExitGame(Clone)"), nullptr);
    EXPECT_TRUE(MenuController::exitGame);
    run("key back\nframes 30");
    EXPECT_EQ(world->find("QuestionExitGame(Clone)"), nullptr);
    EXPECT_FALSE(MenuController::exitGame);
    run("key back\nframes 30");
    EXPECT_NE(world->find("QuestionExitGame(Clone)"), nullptr) << "asked again";
    const std::string first = key("space");
    EXPECT_TRUE(first == "yes" || first == "no") << first << ": the question's buttons take the focus, the menu's are under its cover";
    const std::string other = key(first == "yes" ? "right" : "left");
    EXPECT_NE(other, first);
    EXPECT_TRUE(other == "yes" || other == "no") << other;
}

// The question's button faces are drawn on its canvas, above their sprites: they light up under
// the pointer, and with the focus, one at a time.
TEST_F(KeyboardMenuTest, TheQuitQuestionsButtonsLightUpUnderThePointerAndWithTheFocus)
{
    enterMenu();
    run("key back\nframes 30");
    engine::GameObject* question = world->find("QuestionExitGame(Clone)");
    ASSERT_NE(question, nullptr);
    auto face = [&](const std::string& side) {
        return question->transform().find("Canvas")->find(side + "Face")->gameObject().getComponent<engine::Image>()->sprite;
    };
    auto lit = [&](const std::string& side) { return face(side) == "sprites/legacy/btn_" + side + "_hover"; };
    EXPECT_FALSE(lit("yes"));
    EXPECT_FALSE(lit("no"));

    const auto pointTo = [&](glm::vec2 at) {
        runner->schedule(1, [at] { engine::Input::moveTo(at); });
        run("frames 2");
    };
    pointTo(glm::vec2(question->transform().find("yes")->position()));
    EXPECT_TRUE(lit("yes"));
    EXPECT_FALSE(lit("no"));
    pointTo({0.0f, 2.2f});
    EXPECT_FALSE(lit("yes")) << "the pointer left it";

    const std::string first = key("space");
    ASSERT_TRUE(first == "yes" || first == "no") << first;
    const std::string second = first == "yes" ? "no" : "yes";
    EXPECT_TRUE(lit(first));
    EXPECT_FALSE(lit(second));
    EXPECT_EQ(key(first == "yes" ? "right" : "left"), second);
    EXPECT_TRUE(lit(second));
    EXPECT_FALSE(lit(first)) << "the focus took its light along";
}

// Each popup of the menu takes the focus to its own buttons, every one of them, and none of the
// menu's under its cover; its buttons answer the pointer's way the focus presses them.
TEST_F(KeyboardMenuTest, EveryMenuPopupsButtonsTakeTheFocusAndNoneBehindIt)
{
    struct Case {
        const char* opener;
        std::set<std::string> buttons;
    };
    const Case cases[] = {
        {"btAchievement", {"btClose"}},
        {"btPlusStamina", {"btBuyStamina", "btVideo", "btClose"}},
        {"btSetting", {"btMusic", "btSound", "btClose"}},
        {"btPlusDiamond", {"btVideo", "btClose"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener);
        enterMenu();
        run(std::string("click ") + c.opener + "\nframes 30");
        std::set<std::string> reached;
        for (const char* k : {"down", "right", "right", "down", "left", "left", "up", "up", "right", "down"}) {
            const nlohmann::json focus = key(k);
            ASSERT_TRUE(focus.is_string()) << k << ": the focus reaches no button";
            reached.insert(focus.get<std::string>());
        }
        EXPECT_EQ(reached, c.buttons);
        run("key back\nframes 30");
    }
}

// Gems bought through the focus: the popup's Buy button is not under the menu's shared cover.
TEST_F(KeyboardMenuTest, TheStaminaPopupsBuyButtonIsPressedByKeys)
{
    PlayerPrefs::SetFloat("Diamond", 4);
    PlayerPrefs::SetInt("Stamina", 3);
    enterMenu();
    run("click btPlusStamina\nframes 30");
    key("space");
    for (int i = 0; i < 4 && dump()["focus"] != "btBuyStamina"; ++i) key("left");
    ASSERT_EQ(dump()["focus"], "btBuyStamina");
    run("key enter\nframes 3");
    EXPECT_EQ(Player::Stamina(), 7);
    EXPECT_EQ(Player::Diamond, 0);
}

TEST_F(KeyboardMenuTest, EscapeClosesTheOpenPopupBeforeItAsksToQuit)
{
    enterMenu();
    const auto anyOpen = [this] {
        const PopupsControl& p = *PopupsControl::Instance();
        if (world->findObjectOfType<PlusStaminaControl>() != nullptr) return true;
        for (const engine::Component* c : {static_cast<const engine::Component*>(p._SettingControl.get()),
                                           static_cast<const engine::Component*>(p._handBookControl.get()),
                                           static_cast<const engine::Component*>(p._achievementControl.get()),
                                           static_cast<const engine::Component*>(p._ShopIapControl.get())})
            if (c != nullptr && c->gameObject().activeSelf()) return true;
        return false;
    };
    for (const char* opener : {"btSetting", "btHandBook", "btAchievement", "btPlusDiamond", "btPlusStamina"}) {
        SCOPED_TRACE(opener);
        run(std::string("click ") + opener + "\nframes 30");
        ASSERT_TRUE(anyOpen());
        run("key back\nframes 30");
        EXPECT_FALSE(anyOpen()) << "closed";
        EXPECT_FALSE(PopupsControl::Instance()->Mask->activeSelf());
        EXPECT_EQ(world->find("QuestionExitGame(Clone)"), nullptr) << "no question yet";
    }
    run("key back\nframes 30");
    EXPECT_NE(world->find("QuestionExitGame(Clone)"), nullptr);
}

} // namespace

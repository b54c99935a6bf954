/*
 * Tests stamina from the player's side: the menu's labels, the popup that sells stamina for gems
 * or a video, and the play button that spends it. The tests seed PlayerPrefs, have
 * Player::LoadInfoPlayer copy the stored values into Player's static state, load the menu scene
 * and then call the click handlers a button would. Results are read back from Player, from
 * PlayerPrefs and from the labels, so a change that reaches only one of them fails.
 */
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "frontend/MainMenuControl.h"
#include "frontend/MainMenuView.h"
#include "frontend/PlusStaminaControl.h"
#include "frontend/PopupToastControl.h"
#include "frontend/PopupsControl.h"
#include "profile/Player.h"
#include "tests/frontend/FlowFixture.h"

#include <string>
#include <vector>

using engine::PlayerPrefs;

namespace {

class StaminaTest : public FlowFixture {
protected:
    // The stored values have to be written before LoadInfoPlayer reads them, and the menu is
    // loaded only after that. A stored level of 3 makes level 4 the next to play. One frame passes
    // after the click before the popup is looked up.
    PlusStaminaControl& openPopup(int gems, int stamina)
    {
        PlayerPrefs::SetFloat("Diamond", static_cast<float>(gems));
        PlayerPrefs::SetInt("Stamina", stamina);
        PlayerPrefs::SetInt("LevelCurentKey", 3);
        Player::LoadInfoPlayer();
        load("NewMainMenu");
        the<MainMenuControl>().PlusStaminaClick();
        frames(1);
        return the<PlusStaminaControl>();
    }
    // The path must name an object in the loaded scene that carries a Text, as neither lookup is
    // checked.
    std::string label(const char* path) { return world->find(path)->getComponent<engine::Text>()->text(); }
};

TEST(MainMenuViewTest, LabelsReadAsThePlayerExpects)
{
    engine::World world;
    engine::GameObject* o = world.createObject("view");
    MainMenuView* view = o->addComponent<MainMenuView>();
    view->txtTimeStamina = o->addComponent<engine::Text>();
    // Minutes and seconds are not padded: 245 is 4 * 60 + 5 and reads "4 : 5", while 59 stays
    // below a minute and reads "0 : 59".
    const std::pair<int, const char*> times[] = {{245, "4 : 5"}, {125, "2 : 5"}, {300, "5 : 0"}, {59, "0 : 59"}, {0, "0 : 0"}};
    for (const auto& [time, text] : times) {
        view->SetTxtStaminaTime(time);
        EXPECT_EQ(view->txtTimeStamina->text(), text) << time;
    }
    // A view lacking some labels fills the ones it has: each number goes to its own label only.
    engine::GameObject* gems = world.createObject("gems");
    view->txtDiamond = gems->addComponent<engine::Text>();
    // This view was given no label for stamina or score, so both calls must pass without writing 3
    // or 5000 into the gem or time label.
    view->SetTxtStamina(3);
    view->SetTxtScore(5000);
    EXPECT_EQ(view->txtDiamond->text(), "");
    EXPECT_EQ(view->txtTimeStamina->text(), "0 : 0");
    view->SetTxtDiamond(42);
    EXPECT_EQ(view->txtDiamond->text(), "42");
    EXPECT_EQ(view->txtTimeStamina->text(), "0 : 0");
}

TEST_F(StaminaTest, GemsBuyStaminaOneForOneUpToTenAndBeyondTheLimit)
{
    struct Case {
        int gems, stamina, gemsAfter, staminaAfter;
        const char* label;
    };
    // A click moves the smaller of the gems held and ten. With 25 gems and 8 stamina, ten move: 15
    // gems stay and stamina becomes 18, over the 10 in the label. With no gems nothing changes.
    const Case cases[] = {
        {7, 0, 0, 7, "7/10"}, {25, 8, 15, 18, "18/10"}, {10, 0, 0, 10, "10/10"}, {0, 3, 0, 3, "3/10"}};
    for (const Case& c : cases) {
        PlusStaminaControl& popup = openPopup(c.gems, c.stamina);
        popup.BuyStaminaClick();
        EXPECT_EQ(Player::Diamond, c.gemsAfter) << c.gems;
        EXPECT_EQ(Player::Stamina(), c.staminaAfter) << c.gems;
        // The purchase must be stored as well as held in memory, or it would be lost at the next
        // LoadInfoPlayer.
        EXPECT_EQ(PlayerPrefs::GetFloat("Diamond"), static_cast<float>(c.gemsAfter));
        EXPECT_EQ(PlayerPrefs::GetInt("Stamina"), c.staminaAfter);
        EXPECT_EQ(label("txtStamina"), c.label);
        EXPECT_EQ(label("txtDiamond"), std::to_string(c.gemsAfter));
        EXPECT_TRUE(popup.gameObject().activeSelf());
    }
}

TEST_F(StaminaTest, BoughtStaminaPlaysALevel)
{
    // Five gems become five stamina, and starting the level takes one, which leaves 4.
    openPopup(5, 0).BuyStaminaClick();
    the<MainMenuControl>().PlayGameClick();
    frames(1);
    EXPECT_EQ(world->sceneName(), "Target");
    EXPECT_EQ(Player::Stamina(), 4);
}

TEST_F(StaminaTest, ThePopupGrowsOpenAndShrinksClosed)
{
    PlusStaminaControl& popup = openPopup(3, 0);
    // Only a frame has passed since the popup opened, so its content is still near the start of
    // its growth.
    EXPECT_LT(popup.obj->transform().localScale().x, 0.2f);
    seconds(0.35);
    EXPECT_FLOAT_EQ(popup.obj->transform().localScale().x, 1.0f);
    popup.CloseClick();
    seconds(0.35);
    EXPECT_EQ(world->find("PlusStamina"), nullptr);
}

TEST_F(StaminaTest, AWatchedVideoGivesTwoStamina)
{
    // Starting at 9 shows that the reward isn't cut at ten: 9 + 2 = 11.
    PlusStaminaControl& popup = openPopup(0, 9);
    // The handlers are called directly, in the order of a watched video: the reward first, then
    // the close. The frame after them lets the grant take effect.
    popup.HandleRewardVideo();
    popup.HandleRewardClosed();
    frames(1);
    EXPECT_EQ(Player::Stamina(), 11);
    EXPECT_EQ(PlayerPrefs::GetInt("Stamina"), 11);
    EXPECT_EQ(label("txtStamina"), "11/10");
    EXPECT_TRUE(popup.gameObject().activeSelf());

    // No video has been made ready here, so the request fails, is logged and must leave the
    // stamina at 11.
    popup.ViewVideoAdsClick();
    frames(1);
    EXPECT_TRUE(logged("[Checkpoint20190928]ShowRewardedvideo failed"));
    EXPECT_EQ(Player::Stamina(), 11);
}

} // namespace

// A level whose file can't be laid out would be an empty minute: the play button refuses it
// before it spends anything (with no stamina left too, rather than selling stamina for it), tells
// the player which level, and the log keeps the file and the problem.
TEST_F(StaminaTest, ABrokenLevelFileKeepsTheStaminaAndTheMenu)
{
    struct Case {
        const char* layout;
        const char* problem;
        int stamina;
    };
    // The third map is 2000000 tiles of 10 pixels, or 20000000 pixels, which the log prints as
    // 2e+07. The last case has no stamina, so it shows that the file is checked before the stamina
    // is.
    const Case cases[] = {
        {R"({"type": "map", "width": 80, "layers": [{"type": "objectgr)", "lv4.tmj: not valid JSON", 5},
        {R"({"type": "map", "width": 80, "height": 48})", "lv4.tmj: not a Tiled map", 5},
        {R"({"width": 2000000, "tilewidth": 10, "layers": []})", "lv4.tmj: the map is 2e+07 pixels wide", 5},
        {"", "lv4.tmj: not valid JSON", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        // The stored level is 3, so the play button goes for level 4, and that is the layout to
        // replace.
        useLayout(4, c.layout);
        PlayerPrefs::SetInt("Stamina", c.stamina);
        PlayerPrefs::SetInt("LevelCurentKey", 3);
        Player::LoadInfoPlayer();
        load("NewMainMenu");
        // Drops what loading the menu logged, so that the problem found below comes from the
        // click.
        engine::Log::takeRecent();
        the<MainMenuControl>().PlayGameClick();
        frames(1);
        const std::vector<std::string> lines = engine::Log::takeRecent();
        EXPECT_EQ(world->sceneName(), "NewMainMenu");
        EXPECT_EQ(Player::Stamina(), c.stamina);
        EXPECT_EQ(PlayerPrefs::GetInt("Stamina"), c.stamina);
        EXPECT_EQ(Player::LevelCurent, 3) << "the level about to be played is still the next one";
        EXPECT_TRUE(anyHolds(lines, c.problem)) << "the log names the file and what is wrong";
        const PopupToastControl& toast = *PopupsControl::Instance()->_PopupToastControl;
        EXPECT_TRUE(toast.gameObject().activeSelf()) << "the player is told";
        EXPECT_EQ(toast.text->text(), "Level 4 can't be played: its file is damaged");
        EXPECT_EQ(world->findObjectOfType<PlusStaminaControl>(), nullptr) << "no stamina is offered for it";
    }
}

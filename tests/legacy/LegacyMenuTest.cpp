/*
 * Drives the legacy menu and the screens around it: first-start defaults, the play button, the
 * quit question, the help and info pages, the loading bar and the offer to try again. The tests
 * set the store and the static fields, load a scene or create a popup, press buttons and then
 * compare the scene name, statics and stored values. The stored values must be written before the
 * menu loads, since it copies them into the statics. Tests about what covers what use real input
 * or the draw lists, because press reaches a button even under a page.
 */
#include "tests/legacy/LegacyMenuFixture.h"

#include "engine/input/Input.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/RenderPass.h"
#include "frontend/PopupToastControl.h"
#include "frontend/PopupsControl.h"
#include "inhabitants/ItemManager.h"
#include "legacy/Help.h"
#include "legacy/MenuController.h"
#include "legacy/NoTryAgain.h"
#include "legacy/TimeScript.h"
#include "legacy/loadingGame.h"
#include "profile/Player.h"

#include <algorithm>

using engine::PlayerPrefs;
using engine::PrefType;

namespace {

class LegacyMenuTest : public LegacyMenuFixture {
protected:
    // A press of the achievement or options button, then its panel closed again so the menu
    // draws its buttons once more.
    void secretPress(bool achievement)
    {
        // Both panels have to be closed again, as the next pressGui needs the menu's own buttons
        // to be drawn.
        if (achievement) {
            pressGui("btAchementStyle");
            press("close", world->find("Achievements(Clone)"));
        } else {
            pressGui("btOptionStyle");
            press("close", world->find("khung-setting"));
        }
        frames(1);
    }
};

TEST_F(LegacyMenuTest, AFirstStartWritesTheLegacyDefaultsAsIntegers)
{
    load("Menu");
    EXPECT_EQ(PlayerPrefs::GetInt("Diamond"), MenuController::defaultGems);
    EXPECT_EQ(MenuController::getKimCuong, MenuController::defaultGems);
    for (const char* key : {"Sound", "Music", "Language"}) EXPECT_EQ(PlayerPrefs::GetInt(key), 1) << key;
    // Checks the type as well as the name: a first start must not create a float "Diamond", which
    // belongs to the current profile.
    EXPECT_TRUE(PlayerPrefs::HasKey("ScoreHighest", PrefType::Int));
    EXPECT_FALSE(PlayerPrefs::HasKey("Diamond", PrefType::Float));
    EXPECT_TRUE(logged("Menu Screen"));
}

// Both buttons feed one counter. Nine presses leave the 10 default gems alone, the tenth adds 100
// and sets the counter back to 0, and the eleventh counts as 1 without paying.
TEST_F(LegacyMenuTest, TenSecretPressesInAnyMixGiveExactlyOneHundredGems)
{
    load("Menu");
    const bool mix[] = {true, false, false, true, true, false, true, false, false};
    for (bool achievement : mix) secretPress(achievement);
    EXPECT_EQ(legacyGems(), 10) << "nine presses give nothing";
    EXPECT_EQ(MenuController::hhhh, 9);
    secretPress(true);
    EXPECT_EQ(legacyGems(), 110);
    EXPECT_EQ(MenuController::getKimCuong, 110);
    EXPECT_EQ(MenuController::hhhh, 0);
    secretPress(false);
    EXPECT_EQ(MenuController::hhhh, 1) << "the eleventh starts a new count";
    EXPECT_EQ(legacyGems(), 110);
}

TEST_F(LegacyMenuTest, ThePlayButtonNeedsAGemThenStartsFreshResumesOrStartsOver)
{
    struct Case {
        const char* what;
        int gems, level, resume;
        const char* scene;
        bool startsOver;
    };
    // The first case could resume, yet stays in the menu, so the gem check comes first. The second
    // and third both lead to "Chap", but just the lost round wipes the score, level and bombs.
    const Case cases[] = {
        {"no gems", 0, 5, 1, "Menu", false},
        {"a new profile", 10, 0, 0, "Chap", false},
        {"a lost round not resumed", 10, 5, 0, "Chap", true},
        {"a round to resume", 10, 5, 1, "NewMainMenu", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a store file of its own and cleared statics, so nothing left by the case
        // before can decide the result.
        PlayerPrefs::open(dir.file(std::string(c.what) + ".sqlite"));
        engine::StaticFields::resetAll();
        PlayerPrefs::SetInt("Diamond", c.gems);
        PlayerPrefs::SetInt("Level", c.level);
        PlayerPrefs::SetInt("Resume", c.resume);
        PlayerPrefs::SetInt("NumBoom", 2);
        PlayerPrefs::SetFloat("ScorePlayer", 700.0f);
        load("Menu");
        // Makes sure the menu has taken the stored level and score into the statics before the
        // press, or the zeros expected below would prove nothing.
        ASSERT_EQ(Player::LevelCurent, c.level);
        ASSERT_EQ(Player::Score, 700);
        pressGui("btPlayStyle");
        // A scene asked for while drawing loads at the end of the next frame.
        frames(1);
        EXPECT_EQ(world->sceneName(), c.scene);
        if (c.startsOver) {
            EXPECT_EQ(Player::Score, 0);
            EXPECT_EQ(Player::ScoreNew, 0);
            EXPECT_EQ(Player::LevelCurent, 0);
            EXPECT_EQ(ItemManager::num, 0);
            EXPECT_EQ(PlayerPrefs::GetFloat("ScorePlayer"), 0.0f);
            EXPECT_EQ(PlayerPrefs::GetInt("Level"), 0);
            EXPECT_EQ(PlayerPrefs::GetInt("NumBoom"), 0);
        } else {
            EXPECT_EQ(PlayerPrefs::GetInt("Level"), c.level);
            EXPECT_EQ(PlayerPrefs::GetInt("NumBoom"), 2);
            EXPECT_EQ(PlayerPrefs::GetFloat("ScorePlayer"), 700.0f);
        }
    }
}

// The legacy menu's fresh start and start-over play level 1's ground: with that file broken they
// stay in the menu and reset nothing; a round to resume goes to the main menu, which checks its own.
TEST_F(LegacyMenuTest, ThePlayButtonStartsNothingOnABrokenFirstLevelFile)
{
    // The JSON breaks off inside the objects array, so the parser has to reject it.
    useLayout(1, R"({"type": "map", "layers": [{"type": "objectgroup", "objects": [)");
    for (int level : {0, 5}) { // a new profile, a lost round not resumed
        SCOPED_TRACE(level);
        PlayerPrefs::SetInt("Diamond", 10);
        PlayerPrefs::SetInt("Level", level);
        PlayerPrefs::SetInt("Resume", 0);
        PlayerPrefs::SetFloat("ScorePlayer", 700.0f);
        load("Menu");
        // Empties the log after the menu has loaded, so the lines checked below come from the
        // press.
        engine::Log::takeRecent();
        pressGui("btPlayStyle");
        frames(1);
        EXPECT_EQ(world->sceneName(), "Menu");
        const std::vector<std::string> lines = engine::Log::takeRecent();
        for (const char* told : {"lv1.tmj: not valid JSON", "toast: Level 1 can't be played: its file is damaged"})
            EXPECT_TRUE(anyHolds(lines, told)) << told;
        EXPECT_TRUE(PopupsControl::ToastShown()) << "the player sees it, the menu's buttons kept off it";
        EXPECT_EQ(Player::LevelCurent, level);
        EXPECT_EQ(PlayerPrefs::GetFloat("ScorePlayer"), 700.0f) << "the run is not started over";
        // The extra 0.1 second carries the clock safely past the end of the notice.
        seconds(PopupToastControl::shownSeconds + 0.1);
        EXPECT_FALSE(PopupsControl::ToastShown()) << "the buttons come back with the notice gone";
    }
}

// Covers both ways of declining. First the "no" button closes the question, then a second back key
// does, and exitGame must be false again after both.
TEST_F(LegacyMenuTest, TheBackKeyAsksToQuitOnceAndNoClosesTheQuestion)
{
    load("Menu");
    engine::Input::pressBack();
    frames(2);
    EXPECT_TRUE(MenuController::exitGame);
    EXPECT_EQ(count("QuestionExitGame(Clone)"), 1);
    seconds(1.0);
    press("no", world->find("QuestionExitGame(Clone)"));
    frames(1);
    EXPECT_FALSE(MenuController::exitGame);
    EXPECT_EQ(count("QuestionExitGame(Clone)"), 0);
    engine::Input::pressBack();
    frames(2);
    engine::Input::pressBack();
    frames(2);
    EXPECT_EQ(count("QuestionExitGame(Clone)"), 0) << "the second back key answered the question";
    EXPECT_FALSE(MenuController::exitGame);
}

TEST_F(LegacyMenuTest, HelpAndInfoPagesNeverOpenTwiceOrTogether)
{
    load("Menu");
    press("help");
    frames(1);
    // press calls the handlers directly, so the buttons themselves must refuse these two while a
    // page is open or opening.
    press("help");
    press("info");
    frames(1);
    EXPECT_EQ(count("Help(Clone)"), 1);
    EXPECT_EQ(count("Info(Clone)"), 0);
    // Waits for the page to finish opening, since Help::stop is set by then and the exit button is
    // pressed next.
    seconds(1.0);
    EXPECT_TRUE(MenuController::setting) << "the open help page holds the menu's buttons";
    EXPECT_TRUE(Help::stop);
    press("exit", world->find("Help(Clone)"));
    seconds(1.0);
    EXPECT_EQ(count("Help(Clone)"), 0);
    EXPECT_FALSE(MenuController::setting);

    press("info");
    frames(1);
    press("info");
    press("help");
    frames(1);
    EXPECT_EQ(count("Info(Clone)"), 1);
    EXPECT_EQ(count("Help(Clone)"), 0);
    EXPECT_EQ(world->find("KimCuong"), nullptr) << "the gem counter hides under the info page";
    press("close", world->find("Info(Clone)"));
    frames(1);
    EXPECT_EQ(count("Info(Clone)"), 0);
    EXPECT_NE(world->find("KimCuong"), nullptr);
    EXPECT_NE(world->find("diamond"), nullptr);
}

// The info page's credits slide from below the board to above it; they show only within the
// board's inner area, never over its frame or beside it (they once spilled out at both ends).
TEST_F(LegacyMenuTest, TheInfoPagesSlidingCreditsStayOnTheBoard)
{
    load("Menu");
    press("info");
    // Gives the first queued draw of that picture. When there is none, it returns an empty
    // SpriteDraw, which the assertions on the sprite name turn into a failure.
    const auto drawOf = [](const std::string& sprite) {
        const auto& sprites = engine::DrawQueue::sprites();
        const auto named = [&](const engine::SpriteDraw& d) { return d.sprite == sprite; };
        const auto found = std::find_if(sprites.begin(), sprites.end(), named);
        return found != sprites.end() ? *found : engine::SpriteDraw{};
    };
    // The waits add up, so the second look comes 1501 frames after the first frame was asked for.
    for (int wait : {1, 1500}) { // just above the bottom, then near the top
        SCOPED_TRACE(wait);
        frames(wait);
        // Clearing first leaves the queue with the draws of this moment alone, not those of
        // earlier frames.
        engine::DrawQueue::clear();
        engine::RenderPass::collect(*world);
        const engine::SpriteDraw credits = drawOf("sprites/legacy/info_credits");
        const engine::SpriteDraw board = drawOf("sprites/legacy/board_panel");
        ASSERT_FALSE(credits.sprite.empty());
        ASSERT_FALSE(board.sprite.empty());
        const glm::vec2 boardMin = board.center - board.size * 0.5f;
        const glm::vec2 boardMax = board.center + board.size * 0.5f;
        const glm::vec2 creditsMin = credits.center - glm::abs(credits.size) * 0.5f;
        const glm::vec2 creditsMax = credits.center + glm::abs(credits.size) * 0.5f;
        // Guards the test itself: if the credits lay wholly inside the board at this moment, the
        // clip would have nothing to cut off.
        EXPECT_TRUE(creditsMin.y < boardMin.y || creditsMax.y > boardMax.y) << "the picture reaches past the board";
        ASSERT_TRUE(credits.clip.enabled);
        // Strictly inside on all four sides, because a clip equal to the board would still let the
        // credits run over its frame.
        EXPECT_GT(credits.clip.min.x, boardMin.x);
        EXPECT_GT(credits.clip.min.y, boardMin.y);
        EXPECT_LT(credits.clip.max.x, boardMax.x);
        EXPECT_LT(credits.clip.max.y, boardMax.y);
    }
}

// The achievements board's dark veil takes the pointer: the help and info buttons it lies over
// open nothing while the board is up (their pages once opened over it, its rows showing through).
TEST_F(LegacyMenuTest, TheAchievementsBoardHoldsTheHelpAndInfoButtonsBehindIt)
{
    load("Menu");
    pressGui("btAchementStyle");
    ASSERT_EQ(count("Achievements(Clone)"), 1);
    // Sends a real pointer press at the button's position, so the veil lying over it can take the
    // press. The direct handler calls of press would go past the veil.
    const auto tapOn = [this](const char* name) {
        engine::Input::press(glm::vec2(world->find(name)->transform().position()));
        frames(1);
        engine::Input::release();
        frames(1);
    };
    for (const char* button : {"help", "info"}) {
        tapOn(button);
        EXPECT_EQ(count("Help(Clone)") + count("Info(Clone)"), 0) << button;
    }
    press("close", world->find("Achievements(Clone)"));
    frames(1);
    // The control case: the same tap opens the page once the board is closed, so the silence
    // before was due to the board.
    tapOn("help");
    EXPECT_EQ(count("Help(Clone)"), 1) << "with the board gone the button works again";
}

// The menu's immediate-mode buttons and gem counter are drawn over every sprite: while the
// info or help page is up, even as it grows open, they are not drawn (so the buttons take no
// press), and the back key is the page's alone: it never also asks to quit. The help page
// answers it once it is open.
TEST_F(LegacyMenuTest, AnOpenPageCoversTheMenusButtonsAndTakesTheBackKeyAlone)
{
    struct Case {
        const char* button;
        const char* page;
        // The info page answers the back key while it is still growing, whereas the help page
        // ignores it until it is open and needs a second press.
        bool closesWhileGrowing;
    };
    const auto buttonsDrawn = [] {
        int n = 0;
        // The style prefix picks out the menu's own buttons from whatever else the GUI has drawn.
        // The menu shows three of them.
        for (const auto& b : engine::GUI::drawnButtons()) n += b.style.starts_with("bt") ? 1 : 0;
        return n;
    };
    for (const Case c : {Case{"info", "Info(Clone)", true}, Case{"help", "Help(Clone)", false}}) {
        SCOPED_TRACE(c.page);
        load("Menu");
        frames(1);
        ASSERT_EQ(buttonsDrawn(), 3);
        press(c.button);
        frames(2);
        EXPECT_EQ(buttonsDrawn(), 0) << "the buttons show through the page";
        EXPECT_EQ(world->find("KimCuong"), nullptr) << "the gem counter shows over the page";
        // Sent two frames after the page was opened, while it is still growing.
        engine::Input::pressBack();
        frames(2);
        EXPECT_EQ(count("QuestionExitGame(Clone)"), 0) << "the press was the page's";
        EXPECT_FALSE(MenuController::exitGame);
        seconds(1.0);
        if (!c.closesWhileGrowing) {
            ASSERT_EQ(count(c.page), 1);
            engine::Input::pressBack();
            seconds(1.0);
        }
        EXPECT_EQ(count(c.page), 0);
        EXPECT_EQ(count("QuestionExitGame(Clone)"), 0);
        frames(1);
        EXPECT_EQ(buttonsDrawn(), 3) << "back once the page has gone";
        EXPECT_NE(world->find("KimCuong"), nullptr);
    }
}

// The width follows 421 * frame / 600 rounded down and stops at 421: frame 300 gives 210.5, so
// 210, and frame 900 still gives 421.
TEST_F(LegacyMenuTest, TheLoadingBarFillsIn600FramesThenOpensTheMenu)
{
    const std::pair<int, int> widths[] = {{0, 0}, {1, 0}, {2, 1}, {300, 210}, {599, 420}, {600, 421}, {900, 421}};
    for (const auto& [frame, width] : widths) EXPECT_EQ(loadingGame::fillWidth(frame), width) << frame;

    load("LegacyLoading");
    frames(598);
    EXPECT_EQ(world->sceneName(), "LegacyLoading");
    // The counter is one ahead of the 598 frames run here, so the next frame is the 600th and
    // opens the menu.
    EXPECT_EQ(world->findObjectOfType<loadingGame>()->frames, 599);
    frames(1);
    EXPECT_EQ(world->sceneName(), "Menu");
    EXPECT_EQ(world->findObjectOfType<loadingGame>(), nullptr);
}

class TryAgainTest : public LegacyMenuFixture {
protected:
    // Starts from a score of 5000 and 6 bombs, which match none of the expected results, so a
    // value that giving up forgot to replace shows at once.
    void giveUpAt(int level)
    {
        Player::LevelCurent = level;
        Player::Score = Player::ScoreNew = 5000;
        ItemManager::num = 6;
        world->instantiate("TryAgain", glm::vec3(0.0f));
        frames(1);
        press("no", world->find("TryAgain(Clone)"));
        frames(1);
    }
};

TEST_F(TryAgainTest, GivingUpFallsBackToTheCheckpointOfTheFifthLevelBelow)
{
    // The checkpoint is the level just below the last multiple of five, and never less than 0.
    // Level 12 goes down to 10 and then to 9, level 5 gives 4, and level 4 gives 0.
    const std::pair<int, int> checkpoints[] = {{0, 0}, {4, 0}, {5, 4}, {9, 4}, {10, 9}, {12, 9}, {15, 14}};
    for (const auto& [level, checkpoint] : checkpoints) EXPECT_EQ(NoTryAgain::checkpointOf(level), checkpoint) << level;

    // The saved score and bombs carry the checkpoint's number in their keys, so giving up at level
    // 12 reads the two that end in 9.
    PlayerPrefs::SetInt("MocScore9", 1234);
    PlayerPrefs::SetInt("NumBoom9", 3);
    giveUpAt(12);
    EXPECT_EQ(Player::LevelCurent, 9);
    EXPECT_EQ(Player::Score, 1234);
    EXPECT_EQ(Player::ScoreNew, 1234);
    EXPECT_EQ(ItemManager::num, 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 9);
    EXPECT_EQ(PlayerPrefs::GetInt("NumBoom"), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("ScorePlayer"), 1234.0f);
    // The log line counts as well, since it shows that the shop was asked for even where that
    // scene can't be loaded.
    EXPECT_TRUE(world->sceneName() == "Shop" || logged("scene 'Shop' could not be loaded"));
}

TEST_F(TryAgainTest, GivingUpBelowLevelFiveStartsOverAtTheTarget)
{
    // A trap: checkpoint 0 has a saved score, but a start over must give 0, not 999.
    PlayerPrefs::SetInt("MocScore0", 999);
    giveUpAt(4);
    EXPECT_EQ(Player::LevelCurent, 0);
    EXPECT_EQ(Player::Score, 0);
    EXPECT_EQ(Player::ScoreNew, 0);
    EXPECT_EQ(ItemManager::num, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("NumBoom"), 0);
    EXPECT_EQ(world->sceneName(), "Target");
}

// The price is 2 gems. With 1 the press takes nothing and the offer stays open, though the
// go-to-menu question is cleared all the same. With 5 it leaves 3, restores the stored score of
// 800 and goes to the main menu.
TEST_F(TryAgainTest, PlayingAgainCostsTwoGemsAndNeedsThem)
{
    PlayerPrefs::SetInt("Diamond", 1);
    // Set to true beforehand, so that finding questionGoMenu false later shows that the press
    // cleared it.
    TimeScript::questionGoMenu = true;
    TimeScript::questionTryAgain = true;
    world->instantiate("TryAgain", glm::vec3(0.0f));
    frames(1);
    press("yes", world->find("TryAgain(Clone)"));
    frames(1);
    EXPECT_EQ(legacyGems(), 1);
    EXPECT_FALSE(TimeScript::questionGoMenu);
    EXPECT_EQ(count("TryAgain(Clone)"), 1) << "too poor: the offer stays";

    PlayerPrefs::SetInt("Diamond", 5);
    PlayerPrefs::SetFloat("ScorePlayer", 800.0f);
    Player::LevelCurent = 7;
    press("yes", world->find("TryAgain(Clone)"));
    frames(1);
    EXPECT_EQ(legacyGems(), 3);
    EXPECT_EQ(Player::Score, 800);
    EXPECT_EQ(Player::ScoreNew, 800);
    EXPECT_TRUE(logged("legacy gems: 3"));
    EXPECT_TRUE(world->sceneName() == "NewMainMenu");
}

} // namespace

/*
 * Plays the legacy popups against simulated back presses and button presses, then checks which
 * objects exist, the shared TimeScript flags and the stored preferences. One test builds its own
 * popups and screens and lets them compete for a single press; the others instantiate prefabs and
 * step the world between action and check. The TimeScript flags are static and not tied to an
 * object, so a test that depends on one sets it by hand before it acts.
 */
#include "tests/legacy/LegacyMenuFixture.h"

#include "legacy/LegacyPopup.h"
#include "legacy/MenuPauseScript.h"
#include "legacy/TimeScript.h"
#include "legacy/questionZoom.h"
#include "profile/Player.h"

#include <string>
#include <vector>

using engine::PlayerPrefs;

namespace {

using LegacyPopupsTest = LegacyMenuFixture;

// Answers the back key as a popup's close button does (closing its popup at once, as the
// popups do) or, outside any popup, as a screen asking its question does.
class BackAnswer : public engine::Component {
public:
    int* answers = nullptr;
    void Update() override
    {
        // A popup's answering object is a child of the popup's root, while the screen's has no
        // parent, so the parent alone decides which question is asked.
        engine::Transform* popup = transform().parent();
        const bool taken = popup == nullptr ? LegacyPopup::takeBackForScreen(gameObject().world()) : LegacyPopup::takeBackFor(gameObject());
        if (!taken) return;
        ++*answers;
        // The parent is destroyed, not just this object, because the root is what carries
        // LegacyPopup and so counts as the open popup.
        if (popup != nullptr) gameObject().world().destroy(&popup->gameObject());
    }
};

// One back press does one thing, whichever of the screen and its popups the frame updates
// first: the newest open popup closes, nothing behind it answers, and the screen answers
// only when no popup is open.
TEST_F(LegacyPopupsTest, OneBackPressGoesToTheNewestPopupWhateverTheUpdateOrder)
{
    struct Case {
        const char* order; // s: the screen, p: a popup, in the order they are made and updated
        std::vector<int> answers; // by the same order
    };
    // In "pps" the popup at index 1 is the newest, so the answers are {0, 1, 0}; in "psp" it is
    // the one at index 2, updated after the screen, giving {0, 0, 1}.
    const Case cases[] = {
        {"s", {1}}, {"sp", {0, 1}}, {"ps", {1, 0}}, {"spp", {0, 0, 1}}, {"pps", {0, 1, 0}}, {"psp", {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        const std::string order = c.order;
        // Sized once and never grown, since each BackAnswer keeps a pointer to its own element.
        std::vector<int> answers(order.size(), 0);
        std::vector<engine::Ref<engine::GameObject>> made;
        for (std::size_t i = 0; i < order.size(); ++i) {
            engine::GameObject* root = world->createObject(order[i] == 's' ? "screen" : "popup");
            engine::GameObject* answering = root;
            if (order[i] == 'p') {
                root->addComponent<LegacyPopup>();
                answering = world->createObject("close");
                answering->transform().setParent(&root->transform());
            }
            answering->addComponent<BackAnswer>()->answers = &answers[i];
            made.push_back(root);
        }
        frames(1);
        EXPECT_EQ(LegacyPopup::anyOpen(*world), order.find('p') != std::string::npos);
        engine::Input::pressBack();
        frames(1);
        EXPECT_EQ(answers, c.answers);
        // The components point into this pass's answers, so their objects have to go before the
        // vector does; a leftover screen or popup would also compete for the next case's press.
        for (const auto& root : made) world->destroy(root.get());
        frames(1);
    }
}

TEST_F(LegacyPopupsTest, ThePauseBoardSettlesAndResumesTheRoundOnceItHasSlidAway)
{
    // Set by hand because the board is instantiated directly here, without a running round that
    // would have paused.
    TimeScript::paused = true;
    engine::GameObject* board = world->instantiate("prefabs/boadMenu", {0.0f, 5.0f, 0.0f});
    seconds(1.0);
    MenuPauseScript& pause = *board->getComponent<MenuPauseScript>();
    EXPECT_TRUE(pause.stop);
    EXPECT_FALSE(pause.down);
    EXPECT_FLOAT_EQ(board->transform().position().y, MenuPauseScript::restY);

    // The same button is pressed twice: with the question flag set the press is ignored and stop
    // stays true, and once the flag is cleared it starts the board's way out.
    TimeScript::questionGoMenu = true;
    press("resume", board);
    EXPECT_TRUE(pause.stop) << "a question popup is open";
    TimeScript::questionGoMenu = false;
    press("resume", board);
    EXPECT_FALSE(pause.stop);
    EXPECT_TRUE(TimeScript::paused) << "the round waits for the board to leave";
    seconds(1.0);
    EXPECT_EQ(count("boadMenu(Clone)"), 0);
    EXPECT_FALSE(TimeScript::paused);
}

TEST_F(LegacyPopupsTest, TheBoardsHomeButtonAsksOnceAndNoPutsTheMagnetBack)
{
    // A plain object with this name is enough: find returns null while it is hidden and returns it
    // again after the question closes.
    world->createObject("magnet");
    engine::GameObject* board = world->instantiate("prefabs/boadMenu", {0.0f, 5.0f, 0.0f});
    frames(1);
    press("home", board);
    press("home", board);
    frames(1);
    EXPECT_TRUE(TimeScript::questionGoMenu);
    EXPECT_EQ(count("QuestionBackMenu(Clone)"), 1);
    EXPECT_EQ(world->find("magnet"), nullptr) << "hidden while the question is open";

    engine::Input::pressBack();
    frames(2);
    EXPECT_EQ(count("QuestionBackMenu(Clone)"), 0);
    EXPECT_FALSE(TimeScript::questionGoMenu);
    EXPECT_NE(world->find("magnet"), nullptr);
}

TEST_F(LegacyPopupsTest, LeavingForTheMenuGivesBackOnlyARoundThatWasStillRunning)
{
    // Key and field both start at 6, and no level scene is loaded, so there is no round to give
    // back and the stored level has to stay as it is.
    PlayerPrefs::SetInt("Level", 6);
    Player::LevelCurent = 6;
    TimeScript::questionGoMenu = true;
    world->instantiate("QuestionBackMenu", glm::vec3(0.0f));
    frames(1);
    press("yes", world->find("QuestionBackMenu(Clone)"));
    frames(1);
    EXPECT_EQ(world->sceneName(), "Menu");
    EXPECT_FALSE(TimeScript::questionGoMenu);
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 6) << "no round was running";
}

TEST_F(LegacyPopupsTest, RestartingStartsTheRunOverAtTheTarget)
{
    // Everything the restart clears starts at a value other than zero, so the zeros below can only
    // come from the restart.
    PlayerPrefs::SetInt("Level", 6);
    PlayerPrefs::SetInt("NumBoom", 2);
    Player::LevelCurent = 6;
    Player::Score = Player::ScoreNew = 900;
    world->instantiate("QuestionRestart", glm::vec3(0.0f));
    frames(1);
    press("yes", world->find("QuestionRestart(Clone)"));
    frames(1);
    EXPECT_EQ(world->sceneName(), "Target");
    EXPECT_EQ(Player::Score, 0);
    EXPECT_EQ(Player::ScoreNew, 0);
    // The default of -1 tells a stored zero from a key that is missing.
    EXPECT_EQ(PlayerPrefs::GetFloat("ScorePlayer", -1.0f), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("Level", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("NumBoom", -1), 0);
}

TEST_F(LegacyPopupsTest, QuestionPopupsGrowOpenThenDropTheirZoom)
{
    engine::GameObject* popup = world->instantiate("QuestionTryAgain", glm::vec3(0.0f));
    // A quarter of a second falls within the growth; by 0.75 seconds in all the scale is exactly
    // 1, not merely close to it, and the zoom component has removed itself.
    seconds(0.25);
    EXPECT_GT(popup->transform().localScale().x, 0.3f);
    EXPECT_LT(popup->transform().localScale().x, 1.0f);
    seconds(0.5);
    EXPECT_EQ(popup->transform().localScale().x, 1.0f);
    EXPECT_EQ(popup->getComponent<questionZoom>(), nullptr);
}

} // namespace

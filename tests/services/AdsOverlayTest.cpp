/*
 * Plays the house ads over the main menu and checks what is on screen, what reaches the menu and
 * what the player earns. The menu is entered with known stamina and diamonds; ads then load either
 * when a test answers the request or, in timed mode, by themselves while the test waits for the
 * service to go idle. Parts of the overlay are found by their path of names and tapped at their
 * canvas position. A video's reward is earned when its countdown ends and paid out after the
 * close.
 */
#include "tests/frontend/FlowFixture.h"

#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "frontend/MainMenuControl.h"
#include "profile/Player.h"
#include "services/AdRewardedVideo.h"
#include "services/AdService.h"
#include "services/GameSettings.h"
#include "services/GoogleAdsMob.h"
#include "services/HouseAdOverlay.h"

#include <sstream>

using engine::PlayerPrefs;

namespace {

// The house ads over the main menu, tapped with the pointer as a player would.
class AdsOverlayTest : public FlowFixture {
protected:
    MainMenuControl& enterMenu()
    {
        // The stored values must be written before LoadInfoPlayer() reads them, and both come
        // before the menu opens. Later checks count on 5 stamina and 10 diamonds.
        PlayerPrefs::SetInt("Stamina", 5);
        PlayerPrefs::SetFloat("Diamond", 10);
        Player::LoadInfoPlayer();
        load("NewMainMenu");
        return the<MainMenuControl>();
    }
    // The menu's video button pressed with a house video of `seconds` loaded.
    void startVideo(double seconds)
    {
        // The mode and settings are in place before the menu opens, so they hold for the loads
        // made from then on; a failure chance of 0 makes the load certain.
        AdService::setTimed(true);
        GameSettings::adLoadFailureChance = 0.0;
        GameSettings::rewardedVideoSeconds = seconds;
        MainMenuControl& menu = enterMenu();
        AdService::waitUntilIdle();
        // A failed assertion leaves only this helper, which is why the tests call it inside
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(AdRewardedVideo::Instance()->IsLoaded());
        menu.ViewVideoAdsClick();
    }
    std::string countdown() { return part("video/countdown")->getComponent<engine::Text>()->text(); }
    // A part of the overlay by its path of names ("video/btClose"), shown or not.
    engine::GameObject* part(const std::string& path)
    {
        // Goes down one name at a time: "video/btClose" finds "video" under the root, then
        // "btClose" under that. A name that isn't found ends the walk with null. Hidden parts are
        // returned too, so shown() has to ask about visibility separately.
        engine::GameObject* root = world->find(HouseAdOverlay::objectName);
        engine::Transform* at = root ? &root->transform() : nullptr;
        std::stringstream names(path);
        std::string name;
        while (at != nullptr && std::getline(names, name, '/')) at = at->find(name);
        return at ? &at->gameObject() : nullptr;
    }
    bool shown(const std::string& path)
    {
        engine::GameObject* object = part(path);
        return object != nullptr && object->activeInHierarchy();
    }
    void tap(const glm::vec2& canvasPoint)
    {
        // The overlay is laid out in canvas units, but the pointer is given in world units.
        const glm::vec2 at = engine::Screen::canvasToWorld(canvasPoint);
        engine::Input::press(at);
        frames(1);
        engine::Input::release();
        // The click's frame, then one for the screen to follow it.
        frames(2);
    }
    glm::vec2 centreOf(const std::string& path) { return part(path)->getComponent<engine::UIRect>()->canvasBox()->center; }
};

TEST_F(AdsOverlayTest, TheBannerShowsOnceLoadedAndAFullScreenAdCoversIt)
{
    enterMenu();
    // The request is still unanswered at this point, so there is no banner to show.
    EXPECT_FALSE(shown("bannerBottom"));
    AdService::answerLoads(AdKind::Banner, true);
    frames(1);
    EXPECT_TRUE(shown("bannerBottom"));
    EXPECT_FALSE(shown("bannerTop"));

    AdService::answerLoads(AdKind::Interstitial, true);
    GoogleAdsMob::myInstance->ShowInterstitial();
    frames(1);
    EXPECT_TRUE(shown("interstitial"));
    EXPECT_FALSE(shown("bannerBottom"));
    tap(centreOf("interstitial/btClose"));
    EXPECT_FALSE(shown("interstitial"));
    EXPECT_TRUE(shown("bannerBottom")) << "the banner stays";
}

// The clip's miner and cart stood out above its picture, right over the level's own miner and
// cart: every picture of the clip stays inside the clip's frame through a whole loop.
TEST_F(AdsOverlayTest, TheVideosClipStaysInsideItsFrame)
{
    MainMenuControl& menu = enterMenu();
    AdService::answerLoads(AdKind::RewardedVideo, true);
    menu.ViewVideoAdsClick();
    frames(1);
    ASSERT_TRUE(shown("video"));
    const engine::CanvasBox ground = *part("video/clip/ground")->getComponent<engine::UIRect>()->canvasBox();
    const engine::CanvasBox sky = *part("video/clip/surface")->getComponent<engine::UIRect>()->canvasBox();
    // The frame is the box around ground and sky together: the smaller of their lower corners and
    // the larger of their upper ones.
    const glm::vec2 lo = glm::min(ground.min(), sky.min());
    const glm::vec2 hi = glm::max(ground.max(), sky.max());
    const char* pictures[] = {"cart", "miner", "catch", "catch/hook", "line", "gemLeft", "goldRight"};
    // One loop at 60 frames a second plus two more, so the jump back to the start is checked as
    // well.
    for (int frame = 0; frame < static_cast<int>(HouseAdOverlay::clipLoopSeconds * 60.0f) + 2; ++frame) {
        for (const char* name : pictures) {
            // Read again in each frame because the pictures move; the 0.01 in the checks allows
            // for rounding.
            const engine::CanvasBox box = *part(std::string("video/clip/") + name)->getComponent<engine::UIRect>()->canvasBox();
            EXPECT_GE(box.min().x, lo.x - 0.01f) << name << " frame " << frame;
            EXPECT_LE(box.max().x, hi.x + 0.01f) << name << " frame " << frame;
            EXPECT_GE(box.min().y, lo.y - 0.01f) << name << " frame " << frame;
            EXPECT_LE(box.max().y, hi.y + 0.01f) << name << " frame " << frame;
        }
        frames(1);
    }
}

TEST_F(AdsOverlayTest, TapsOnAFullScreenAdNeverReachTheGameBehindIt)
{
    MainMenuControl& menu = enterMenu();
    AdService::answerLoads(AdKind::RewardedVideo, true);
    menu.ViewVideoAdsClick();
    frames(1);
    ASSERT_TRUE(shown("video"));

    // A game button right under the close button, and the menu's own play button.
    engine::GameObject* trap = world->createObject("trap");
    trap->addComponent<engine::Canvas>();
    engine::GameObject* under = world->createObject("under");
    under->transform().setParent(&trap->transform());
    under->transform().setLocalPosition(glm::vec3(centreOf("video/btClose"), 0.0f));
    under->addComponent<engine::UIRect>()->size = {120.0f, 120.0f};
    engine::Button* button = under->addComponent<engine::Button>();
    // Wired like the menu's own play button, so a tap that got through would show up as a change
    // of scene or a loss of stamina.
    button->target = &menu.gameObject();
    button->action = "PlayGameClick";
    engine::GameObject* play = nullptr;
    for (engine::Button* b : world->findObjectsOfType<engine::Button>()) {
        // Leaves out the trap, which has the same action, so that the menu's real button is found.
        if (b->action == "PlayGameClick" && b != button) play = &b->gameObject();
    }
    ASSERT_NE(play, nullptr);

    tap(play->getComponent<engine::UIRect>()->canvasBox()->center);
    EXPECT_TRUE(shown("video")) << "the clip goes on";
    tap(centreOf("video/btClose"));
    EXPECT_FALSE(shown("video"));
    EXPECT_EQ(AdService::fullScreen(), nullptr);
    // Gives a play press that slipped through time to take effect before the scene is checked.
    frames(2);
    EXPECT_EQ(world->sceneName(), "NewMainMenu") << "no play press got through";
    EXPECT_EQ(Player::Stamina(), 5);
}

TEST_F(AdsOverlayTest, PlayedInTheWindowAVideoLoadsCountsDownRewardsAndGrantsAfterTheClose)
{
    ASSERT_NO_FATAL_FAILURE(startVideo(2.0));
    frames(1);
    EXPECT_EQ(countdown(), "Reward in 2");
    seconds(1.5);
    // The seconds left are rounded up: 0.5 s left reads as 1, and the 1.5 s left in the next test
    // as 2.
    EXPECT_EQ(countdown(), "Reward in 1");
    // Brings the total to 2.1 s, just past the end of the two-second video.
    seconds(0.6);
    AdService::waitUntilIdle();
    EXPECT_TRUE(logged("[Checkpoint20190928]HandleRewardVideo Called!!!"));
    frames(1);
    EXPECT_EQ(countdown(), "Reward earned!");
    EXPECT_EQ(Player::Diamond, 10) << "nothing before the close";

    tap(centreOf("video/btClose"));
    AdService::waitUntilIdle();
    frames(1);
    // The video pays 3 diamonds on top of the 10 the menu was entered with.
    EXPECT_EQ(Player::Diamond, 13);
}

TEST_F(AdsOverlayTest, TheVideosCountdownHoldsWhileTheGameIsInTheBackground)
{
    ASSERT_NO_FATAL_FAILURE(startVideo(2.0));
    seconds(0.5);
    ASSERT_EQ(countdown(), "Reward in 2");

    world->applicationPause(true);
    // Longer than the whole video, so a countdown that ran on in the background would have
    // finished by now.
    seconds(3.0);
    AdService::waitUntilIdle();
    EXPECT_EQ(countdown(), "Reward in 2");
    EXPECT_FALSE(logged("[Checkpoint20190928]HandleRewardVideo Called!!!")) << "nothing was watched";

    world->applicationPause(false);
    // With the 0.5 s from before the pause this makes 2.1 s of watching, just enough to finish.
    seconds(1.6);
    AdService::waitUntilIdle();
    frames(1);
    EXPECT_EQ(countdown(), "Reward earned!") << "it goes on from where it was";
}

TEST_F(AdsOverlayTest, ClosedBeforeTheCountdownEndsTheVideoEarnsNothing)
{
    AdService::setTimed(true);
    GameSettings::rewardedVideoSeconds = 2.0;
    MainMenuControl& menu = enterMenu();
    AdService::waitUntilIdle();
    menu.ViewVideoAdsClick();
    seconds(1.0);
    tap(centreOf("video/btClose"));
    // Closed at about 1 s of 2; waiting two seconds more goes past the moment when the countdown
    // would have ended, so a late reward would be noticed.
    seconds(2.0);
    AdService::waitUntilIdle();
    frames(1);
    EXPECT_FALSE(logged("[Checkpoint20190928]HandleRewardBasedVideoRewarded"));
    EXPECT_EQ(Player::Diamond, 10);
}

} // namespace

/*
 * Opens the settings and pause popups over a running level and checks what they change: the
 * volumes, the level clock, the shared cover, the player's money and the scene. Both popups show
 * the same volumes, held in AudioManager's statics and in PlayerPrefs. A press takes effect at
 * once or in the next frame, while fades and closing need popupSeconds, so tests step past that
 * time before they look at the popup again. The later tests cover when the back key may pause and
 * when a tip or the level's end comes first.
 */
#include "tests/frontend/PopupFixture.h"

#include "audio/AudioManager.h"
#include "engine/input/Input.h"
#include "engine/input/KeyBindings.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "frontend/SettingControl.h"

#include <algorithm>

using engine::PlayerPrefs;

namespace {

class SettingsPauseTest : public PopupFixture {
protected:
    SettingControl& settings() { return *host()._SettingControl; }
    // Looks through the channels playing at the moment of the call, so whatever starts or stops a
    // sound must already have run.
    static bool playing(const std::string& channel)
    {
        const std::vector<std::string> names = AudioManager::Instance()->playingChannels();
        return std::find(names.begin(), names.end(), channel) != names.end();
    }
};

TEST_F(SettingsPauseTest, AHalfVolumeCountsAsOnThenSwitchesOffThenFullyOn)
{
    struct Case {
        const char* key;
        const char* button;
        const char* on;
        const char* off;
        // Points at the manager's static volume, so the same steps can read the music's value in
        // one round and the sound's in the other.
        float* volume;
    };
    // The one audio manager reads both when the first level scene starts it.
    PlayerPrefs::SetFloat("Music", 0.5f);
    // Both are stored before the first load. The music round leaves the sound at a half, so the
    // second round starts from the same state.
    PlayerPrefs::SetFloat("Sound", 0.5f);
    for (const Case c : {Case{"Music", "obj/btMusic", "obj/btMusic/sprMusicOn", "obj/btMusic/sprMusicOff", &AudioManager::volumeMusic},
                         Case{"Sound", "obj/btSound", "obj/btSound/sprSoundOn", "obj/btSound/sprSoundOff", &AudioManager::volumeSound}}) {
        SCOPED_TRACE(c.key);
        loadPopupLevel();
        ASSERT_FLOAT_EQ(*c.volume, 0.5f);
        settings().Show();
        engine::GameObject& popup = settings().gameObject();
        EXPECT_TRUE(shown(popup, c.on));
        EXPECT_FALSE(shown(popup, c.off));

        press(popup, c.button);
        EXPECT_EQ(*c.volume, 0.0f);
        // The default of -1 tells a stored 0 from a key that was never written.
        EXPECT_EQ(PlayerPrefs::GetFloat(c.key, -1), 0.0f);
        EXPECT_FALSE(shown(popup, c.on));
        EXPECT_TRUE(shown(popup, c.off));

        press(popup, c.button);
        EXPECT_EQ(*c.volume, 1.0f) << "full volume, not back to a half";
        EXPECT_EQ(PlayerPrefs::GetFloat(c.key, -1), 1.0f);
        EXPECT_TRUE(shown(popup, c.on));
        EXPECT_FALSE(shown(popup, c.off));
        settings().CloseClick();
        // Lets the closing animation finish before the next round loads the level again.
        step(popupSeconds + 0.05);
    }
}

TEST_F(SettingsPauseTest, SettingsOpenOverTheSharedCoverAndCloseWithIt)
{
    loadPopupLevel();
    settings().Show();
    EXPECT_TRUE(sharedMaskShown());
    step(popupSeconds);
    // Once the popup has opened fully, its own cover rests at 144/255, about 0.565.
    EXPECT_NEAR(settings().mask->alpha(), 144.0f / 255.0f, 1e-5);
    EXPECT_EQ(settings().mask->color.r, 0.0f) << "black";
    press(settings().gameObject(), "obj/btClose");
    // The shared cover goes with the press itself, whereas the popup and its own cover stay active
    // until the closing animation is over.
    EXPECT_FALSE(sharedMaskShown());
    step(popupSeconds + 0.05);
    EXPECT_FALSE(settings().gameObject().activeSelf());
    EXPECT_FALSE(settings().mask->gameObject().activeSelf());
}

TEST_F(SettingsPauseTest, ASwitchInThePausePopupIsSeenByTheSettings)
{
    loadPopupLevel();
    session().btPauseClick();
    press(pause().gameObject(), "obj/btMusic");
    EXPECT_EQ(AudioManager::volumeMusic, 0.0f);
    EXPECT_TRUE(shown(pause().gameObject(), "obj/btMusic/sprMusicOff"));
    // The settings are opened only after the switch in the other popup, so they must take up the
    // current volume when shown. The sound's picture proves that only the music was switched.
    settings().Show();
    EXPECT_TRUE(shown(settings().gameObject(), "obj/btMusic/sprMusicOff"));
    EXPECT_TRUE(shown(settings().gameObject(), "obj/btSound/sprSoundOn"));
}

TEST_F(SettingsPauseTest, PausingHoldsTheClockAndResumingRestartsIt)
{
    loadPopupLevel();
    step(2.0);
    // The level clock counts down in whole seconds; this is the value that must hold during the
    // pause.
    const int before = session().time;
    session().btPauseClick();
    engine::GameObject& popup = pause().gameObject();
    ASSERT_TRUE(popup.activeSelf());
    EXPECT_TRUE(GamePlayControl::paused);
    EXPECT_TRUE(sharedMaskShown());
    step(popupSeconds);
    EXPECT_NEAR(pause().mask->alpha(), 144.0f / 255.0f, 1e-5);
    EXPECT_EQ(pause().mask->color.r, 1.0f) << "white";
    // Together with the opening, popupSeconds + 3 seconds pass, far more than one tick of a
    // running clock.
    step(3.0);
    EXPECT_EQ(session().time, before);

    press(popup, "obj/btResume");
    EXPECT_FALSE(GamePlayControl::paused);
    EXPECT_FALSE(sharedMaskShown());
    step(popupSeconds + 0.05);
    EXPECT_FALSE(popup.activeSelf());
    step(1.0);
    // Since the resume popupSeconds + 1.05 seconds have gone by, and exactly one tick is expected
    // from them.
    EXPECT_EQ(session().time, before - 1);
}

TEST_F(SettingsPauseTest, TheBackKeyOpensThePausePopupAndAgainResumes)
{
    loadPopupLevel();
    step(1.0);
    engine::Input::pressBack();
    // A back press is handled by the next frame, so nothing would have changed without running
    // one.
    frames(1, dt);
    EXPECT_TRUE(pause().gameObject().activeSelf());
    EXPECT_TRUE(GamePlayControl::paused);
    // The popup gets time to open fully before the key is pressed again.
    step(popupSeconds + 0.05);
    engine::Input::pressBack();
    frames(1, dt);
    EXPECT_FALSE(GamePlayControl::paused) << "the same press doesn't open it again";
    step(popupSeconds + 0.05);
    EXPECT_FALSE(pause().gameObject().activeSelf());
}

TEST_F(SettingsPauseTest, PausingInTheLastTenSecondsStopsTheWarningAtOnce)
{
    loadPopupLevel();
    session().time = 9;
    // Just over a second lets the clock tick once inside the last ten seconds, which starts the
    // warning. The assertion below makes sure there is a sound to stop.
    step(1.05);
    ASSERT_TRUE(playing("SoundTimeUp"));
    session().btPauseClick();
    // No frame runs between the pause and this check, so the pause click itself has to stop the
    // sound.
    EXPECT_FALSE(playing("SoundTimeUp"));
}

TEST_F(SettingsPauseTest, LeavingThroughThePausePopupDropsTheLevelsTakings)
{
    struct Case {
        int level;
        int after;
        const char* scene;
    };
    for (const Case c : {Case{1, 1, "Target"}, Case{12, 11, "NewMainMenu"}}) {
        SCOPED_TRACE(c.level);
        // The stored level is one below the level played, as in 0 for 1 and 11 for 12.
        PlayerPrefs::SetInt("LevelCurentKey", c.level - 1);
        // 700 is the money on entering the level, and leaving must bring it back in both fields
        // and in the preferences.
        Player::Score = Player::ScoreNew = 700;
        loadPopupLevel();
        Player::LevelCurent = c.level;
        Player::Score = Player::ScoreNew = 950; // caught during the level
        session().btPauseClick();
        press(pause().gameObject(), "obj/btMainMenu");
        EXPECT_FALSE(pause().gameObject().activeSelf()) << "at once";
        EXPECT_EQ(Player::Score, 700);
        EXPECT_EQ(Player::ScoreNew, 700);
        EXPECT_EQ(static_cast<int>(PlayerPrefs::GetFloat("ScorePlayer")), 700);
        // Leaving steps back one level, from 12 to 11, and leads to the menu. Level 1 has none
        // before it, so it stays at 1 and goes to its target screen.
        EXPECT_EQ(Player::LevelCurent, c.after);
        // The first row tells this apart: the player's level is 1 there while the stored one
        // remains 0. In the second row both are 11.
        EXPECT_EQ(PlayerPrefs::GetInt("LevelCurentKey"), c.level - 1) << "not stored";
        EXPECT_FALSE(sharedMaskShown());
        EXPECT_EQ(sceneAfterAFrame(), c.scene);
    }
}

// Opened over the win or lose popup, the pause popup's resume (or Escape) would set a finished
// level going again; so once the level is over, or its time is out and the end due, neither
// the pause button nor Escape opens it.
TEST_F(SettingsPauseTest, AfterTheLevelsEndNeitherThePauseButtonNorEscapeOpensThePause)
{
    struct Case {
        const char* name;
        std::int64_t money; // against the target of 900; -1: the time runs out, no end yet
    };
    for (const Case c : {Case{"won", 5000}, Case{"lost", 100}, Case{"time out, end due", -1}}) {
        SCOPED_TRACE(c.name);
        loadPopupLevel();
        if (c.money >= 0) endLevel(c.money);
        for (const bool escape : {false, true}) {
            // The clock is put to zero right before the try, so the pause is asked for when the
            // time is out but the end has not come yet.
            if (c.money < 0) session().time = 0;
            if (escape) {
                engine::Input::pressBack();
                frames(1, dt);
            } else {
                session().btPauseClick();
            }
            EXPECT_FALSE(pause().gameObject().activeSelf()) << (escape ? "Escape" : "the pause button");
        }
        // A popup that opened late would show up after this wait.
        step(popupSeconds + 0.05);
        EXPECT_FALSE(pause().gameObject().activeSelf());
        if (c.money >= 0) {
            EXPECT_TRUE(GamePlayControl::paused) << "the finished level stays stopped";
        }
    }
}

// Escape skips a tip that holds the level, so the next one opens the pause popup; while a tip
// holds nothing, Escape pauses at once and the tip stays, unless another tip waiting its turn
// holds the level.
TEST_F(SettingsPauseTest, TheBackKeySkipsATipThatHoldsTheLevel)
{
    // One press and the frame that handles it. A skipped tip is looked up one frame later still,
    // which is why some calls are followed by another frame.
    const auto back = [&] {
        engine::Input::pressBack();
        frames(1, dt);
    };
    const auto pausePopupShown = [&] { return pause().gameObject().activeSelf(); };
    loadPopupLevel();
    // Putting this object into the level brings up its tip, which stops the level by itself:
    // paused is true with no pause popup open.
    world->instantiate("QuyAnTrom", {0, 0, 0});
    frames(1, dt);
    ASSERT_NE(world->find("tipQuyAnTrom(Clone)"), nullptr);
    ASSERT_TRUE(GamePlayControl::paused);
    back();
    frames(1, dt);
    EXPECT_EQ(world->find("tipQuyAnTrom(Clone)"), nullptr);
    EXPECT_FALSE(GamePlayControl::paused);
    EXPECT_FALSE(pausePopupShown());
    // With the tip gone the same key now reaches the pause popup.
    back();
    EXPECT_TRUE(pausePopupShown());
    EXPECT_TRUE(GamePlayControl::paused);

    loadPopupLevel();
    world->instantiate("angelItemZoom", {0, 0, 0});
    frames(1, dt);
    ASSERT_NE(world->find("tipThienThan(Clone)"), nullptr);
    ASSERT_FALSE(GamePlayControl::paused);
    back();
    EXPECT_TRUE(pausePopupShown()) << "this tip holds nothing";
    // The popup has to be open fully before the second press, which then resumes.
    step(popupSeconds);
    back();
    EXPECT_FALSE(GamePlayControl::paused) << "resumed";
    EXPECT_NE(world->find("tipThienThan(Clone)"), nullptr) << "and the tip stays on";

    // The angel's tip shows first while the thief's waits its turn, holding the level already:
    // Escape skips the one in sight, then the other.
    for (const char* seen : {"tipThienThan", "tipQuyAnTrom"}) PlayerPrefs::DeleteKey(seen);
    // Both tips have already appeared in this test. Their keys are cleared before the load so that
    // they show again.
    loadPopupLevel();
    world->instantiate("angelItemZoom", {0, 0, 0});
    frames(1, dt);
    // The order matters: the angel's tip has had its frame and is in sight, so the thief's has to
    // queue behind it.
    world->instantiate("QuyAnTrom", {0, 0, 0});
    frames(1, dt);
    ASSERT_TRUE(GamePlayControl::paused);
    back();
    frames(1, dt);
    EXPECT_EQ(world->find("tipThienThan(Clone)"), nullptr) << "the tip in sight went";
    EXPECT_NE(world->find("tipQuyAnTrom(Clone)"), nullptr) << "one a press";
    EXPECT_TRUE(GamePlayControl::paused);
    EXPECT_FALSE(pausePopupShown());
    back();
    frames(1, dt);
    EXPECT_EQ(world->find("tipQuyAnTrom(Clone)"), nullptr);
    EXPECT_FALSE(GamePlayControl::paused);
    EXPECT_FALSE(pausePopupShown());
}

TEST_F(SettingsPauseTest, TheSettingsListTheKeysTheSettingsFileGives)
{
    using engine::KeyBindings;
    // The binding is changed before the level loads, and the list must show the new keys instead
    // of the defaults.
    KeyBindings::set(KeyBindings::Action::Launch, {"X", "Up"});
    loadPopupLevel();
    settings().Show();
    step(popupSeconds);
    engine::GameObject& popup = settings().gameObject();
    // Names and keys are two separate texts of six lines. A row is right only if both have the
    // same order, and several keys for one action are joined by a comma.
    EXPECT_EQ(text(popup, "obj/controlNames"), "Launch the hook\nWalk left\nWalk right\nBack\nPause\nFull screen");
    EXPECT_EQ(text(popup, "obj/controlKeys"), "X, Up\nLeft\nRight\nEscape\nP\nF11");

    // Long names shrink both columns alike, to one line a row inside the list's rectangle.
    KeyBindings::set(KeyBindings::Action::Launch, {"Keypad Enter", "Right Shift", "Left Ctrl"});
    settings().CloseClick();
    // The popup is closed and shown again so that it takes up the longer key names.
    step(popupSeconds);
    settings().Show();
    step(popupSeconds);
    const engine::Text* names = child(popup, "obj/controlNames")->getComponent<engine::Text>();
    const engine::Text* keys = child(popup, "obj/controlKeys")->getComponent<engine::Text>();
    EXPECT_LT(keys->fontSize, 16.0f);
    // Different sizes would give the two columns different line heights, and the keys would no
    // longer stand beside their names.
    EXPECT_FLOAT_EQ(names->fontSize, keys->fontSize);
    for (const engine::Text* column : {names, keys})
        EXPECT_LE(column->preferredSize().x, column->gameObject().getComponent<engine::UIRect>()->size.x + 0.01f);
    // The bindings are static and would otherwise carry over to tests run later in the same
    // process.
    KeyBindings::reset();
}

} // namespace

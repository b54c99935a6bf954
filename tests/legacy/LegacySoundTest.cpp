/*
 * Checks which switch controls which sound in the legacy menus. The keys "Sound" and "Music" each
 * hold two separate values, an integer that is the on/off switch and a float that is the volume,
 * and the tests make sure that neither is taken for the other. Effects and two pieces of music
 * play on numbered channels of SoundsEffect, while AudioManager has menu music of its own. Sounds
 * are played out by moving the realtime clock by fractions of a clip's length, without waiting.
 */
#include "tests/legacy/LegacyMenuFixture.h"

#include "audio/AudioManager.h"
#include "audio/SoundsEffect.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "legacy/MenuController.h"

using engine::PlayerPrefs;

namespace {

class LegacySoundTest : public LegacyMenuFixture {
protected:
    void SetUp() override
    {
        LegacyMenuFixture::SetUp();
        // Makes each test load its clips afresh instead of using those an earlier test left in the
        // cache.
        engine::AudioClip::clearCache();
    }

    // Each call makes a new object, which reads the sound key again, and returns the current
    // Instance. The frame lets the object start before it is used.
    SoundsEffect& makeSounds()
    {
        world->instantiate("prefabs/SoundsEffect", glm::vec3(0.0f));
        frames(1);
        return *SoundsEffect::Instance;
    }
    // Returns the switch, not the board it sits on; the board is reached through the switch's
    // parent.
    engine::GameObject& makeToggle(const std::string& resource, const std::string& name)
    {
        engine::GameObject* board = world->instantiate(resource, glm::vec3(0.0f));
        frames(1);
        return *child(*board, name);
    }
    bool playing(std::size_t channel) const { return SoundsEffect::Instance->channel(channel)->isPlaying(); }
    // Tests measure time in parts of this length, so they hold for a clip of another duration.
    double lengthOf(std::size_t channel) const { return SoundsEffect::Instance->channel(channel)->clip()->length(); }
    static void advance(double seconds) { engine::Time::advanceRealtime(seconds); }
};

TEST_F(LegacySoundTest, EffectsFollowTheIntegerSoundKeyReadWhenTheObjectIsMade)
{
    // Only the float is set. The integer under the same key is still absent, so effects have to
    // stay off.
    PlayerPrefs::SetFloat("Sound", 1.0f);
    makeSounds();
    EXPECT_FALSE(SoundsEffect::enable) << "an absent integer reads as 0";
    SoundsEffect::Instance->MakeClickSound();
    // The click plays on channel 19, as the boom does on channel 7 further down.
    EXPECT_FALSE(playing(19));
    SoundsEffect::Instance->MakeNhacMenuSound(true);
    EXPECT_TRUE(playing(SoundsEffect::menuMusic)) << "music is not gated";
    EXPECT_TRUE(SoundsEffect::Instance->channel(SoundsEffect::menuMusic)->loop());
    EXPECT_TRUE(SoundsEffect::Instance->channel(SoundsEffect::backgroundMusic)->loop());

    PlayerPrefs::SetInt("Sound", 1);
    // The changed key takes effect here because a new object is made, which reads it.
    makeSounds();
    EXPECT_TRUE(SoundsEffect::enable);
}

TEST_F(LegacySoundTest, ASingleSoundNeverRestartsAndARestartSoundStartsOver)
{
    PlayerPrefs::SetInt("Sound", 1);
    SoundsEffect& sounds = makeSounds();
    const double click = lengthOf(19);
    sounds.MakeClickSound();
    advance(click * 0.6);
    sounds.MakeClickSound();
    // 0.6 + 0.6 = 1.2 clip lengths have now passed, so a click played once is over. Had the second
    // call restarted it, it would be only 0.6 through and still playing.
    advance(click * 0.6);
    EXPECT_FALSE(playing(19)) << "the second call did not restart it";

    const double boom = lengthOf(7);
    sounds.MakeBoomSound();
    advance(boom * 0.6);
    sounds.MakeBoomSound();
    // The same 1.2 lengths, but the boom started over at 0.6 and so has 0.4 of its length left.
    advance(boom * 0.6);
    EXPECT_TRUE(playing(7));
}

TEST_F(LegacySoundTest, SwitchingSoundOffStopsEffectsButLeavesBothMusics)
{
    PlayerPrefs::SetInt("Sound", 1);
    PlayerPrefs::SetFloat("Sound", 0.25f);
    SoundsEffect& sounds = makeSounds();
    engine::GameObject& toggle = makeToggle("prefabs/boadMenu", "sound");
    EXPECT_EQ(spriteOf(toggle), "sprites/ui/toggle_sound_on");
    sounds.MakeClickSound();
    sounds.MakeNhacNenSound(true);
    sounds.MakeNhacMenuSound(true);

    press("sound", toggle.transform().parent() ? &toggle.transform().parent()->gameObject() : nullptr);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt("Sound", -1), 0);
    EXPECT_FALSE(SoundsEffect::enable);
    EXPECT_EQ(spriteOf(toggle), "sprites/ui/toggle_sound_off");
    EXPECT_FALSE(playing(19));
    EXPECT_TRUE(playing(SoundsEffect::backgroundMusic));
    EXPECT_TRUE(playing(SoundsEffect::menuMusic));

    press("sound", &toggle.transform().parent()->gameObject());
    EXPECT_EQ(PlayerPrefs::GetInt("Sound"), 1);
    EXPECT_TRUE(SoundsEffect::enable);
    EXPECT_EQ(spriteOf(toggle), "sprites/ui/toggle_sound_on");
    EXPECT_EQ(PlayerPrefs::GetFloat("Sound"), 0.25f) << "the current volume is another value";
}

// The presses are tried with the Info page open, then again without it. The second try shows that
// the page was what held them back, not a wrong path to the button.
TEST_F(LegacySoundTest, TheMenuSwitchesIgnorePressesWhileHelpOrInfoIsOpen)
{
    PlayerPrefs::SetInt("Sound", 1);
    PlayerPrefs::SetInt("Music", 1);
    makeSounds();
    engine::GameObject& panel = *world->instantiate("Setting", glm::vec3(0.0f));
    world->instantiate("Info", glm::vec3(0.0f));
    frames(1);
    press("khung-setting/sound", &panel);
    press("khung-setting/music", &panel);
    EXPECT_EQ(PlayerPrefs::GetInt("Sound"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Music"), 1);
    world->destroy(world->find("Info(Clone)"));
    // A frame runs so that the page is gone before the next press.
    frames(1);
    press("khung-setting/sound", &panel);
    EXPECT_EQ(PlayerPrefs::GetInt("Sound", -1), 0);
    EXPECT_FALSE(SoundsEffect::enable);
}

// Both buttons write the same integer key but drive different players: the settings panel's button
// AudioManager's menu music, the board's button the legacy background music.
TEST_F(LegacySoundTest, TheMusicButtonDrivesTheManagersMenuMusicAndMusicOnOffTheLegacyOne)
{
    PlayerPrefs::SetInt("Music", 1);
    PlayerPrefs::SetFloat("Music", 0.5f);
    engine::GameObject* host = world->createObject("AudioManager");
    AudioManager* audio = host->addComponent<AudioManager>();
    // The manager is put together by hand rather than from a prefab, so it is woken once its
    // component is in place.
    world->awaken(*host);
    SoundsEffect& sounds = makeSounds();
    engine::GameObject& panel = *world->instantiate("Setting", glm::vec3(0.0f));
    engine::GameObject& board = *world->instantiate("prefabs/boadMenu", glm::vec3(0.0f));
    frames(1);
    // Both pieces play from the start, so each press can be seen to stop one and leave the other.
    audio->MusicMenuPlay();
    sounds.MakeNhacNenSound(true);

    press("khung-setting/music", &panel);
    EXPECT_EQ(PlayerPrefs::GetInt("Music", -1), 0);
    EXPECT_FALSE(audio->MusicMenu->isPlaying());
    EXPECT_TRUE(playing(SoundsEffect::backgroundMusic)) << "the legacy music is not this button's";
    press("khung-setting/music", &panel);
    EXPECT_EQ(PlayerPrefs::GetInt("Music"), 1);
    EXPECT_TRUE(audio->MusicMenu->isPlaying());

    press("music", &board);
    EXPECT_EQ(PlayerPrefs::GetInt("Music", -1), 0);
    EXPECT_FALSE(playing(SoundsEffect::backgroundMusic));
    EXPECT_TRUE(audio->MusicMenu->isPlaying()) << "the manager's music is not this button's";
    EXPECT_EQ(spriteOf(*child(board, "music")), "sprites/ui/toggle_music_off");
    press("music", &board);
    EXPECT_TRUE(playing(SoundsEffect::backgroundMusic));
    // Four presses have flipped the integer, and the volume under the same key is untouched.
    EXPECT_EQ(PlayerPrefs::GetFloat("Music"), 0.5f);
}

} // namespace

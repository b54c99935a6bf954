/*
 * Checks the sound device against real SDL_mixer calls, opened on SDL's dummy driver so that no
 * sound card is needed. Some tests drive the mixer device directly by channel number and compare
 * its answers with SDL_mixer's own state; others go through sources and the shared current device,
 * which openForWindow sets up. The driver variable has to be set before a device opens, and the
 * world with its sources is torn down before the current device is closed.
 */
#include "tests/audio/AudioFixture.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/MixerAudioDevice.h"

#include <SDL_mixer.h>

#include <cstdlib>
#include <set>

using engine::AudioClip;
using engine::AudioDevice;
using engine::MixerAudioDevice;

namespace {

// SDL's driver choice, set for one test: "dummy" opens a mixer without a sound card.
class AudioDriver {
public:
    // SDL reads the variable when its audio starts, so this object must exist before a device is
    // opened; the 1 overwrites a value already there.
    explicit AudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
    ~AudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
};

class AudioDeviceTest : public AudioFixture {
protected:
    void TearDown() override
    {
        AudioFixture::TearDown(); // the sources go before their device
        AudioDevice::close();
    }
};

TEST_F(AudioDeviceTest, TheMixerGivesEverySourceItsOwnChannelAndGrows)
{
    AudioDriver dummy("dummy");
    std::string problem;
    auto mixer = MixerAudioDevice::open(problem);
    ASSERT_NE(mixer, nullptr) << problem;

    std::set<int> channels;
    // SDL_mixer starts with 8 channels, so 70 forces it to grow. The set would hold fewer than 70
    // if a number were handed out twice.
    for (int i = 0; i < 70; ++i) channels.insert(mixer->openChannel());
    EXPECT_EQ(channels.size(), 70u);
    // Passing -1 asks for the number of channels without changing it.
    EXPECT_GE(Mix_AllocateChannels(-1), 70);

    mixer->closeChannel(5);
    EXPECT_EQ(mixer->openChannel(), 5) << "a freed channel is used again";
}

TEST_F(AudioDeviceTest, TheMixerPlaysStopsAndSetsTheVolume)
{
    AudioDriver dummy("dummy");
    std::string problem;
    auto mixer = MixerAudioDevice::open(problem);
    ASSERT_NE(mixer, nullptr) << problem;
    // Five seconds is far longer than the checks take, so the clip does not run out between them.
    clips.write("test/tone", 5.0);
    auto clip = AudioClip::load("test/tone");
    ASSERT_NE(clip, nullptr);

    const int channel = mixer->openChannel();
    mixer->play(channel, *clip, 0.5f, false);
    EXPECT_TRUE(mixer->isPlaying(channel));
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
    // Volumes above 1 are held at full, so 2.0 reads back as MIX_MAX_VOLUME.
    mixer->setVolume(channel, 2.0f);
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);
    EXPECT_TRUE(mixer->isPlaying(channel));
    mixer->stop(channel);
    EXPECT_FALSE(mixer->isPlaying(channel));
    mixer->play(channel, *clip, 1.0f, true);
    EXPECT_TRUE(mixer->isPlaying(channel));
}

TEST_F(AudioDeviceTest, TheMixerStreamsOggMusicOnePieceAtATimeAndHoldsIt)
{
    AudioDriver dummy("dummy");
    std::string problem;
    auto mixer = MixerAudioDevice::open(problem);
    ASSERT_NE(mixer, nullptr) << problem;
    auto level = AudioClip::load("AudioClip/musics/1.Nhac man choi");
    auto menu = AudioClip::load("AudioClip/musics/16.Nhac menu");
    ASSERT_NE(level, nullptr);
    ASSERT_NE(menu, nullptr);

    const int first = mixer->openChannel();
    const int second = mixer->openChannel();
    mixer->play(first, *level, 0.5f, true);
    EXPECT_TRUE(mixer->isPlaying(first));
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "streamed, not decoded into a chunk";
    // The channel number is just the device's handle here: music runs outside SDL_mixer's chunk
    // channels, so the chunk channel of that number stays idle.
    EXPECT_EQ(Mix_Playing(first), 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);

    mixer->pause(first);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    EXPECT_TRUE(mixer->isPlaying(first)) << "held, not over";
    mixer->resume(first);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_TRUE(mixer->isPlaying(first));

    // SDL_mixer has a single music stream, so starting a second piece ends the first, whichever
    // channel asked for it.
    mixer->play(second, *menu, 1.0f, true);
    EXPECT_FALSE(mixer->isPlaying(first)) << "the second piece took the stream";
    EXPECT_TRUE(mixer->isPlaying(second));
    mixer->stop(first);
    EXPECT_TRUE(mixer->isPlaying(second)) << "stopping a channel that lost the stream leaves it";
    mixer->stop(second);
    EXPECT_FALSE(mixer->isPlaying(second));
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(AudioDeviceTest, TheWindowPlaysThroughTheMixerWhenADeviceOpens)
{
    AudioDriver dummy("dummy");
    AudioDevice::openForWindow();
    EXPECT_FALSE(logged("no sound device"));
    EXPECT_NE(dynamic_cast<MixerAudioDevice*>(&AudioDevice::current()), nullptr);

    clips.write("test/tone", 5.0);
    engine::AudioSource& source = makeSource();
    source.setClip(AudioClip::load("test/tone"));
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

// The window opens the card after its first frame: what sources began on the silent device
// goes on there as a player expects.
TEST_F(AudioDeviceTest, TheCardOpenedLateTakesOverTheSourcesMadeBefore)
{
    // Three sources start before the card is opened, one for each case at the takeover: playing
    // music, a loop on hold and a short sound that does not loop.
    clips.write("test/tone", 5.0);
    engine::AudioSource& music = makeSource("music");
    music.setClip(AudioClip::load("AudioClip/musics/16.Nhac menu"));
    music.setLoop(true);
    music.setVolume(0.5f);
    music.Play();
    engine::AudioSource& held = makeSource("held");
    held.setClip(AudioClip::load("test/tone"));
    held.setLoop(true);
    held.Play();
    held.Pause();
    engine::AudioSource& click = makeSource("click");
    click.setClip(AudioClip::load("test/tone"));
    click.Play();

    AudioDriver dummy("dummy");
    AudioDevice::openForWindow();
    ASSERT_NE(dynamic_cast<MixerAudioDevice*>(&AudioDevice::current()), nullptr);
    EXPECT_TRUE(music.isPlaying()) << "the music starts on the card";
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2) << "at the volume it was given";
    EXPECT_TRUE(held.isPlaying()) << "a held loop stays held";
    // With -1 SDL_mixer counts the paused channels: the held loop makes one, and the music stream
    // is not among them.
    EXPECT_EQ(Mix_Paused(-1), 1);
    EXPECT_FALSE(click.isPlaying()) << "a short sound is not started late";

    // The sources keep their channels: a new one gets its own, and stopping it stops no other.
    engine::AudioSource& later = makeSource("later");
    later.setClip(AudioClip::load("test/tone"));
    later.Play();
    EXPECT_TRUE(later.isPlaying());
    later.Stop();
    EXPECT_TRUE(held.isPlaying());
    EXPECT_TRUE(music.isPlaying());
    held.UnPause();
    EXPECT_EQ(Mix_Paused(-1), 0);
}

TEST_F(AudioDeviceTest, WithoutADeviceTheWindowPlaysOnSilentlyAndSaysSoOnce)
{
    // SDL has no driver of this name, so opening fails and the silent device is used.
    AudioDriver none("no-such-driver");
    AudioDevice::openForWindow();
    EXPECT_TRUE(logged("no sound device"));

    clips.write("test/half", 0.5);
    engine::AudioSource& source = makeSource();
    source.setClip(AudioClip::load("test/half"));
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    // 33 frames at 60 a second are 0.55 s, just past the clip's 0.5 s.
    frames(33);
    EXPECT_FALSE(source.isPlaying()) << "the silent device still follows the clip's length";
    source.Play();
    // This holds only if the logged call above took the first message out of the log.
    EXPECT_TRUE(engine::Log::takeRecent().empty()) << "playing without a device logs nothing more";
}

} // namespace

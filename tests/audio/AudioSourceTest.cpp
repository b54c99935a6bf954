/*
 * Checks how a source plays its clip and how clips are found, measured and cached. No card is
 * opened, so sources run on the silent device, which follows the clip's length by the clock; the
 * tests move that clock by frames of 1/60 s or directly, then ask isPlaying. The source tests
 * share a half-second clip, which ends after 30 frames, and check a few frames to either side of
 * that.
 */
#include "tests/audio/AudioFixture.h"

#include "engine/core/Fields.h"

using engine::AudioClip;
using engine::AudioSource;

namespace {

class AudioSourceTest : public AudioFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first: it creates the world and puts the test's clip folder at the
        // front of the resource roots.
        AudioFixture::SetUp();
        clips.write("test/half", 0.5);
        source = &makeSource();
        source->setClip(AudioClip::load("test/half"));
    }

    // Owned by its object in the world, so it dangles once that object is destroyed.
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysForTheLengthOfItsClip)
{
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // 27 frames are 0.45 s of the clip's 0.5 s; six more make 0.55 s.
    frames(27);
    EXPECT_TRUE(source->isPlaying());
    frames(6);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopingPlaysUntilStopped)
{
    source->setLoop(true);
    source->Play();
    // 2.5 s, five times the clip's length.
    frames(150);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, StopEndsThePlayAtOnce)
{
    source->Play();
    frames(5);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayWhilePlayingStartsOverFromTheBeginning)
{
    source->Play();
    frames(20);
    source->Play();
    frames(20); // 0.67 s after the first start, 0.33 s after the second
    EXPECT_TRUE(source->isPlaying());
    // 33 frames or 0.55 s since the second start, so the replay ends on its own schedule.
    frames(13);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, APausedSourceHoldsWhereItIsAndGoesOnFromThere)
{
    source->Play();
    frames(15); // 0.25 s in, 0.25 s left
    source->Pause();
    frames(120);
    EXPECT_TRUE(source->isPlaying()) << "held, not over";
    // Pauses are not counted: after two of them a single UnPause is enough to go on.
    source->Pause();
    source->UnPause();
    // 15 frames before the pause and 12 after it make 0.45 s; four more make 0.52 s, past the end.
    // The 120 held frames do not count.
    frames(12);
    EXPECT_TRUE(source->isPlaying());
    frames(4);
    EXPECT_FALSE(source->isPlaying());

    source->Pause(); // a finished clip is not brought back by a pause
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    source->Pause();
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // Stop also ends the hold, so there is nothing left for UnPause to bring back.
    source->UnPause();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, VolumeIsClampedAndChangesWithoutInterruptingThePlay)
{
    source->Play();
    frames(10);
    for (auto [asked, kept] : {std::pair{0.25f, 0.25f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {0.0f, 0.0f}}) {
        source->setVolume(asked);
        EXPECT_FLOAT_EQ(source->volume(), kept) << "asked " << asked;
    }
    // 10 and 17 frames make 0.45 s, and six more 0.55 s. If a volume change had restarted the
    // clip, only 23 frames would have passed since and it would still play.
    frames(17);
    EXPECT_TRUE(source->isPlaying());
    frames(6);
    EXPECT_FALSE(source->isPlaying()) << "a volume change must not restart the clip";
}

TEST_F(AudioSourceTest, SourcesPlayOnChannelsOfTheirOwn)
{
    AudioSource& other = makeSource("other");
    other.setClip(source->clip());
    source->Play();
    frames(15);
    other.Play();
    source->Stop();
    EXPECT_TRUE(other.isPlaying());
    // The other source is 20 frames or 0.33 s into its own run, although 35 frames have passed
    // since the first one started.
    frames(20);
    EXPECT_TRUE(other.isPlaying());
}

TEST_F(AudioSourceTest, ADestroyedSourceLeavesItsChannelSilent)
{
    source->setLoop(true);
    source->Play();
    // A loop would never end by itself, so destroying the source has to stop it. The new source
    // may be given the freed channel and must not appear to be playing.
    world->destroy(&source->gameObject());
    frames(1);
    AudioSource& next = makeSource("next");
    EXPECT_FALSE(next.isPlaying());
}

TEST_F(AudioSourceTest, WithoutAClipPlayIsSilentAndStopDoesNothing)
{
    AudioSource& empty = makeSource("empty");
    empty.Play();
    EXPECT_FALSE(empty.isPlaying());
    empty.Stop();
    EXPECT_FALSE(empty.isPlaying());
}

TEST_F(AudioSourceTest, FieldsComeFromData)
{
    engine::Fields fields;
    AudioSource& loaded = makeSource("loaded");
    // Ties the field names to this source, so that loading a field sets it. Each load returns an
    // error text, which is empty on success.
    loaded.declareFields(fields);
    const engine::LoadContext context{"sounds.prefab.json", {}};
    EXPECT_EQ(fields.find("clip")->load("test/half", context), "");
    EXPECT_EQ(fields.find("loop")->load(true, context), "");
    EXPECT_EQ(fields.find("volume")->load(0.5, context), "");
    // A number is no clip path: it is refused, and the clip loaded before stays, as the checks
    // below show.
    EXPECT_NE(fields.find("clip")->load(7, context), "");

    ASSERT_NE(loaded.clip(), nullptr);
    EXPECT_EQ(loaded.clip(), source->clip());
    EXPECT_TRUE(loaded.loop());
    EXPECT_FLOAT_EQ(loaded.volume(), 0.5f);
    EXPECT_EQ(loaded.dumpFields()["clip"], "test/half");
}

// --- clips ---

using AudioClipTest = AudioFixture;

TEST_F(AudioClipTest, AClipKnowsItsLengthAndIsLoadedOnce)
{
    clips.write("test/long", 1.25, 22050);
    auto clip = AudioClip::load("test/long");
    ASSERT_NE(clip, nullptr);
    // 1.25 s at 22050 samples a second is 27562.5, cut to 27562 whole samples, so the length comes
    // out slightly short of 1.25.
    EXPECT_NEAR(clip->length(), 1.25, 1e-3);
    EXPECT_EQ(clip->path(), "test/long");
    // The same pointer comes back, so sources that name the same clip share it.
    EXPECT_EQ(AudioClip::load("test/long"), clip);
}

// The game's music is Ogg Vorbis; its length comes from the file, not from decoding it.
TEST_F(AudioClipTest, AnOggClipIsFoundByItsNameAndKnowsItsLength)
{
    auto music = AudioClip::load("AudioClip/musics/1.Nhac man choi");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->format(), AudioClip::Format::Ogg);
    EXPECT_GE(music->length(), 120.0);

    AudioSource& player = makeSource("player");
    player.setClip(music);
    player.Play();
    // Stops half a second before the end, then goes half a second past it, moving the clock
    // without running frames.
    engine::Time::advanceRealtime(music->length() - 0.5);
    EXPECT_TRUE(player.isPlaying());
    engine::Time::advanceRealtime(1.0);
    EXPECT_FALSE(player.isPlaying()) << "the silent device plays it for its real length";
}

TEST_F(AudioClipTest, TheFirstFolderHoldingAClipWinsAndOggGoesBeforeWav)
{
    // The test folder comes before the game's, which holds the music as Ogg.
    clips.write("AudioClip/musics/1.Nhac man choi", 0.5);
    // The order of folders counts before the file type: a WAV in the first folder hides the Ogg in
    // a later one.
    auto shadowed = AudioClip::load("AudioClip/musics/1.Nhac man choi");
    ASSERT_NE(shadowed, nullptr);
    EXPECT_EQ(shadowed->format(), AudioClip::Format::Wav);
    EXPECT_NEAR(shadowed->length(), 0.5, 1e-3);

    clips.write("test/both", 0.5);
    // Within one folder the Ogg is chosen first, and when it cannot be read the load fails instead
    // of falling back to the good WAV beside it.
    clips.writeText("test/both", "OggS, but not really", ".ogg");
    EXPECT_EQ(AudioClip::load("test/both"), nullptr);
    EXPECT_TRUE(logged("test/both.ogg is not a readable Ogg Vorbis file"));
}

TEST_F(AudioClipTest, AMissingClipIsLoggedOnceByPathAndFoundWhenItAppears)
{
    EXPECT_EQ(AudioClip::load("test/later"), nullptr);
    EXPECT_TRUE(logged("'test/later'"));
    // The miss is remembered for logging only: the path is still looked up at each load, so a file
    // that appears later is found.
    EXPECT_EQ(AudioClip::load("test/later"), nullptr);
    EXPECT_FALSE(logged("test/later")) << "a missing clip asked for every frame must not flood the log";

    clips.write("test/later", 0.1);
    EXPECT_NE(AudioClip::load("test/later"), nullptr);
}

TEST_F(AudioClipTest, AFileThatIsNotAWavIsRefusedWithItsName)
{
    // One file begins like a WAV but has no valid header after that, the other has no bytes at
    // all; both must fail with a message naming the file.
    clips.writeText("test/broken", "RIFF but not really");
    clips.writeText("test/empty", "");
    for (const char* path : {"test/broken", "test/empty"}) {
        EXPECT_EQ(AudioClip::load(path), nullptr) << path;
        EXPECT_TRUE(logged(std::string(path) + ".wav")) << path;
    }
}

} // namespace

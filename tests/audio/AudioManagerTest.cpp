/*
 * Checks the game's audio manager from start-up to scene reloads: the volumes it reads from and
 * commits to the preference store, the child channels it makes, and which sounds stop or spare
 * each other. Each test opens a store, creates a manager in the world, calls its play and stop
 * methods and then looks at the channels or at playingChannels. Time is moved by hand in fractions
 * of a clip's length, so a restarted clip can be told from one that went on. The volumes and the
 * instance are static, so they are shared by all managers.
 */
#include "audio/AudioManager.h"

#include "config/GameConfig.h"
#include "profile/Player.h"

#include "tests/audio/ClipFiles.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/WorldFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/prefs/PlayerPrefs.h"

#include <gmock/gmock.h>

using engine::AudioSource;
using engine::PlayerPrefs;
using engine::PreferenceStore;
using engine::PrefType;
using engine::Ref;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The manager playing the clips the build synthesizes, with a preference store of its own.
class AudioManagerTest : public WorldFixture {
protected:
    // The store is opened before any manager exists, because a manager reads its volumes from it
    // while starting up.
    void SetUp() override
    {
        WorldFixture::SetUp();
        engine::AudioClip::clearCache();
        PlayerPrefs::open(prefsFile);
    }
    // The world goes first, so the store is still open while the manager and its channels are
    // being destroyed.
    void TearDown() override
    {
        WorldFixture::TearDown();
        PlayerPrefs::close();
    }

    AudioManager& makeManager(const std::string& name = "AudioManager")
    {
        engine::GameObject* object = world->createObject(name);
        AudioManager* manager = object->addComponent<AudioManager>();
        // Awakening runs the manager's start-up, which reads the volumes and makes the channels;
        // the tests rely on both being done on return. The world owns the object, so the reference
        // lasts until it is destroyed there.
        world->awaken(*object);
        return *manager;
    }

    // The store as a second connection sees it: only what has been committed.
    PreferenceStore committed() const { return PreferenceStore(prefsFile); }

    // Sounds follow real time.
    static void advance(double seconds) { engine::Time::advanceRealtime(seconds); }
    // Channels have no clip until their first play, so this may be called only after one that
    // found its clip.
    static double lengthOf(const Ref<AudioSource>& channel) { return channel->clip()->length(); }

    TempDirectory dir;
    // Built from dir, so it must stay declared after it: members are initialized in the order of
    // declaration.
    std::string prefsFile = dir.file("prefs.sqlite");
};

TEST_F(AudioManagerTest, StartUpReadsTheFloatVolumesAndWritesThoseMissing)
{
    // One start-up: what the store holds beforehand, and the volumes expected both in the statics
    // and in the store afterwards.
    struct Case {
        const char* stored;
        std::function<void()> store;
        float music, sound;
    };
    const Case cases[] = {
        {"nothing", [] {}, 1.0f, 1.0f},
        {"floats", [] { PlayerPrefs::SetFloat("Music", 0.0f); PlayerPrefs::SetFloat("Sound", 0.4f); }, 0.0f, 0.4f},
        // The legacy screens' ints under the same keys are not ours.
        {"legacy ints", [] { PlayerPrefs::SetInt("Music", 0); PlayerPrefs::SetInt("Sound", 0); }, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        // Each case gets a file named after it, so values written for one case cannot be read by
        // the next.
        PlayerPrefs::open(dir.file(std::string(c.stored) + ".sqlite"));
        c.store();
        PlayerPrefs::Save();
        AudioManager& manager = makeManager();

        EXPECT_FLOAT_EQ(AudioManager::volumeMusic, c.music) << c.stored;
        EXPECT_FLOAT_EQ(AudioManager::volumeSound, c.sound) << c.stored;
        // A separate connection sees only what was committed. The fallback of -1 is no valid
        // volume, so a value the manager failed to write would show up here.
        const PreferenceStore store(dir.file(std::string(c.stored) + ".sqlite"));
        EXPECT_FLOAT_EQ(store.getFloat("Music", -1.0f), c.music) << c.stored;
        EXPECT_FLOAT_EQ(store.getFloat("Sound", -1.0f), c.sound) << c.stored;
        // The manager must be gone before the next round, or the next one would find an instance
        // and remove itself. The frame lets the destruction take effect.
        world->destroy(&manager.gameObject());
        frames(1);
    }
    const PreferenceStore legacy(dir.file("legacy ints.sqlite"));
    // Writing the missing floats left the legacy int in place: the same key holds one value per
    // type.
    EXPECT_EQ(legacy.getInt("Music", -1), 0);
}

TEST_F(AudioManagerTest, StartUpMakesOneEmptyChildChannelPerSoundAndSurvivesSceneLoads)
{
    AudioManager& manager = makeManager();
    const auto& children = manager.transform().children();
    // Three music channels come first, at 0 to 2, and the 21 effects follow at 3 to 23; the names
    // checked below pin this order.
    ASSERT_EQ(children.size(), 24u);
    EXPECT_EQ(children[0]->gameObject().name(), "AS_MusicLoading");
    EXPECT_EQ(children[2]->gameObject().name(), "AS_MusicGame");
    EXPECT_EQ(children[3]->gameObject().name(), "AS_SoundClick");
    EXPECT_EQ(children[23]->gameObject().name(), "AS_SoundTarget");
    ASSERT_TRUE(manager.SoundGapHu);
    EXPECT_EQ(&manager.SoundGapHu->gameObject(), world->find("AS_SoundGapHu"));
    for (const engine::Transform* child : children) {
        const AudioSource* source = child->gameObject().getComponent<AudioSource>();
        ASSERT_NE(source, nullptr) << child->gameObject().name();
        EXPECT_EQ(source->clip(), nullptr) << "clips are loaded on first play";
        // rfind with position 0 can match only at the start, so this is a prefix test.
        const bool music = child->gameObject().name().rfind("AS_Music", 0) == 0;
        EXPECT_EQ(source->loop(), music) << child->gameObject().name() << ": only music loops";
    }

    manager.MusicMenuPlay();
    // Loading a scene normally clears the world's objects; the same manager must still be the
    // instance afterwards, with its music uninterrupted.
    world->loadSceneNow("First");
    EXPECT_EQ(AudioManager::Instance(), &manager);
    EXPECT_TRUE(manager.MusicMenu->isPlaying());
}

TEST_F(AudioManagerTest, EveryOperationIsAnActionOnItsOwnChannelWithASynthesizedClip)
{
    AudioManager& manager = makeManager();
    for (const engine::Transform* child : manager.transform().children()) {
        // Drops the "AS_" prefix, so "AS_SoundClick" gives "SoundClick" and the actions
        // "SoundClickPlay" and "SoundClickStop".
        const std::string channel = child->gameObject().name().substr(3);
        const AudioSource* source = child->gameObject().getComponent<AudioSource>();
        ASSERT_TRUE(engine::ComponentRegistry::invoke(manager, channel + "Play")) << channel;
        EXPECT_TRUE(source->isPlaying()) << channel;
        // Exactly one name is expected, because every round stops its channel before the next one
        // starts.
        EXPECT_THAT(manager.playingChannels(), ElementsAre(channel));
        ASSERT_TRUE(engine::ComponentRegistry::invoke(manager, channel + "Stop")) << channel;
        EXPECT_FALSE(source->isPlaying()) << channel;
    }
    EXPECT_FALSE(logged("audio clip")) << "every clip path names a synthesized clip";
    EXPECT_TRUE(engine::ComponentRegistry::hasAction(manager, "StopAllSound"));
}

TEST_F(AudioManagerTest, MutedMusicPlaysSilentlyAndTurningItUpDoesNotRestartIt)
{
    // Stored before the manager is made, since it is start-up that picks the value up.
    PlayerPrefs::SetFloat("Music", 0.0f);
    AudioManager& manager = makeManager();
    manager.MusicMenu->setLoop(false); // to see where the piece ends
    manager.MusicMenuPlay();
    ASSERT_TRUE(manager.MusicMenu->isPlaying());
    EXPECT_FLOAT_EQ(manager.MusicMenu->volume(), 0.0f);

    const double length = lengthOf(manager.MusicMenu);
    // The two advances add up to 1.1 lengths, so the piece is over if it kept going. Had the
    // volume change restarted it at 0.6, it would be only half way through and still playing.
    advance(length * 0.6);
    manager.SetVolumeMusic(1.0f);
    EXPECT_FLOAT_EQ(AudioManager::volumeMusic, 1.0f);
    // Every music channel takes the new volume, including the two that are not playing.
    for (const auto* channel : {&manager.MusicLoading, &manager.MusicMenu, &manager.MusicGame}) {
        EXPECT_FLOAT_EQ((*channel)->volume(), 1.0f);
    }
    // No Save is called here: setting the volume commits it by itself.
    EXPECT_FLOAT_EQ(committed().getFloat("Music"), 1.0f);
    EXPECT_TRUE(manager.MusicMenu->isPlaying());
    advance(length * 0.5);
    EXPECT_FALSE(manager.MusicMenu->isPlaying()) << "the music went on from where it was";
}

TEST_F(AudioManagerTest, EffectVolumeReachesPlayingEffectsAndLeavesMusic)
{
    AudioManager& manager = makeManager();
    manager.MusicGamePlay();
    manager.SoundClickPlay();
    manager.SetVolumeSound(0.25f);

    EXPECT_FLOAT_EQ(manager.SoundClick->volume(), 0.25f);
    // This channel has never been played and has no clip yet, but the volume reaches it all the
    // same.
    EXPECT_FLOAT_EQ(manager.SoundTarget->volume(), 0.25f);
    EXPECT_FLOAT_EQ(manager.MusicGame->volume(), 1.0f);
    EXPECT_FLOAT_EQ(committed().getFloat("Sound"), 0.25f);
    // An effect first played after the change must keep the new volume when its clip is loaded.
    manager.SoundBoomPlay();
    EXPECT_FLOAT_EQ(manager.SoundBoom->volume(), 0.25f);
}

TEST_F(AudioManagerTest, PlayingTheSameMusicAgainDoesNotRestartIt)
{
    AudioManager& manager = makeManager();
    manager.MusicMenu->setLoop(false); // to see where the piece ends
    manager.MusicMenuPlay();
    const double length = lengthOf(manager.MusicMenu);
    advance(length * 0.6);
    // A second call for music that is already playing changes nothing: 0.6 and 0.5 make 1.1
    // lengths, past the end. After a restart half the piece would be left.
    manager.MusicMenuPlay();
    advance(length * 0.5);
    EXPECT_FALSE(manager.MusicMenu->isPlaying());
}

TEST_F(AudioManagerTest, AnEffectPlayedAgainStartsOver)
{
    AudioManager& manager = makeManager();
    manager.SoundKeoNgoamPlay();
    const double length = lengthOf(manager.SoundKeoNgoam);
    advance(length * 0.6);
    // Effects behave the other way round from music: without a restart 1.2 lengths would have
    // passed and the sound would be over, but it is 0.6 into its second run.
    manager.SoundKeoNgoamPlay();
    advance(length * 0.6);
    EXPECT_TRUE(manager.SoundKeoNgoam->isPlaying());
}

TEST_F(AudioManagerTest, OnlyOneMusicPlaysAtATime)
{
    AudioManager& manager = makeManager();
    manager.MusicLoadingPlay();
    manager.MusicMenuPlay();
    EXPECT_THAT(manager.playingChannels(), ElementsAre("MusicMenu"));
    manager.MusicGamePlay();
    EXPECT_THAT(manager.playingChannels(), ElementsAre("MusicGame"));
    // Going back to the first piece shows that each of the three stops the others, whatever their
    // order.
    manager.MusicLoadingPlay();
    EXPECT_THAT(manager.playingChannels(), ElementsAre("MusicLoading"));
}

TEST_F(AudioManagerTest, TheTargetSoundAndMusicExcludeEachOther)
{
    AudioManager& manager = makeManager();
    manager.MusicGamePlay();
    // The exclusion works both ways: the target sound stops the music here, and the music stops
    // the target sound below.
    manager.SoundTargetPlay();
    EXPECT_THAT(manager.playingChannels(), ElementsAre("SoundTarget"));
    manager.MusicGamePlay();
    EXPECT_THAT(manager.playingChannels(), ElementsAre("MusicGame"));
}

TEST_F(AudioManagerTest, StoppingTheReelStopsNothingElse)
{
    AudioManager& manager = makeManager();
    manager.MusicGamePlay();
    manager.SoundThaNgoamPlay();
    manager.SoundKeoNgoamPlay();
    manager.SoundOngGiaChayPlay();
    manager.SoundKeoNgoamStop();
    EXPECT_THAT(manager.playingChannels(), ElementsAre("MusicGame", "SoundThaNgoam", "SoundOngGiaChay"));
}

TEST_F(AudioManagerTest, StopAllSoundStopsTheEffectsAndLeavesTheMusic)
{
    AudioManager& manager = makeManager();
    manager.MusicMenuPlay();
    manager.SoundClickPlay();
    manager.SoundWinPlay();
    manager.SoundTargetPlay();
    // The target sound has stopped the music, so it is started again, which in turn ends the
    // target sound. The click is then replayed so that an effect is surely sounding when
    // everything is stopped.
    manager.MusicMenuPlay();
    manager.SoundClickPlay();
    manager.StopAllSound();
    EXPECT_THAT(manager.playingChannels(), ElementsAre("MusicMenu"));
}

// A level lasts longer than its music with the clock, continues and pauses; the menu has no end.
TEST_F(AudioManagerTest, MusicThatReachesItsEndStartsAgainUntilItIsStopped)
{
    AudioManager& manager = makeManager();
    // Pairs each play method with the channel it drives. Starting a piece stops the one before, so
    // only the last needs stopping after the loop.
    for (const auto& [play, channel] : {std::pair{&AudioManager::MusicGamePlay, &manager.MusicGame},
                                        {&AudioManager::MusicMenuPlay, &manager.MusicMenu},
                                        {&AudioManager::MusicLoadingPlay, &manager.MusicLoading}}) {
        (manager.*play)();
        const std::string name = (*channel)->gameObject().name();
        ASSERT_NE((*channel)->clip(), nullptr) << name;
        EXPECT_GE(lengthOf(*channel), 120.0) << name << ": two minutes before it repeats";
        // Goes past three ends in one step and a little into the fourth run, then lets ordinary
        // frames pass, so looping must cope with both large and small steps.
        advance(3 * lengthOf(*channel) + 0.1);
        frames(120);
        EXPECT_TRUE((*channel)->isPlaying()) << name;
    }
    manager.MusicLoadingStop();
    EXPECT_THAT(manager.playingChannels(), IsEmpty());
}

TEST_F(AudioManagerTest, MusicHoldsWhileTheGameIsAwayAndGoesOnWhenItComesBack)
{
    AudioManager& manager = makeManager();
    manager.MusicMenu->setLoop(false); // to see where the piece ends
    manager.MusicGame->setLoop(false);
    manager.MusicMenuPlay();
    const double length = lengthOf(manager.MusicMenu);
    advance(length * 0.6);
    // Started just before the game goes away, to show that effects are not held as music is.
    manager.SoundClickPlay();

    world->applicationPause(true);
    // A whole length passes while away. If it counted, the music would be at 1.6 lengths and over.
    advance(length);
    EXPECT_THAT(manager.playingChannels(), ElementsAre("MusicMenu")) << "held while away; the click ran out";
    world->applicationPause(false);
    // 0.6 before the pause and 0.3 after it make 0.9, still playing; the next 0.2 makes 1.1 and
    // ends it.
    advance(length * 0.3);
    EXPECT_TRUE(manager.MusicMenu->isPlaying()) << "it goes on from where it was held";
    advance(length * 0.2);
    EXPECT_FALSE(manager.MusicMenu->isPlaying());

    // Music asked for while away (a scene that starts behind the lost focus) waits too.
    world->applicationPause(true);
    manager.MusicGamePlay();
    // More than the whole piece passes while away, yet none of it may be used up: after the return
    // it still plays one second before its full length and is over one second after it.
    advance(lengthOf(manager.MusicGame) + 1.0);
    EXPECT_TRUE(manager.MusicGame->isPlaying());
    world->applicationPause(false);
    advance(lengthOf(manager.MusicGame) - 1.0);
    EXPECT_TRUE(manager.MusicGame->isPlaying());
    advance(2.0);
    EXPECT_FALSE(manager.MusicGame->isPlaying());
}

TEST_F(AudioManagerTest, AMissingClipIsSilentAndLookedForAgainAtTheNextPlay)
{
    ClipFiles clips;
    const std::vector<std::string> roots = engine::Resources::roots();
    // Replaces all the roots with an empty folder, so that no game clip can be found. The roots
    // are static, so the old ones are saved and put back at the end.
    engine::Resources::setRoots({clips.folder().path().string()});
    AudioManager& manager = makeManager();

    manager.SoundClickPlay();
    EXPECT_TRUE(logged("AudioClip/sounds/20.Click"));
    EXPECT_FALSE(manager.SoundClick->isPlaying());
    EXPECT_EQ(manager.SoundClick->clip(), nullptr);
    // Stopping must be harmless on a channel that never got a clip.
    manager.SoundClickStop();
    manager.StopAllSound();

    // The clip appears under the path the manager asked for, and the next play finds it without a
    // new manager.
    clips.write("AudioClip/sounds/20.Click", 0.2);
    manager.SoundClickPlay();
    EXPECT_TRUE(manager.SoundClick->isPlaying());
    engine::Resources::setRoots(roots);
}

TEST_F(AudioManagerTest, TheDumpShowsTheVolumesTheInstanceAndWhatIsPlaying)
{
    // The field must also be dumpable before any manager exists.
    EXPECT_THAT(engine::StaticFields::dump()["AudioManager.playing"], IsEmpty());

    makeManager("Sound");
    AudioManager& manager = *AudioManager::Instance();
    manager.MusicGamePlay();
    manager.SoundKeoNgoamPlay();
    manager.SetVolumeSound(0.5f);
    const nlohmann::json dump = engine::StaticFields::dump();
    EXPECT_EQ(dump["AudioManager.playing"], nlohmann::json({"MusicGame", "SoundKeoNgoam"}));
    EXPECT_EQ(dump["AudioManager.volumeSound"], 0.5);
    // The instance is shown by its object's name, which is why this manager is named differently
    // from the default.
    EXPECT_EQ(dump["AudioManager._instance"], "Sound");
    EXPECT_EQ(dump["AudioManager.SoundKeoNgoam"], "AS_SoundKeoNgoam");
    // A non-empty result is an error text: what is playing is worked out from the channels and
    // cannot be set.
    EXPECT_NE(engine::StaticFields::set("AudioManager.playing", "[]"), "");

    // The reset puts the volume back from 0.5 to 1 and clears the instance, but the manager still
    // lives in the world, where Instance finds it.
    engine::StaticFields::resetAll();
    EXPECT_EQ(engine::StaticFields::dump()["AudioManager.volumeSound"], 1.0);
    EXPECT_EQ(AudioManager::Instance(), &manager) << "found again after the reset";
}

TEST_F(AudioManagerTest, ASecondManagerRemovesItselfAndTheFirstStaysTheInstance)
{
    AudioManager& first = makeManager("first");
    makeManager("second");
    // The second manager is gone only after a frame has run.
    frames(1);
    EXPECT_EQ(world->find("second"), nullptr);
    EXPECT_EQ(AudioManager::Instance(), &first);
    EXPECT_EQ(world->findObjectsOfType<AudioSource>().size(), 24u) << "the second made no channels";
}

// Every level start loads the level scene, which holds an AudioManager of its own.
TEST_F(AudioManagerTest, ReloadingTheLevelSceneKeepsOneManagerThatStillPlays)
{
    engine::Resources::setScenesFolder(std::string(HOOKSTONE_DATA_DIR) + "/scenes");
    // The level scene reads the current level and its target score while starting, so both are set
    // before the first load.
    Player::LevelCurent = 1;
    Player::scoreTargetEndless = GameConfig::listTarget[0];
    // The first load brings the manager in; each of the three others brings another, which has to
    // give way to it. Two frames let the surplus objects go and the level start.
    for (int load = 0; load < 4; ++load) {
        world->loadSceneNow("NewGamePlay");
        frames(2);
    }
    const std::vector<AudioManager*> managers = world->findObjectsOfType<AudioManager>();
    ASSERT_EQ(managers.size(), 1u);
    AudioManager& manager = *managers[0];
    EXPECT_EQ(AudioManager::Instance(), &manager);
    EXPECT_EQ(manager.transform().children().size(), 24u);
    EXPECT_EQ(world->findObjectsOfType<AudioSource>().size(), 24u);

    EXPECT_TRUE(manager.MusicGame->isPlaying()) << "the level started its music through it";
    manager.SoundBoomPlay();
    EXPECT_TRUE(manager.SoundBoom->isPlaying());
}

} // namespace

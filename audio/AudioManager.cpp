/*
 * Plays the game's music and effects, with one audio source per channel. Two tables tie each
 * channel's name to its source field and its play and stop methods, and start-up, field
 * declaration, action registration, pausing and volume changes all walk those tables. Awake keeps
 * one manager across scenes, loads the two volumes and creates the sources; until then the
 * channels are null and playing does nothing. A play method goes through prepare, which loads the
 * clip on first use and sets the volume. Starting music or the target sound stops the music on
 * other channels, while the other effects leave it alone.
 */
#include "audio/AudioManager.h"

#include "config/GameConfig.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticFields.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"

#include <array>

using engine::AudioSource;
using engine::PlayerPrefs;
using engine::Ref;

// Static, so the volumes can be read without a manager. They stay at full until Awake loads the
// saved ones.
float AudioManager::volumeMusic = 1.0f;
float AudioManager::volumeSound = 1.0f;

namespace {

// Holds pointers to members rather than to objects, so the tables can be compile-time constants
// and serve whichever manager they are applied to.
struct Channel {
    const char* name;
    Ref<AudioSource> AudioManager::*source;
    void (AudioManager::*play)();
    void (AudioManager::*stop)();
};

// The field's own name becomes text here and is used for the declared field, the source object
// ("AS_SoundClick") and the actions ("SoundClickPlay"). Renaming a field therefore changes the
// names that buttons and scripts call. The Play and Stop methods must exist under the matching
// names, or this does not compile.
#define HOOKSTONE_CHANNEL(field) Channel{#field, &AudioManager::field, &AudioManager::field##Play, &AudioManager::field##Stop}

// In field order: music first, then the effects.
constexpr std::array kMusicChannels{
    HOOKSTONE_CHANNEL(MusicLoading),
    HOOKSTONE_CHANNEL(MusicMenu),
    HOOKSTONE_CHANNEL(MusicGame),
};

// A new effect has to be listed here. Without an entry it gets no source, so its play method
// silently does nothing, and it has no actions. The table a channel is in also decides which
// volume it follows and whether StopAllSound reaches it; the target sound counts as an effect for
// both.
constexpr std::array kEffectChannels{
    HOOKSTONE_CHANNEL(SoundClick),          HOOKSTONE_CHANNEL(SoundThaTrungVat),      HOOKSTONE_CHANNEL(SoundKeoNgoam),
    HOOKSTONE_CHANNEL(SoundThaNgoam),       HOOKSTONE_CHANNEL(SoundAnDiem),           HOOKSTONE_CHANNEL(SoundTimeUp),
    HOOKSTONE_CHANNEL(SoundBoom),           HOOKSTONE_CHANNEL(SoundOngGiaCuoi),       HOOKSTONE_CHANNEL(SoundQuyXoayKeu),
    HOOKSTONE_CHANNEL(SoundQuyNamCham),     HOOKSTONE_CHANNEL(SoundGapTrungDa),       HOOKSTONE_CHANNEL(SoundOngGiaChay),
    HOOKSTONE_CHANNEL(SoundOngGiaGapDa),    HOOKSTONE_CHANNEL(SoundQuyAnVang),        HOOKSTONE_CHANNEL(SoundWin),
    HOOKSTONE_CHANNEL(SoundLose),           HOOKSTONE_CHANNEL(SoundNangTienHienHinh), HOOKSTONE_CHANNEL(SoundThienThanBanQuy),
    HOOKSTONE_CHANNEL(SoundAnTromVangBiBan), HOOKSTONE_CHANNEL(SoundGapHu),           HOOKSTONE_CHANNEL(SoundTarget),
};

#undef HOOKSTONE_CHANNEL

// The loading screen and the menu play the same piece.
constexpr const char* kMenuMusic = "AudioClip/musics/16.Nhac menu";

template <class F>
void forEachChannel(F&& f)
{
    for (const Channel& c : kMusicChannels) f(c);
    for (const Channel& c : kEffectChannels) f(c);
}

// Buttons and the runner call every play and stop operation by its name.
void registerAction(const std::string& name, void (AudioManager::*method)())
{
    // The method pointer is captured by value, so the action does not depend on the table entry.
    // The cast relies on the action being registered under this type.
    engine::ComponentRegistry::addAction(typeid(AudioManager), name,
                                         [method](engine::Component& m) { (static_cast<AudioManager&>(m).*method)(); });
}

const engine::ComponentRegistration<AudioManager> registration("AudioManager",
                                                               {{"StopAllSound", &AudioManager::StopAllSound}});

// The value is not used for anything else: initializing it makes the registration run at program
// start. One table entry such as SoundClick yields two actions, SoundClickPlay and SoundClickStop.
const bool actionsRegistered = [] {
    forEachChannel([](const Channel& c) {
        registerAction(std::string(c.name) + "Play", c.play);
        registerAction(std::string(c.name) + "Stop", c.stop);
    });
    return true;
}();

engine::StaticFields::Entry playingEntry()
{
    engine::StaticFields::Entry entry;
    // Worked out afresh at each read, and an empty list while there is no manager.
    entry.read = [] {
        AudioManager* manager = AudioManager::Instance();
        return manager ? nlohmann::json(manager->playingChannels()) : nlohmann::json::array();
    };
    // Writing is refused with a message, and reset has nothing to do, since the list follows from
    // the sources themselves.
    entry.write = [](const std::string&) { return std::string("is derived from the channels and cannot be set"); };
    entry.reset = [] {};
    return entry;
}

const engine::StaticFieldRegistration statics{
    {"AudioManager.volumeMusic", &AudioManager::volumeMusic},
    {"AudioManager.volumeSound", &AudioManager::volumeSound},
};

// Registers the entries that need code to read them, beside the two plain volume variables above.
const bool derivedRegistered = [] {
    engine::StaticFields::add("AudioManager._instance", AudioManager::instanceEntry());
    engine::StaticFields::add("AudioManager.playing", playingEntry());
    engine::StaticFields::addInstance("AudioManager", [] { return static_cast<engine::Component*>(AudioManager::Instance()); });
    return true;
}();

} // namespace

// --- start-up and channels ---

void AudioManager::Awake()
{
    // Must come first, since the base class settles which manager is the instance. The check after
    // it keeps a duplicate from reloading the volumes and making a second set of sources.
    SingletonClass<AudioManager>::Awake();
    if (Instance() != this) return; // a duplicate from a reloaded scene; it is going
    gameObject().world().dontDestroyOnLoad(&gameObject());
    // The volumes are only stored here. The sources get them later, when prepare runs for a play.
    volumeMusic = loadVolume(GameConfig::KeyPrefMusic);
    volumeSound = loadVolume(GameConfig::KeyPrefSound);
    InitAudio();
}

// Each source field is declared under its table name, music first and then the effects.
void AudioManager::declareFields(engine::Fields& fields)
{
    forEachChannel([&](const Channel& c) { fields(c.name, this->*c.source); });
}

void AudioManager::InitAudio()
{
    // The sources must all exist before the loop below, which uses the music ones without a null
    // check.
    forEachChannel([this](const Channel& c) { AddAudioSource(c.name, this->*c.source); });
    // A piece that ends while its scene still plays starts again; the tracks are written
    // so that their end leads into their beginning.
    for (const Channel& c : kMusicChannels) (this->*c.source)->setLoop(true);
}

void AudioManager::OnApplicationPause(bool paused)
{
    // Remembered so that music started while the game is away can be held back in startMusic. Only
    // the music channels are paused and resumed here.
    away_ = paused;
    for (const Channel& c : kMusicChannels) {
        AudioSource* source = (this->*c.source).get();
        // A pause can reach a manager whose sources have not been made, so empty channels are
        // skipped.
        if (source == nullptr) continue;
        if (paused) {
            source->Pause();
        } else {
            source->UnPause();
        }
    }
}

// The reference is one of the manager's own channel fields and is filled in here. The source sits
// on a child object of the manager, named after its channel, and is woken at once so that it is
// ready when InitAudio goes on.
void AudioManager::AddAudioSource(const std::string& name, Ref<AudioSource>& _audio)
{
    engine::GameObject* object = gameObject().world().createObject("AS_" + name);
    object->transform().setParent(&transform());
    _audio = object->addComponent<AudioSource>();
    gameObject().world().awaken(*object);
}

std::vector<std::string> AudioManager::playingChannels() const
{
    // The names come out in table order, not in the order the sounds were started.
    std::vector<std::string> names;
    forEachChannel([&](const Channel& c) {
        if (playing(this->*c.source)) names.emplace_back(c.name);
    });
    return names;
}

// --- volumes ---

float AudioManager::loadVolume(const std::string& key)
{
    // The legacy screens keep an int under the same key; only the float is ours.
    if (PlayerPrefs::HasKey(key, engine::PrefType::Float)) return PlayerPrefs::GetFloat(key);
    // On the first run, full volume is also written to the store, so later runs find a float under
    // this key.
    saveVolume(key, 1.0f);
    return 1.0f;
}

void AudioManager::saveVolume(const std::string& key, float value)
{
    // Committed right away, so a changed volume does not wait for the game's normal end to be
    // kept.
    PlayerPrefs::SetFloat(key, value);
    PlayerPrefs::Save();
}

void AudioManager::SetVolumeMusic(float value)
{
    // The static value serves later plays, through prepare, and the loop applies it to sources
    // that are already playing. The value is stored as given, without limiting its range.
    volumeMusic = value;
    saveVolume(GameConfig::KeyPrefMusic, value);
    for (const Channel& c : kMusicChannels) {
        if (AudioSource* source = (this->*c.source).get()) source->setVolume(volumeMusic);
    }
}

void AudioManager::SetVolumeSound(float value)
{
    volumeSound = value;
    saveVolume(GameConfig::KeyPrefSound, value);
    // The same steps for the effects, which include the target sound although it takes the place
    // of music.
    for (const Channel& c : kEffectChannels) {
        if (AudioSource* source = (this->*c.source).get()) source->setVolume(volumeSound);
    }
}

void AudioManager::StopAllSound()
{
    // Despite the name, music goes on: only the effect channels are stopped, and of those only the
    // ones now playing.
    for (const Channel& c : kEffectChannels) {
        if (playing(this->*c.source)) (this->*c.source)->Stop();
    }
}

// --- the rules shared by the operations ---

AudioSource* AudioManager::prepare(const Ref<AudioSource>& channel, const char* clip, float volume)
{
    // Null before InitAudio has made the sources. The callers pass the null on or test for it, so
    // an early play is silent rather than a crash.
    AudioSource* source = channel.get();
    if (source == nullptr) return nullptr;
    // A missing clip is looked for again at the next play.
    if (source->clip() == nullptr) source->setClip(engine::AudioClip::load(clip));
    // Set at each play, because a source made or loaded after the last volume change has not
    // received it yet.
    source->setVolume(volume);
    return source;
}

void AudioManager::playEffect(const Ref<AudioSource>& channel, const char* clip)
{
    // There is no check for a sound already playing, unlike in startMusic, so a repeated effect
    // calls Play again.
    if (AudioSource* source = prepare(channel, clip, volumeSound)) source->Play();
}

void AudioManager::startMusic(AudioSource* channel)
{
    // The target sound stands in for music, so it must end when a piece starts. This happens even
    // if the new channel is null or already playing.
    if (playing(SoundTarget)) SoundTargetStop();
    // A piece already playing is left alone, so asking for the same music again does not restart
    // it.
    if (channel == nullptr || channel->isPlaying()) return;
    channel->Play();
    // Played first and then paused, so that the UnPause on return has something to resume. Without
    // this, music would sound while the game is away.
    if (away_) channel->Pause();
}

void AudioManager::stopChannel(const Ref<AudioSource>& channel)
{
    // A channel without a clip has never had anything to play, so there is nothing to stop.
    if (channel && channel->clip() != nullptr) channel->Stop();
}

// False for an empty channel, so callers that get true may use the source directly.
bool AudioManager::playing(const Ref<AudioSource>& channel) { return channel && channel->isPlaying(); }

// --- music ---

void AudioManager::MusicLoadingPlay()
{
    // The clip is loaded before the other pieces are stopped, so the load itself does not come
    // after their end. If the channel is missing, the others are stopped all the same and no music
    // plays.
    AudioSource* channel = prepare(MusicLoading, kMenuMusic, volumeMusic);
    MusicGameStop();
    MusicMenuStop();
    startMusic(channel);
}

void AudioManager::MusicMenuPlay()
{
    // The same clip as the loading music but on its own channel, so moving from loading to menu
    // stops one source and starts the other rather than carrying the piece on.
    AudioSource* channel = prepare(MusicMenu, kMenuMusic, volumeMusic);
    MusicGameStop();
    MusicLoadingStop();
    startMusic(channel);
}

void AudioManager::MusicGamePlay()
{
    // The level's music follows the same pattern: prepare, stop the other two, then start.
    AudioSource* channel = prepare(MusicGame, "AudioClip/musics/1.Nhac man choi", volumeMusic);
    MusicMenuStop();
    MusicLoadingStop();
    startMusic(channel);
}

// The stops are harmless on channels that never played, which lets the play methods call them
// without checking first.
void AudioManager::MusicLoadingStop() { stopChannel(MusicLoading); }
void AudioManager::MusicMenuStop() { stopChannel(MusicMenu); }
void AudioManager::MusicGameStop() { stopChannel(MusicGame); }

// --- effects ---

void AudioManager::PlayClick()
{
    // Static, so a caller needs no manager at hand; without one the click is just silent.
    if (AudioManager* audio = Instance()) audio->SoundClickPlay();
}

// Each effect pairs its own channel with one clip, so different effects can overlap. The path is
// used only while the channel has no clip, and a loaded one is then kept.
void AudioManager::SoundClickPlay() { playEffect(SoundClick, "AudioClip/sounds/20.Click"); }
void AudioManager::SoundThaTrungVatPlay() { playEffect(SoundThaTrungVat, "AudioClip/sounds/2 Tha trung vat"); }
void AudioManager::SoundKeoNgoamPlay() { playEffect(SoundKeoNgoam, "AudioClip/sounds/3.Keo ngoam"); }
void AudioManager::SoundThaNgoamPlay() { playEffect(SoundThaNgoam, "AudioClip/sounds/4.Tha ngoam 1"); }
void AudioManager::SoundAnDiemPlay() { playEffect(SoundAnDiem, "AudioClip/sounds/5.An diem"); }
void AudioManager::SoundTimeUpPlay() { playEffect(SoundTimeUp, "AudioClip/sounds/6.10s het gio"); }
void AudioManager::SoundBoomPlay() { playEffect(SoundBoom, "AudioClip/sounds/8.Bom no"); }
void AudioManager::SoundOngGiaCuoiPlay() { playEffect(SoundOngGiaCuoi, "AudioClip/sounds/10.Ong gia cuoi 1"); }
void AudioManager::SoundQuyXoayKeuPlay() { playEffect(SoundQuyXoayKeu, "AudioClip/sounds/11.Quay xoay keu"); }
void AudioManager::SoundQuyNamChamPlay() { playEffect(SoundQuyNamCham, "AudioClip/sounds/12.Quy Nam Cham Cuoi 1"); }
void AudioManager::SoundGapTrungDaPlay() { playEffect(SoundGapTrungDa, "AudioClip/sounds/13.Gap trung da"); }
void AudioManager::SoundOngGiaChayPlay() { playEffect(SoundOngGiaChay, "AudioClip/sounds/14.Buoc chan ong gia"); }
// Two blanks in the name, as the clip is called.
void AudioManager::SoundOngGiaGapDaPlay() { playEffect(SoundOngGiaGapDa, "AudioClip/sounds/15.Ong gia gap  phai da"); }
void AudioManager::SoundQuyAnVangPlay() { playEffect(SoundQuyAnVang, "AudioClip/sounds/17.Quy an vang"); }
void AudioManager::SoundWinPlay() { playEffect(SoundWin, "AudioClip/sounds/18.Thang cuoc"); }
void AudioManager::SoundLosePlay() { playEffect(SoundLose, "AudioClip/sounds/19.Thua cuoc"); }
void AudioManager::SoundNangTienHienHinhPlay() { playEffect(SoundNangTienHienHinh, "AudioClip/sounds/21.Nang tien hien hinh"); }
void AudioManager::SoundThienThanBanQuyPlay() { playEffect(SoundThienThanBanQuy, "AudioClip/sounds/22.Thien than ban quy"); }
void AudioManager::SoundAnTromVangBiBanPlay()
{
    // The only clip path here with letters outside ASCII, so the encoding this source is saved in
    // matters to the lookup.
    playEffect(SoundAnTromVangBiBan, "AudioClip/sounds/23.Ăn trộm vàng bị thiên thần bắn");
}
void AudioManager::SoundGapHuPlay() { playEffect(SoundGapHu, "AudioClip/sounds/24.Tieng gap Hu"); }

void AudioManager::SoundTargetPlay()
{
    // Handled like music although it has the effects' volume: the three pieces are stopped first.
    // It cannot go through startMusic, which would stop the target sound itself.
    AudioSource* channel = prepare(SoundTarget, "AudioClip/sounds/25.Target", volumeSound);
    MusicMenuStop();
    MusicLoadingStop();
    MusicGameStop();
    if (channel != nullptr) channel->Play();
}

// These mirror the play methods one for one, because the channel table needs both for each entry.
void AudioManager::SoundClickStop() { stopChannel(SoundClick); }
void AudioManager::SoundThaTrungVatStop() { stopChannel(SoundThaTrungVat); }
void AudioManager::SoundKeoNgoamStop() { stopChannel(SoundKeoNgoam); }
void AudioManager::SoundThaNgoamStop() { stopChannel(SoundThaNgoam); }
void AudioManager::SoundAnDiemStop() { stopChannel(SoundAnDiem); }
void AudioManager::SoundTimeUpStop() { stopChannel(SoundTimeUp); }
void AudioManager::SoundBoomStop() { stopChannel(SoundBoom); }
void AudioManager::SoundOngGiaCuoiStop() { stopChannel(SoundOngGiaCuoi); }
void AudioManager::SoundQuyXoayKeuStop() { stopChannel(SoundQuyXoayKeu); }
void AudioManager::SoundQuyNamChamStop() { stopChannel(SoundQuyNamCham); }
void AudioManager::SoundGapTrungDaStop() { stopChannel(SoundGapTrungDa); }
void AudioManager::SoundOngGiaChayStop() { stopChannel(SoundOngGiaChay); }
void AudioManager::SoundOngGiaGapDaStop() { stopChannel(SoundOngGiaGapDa); }
void AudioManager::SoundQuyAnVangStop() { stopChannel(SoundQuyAnVang); }
void AudioManager::SoundWinStop() { stopChannel(SoundWin); }
void AudioManager::SoundLoseStop() { stopChannel(SoundLose); }
void AudioManager::SoundNangTienHienHinhStop() { stopChannel(SoundNangTienHienHinh); }
void AudioManager::SoundThienThanBanQuyStop() { stopChannel(SoundThienThanBanQuy); }
void AudioManager::SoundAnTromVangBiBanStop() { stopChannel(SoundAnTromVangBiBan); }
void AudioManager::SoundGapHuStop() { stopChannel(SoundGapHu); }
// Also called by startMusic, so the target sound ends by itself when a piece of music begins.
void AudioManager::SoundTargetStop() { stopChannel(SoundTarget); }

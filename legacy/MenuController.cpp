/*
 * Prepares the stored settings and runs the menu screen. Awake fills in missing keys, Start copies
 * the stored values into the statics that the other screens read, and from then on Update drives
 * the stars and the back key while OnGUI draws the buttons. The flags setting, isArchievement and
 * exitGame are shared state: while one is set, the buttons are not drawn and the back key is left
 * alone. Play picks the next scene from the gem count, the stored level and the "Resume" key.
 */
#include "legacy/MenuController.h"

#include "audio/AudioManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/StaticFields.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "frame/VirtualScreen.h"
#include "frontend/LegacyScreens.h"
#include "frontend/MainMenuControl.h"
#include "frontend/PopupsControl.h"
#include "inhabitants/ItemManager.h"
#include "legacy/LegacyPopup.h"
#include "legacy/TimeScript.h"
#include "legacy/checkcheck.h"
#include "profile/Player.h"
#include "services/AdBanner.h"
#include "services/GoogleAdmob.h"
#include "services/GoogleAnalytics.h"
#include "services/Language.h"

using engine::PlayerPrefs;
using engine::PrefType;

bool MenuController::setting = false;
bool MenuController::sound = true;
bool MenuController::music = true;
bool MenuController::isArchievement = false;
bool MenuController::exitGame = false;
int MenuController::hhhh = 0;
int MenuController::getKimCuong = 0;
bool MenuController::isCoin = false;

namespace {
constexpr engine::GUIRect kAchievementButton{220.0f, 332.0f, 74.0f, 72.0f};
constexpr engine::GUIRect kPlayButton{375.0f, 300.0f, 100.0f, 120.0f};
constexpr engine::GUIRect kOptionButton{530.0f, 332.0f, 74.0f, 72.0f};

// Writes a first-run default without touching a value the player already has, so it can run each
// time the menu loads.
void setIfAbsent(const std::string& key, int value)
{
    if (!PlayerPrefs::HasKey(key, PrefType::Int)) PlayerPrefs::SetInt(key, value);
}
} // namespace

void MenuController::declareFields(engine::Fields& fields)
{
    fields("star1", star1)("star2", star2)("achie", achie)("btOptionStyle", btOptionStyle)("btPlayStyle", btPlayStyle)(
        "btAchementStyle", btAchementStyle)("hscore", hscore)("delay", delay);
}

// Starts from the stored count and not from getKimCuong, so a stale copy cannot overwrite the
// store: with 10 stored, adding 100 stores 110 and leaves 110 in the copy. The sum is not clamped,
// so a caller that spends gems has to check the balance first. Save also flushes keys set just
// before the call.
void MenuController::setKimCuong(int kc)
{
    getKimCuong = PlayerPrefs::GetInt("Diamond") + kc;
    PlayerPrefs::SetInt("Diamond", getKimCuong);
    PlayerPrefs::Save();
}

// The defaults have to be in place before Start, which reads "Sound" and "Music" without giving a
// fallback. A missing resource is only logged and the menu carries on.
void MenuController::Awake()
{
    setIfAbsent("Music", 1);
    setIfAbsent("Sound", 1);
    for (const std::string* resource : {&star1, &star2, &achie}) {
        if (!engine::Resources::exists(*resource)) engine::Log::line("legacy menu: no resource '" + *resource + "'");
    }
    Language::setLanguage(PlayerPrefs::GetInt("Language", 1));
    gameObject().world().instantiate("prefabs/SoundsEffect", glm::vec3(0.0f));
    setIfAbsent("Diamond", defaultGems);
    getKimCuong = PlayerPrefs::GetInt("Diamond");
    PlayerPrefs::Save();
}

void MenuController::Start()
{
    // These flags are static and outlive the scene. One left set by an earlier visit would keep
    // the buttons hidden.
    exitGame = false;
    setting = false;
    isArchievement = false;
    GoogleAnalytics::LogScreen("Menu Screen");
    if (AudioManager* audio = AudioManager::Instance()) audio->MusicMenuPlay();
    Player::LevelCurent = PlayerPrefs::GetInt("Level");
    Player::Score = Player::GetScore();
    // Both scores start equal, so no money counts as still on its way to the counter.
    Player::ScoreNew = Player::Score;
    ItemManager::num = PlayerPrefs::GetInt("NumBoom");
    sound = PlayerPrefs::GetInt("Sound") != 0;
    music = PlayerPrefs::GetInt("Music") != 0;
    if (GoogleAdmob::bannerView) GoogleAdmob::bannerView->Show();
    setIfAbsent("ScoreHighest", 0);
    hscore = PlayerPrefs::GetInt("ScoreHighest");
    checkcheck::check = false;
    // From here TimeScript::LevelScene names the legacy level scene, until the end panel's
    // continue button clears the flag.
    TimeScript::legacyFrontEnd = true;
}

void MenuController::Update()
{
    const float dt = engine::Time::deltaTime();
    // Both limits are needed: delay is a declared field, so its length need not match starCount.
    // With the default zeros every star twinkles on the first frame.
    for (std::size_t i = 0; i < delay.size() && i < starCount; ++i) {
        delay[i] -= dt;
        if (delay[i] > 0) continue;
        twinkle(i);
        delay[i] = static_cast<float>(engine::Random::range(3, 8));
    }
    engine::World& world = gameObject().world();
    // The back key is asked for last, so it is not taken from a panel that is already open.
    // Setting exitGame then stops a second question.
    if (!exitGame && !world.sceneIsLoaded("Target") && !isArchievement && !setting && LegacyPopup::takeBackForScreen(world)) {
        exitGame = true;
        world.instantiate("QuestionExitGame", glm::vec3(0.0f));
    }
}

// Stars 3 and 4 have fixed places, while 0 to 2 appear at a random point of a rectangle. Only star
// 0 uses the star1 prefab.
void MenuController::twinkle(std::size_t star)
{
    glm::vec3 at;
    switch (star) {
    case 3: at = {-0.74f, 0.49f, 0.0f}; break;
    case 4: at = {-0.4f, 1.36f, 0.0f}; break;
    default: at = {engine::Random::range(-0.6f, 4.0f), engine::Random::range(1.0f, 2.2f), 0.0f}; break;
    }
    gameObject().world().instantiate(star == 0 ? star1 : star2, at);
}

// One counter serves both buttons. It is static, so presses add up across visits to the menu; the
// tenth pays 100 gems and starts again from 0.
void MenuController::countSecretPress()
{
    if (++hhhh < secretPresses) return;
    hhhh = 0;
    setKimCuong(secretGems);
}

void MenuController::OnGUI()
{
    const engine::World& world = gameObject().world();
    // Drawn over every sprite and canvas, the buttons would show through an open popup and take its
    // clicks, and hide a notice.
    if (world.sceneIsLoaded("Target") || isArchievement || setting || exitGame || LegacyPopup::anyOpen(world) ||
        PopupsControl::ToastShown())
        return;
    VirtualScreen::use();
    if (engine::GUI::Button(kAchievementButton, engine::GUIContent(), btAchementStyle)) {
        countSecretPress();
        isArchievement = true;
        gameObject().world().instantiate(achie, glm::vec3(0.0f));
        AudioManager::PlayClick();
    }
    if (engine::GUI::Button(kPlayButton, engine::GUIContent(), btPlayStyle)) play();
    if (engine::GUI::Button(kOptionButton, engine::GUIContent(), btOptionStyle)) {
        countSecretPress();
        AudioManager::PlayClick();
        // OnGUI has already returned if setting was true, so this toggle can only open the panel.
        setting = !setting;
        gameObject().world().instantiate("Setting", glm::vec3(0.0f));
    }
}

void MenuController::play()
{
    AudioManager::PlayClick();
    // Without a gem the press makes its click and goes no further.
    if (getKimCuong < 1) return;
    engine::World& world = gameObject().world();
    // TimeScript sets "Resume" to 1 when a round starts and to 0 when it is lost, so this branch
    // continues a run that did not end in a loss.
    if (Player::LevelCurent >= 1 && PlayerPrefs::GetInt("Resume") != 0) {
        world.loadScene("NewMainMenu");
        return;
    }
    // Both other ways lead into level 0: nothing of the run is reset before its ground is known to load.
    if (!MainMenuControl::CanStartLevel(TimeScript::LaidOutLevel(0))) return;
    if (Player::LevelCurent < 1) {
        world.loadScene("Chap");
        return;
    }
    // The last round was lost and not resumed: the run starts over.
    Player::Score = 0;
    // ScoreNew goes back together with Score; otherwise the old total would still look like money
    // on its way to the counter.
    Player::ScoreNew = 0;
    Player::LevelCurent = 0;
    Player::SetScore();
    PlayerPrefs::SetInt("Level", 0);
    PlayerPrefs::SetInt("NumBoom", 0);
    ItemManager::num = 0;
    PlayerPrefs::Save();
    world.loadScene("Chap");
}

namespace {
const engine::ComponentRegistration<MenuController> registration("MenuController");
const engine::StaticFieldRegistration statics{
    {"MenuController.setting", &MenuController::setting},
    {"MenuController.sound", &MenuController::sound},
    {"MenuController.music", &MenuController::music},
    {"MenuController.isArchievement", &MenuController::isArchievement},
    {"MenuController.exitGame", &MenuController::exitGame},
    {"MenuController.hhhh", &MenuController::hhhh},
    {"MenuController.getKimCuong", &MenuController::getKimCuong},
    {"MenuController.isCoin", &MenuController::isCoin},
};
// Runs during static initialization and hands over the address of exitGame, so the reader sees its
// current value and not a copy.
const bool quitQuestionShared = [] {
    LegacyScreens::installed().quitQuestionOpen = &MenuController::exitGame;
    return true;
}();
} // namespace

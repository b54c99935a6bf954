#include "app/session/Startup.h"

#include "app/session/DataFolder.h"
#include "app/session/DataFolderLock.h"

#include "audio/AudioManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "frame/GameControl.h"
#include "inhabitants/ItemManager.h"
#include "legacy/YesQuitGame.h"
#include "profile/Player.h"
#include "services/GameSettings.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {
// The level of a developer start (--level), 0 for the normal start.
int developerLevel = 0;
bool legacyStart = false;

// False when another game runs on the folder: said on stderr, and in a message box when the
// game would have opened a window, before anything in the folder is touched.
bool lockDataFolder(const std::string& dir, const GameOptions& options)
{
    std::string message;
    const DataFolderLock::Result result = DataFolderLock::acquire(dir, message);
    if (result == DataFolderLock::Result::Unavailable) engine::Log::line("data folder: " + message);
    if (result != DataFolderLock::Result::InUse) return true;
    const std::string text = "hookstone: " + message;
    std::fprintf(stderr, "%s\n", text.c_str());
    if (!options.headless)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Hookstone", text.c_str(), nullptr);
    return false;
}
} // namespace

std::string Startup::dataDirectory(const GameOptions& options)
{
    if (!options.dataDir.empty()) return options.dataDir;
    const std::string store = engine::PreferenceStore::defaultPath();
    return store.empty() ? std::string() : std::filesystem::path(store).parent_path().string();
}

std::string Startup::logFile(const GameOptions& options)
{
    if (!options.dataDir.empty()) return options.dataDir + "/hookstone.log";
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') return std::string(state) + "/hookstone/hookstone.log";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/state/hookstone/hookstone.log";
    return {};
}

bool Startup::begin(const GameOptions& options)
{
    const std::string dir = dataDirectory(options);
    std::error_code ec;
    if (!dir.empty()) {
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            std::fprintf(stderr, "cannot create the data folder %s: %s\n", dir.c_str(), ec.message().c_str());
            return false;
        }
        if (!lockDataFolder(dir, options)) return false;
    }
    const std::string log = logFile(options);
    if (!log.empty()) {
        // Without a log file the game still plays; the lines go to stderr only.
        std::filesystem::create_directories(std::filesystem::path(log).parent_path(), ec);
        engine::Log::openFile(log);
    }
    engine::Log::line(GameOptions::versionLine() + ", data from " + DataFolder::describe());
    // Headless runs are repeatable unless asked otherwise; the window draws a fresh seed.
    const std::uint64_t seed = options.seed.value_or(
        options.headless ? 1 : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    engine::Random::seed(seed);
    engine::Log::line("random seed " + std::to_string(seed));
    double clockStart = 0;
    engine::Clock::parse(simulatedClockStart, clockStart);
    engine::Clock::set(clockStart);
    GameSettings::load(GameSettings::pathFor(options.dataDir));
    engine::PlayerPrefs::open(dir.empty() ? std::string() : engine::PreferenceStore::pathInDirectory(dir));
    developerLevel = options.level;
    legacyStart = options.legacy;
    return true;
}

namespace {
// One of the components that live for the whole run, made as the splash screen's scene makes it
// (a later copy from a scene removes itself).
template <class T>
void makeLasting(engine::World& world, const char* name)
{
    if (T::Instance() != nullptr) return;
    engine::GameObject* object = world.createObject(name);
    object->addComponent<T>();
    world.awaken(*object);
}

// What the splash screen's scene brings, for every start: the profile, and the timer of stamina
// and the daily bonus that lives for the whole run.
void setUpFrame(engine::World& world)
{
    Player::LoadInfoPlayer();
    makeLasting<GameControl>(world, "GameControl");
}
} // namespace

void Startup::loadFirstScene(engine::World& world)
{
    setUpFrame(world);
    if (developerLevel > 0) {
        startLevel(world, developerLevel);
    } else if (legacyStart) {
        world.loadSceneNow(legacyScene);
    } else {
        world.loadSceneNow(firstScene);
    }
}

void Startup::startLevel(engine::World& world, int level)
{
    Player::LoadInfoPlayer();
    Player::Score = Player::GetScore();
    Player::ScoreNew = Player::Score;
    ItemManager::num = engine::PlayerPrefs::GetInt("NumBoom");
    Player::LevelCurent = level;
    // The screens before the target bring the audio manager; the target screen has none.
    makeLasting<AudioManager>(world, "AudioManager");
    // The target screen works out the level's target, as it does on the way from the menu.
    world.loadSceneNow(targetScene);
    engine::Log::line("developer start: level " + std::to_string(level) + ", target " +
                      std::to_string(Player::scoreTargetEndless));
}

void Startup::quit()
{
    engine::Log::line("quit requested");
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

namespace {
// The quit question's yes leaves the game the way the window's close box does.
const bool quitInstalled = [] {
    YesQuitGame::quitGame() = Startup::quit;
    return true;
}();
} // namespace

void Startup::end()
{
    engine::PlayerPrefs::close();
    DataFolderLock::release();
    engine::Log::openFile("");
}

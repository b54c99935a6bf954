#include "app/session/Startup.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "frame/GameControl.h"
#include "inhabitants/ItemManager.h"
#include "profile/Player.h"
#include "services/GameSettings.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace {
// The level of a developer start (--level), 0 for the normal start.
int developerLevel = 0;
bool legacyStart = false;
} // namespace

std::string Startup::dataDirectory(const GameOptions& options)
{
    if (!options.dataDir.empty()) return options.dataDir;
    const std::string store = engine::PreferenceStore::defaultPath();
    return store.empty() ? std::string() : std::filesystem::path(store).parent_path().string();
}

bool Startup::begin(const GameOptions& options)
{
    const std::string dir = dataDirectory(options);
    if (!dir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            std::fprintf(stderr, "cannot create the data folder %s: %s\n", dir.c_str(), ec.message().c_str());
            return false;
        }
        engine::Log::openFile(dir + "/hookstone.log");
    }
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
// What the splash screen's scene brings, for every start: the profile, and the timer of stamina
// and the daily bonus that lives for the whole run (a later copy from a scene removes itself).
void setUpFrame(engine::World& world)
{
    Player::LoadInfoPlayer();
    if (GameControl::Instance() != nullptr) return;
    engine::GameObject* timer = world.createObject("GameControl");
    timer->addComponent<GameControl>();
    world.awaken(*timer);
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

void Startup::end()
{
    engine::PlayerPrefs::close();
    engine::Log::openFile("");
}

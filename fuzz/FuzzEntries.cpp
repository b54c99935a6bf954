#include "fuzz/FuzzEntries.h"

#include "app/runner/HeadlessRunner.h"
#include "app/window/InputRecorder.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TiledLayout.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/AnimatorController.h"
#include "services/GameSettings.h"
#include "services/LeaderboardStore.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fuzz {

namespace {

// A folder of this process's own for the files the inputs become, removed at exit.
class Scratch {
public:
    Scratch()
    {
        // In memory where it can be: a file rewritten on disk for every input is flushed each time.
        std::error_code ec;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
        std::string pattern = (base / "hookstone-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        root_ = pattern;
        for (const char* folder : {"resources/Levels", "scenes", "data"}) std::filesystem::create_directories(root_ / folder);
    }
    ~Scratch()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    std::string write(const std::string& name, const std::string& data) const
    {
        const std::string file = (root_ / name).string();
        std::ofstream(file, std::ios::binary | std::ios::trunc) << data;
        return file;
    }
    std::string path(const std::string& name) const { return (root_ / name).string(); }

private:
    std::filesystem::path root_;
};

Scratch& scratch()
{
    static Scratch s;
    return s;
}

// Resources from the scratch folder first, then the fuzz content (prefabs of engine components
// only, so nothing of the game's own scripts runs in an empty world).
void useScratchContent()
{
    engine::Resources::setRoots({scratch().path("resources"), std::string(HOOKSTONE_DATA_DIR) + "/../fuzz/content/resources"});
    engine::Resources::setScenesFolder(scratch().path("scenes"));
    engine::Resources::clearCache();
    engine::Log::reset();
}

// One frame makes the bodies, steps Box2D once and runs the components' first updates.
void runFrame(engine::World& world) { world.step(1.0 / 60.0); }

} // namespace

void tiledLayout(const std::string& data)
{
    useScratchContent();
    scratch().write("resources/Levels/fuzz.tmj", data);
    engine::World world;
    engine::Physics2D::install(world);
    world.instantiate("Levels/fuzz", glm::vec3(0.0f));
    runFrame(world);
}

void objectFile(const std::string& data)
{
    useScratchContent();
    // What the text looks most like decides how it is read; the mutations cross over freely.
    if (data.find("\"states\"") != std::string::npos) {
        std::string problem;
        engine::AnimatorController::load(scratch().write("resources/fuzz.anim.json", data), problem);
        return;
    }
    engine::World world;
    engine::Physics2D::install(world);
    if (data.find("\"objects\"") != std::string::npos) {
        scratch().write("scenes/fuzz.scene.json", data);
        world.loadSceneNow("fuzz");
    } else {
        scratch().write("resources/fuzz.prefab.json", data);
        world.instantiate("fuzz", glm::vec3(0.0f));
    }
    runFrame(world);
}

void settings(const std::string& data)
{
    GameSettings::load(scratch().write("settings.json", data));
    GameSettings::reset();
    engine::Log::reset();
}

void leaderboard(const std::string& data)
{
    // The leaderboard's file lies beside the open preference store.
    const std::string store = engine::PreferenceStore::pathInDirectory(scratch().path("data"));
    if (engine::PlayerPrefs::store().path() != store) engine::PlayerPrefs::open(store);
    scratch().write("data/leaderboards.json", data);
    LeaderboardStore::reset();
    LeaderboardStore::scores(GameSettings::leaderboardId);
    LeaderboardStore::scores("");
    engine::Log::reset();
}

void script(const std::string& data)
{
    useScratchContent();
    static const bool recorded = (addRecordedInputCommands(), true);
    (void)recorded;
    // Scripts name the game's own scenes.
    engine::Resources::setScenesFolder(std::string(HOOKSTONE_DATA_DIR) + "/scenes");
    try {
        HeadlessRunner::check(splitScript(data), 1.0 / 60.0);
    } catch (const ScriptError&) {
        // A refused script is the parser doing its job.
    }
}

} // namespace fuzz

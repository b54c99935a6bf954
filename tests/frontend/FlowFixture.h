/*
 * Base for tests that run the game's real scenes, with a preference store in a temporary folder
 * and the clock set to a known noon, so that results don't depend on the machine's own data or
 * date. Values a scene reads at its start are stored first; load() then brings the scene in, and
 * frames or seconds move it on.
 */
#pragma once

#include "engine/core/Clock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/WorldFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The game's own scenes in a fresh world, with a fresh preference store.
class FlowFixture : public WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        engine::Resources::setScenesFolder(std::string(HOOKSTONE_DATA_DIR "/scenes"));
        engine::PlayerPrefs::open(dir.file("prefs.sqlite"));
        double noon = 0;
        engine::Clock::parse("2024-03-01T12:00:00", noon);
        engine::Clock::set(noon);
    }
    void TearDown() override
    {
        // The world is torn down while the store is still open. The folder in dir goes later
        // still, with the fixture object.
        WorldFixture::TearDown();
        engine::PlayerPrefs::close();
    }

    void load(const std::string& scene)
    {
        world->loadSceneNow(scene);
        frames(1);
    }
    // Level `level`'s layout file holds `text` instead of the game's own (a content folder read first).
    void useLayout(int level, const std::string& text)
    {
        const std::filesystem::path content = dir.path() / "content";
        std::filesystem::create_directories(content / "Levels");
        // The temporary stream closes the file at the end of this statement, before anything reads
        // it. The usual folders are listed again after the new one so that other resources are
        // still found, and clearing the cache keeps an already loaded layout from being used.
        std::ofstream(content / "Levels" / ("lv" + std::to_string(level) + ".tmj")) << text;
        engine::Resources::setRoots({content.string(), std::string(HOOKSTONE_TEST_DATA_DIR "/resources"),
                                     std::string(HOOKSTONE_DATA_DIR "/resources"),
                                     std::string(HOOKSTONE_GENERATED_DIR "/resources")});
        engine::Resources::clearCache();
    }
    static bool anyHolds(const std::vector<std::string>& lines, const std::string& text)
    {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    // Runs frames until the scene changes, at most `limit` seconds; the scene reached.
    std::string untilSceneChanges(double limit)
    {
        const std::string from = world->sceneName();
        // A limit of 3 gives at most 180 frames. On a timeout the starting scene's name comes
        // back, so callers have to compare it.
        for (int i = 0; i < static_cast<int>(limit * 60.0) && world->sceneName() == from; ++i) frames(1);
        return world->sceneName();
    }

    template <class T>
    T& the()
    {
        T* found = world->findObjectOfType<T>();
        if (found == nullptr) throw std::runtime_error("no active component of the asked type");
        return *found;
    }

    TempDirectory dir;
};

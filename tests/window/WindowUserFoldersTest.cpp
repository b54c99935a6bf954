/*
 * Checks that a game launched by a test inherits redirected user folders and writes its sprite
 * files into the cache one. The environment is verified first, and only then is a short game run
 * made under Xvfb and the files it left counted.
 */
#include "tests/support/RunGame.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

std::size_t filesUnder(const fs::path& folder)
{
    std::size_t n = 0;
    std::error_code error;
    // With the error_code overloads a missing folder does not throw: the loop ends at once and the
    // count stays 0.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        n += it->is_regular_file() ? 1 : 0;
    return n;
}

// The window keeps its rasterized sprites in the per-user cache folder; a game a test starts
// must find that folder inside the tests' own temporary one, and use it.
TEST(WindowUserFolders, AGameATestStartsKeepsItsSpritesInTheTestsOwnCache)
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    ASSERT_NE(cache, nullptr) << "the game would write into ~/.cache";
    const fs::path temp = fs::weakly_canonical(fs::temp_directory_path());
    // Searching back from position 0 can match only at the start, so this is a prefix test; the
    // added slash keeps /tmp/ab from counting as inside /tmp/a.
    EXPECT_EQ(fs::weakly_canonical(cache).string().rfind(temp.string() + "/", 0), 0u) << cache;
    for (const char* other : {"XDG_STATE_HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
        const char* folder = std::getenv(other);
        EXPECT_TRUE(folder != nullptr && fs::weakly_canonical(folder).string().rfind(temp.string() + "/", 0) == 0) << other;
    }

    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path sprites = fs::path(cache) / "hookstone";
    TempDirectory dir;
    const XvfbRun run = runShot(dir, "1280x800", "frames 3\n", dir.file("shot.png"));
    ASSERT_EQ(run.status, 0) << run.printed;
    EXPECT_GT(filesUnder(sprites), 0u) << "the splash screen's pictures are kept in " << sprites;
}

} // namespace

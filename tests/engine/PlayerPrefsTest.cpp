/*
 * Exercises the static PlayerPrefs calls, which share one current store per process, and checks
 * when pending values reach the file. Results are read back through a separate PreferenceStore on
 * the same path, and TearDown closes the shared store so that the next test starts without it.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

using engine::PlayerPrefs;
using engine::PreferenceStore;

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void TearDown() override { PlayerPrefs::close(); }

    TempDirectory dir;
    std::string path = dir.file("prefs.sqlite");
};

TEST_F(PlayerPrefsTest, OpeningAnotherStoreCommitsTheOneItLeaves)
{
    PlayerPrefs::open(path);
    PlayerPrefs::SetInt("LevelCurentKey", 12);
    PlayerPrefs::open(dir.file("other.sqlite"));
    EXPECT_FALSE(PlayerPrefs::HasKey("LevelCurentKey"));
    PlayerPrefs::close();

    EXPECT_EQ(PreferenceStore(path).getInt("LevelCurentKey"), 12);
}

// std::exit ends the process, so it runs in a forked child. The child never calls save or close,
// which leaves the commit to the work done during exit.
TEST_F(PlayerPrefsTest, ANormalExitCommitsWhatIsPending)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PlayerPrefs::open(path);
        PlayerPrefs::SetFloat("Diamond", 25.0f);
        PlayerPrefs::SetString("TimeBonus", "2024-05-01 00:00:00");
        std::exit(0);
    }
    waitpid(child, nullptr, 0);

    PreferenceStore store(path);
    EXPECT_FLOAT_EQ(store.getFloat("Diamond"), 25.0f);
    EXPECT_EQ(store.getString("TimeBonus"), "2024-05-01 00:00:00");
}

TEST_F(PlayerPrefsTest, WithoutAnOpenStoreValuesStayInMemory)
{
    PlayerPrefs::close();
    PlayerPrefs::SetInt("SaveMe", 2);
    EXPECT_EQ(PlayerPrefs::GetInt("SaveMe"), 2);
    EXPECT_FALSE(PlayerPrefs::store().isPersistent());
}

} // namespace

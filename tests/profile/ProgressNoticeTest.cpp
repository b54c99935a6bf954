#include "profile/ProgressNotice.h"

#include "engine/prefs/PreferenceStore.h"
#include "frontend/PopupToastControl.h"
#include "profile/Player.h"
#include "tests/frontend/MenuPopupFixture.h"
#include "tests/support/FailingDisk.h"
#include "tests/support/Immutable.h"
#include "tests/support/RunGame.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

std::size_t toasts(const std::vector<std::string>& lines)
{
    // Appended rather than joined with +: GCC 12 at -O2 warns falsely on the joined form.
    std::string toast = "toast: ";
    toast += ProgressNotice::text;
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), toast));
}

// The disk is there before the store opens, so that every file of the store goes through it.
class ProgressNoticeTest : public MenuPopupFixture {
protected:
    void TearDown() override
    {
        FailingDisk::full() = false;
        MenuPopupFixture::TearDown();
    }

    FailingDisk disk;
};

TEST_F(ProgressNoticeTest, AFullDiskDuringASessionIsToldOnceAndTheValuesWaitForRoom)
{
    load("NewMainMenu");
    frames(2);
    EXPECT_EQ(toasts(engine::Log::takeRecent()), 0u) << "nothing to tell while saving works";

    FailingDisk::full() = true;
    Player::SetDiamond(5);
    frames(2);
    EXPECT_EQ(toasts(engine::Log::takeRecent()), 1u);
    EXPECT_TRUE(host()._PopupToastControl->gameObject().activeSelf()) << "the player sees it";
    Player::SetStamina(-1);
    Player::SetDiamond(1);
    frames(200);
    EXPECT_EQ(toasts(engine::Log::takeRecent()), 0u) << "told once";

    FailingDisk::full() = false;
    Player::SetScore();
    const engine::PreferenceStore reread(dir.file("prefs.sqlite"));
    EXPECT_EQ(reread.getFloat("Diamond"), static_cast<float>(Player::Diamond));
    EXPECT_EQ(reread.getInt("Stamina"), Player::Stamina());
}

// The real game on a store that can only be read: the player's progress, not a new player's,
// and the file as it was.
TEST(ProgressNoticeProcessTest, AStoreThatCanOnlyBeReadPlaysOnWithTheStoredProgress)
{
    TempDirectory data;
    const std::string store = data.file("prefs.sqlite");
    {
        engine::PreferenceStore profile(store);
        profile.setFloat("Diamond", 55.0f);
        profile.setInt("Stamina", 3);
        profile.setInt("LevelCurentKey", 12);
        profile.setInt("LevelHighestKey", 12);
        profile.setFloat("ScorePlayer", 40000.0f);
    }
    const std::string before = readFile(store);
    Immutable frozen(store);
    if (!frozen.ok()) GTEST_SKIP() << "this filesystem can't make a file immutable";

    const GameRun run = runGame("--headless --data-dir '" + data.path().string() + "'",
                                "run 1\ntap 0 0\nrun 3\nscene NewMainMenu\nrun 3\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json dump = nlohmann::json::parse(run.out.substr(run.out.rfind("\n{") + 1));
    // The stored gems, where a new player has 20; no day's bonus, which could not be kept as
    // paid and would come again at every start.
    EXPECT_EQ(dump["player"]["Diamond"], 55);
    EXPECT_EQ(dump["player"]["LevelCurent"], 12);
    EXPECT_EQ(dump["player"]["Score"], 40000);
    const std::vector<std::string> lines = dump["log"].get<std::vector<std::string>>();
    EXPECT_EQ(toasts(lines), 1u);
    EXPECT_TRUE(readFile(store) == before) << "nothing was written over the stored values";
    EXPECT_NE(readFile(data.file("hookstone.log")).find("not saved: "), std::string::npos)
        << "the log names what the run could not save";
}

// A store that isn't one (a damaged file) is set aside, as it was, and the game starts afresh:
// the player is told once why the progress is gone, and the next start has nothing to tell.
TEST(ProgressNoticeProcessTest, ADamagedStoreIsSetAsideAndThePlayerIsToldOnce)
{
    TempDirectory data;
    const std::string garbage(8192, '\x5a');
    std::ofstream(data.file("prefs.sqlite"), std::ios::binary) << garbage;
    const std::string toast = std::string("toast: ") + ProgressNotice::damagedText;
    const std::string script = "run 1\ntap 0 0\nrun 3\nscene NewMainMenu\nrun 3\ndump\n";
    for (const std::size_t told : {1u, 0u}) {
        const GameRun run = runGame("--headless --data-dir '" + data.path().string() + "'", script);
        ASSERT_EQ(run.status, 0) << run.err;
        const nlohmann::json dump = nlohmann::json::parse(run.out.substr(run.out.rfind("\n{") + 1));
        const std::vector<std::string> lines = dump["log"].get<std::vector<std::string>>();
        EXPECT_EQ(static_cast<std::size_t>(std::count(lines.begin(), lines.end(), toast)), told);
    }
    std::size_t setAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data.path())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("prefs.sqlite.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
            ++setAside;
            EXPECT_EQ(readFile(entry.path().string()), garbage) << "kept as it was";
        }
    }
    EXPECT_EQ(setAside, 1u);
}

} // namespace

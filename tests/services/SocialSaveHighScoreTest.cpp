#include "tests/support/TempDirectory.h"
#include "tests/support/WorldFixture.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "legacy/SaveHighScore.h"

namespace {

class SocialSaveHighScoreTest : public WorldFixture {
protected:
    void TearDown() override
    {
        WorldFixture::TearDown();
        engine::PlayerPrefs::close();
    }
    TempDirectory dir;
};

TEST_F(SocialSaveHighScoreTest, TheNameIsCommittedAtOnceAndTheEntryGoes)
{
    const std::string path = dir.file("prefs.sqlite");
    engine::PlayerPrefs::open(path);
    engine::GameObject* entry = world->createObject("SaveHighScore");
    SaveHighScore* save = entry->addComponent<SaveHighScore>();
    world->awaken(*entry);

    save->MySubmit("Zoë \"the\" miner");
    frames(1);
    EXPECT_EQ(world->find("SaveHighScore"), nullptr);
    // Another reader of the file sees it before the game closes its store.
    EXPECT_EQ(engine::PreferenceStore(path).getString("Top1"), "Zoë \"the\" miner");
}

} // namespace

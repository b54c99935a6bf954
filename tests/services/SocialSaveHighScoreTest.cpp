/*
 * Checks that a name handed to SaveHighScore reaches the preferences file under the key Top1, and
 * that its object is gone from the world one frame later. One test calls MySubmit directly; the
 * other goes through an InputField whose target and onSubmit name the object and the method. Both
 * read the file through a second PreferenceStore while PlayerPrefs still has it open.
 */
#include "tests/support/TempDirectory.h"
#include "tests/support/WorldFixture.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/InputField.h"
#include "legacy/SaveHighScore.h"

namespace {

class SocialSaveHighScoreTest : public WorldFixture {
protected:
    void TearDown() override
    {
        // The world goes first, while the store is still open. The folder in dir is a member, so
        // it is removed only after this method has closed the file.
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

TEST_F(SocialSaveHighScoreTest, TheFieldsSubmitHandsOverItsText)
{
    const std::string path = dir.file("prefs.sqlite");
    engine::PlayerPrefs::open(path);
    engine::GameObject* entry = world->createObject("SaveHighScore");
    entry->addComponent<SaveHighScore>();
    auto* field = world->createObject("name")->addComponent<engine::InputField>();
    field->target = entry;
    field->onSubmit = "MySubmit";
    world->awaken(*entry);
    world->awaken(field->gameObject());

    field->setText("Old Jo");
    EXPECT_TRUE(field->submit());
    frames(1);
    EXPECT_EQ(world->find("SaveHighScore"), nullptr);
    EXPECT_EQ(engine::PreferenceStore(path).getString("Top1"), "Old Jo");
}

} // namespace

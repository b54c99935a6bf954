/*
 * Puts PreferenceStore in trouble and checks that progress is neither lost silently nor
 * overwritten: bad rows, foreign schemas, files that can be read but not written, a full disk, and
 * a path that can't be read. The trouble comes from raw SQL edits, from Immutable, which freezes
 * files or folders, and from FailingDisk, whose full() switch makes writes fail. Tests then
 * compare the store's answers, its log lines and the files on disk, often through a second store
 * on the same path.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"
#include "tests/support/FailingDisk.h"
#include "tests/support/Immutable.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

using engine::PreferenceStore;
using engine::PrefType;

namespace {

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs SQL on the file through a connection of its own, as a person editing it would.
void edit(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The message is copied before SQLite frees it, and the result is asserted after the close, so
    // a failing statement doesn't leave the connection open. An ASSERT here leaves edit() alone;
    // the calling test goes on.
    const std::string message = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

std::size_t linesWith(const std::vector<std::string>& lines, const std::string& a, const std::string& b = "")
{
    // Returns a count, not a yes or no, so that tests can require a message to appear exactly
    // once.
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(a) != std::string::npos && l.find(b) != std::string::npos;
    }));
}

std::size_t movedAsideCount(const std::filesystem::path& folder)
{
    std::size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("prefs.sqlite.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos) {
            ++n;
        }
    }
    return n;
}

// The full() switch is shared by the whole process, so it is cleared on both sides of a test.
// TearDown also runs when an ASSERT leaves the test early with the switch still on.
class PreferenceStoreTroubleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::reset();
        FailingDisk::full() = false;
    }
    void TearDown() override { FailingDisk::full() = false; }

    // A store as a player's run leaves it, closed cleanly.
    void writeProfile()
    {
        PreferenceStore store(path);
        store.setFloat("Diamond", 55.0f);
        store.setInt("Stamina", 3);
        store.setInt("LevelCurentKey", 12);
    }

    static void expectProfile(const PreferenceStore& store)
    {
        // The default of -1 is none of the stored values, so a missing row can't pass for a good
        // one.
        EXPECT_FLOAT_EQ(store.getFloat("Diamond", -1), 55.0f);
        EXPECT_EQ(store.getInt("Stamina", -1), 3);
        EXPECT_EQ(store.getInt("LevelCurentKey", -1), 12);
    }

    TempDirectory dir;
    std::string path = dir.file("prefs.sqlite");
};

TEST_F(PreferenceStoreTroubleTest, ValuesOfTheWrongTypeOrOutOfRangeReadAsTheDefaultWithOneLineEach)
{
    writeProfile();
    struct Case {
        const char* key;
        const char* type;
        const char* value; // SQL
    };
    // Each row breaks its declared type in its own way. 99999999999 is above the largest int,
    // 2147483647, and -2147483649 is one below the smallest. 1e39 is a normal double but over the
    // largest float, about 3.4e38, while 1e999 is too big even for a double and becomes infinity.
    const Case bad[] = {
        {"Stamina", "int", "'abc'"},
        {"LevelCurentKey", "int", "99999999999"},
        {"LevelHighestKey", "int", "-2147483649"},
        {"SaveMe", "int", "2.5"},
        {"Diamond", "float", "'1e999'"},
        {"ScorePlayer", "float", "1e999"},
        {"ScoreHighestKey", "float", "1e39"},
        {"Sound", "float", "NULL"},
        {"Top1", "string", "X'00ff'"},
        {"TimeBonus", "string", "17"},
    };
    for (const Case& c : bad) {
        // value is pasted in as SQL, so it carries its own quotes or blob mark where it needs
        // them. REPLACE lets a case overwrite a row of the profile, such as Stamina, as well as
        // add a new one.
        edit(path, std::string("INSERT OR REPLACE INTO prefs VALUES ('") + c.key + "', '" + c.type + "', " + c.value + ")");
    }
    edit(path, "INSERT OR REPLACE INTO prefs VALUES ('Music', 'float', 1)"); // a whole number is a fine float
    engine::Log::reset();

    PreferenceStore store(path);
    // The lines are taken before the first read of a value, so the complaints must come from
    // opening the store, not from the getters.
    const std::vector<std::string> lines = engine::Log::takeRecent();
    for (const Case& c : bad) {
        SCOPED_TRACE(c.key);
        const PrefType type = std::string(c.type) == "int" ? PrefType::Int
                              : std::string(c.type) == "float" ? PrefType::Float
                                                               : PrefType::String;
        EXPECT_FALSE(store.hasKey(c.key, type));
        EXPECT_EQ(linesWith(lines, std::string(" ") + c.key + " (" + c.type + ")", "reads as the default"), 1u);
    }
    EXPECT_EQ(store.getInt("Stamina", 10), 10);
    EXPECT_FLOAT_EQ(store.getFloat("Music"), 1.0f);
    // Ten bad rows must give ten lines, which also shows that the whole number stored for Music
    // was accepted without a word.
    EXPECT_EQ(lines.size(), std::size(bad)) << "one line per bad value, nothing else";
    EXPECT_FALSE(store.cannotSave());
    EXPECT_EQ(movedAsideCount(dir.path()), 0u) << "a bad value is not a bad file";
}

TEST_F(PreferenceStoreTroubleTest, AFileOfAnotherSchemaIsMovedAsideLikeACorruptOne)
{
    // All four are valid SQLite databases, so an integrity check alone would accept them. They
    // differ from the expected table by a missing column, an extra one, a missing key, and no
    // prefs table at all.
    const char* schemas[] = {
        "CREATE TABLE prefs (key TEXT, value)",
        "CREATE TABLE prefs (key TEXT, type TEXT, value, extra)",
        "CREATE TABLE prefs (key TEXT, type TEXT, value)", // no key over (key, type)
        "CREATE TABLE scores (name TEXT, points INTEGER)",
    };
    for (const char* schema : schemas) {
        SCOPED_TRACE(schema);
        TempDirectory folder;
        const std::string file = folder.file("prefs.sqlite");
        edit(file, schema);
        engine::Log::reset();
        {
            PreferenceStore store(file);
            EXPECT_EQ(store.dump(), nlohmann::json::array());
            EXPECT_FALSE(store.cannotSave());
            store.setInt("Stamina", 9);
        }
        EXPECT_EQ(linesWith(engine::Log::takeRecent(), file, "moved it to"), 1u);
        ASSERT_EQ(movedAsideCount(folder.path()), 1u);
        EXPECT_EQ(PreferenceStore(file).getInt("Stamina"), 9);
    }
}

// An immutable file, and a file in an immutable folder (where SQLite can't make the
// journal files it keeps beside a store): both read as they are.
TEST_F(PreferenceStoreTroubleTest, AStoreThatCanOnlyBeReadGivesItsValuesAndNeverChanges)
{
    for (const bool wholeFolder : {false, true}) {
        SCOPED_TRACE(wholeFolder ? "read-only folder" : "immutable file");
        TempDirectory folder;
        // Points the fixture's path at this round's folder, because writeProfile() writes to path.
        path = folder.file("prefs.sqlite");
        writeProfile();
        const std::string original = readFile(path);
        // Declared after folder, so it is destroyed first on each way out of the loop body, the
        // skip included.
        Immutable frozen(wholeFolder ? folder.path().string() : path);
        if (!frozen.ok()) GTEST_SKIP() << "this filesystem can't make a file immutable";
        engine::Log::reset();
        {
            PreferenceStore store(path);
            expectProfile(store);
            EXPECT_TRUE(store.isPersistent());
            EXPECT_TRUE(store.cannotSave());
            store.setFloat("Diamond", 60.0f);
            // Saved twice on purpose: both calls must fail, yet the log may mention it once.
            EXPECT_FALSE(store.save());
            EXPECT_FALSE(store.save());
            EXPECT_FLOAT_EQ(store.getFloat("Diamond"), 60.0f) << "play goes on with the change";
        }
        // Taken after the scope has closed the store, since the line that lists the lost values is
        // written by the destructor.
        const std::vector<std::string> lines = engine::Log::takeRecent();
        EXPECT_EQ(linesWith(lines, path, "progress can't be saved now"), 1u) << "said once";
        EXPECT_EQ(linesWith(lines, "not saved: Diamond (float) 60.0"), 1u) << "the close names what is lost";
        EXPECT_TRUE(readFile(path) == original) << "the file is as it was";
        frozen.release();
        expectProfile(PreferenceStore(path));
    }
}

// A run that ended without folding its write-ahead log into the file (a crash, a copy of the
// folder without its "-shm") leaves its last commits in the log alone. A store that can then
// only be read must still see them, and write nothing beside the player's files.
TEST_F(PreferenceStoreTroubleTest, AStoreThatCanOnlyBeReadSeesTheCommitsStillInItsLog)
{
    struct Case {
        const char* name;
        bool freezeFolder;
        bool freezeFiles;
    };
    const Case cases[] = {
        {"read-only folder", true, false},
        {"immutable file and log", false, true},
        {"both", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory folder;
        path = folder.file("prefs.sqlite");
        writeProfile();
        {
            // Later progress, committed into the log and never folded into the file.
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
            // The last connection to close normally folds the log into the file and deletes it.
            // This setting turns that off, so the three values of the file stay at 55, 3 and 12
            // while the log holds 80 and 13.
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            ASSERT_EQ(sqlite3_exec(db,
                                   "PRAGMA journal_mode=WAL;"
                                   "UPDATE prefs SET value = 80.0 WHERE key = 'Diamond' AND type = 'float';"
                                   "INSERT OR REPLACE INTO prefs VALUES ('LevelCurentKey', 'int', 13)",
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK);
            sqlite3_close(db);
        }
        // SQLite keeps its index of the log in this file and rebuilds it when it is missing, which
        // it can't do beside the log in a frozen folder.
        std::filesystem::remove(path + "-shm");
        // Without a log left over, the rest of the test would prove nothing.
        ASSERT_TRUE(std::filesystem::exists(path + "-wal"));
        const std::string file = readFile(path), log = readFile(path + "-wal");
        std::vector<std::unique_ptr<Immutable>> frozen;
        if (c.freezeFiles) {
            frozen.push_back(std::make_unique<Immutable>(path));
            frozen.push_back(std::make_unique<Immutable>(path + "-wal"));
        }
        if (c.freezeFolder) frozen.push_back(std::make_unique<Immutable>(folder.path().string()));
        for (const auto& f : frozen) {
            if (!f->ok()) GTEST_SKIP() << "this filesystem can't make a file immutable";
        }
        {
            PreferenceStore store(path);
            // 80 and 13 exist in the log alone, where the file by itself would give 55 and 12.
            // Stamina was not touched and still comes from the file.
            EXPECT_FLOAT_EQ(store.getFloat("Diamond"), 80.0f);
            EXPECT_EQ(store.getInt("LevelCurentKey"), 13);
            EXPECT_EQ(store.getInt("Stamina"), 3);
            EXPECT_TRUE(store.cannotSave());
        }
        frozen.clear();
        EXPECT_TRUE(readFile(path) == file && readFile(path + "-wal") == log) << "the files are as they were";
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        // The listing is compared just for the cases that freeze the folder; with the files alone
        // frozen, the folder can still take new ones.
        if (c.freezeFolder) {
            EXPECT_EQ(names, (std::vector<std::string>{"prefs.sqlite", "prefs.sqlite-wal"}));
        }
        const PreferenceStore reread(path);
        EXPECT_FLOAT_EQ(reread.getFloat("Diamond"), 80.0f) << "nothing of the log was lost";
    }
}

TEST_F(PreferenceStoreTroubleTest, OnceTheFileCanBeWrittenAgainEveryValueIsSaved)
{
    writeProfile();
    Immutable frozen(path);
    if (!frozen.ok()) GTEST_SKIP() << "this filesystem can't make a file immutable";
    PreferenceStore store(path);
    store.setInt("Stamina", 4);
    EXPECT_FALSE(store.save());
    frozen.release();
    // The same store object has to recover, without being opened again. Stamina was left over from
    // the failed save and must go out together with this new value.
    store.setInt("NumBoom", 2);
    EXPECT_TRUE(store.save());
    EXPECT_FALSE(store.cannotSave());
    // The first store is still open here, so the second one sees what save() committed and nothing
    // that a close might add.
    const PreferenceStore reread(path);
    EXPECT_FLOAT_EQ(reread.getFloat("Diamond"), 55.0f);
    EXPECT_EQ(reread.getInt("Stamina"), 4);
    EXPECT_EQ(reread.getInt("NumBoom"), 2);
    EXPECT_EQ(reread.getInt("LevelCurentKey"), 12);
}

TEST_F(PreferenceStoreTroubleTest, AFailedCommitIsRetriedAtEveryLaterCommit)
{
    writeProfile();
    // Created before the store so that the file is opened with it in place, and destroyed after
    // the store has closed.
    FailingDisk disk;
    PreferenceStore store(path);
    EXPECT_FALSE(store.cannotSave());
    FailingDisk::full() = true;
    engine::Log::reset();
    store.setFloat("Diamond", 57.0f);
    EXPECT_FALSE(store.save());
    EXPECT_TRUE(store.cannotSave());
    store.setInt("Stamina", 2);
    EXPECT_FALSE(store.save());
    EXPECT_EQ(linesWith(engine::Log::takeRecent(), path, "database or disk is full"), 1u) << "said once";
    // A second store reads the file while the first holds unsaved changes: 55 and 3 must still be
    // there, not 57 and 2.
    expectProfile(PreferenceStore(path)); // the file still holds the last commit that worked

    FailingDisk::full() = false;
    store.setInt("NumBoom", 1);
    // This one save has to carry all three changes: the two that failed before and the new one.
    EXPECT_TRUE(store.save());
    EXPECT_FALSE(store.cannotSave());
    EXPECT_EQ(linesWith(engine::Log::takeRecent(), path, "again"), 1u);
    const PreferenceStore reread(path);
    EXPECT_FLOAT_EQ(reread.getFloat("Diamond"), 57.0f);
    EXPECT_EQ(reread.getInt("Stamina"), 2);
    EXPECT_EQ(reread.getInt("NumBoom"), 1);
}

TEST_F(PreferenceStoreTroubleTest, WhatStillFailsAtCloseIsNamedAndTheFileKeepsItsValues)
{
    writeProfile();
    FailingDisk disk;
    {
        PreferenceStore store(path);
        FailingDisk::full() = true;
        store.setFloat("Diamond", 70.0f);
        store.deleteKey("LevelCurentKey");
        // Cleared as the last step before the scope ends, so the lines checked below come from the
        // closing of the store.
        engine::Log::reset();
    }
    const std::vector<std::string> lines = engine::Log::takeRecent();
    // One line has to name both kinds of loss: a changed value with its type and number, and a
    // deleted key as removed.
    EXPECT_EQ(linesWith(lines, "before closing; not saved: Diamond (float) 70.0, LevelCurentKey (int) removed"), 1u)
        << (lines.empty() ? "" : lines.back());
    FailingDisk::full() = false;
    // Neither change reached the file, so Diamond is still 55 and the deleted level key still
    // reads 12.
    expectProfile(PreferenceStore(path));
}

TEST_F(PreferenceStoreTroubleTest, AFullDiskAtTheFirstStartSavesOnceThereIsRoom)
{
    FailingDisk disk;
    // Set before the store is opened, and no file exists yet, so even the creation of the store
    // meets the full disk. The later save must make up for that as well as write the values.
    FailingDisk::full() = true;
    PreferenceStore store(path);
    EXPECT_TRUE(store.cannotSave());
    store.setFloat("Diamond", 20.0f);
    EXPECT_FALSE(store.save());
    EXPECT_FLOAT_EQ(store.getFloat("Diamond"), 20.0f);
    FailingDisk::full() = false;
    store.setInt("Stamina", 10);
    EXPECT_TRUE(store.save());
    const PreferenceStore reread(path);
    EXPECT_FLOAT_EQ(reread.getFloat("Diamond"), 20.0f);
    EXPECT_EQ(reread.getInt("Stamina"), 10);
}

TEST_F(PreferenceStoreTroubleTest, AFileThatCantBeReadIsNeverWritten)
{
    // A folder where the file should be: nothing of it can be read, so nothing may replace it.
    std::filesystem::create_directory(path);
    {
        PreferenceStore store(path);
        EXPECT_FALSE(store.isPersistent());
        EXPECT_TRUE(store.cannotSave());
        store.setFloat("Diamond", 20.0f);
        // The result is not checked; what counts is that neither this call nor the close replaces
        // the folder or puts anything into it.
        store.save();
    }
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_TRUE(std::filesystem::is_empty(path));
}

} // namespace

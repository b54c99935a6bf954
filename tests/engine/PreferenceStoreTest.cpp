/*
 * Tests PreferenceStore against real SQLite files in a temporary folder: typed values under a key,
 * saving, deleting, crashes, damaged files and places that can't be used. Most tests change a
 * store in an inner scope, let its destructor commit, and open the file again to see what was
 * kept. The helpers make big, crashed or damaged files and look at the results from outside the
 * store, through SQLite itself, the folder listing or the log.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

using engine::PreferenceStore;
using engine::PrefType;

namespace {

// "r<round>-<i>", appended piece by piece: GCC 12 misreads the inlined `"r" + std::string` at -O2
// as an overflowing copy.
std::string roundKey(int round, int i)
{
    std::string key = "r";
    key += std::to_string(round);
    key += '-';
    key += std::to_string(i);
    return key;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// What SQLite itself says about the file, through a connection of its own.
std::string integrityOf(const std::string& path)
{
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    // A failed open can still hand back a connection, which is why the close below runs on both
    // paths; closing a null one does nothing.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
        // A sound file gives a single row with the text "ok". If the prepare failed, check is
        // null, the step returns an error and the message is used instead. The text belongs to the
        // statement, so it is copied into result before finalize.
        result = sqlite3_step(check) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                                                   : sqlite3_errmsg(db);
        sqlite3_finalize(check);
    }
    sqlite3_close(db);
    return result;
}

// Files moved aside, without the journal files SQLite keeps beside them.
std::vector<std::filesystem::path> movedAside(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        const bool journal = name.find("-wal") != std::string::npos || name.find("-shm") != std::string::npos;
        // rfind with position 0 looks at the start of the name alone, so this is a prefix test.
        // The journal files of a moved store share the prefix and would otherwise be counted as
        // further stores.
        if (name.rfind("prefs.sqlite.corrupt-", 0) == 0 && !journal) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// Both texts must be in the same line; finding them in two different lines does not count.
bool logHasLineWith(const std::vector<std::string>& lines, const std::string& a, const std::string& b)
{
    for (const std::string& line : lines) {
        if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// A store with enough rows to span several pages.
void writeBigStore(const std::string& path)
{
    // 300 values of 200 bytes make about 60,000 bytes, or some 15 pages of 4096. There is no save
    // here: the destructor commits the rows.
    PreferenceStore store(path);
    for (int i = 0; i < 300; ++i) {
        store.setString("key" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
    }
}

// Adds a commit that stays in the write-ahead log beside the file, as a crash leaves it.
void commitAndCrash(const std::string& path)
{
    const pid_t child = fork();
    if (child == 0) {
        PreferenceStore store(path);
        store.setInt("Stamina", 3);
        store.save();
        _exit(0); // without closing, so the log is not folded back into the file
    }
    // Waiting for the child makes sure its commit is in the log before the caller reads or damages
    // the files.
    waitpid(child, nullptr, 0);
}

void damagePage(const std::string& path, std::uintmax_t offset)
{
    // Opening for both input and output keeps the existing bytes; output alone would empty the
    // file. The 16 bytes at offset are overwritten in place, so offset has to lie inside the file
    // or the file would grow instead.
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(static_cast<std::streamoff>(offset));
    file << std::string(16, '\xff');
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::reset(); }

    TempDirectory dir;
    std::string path = dir.file("prefs.sqlite");
};

TEST_F(PreferenceStoreTest, TypesUnderOneKeyLiveSideBySide)
{
    // Run on the live store and again on the reopened one, so the values pending in memory and
    // those read from the file must give the same answers. The string lookup has to fall back to
    // its default although the key exists with two other types.
    auto expectBoth = [](const PreferenceStore& store) {
        EXPECT_FLOAT_EQ(store.getFloat("Diamond"), 20.5f);
        EXPECT_EQ(store.getInt("Diamond"), 10);
        EXPECT_EQ(store.getString("Diamond", "none"), "none");
        EXPECT_TRUE(store.hasKey("Diamond"));
        EXPECT_TRUE(store.hasKey("Diamond", PrefType::Float));
        EXPECT_TRUE(store.hasKey("Diamond", PrefType::Int));
        EXPECT_FALSE(store.hasKey("Diamond", PrefType::String));
    };
    {
        PreferenceStore store(path);
        store.setFloat("Diamond", 20.5f);
        store.setInt("Diamond", 3);
        store.setInt("Diamond", 10); // rewriting one type leaves the other alone
        expectBoth(store);
        EXPECT_TRUE(store.save());
    }
    PreferenceStore reopened(path);
    expectBoth(reopened);
}

TEST_F(PreferenceStoreTest, MissingValuesReadAsTheDefault)
{
    PreferenceStore store(path);
    // With a string stored under "Sound", the int and float reads below show that a value of
    // another type is neither converted nor reported, just treated as missing.
    store.setString("Sound", "loud");
    EXPECT_EQ(store.getInt("Sound"), 0);
    EXPECT_EQ(store.getInt("Sound", 7), 7);
    EXPECT_EQ(store.getFloat("Sound"), 0.0f);
    EXPECT_EQ(store.getFloat("Sound", 1.5f), 1.5f);
    EXPECT_EQ(store.getString("Music"), "");
    EXPECT_EQ(store.getString("Music", "quiet"), "quiet");
    EXPECT_FALSE(store.hasKey("Music"));
}

TEST_F(PreferenceStoreTest, ValuesRoundTripThroughTheFile)
{
    struct Case {
        std::string key;
        PreferenceStore::Value value;
    };
    // The cases sit on the edges: a key with a quote that would break SQL pasted together as text,
    // both ends of int, a float with no exact binary form, and an empty key and an empty text.
    // 16777217 is 2^24 + 1, which a float can't hold, so the literal is already 16777216 when it
    // is stored.
    const std::vector<Case> cases = {
        {"x'); DROP TABLE prefs; --", 42},
        {"highest", INT_MAX},
        {"lowest", INT_MIN},
        {"tenth", 0.1f},
        {"above float integers", 16777217.0f},
        {"largest float", 3.4e38f},
        {"Top1", std::string("Zoë \"the\" miner; 1.5;2.5")},
        {"empty text", std::string()},
        {"", 1},
    };
    {
        PreferenceStore store(path);
        for (const Case& c : cases) {
            std::visit(
                [&](const auto& v) {
                    using V = std::decay_t<decltype(v)>;
                    // The branches must be if constexpr: the lambda is instantiated for each
                    // alternative, and a plain if would have to compile setInt with a std::string.
                    if constexpr (std::is_same_v<V, int>) store.setInt(c.key, v);
                    if constexpr (std::is_same_v<V, float>) store.setFloat(c.key, v);
                    if constexpr (std::is_same_v<V, std::string>) store.setString(c.key, v);
                },
                c.value);
        }
    }
    PreferenceStore store(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Uses the position of the alternative in the variant as the PrefType, so the enumerators
        // must keep the same order as the types in PreferenceStore::Value. Reordering one without
        // the other makes the std::get calls below throw.
        const auto type = static_cast<PrefType>(c.value.index());
        ASSERT_TRUE(store.hasKey(c.key, type));
        switch (type) {
        case PrefType::Int: EXPECT_EQ(store.getInt(c.key), std::get<int>(c.value)); break;
        case PrefType::Float: EXPECT_EQ(store.getFloat(c.key), std::get<float>(c.value)); break;
        // The default "absent" tells a stored empty string from a missing one, which would both
        // read as empty otherwise.
        case PrefType::String: EXPECT_EQ(store.getString(c.key, "absent"), std::get<std::string>(c.value)); break;
        }
    }
}

TEST_F(PreferenceStoreTest, DeleteKeyRemovesEveryTypeOfThatKeyOnly)
{
    {
        PreferenceStore store(path);
        store.setInt("Sound", 1);
        store.setFloat("Sound", 0.5f);
        store.setString("Sound", "on");
        store.setFloat("Music", 0.25f);
        // Saved before the delete, so the three "Sound" rows are already in the file and the
        // second save has to remove them there, not just forget pending changes.
        ASSERT_TRUE(store.save());
        store.deleteKey("Sound");
        EXPECT_FALSE(store.hasKey("Sound"));
        ASSERT_TRUE(store.save());
    }
    PreferenceStore store(path);
    EXPECT_FALSE(store.hasKey("Sound"));
    EXPECT_FLOAT_EQ(store.getFloat("Music"), 0.25f);
}

TEST_F(PreferenceStoreTest, TheLastChangeBeforeASaveWins)
{
    {
        PreferenceStore store(path);
        store.setInt("revived", 1);
        store.setInt("dropped", 1);
        ASSERT_TRUE(store.save());
        // Three orders of change between two saves: a saved key deleted and then set again must
        // end as 2, a saved key set and then deleted must be gone, and a key set and deleted
        // before any save must not appear at all.
        store.deleteKey("revived");
        store.setInt("revived", 2);
        store.setInt("dropped", 5);
        store.deleteKey("dropped");
        store.setInt("never saved", 3);
        store.deleteKey("never saved");
        ASSERT_TRUE(store.save());
        EXPECT_TRUE(store.save()) << "a save with nothing pending";
    }
    PreferenceStore store(path);
    EXPECT_EQ(store.getInt("revived"), 2);
    EXPECT_FALSE(store.hasKey("dropped"));
    EXPECT_FALSE(store.hasKey("never saved"));
}

TEST_F(PreferenceStoreTest, ClosingCommitsWhatIsPending)
{
    {
        PreferenceStore store(path);
        store.setInt("LevelCurentKey", 7);
        store.setFloat("Diamond", 42.0f);
    }
    PreferenceStore store(path);
    EXPECT_EQ(store.getInt("LevelCurentKey"), 7);
    EXPECT_FLOAT_EQ(store.getFloat("Diamond"), 42.0f);
}

// A child writes and commits in a loop and reports each commit through a pipe; it is
// killed at an arbitrary moment, several times over the same file.
TEST_F(PreferenceStoreTest, CommittedValuesSurviveAKillMidWrite)
{
    const std::string payload(4096, 'x');
    const int rounds = 3;
    // The parent waits for at least this many commits before the kill, so each round has a good
    // run of values to check.
    const int commitsBeforeKill = 100;
    std::vector<int> lastCommitted;
    for (int round = 0; round < rounds; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            PreferenceStore store(path);
            for (int i = 0;; ++i) {
                const std::string key = roundKey(round, i);
                store.setInt(key, i);
                store.setString(key, payload + std::to_string(i));
                // The number goes out after save() has returned true, so a value that was reported
                // was committed first. A failed save reports nothing and the loop goes on; a
                // failed write ends the child. Four bytes go through a pipe in one piece, so the
                // parent never reads half a number.
                if (store.save() && write(fds[1], &i, sizeof i) != sizeof i) {
                    _exit(1);
                }
            }
        }
        // The parent must drop its own copy of the write end, or the second read loop would wait
        // forever: a pipe reports its end once all writers are closed.
        close(fds[1]);
        int committed = -1;
        int n = 0;
        // Numbers start at 0, so the loop stops after reading 100, the 101st commit. It also stops
        // if the child ends early, and the ASSERT_GE further down then fails.
        while (committed < commitsBeforeKill && read(fds[0], &n, sizeof n) == sizeof n) {
            committed = n;
        }
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        // The child may have reported more commits before it died; they are still in the pipe and
        // must be counted too.
        while (read(fds[0], &n, sizeof n) == sizeof n) {
            committed = n;
        }
        close(fds[0]);
        lastCommitted.push_back(committed);
    }

    EXPECT_EQ(integrityOf(path), "ok");
    PreferenceStore store(path);
    EXPECT_TRUE(store.isPersistent());
    for (int round = 0; round < rounds; ++round) {
        ASSERT_GE(lastCommitted[round], commitsBeforeKill);
        // Checks up to the last reported commit and no further. The child can be killed between a
        // save and its report, so one later value may be in the file as well, and that is no
        // error.
        for (int i = 0; i <= lastCommitted[round]; ++i) {
            const std::string key = roundKey(round, i);
            ASSERT_EQ(store.getInt(key, -1), i) << key;
            ASSERT_EQ(store.getString(key), payload + std::to_string(i)) << key;
        }
    }
    EXPECT_TRUE(movedAside(dir.path()).empty()) << "a crash is not corruption";
}

TEST_F(PreferenceStoreTest, DamagedFilesAreMovedAsideAndReplacedByAnEmptyStore)
{
    struct Damage {
        const char* name;
        std::function<void(const std::string&)> make;
    };
    const std::vector<Damage> damages = {
        {"random bytes",
         [](const std::string& p) {
             std::string bytes(8192, '\0');
             // A fixed seed gives the same bytes on each run. The shift by 16 takes the higher
             // bits, since the low bits of such a generator repeat after a short cycle.
             unsigned state = 12345;
             for (char& c : bytes) {
                 state = state * 1103515245u + 12345u;
                 c = static_cast<char>(state >> 16);
             }
             writeFile(p, bytes);
         }},
        {"a text file", [](const std::string& p) { writeFile(p, "Diamond=20\nStamina=10\n"); }},
        {"a truncated store",
         [](const std::string& p) {
             writeBigStore(p);
             // The cut leaves a valid header at the front while half of the pages it counts are
             // gone.
             std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2);
         }},
        {"a store with a damaged page",
         [](const std::string& p) {
             writeBigStore(p);
             damagePage(p, 4096); // the second page, where the table's tree starts
         }},
        {"a damaged store with a crash's log beside it",
         [](const std::string& p) {
             writeBigStore(p);
             commitAndCrash(p);
             // Aims at the start of the last page of the main file, for pages of 4096 bytes, and
             // leaves the log beside it untouched.
             damagePage(p, std::filesystem::file_size(p) - 4096);
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        TempDirectory folder;
        const std::string file = folder.file("prefs.sqlite");
        damage.make(file);
        // The bytes are taken before a store opens the file, because opening is what moves it
        // aside.
        const std::string original = readFile(file);
        const bool hasLog = std::filesystem::exists(file + "-wal");
        const std::string originalLog = readFile(file + "-wal");
        engine::Log::reset();
        {
            PreferenceStore store(file);
            EXPECT_TRUE(store.isPersistent());
            EXPECT_EQ(store.dump(), nlohmann::json::array());
            // Writing after the move shows that the replacement is a working store: the value is
            // committed at the end of this scope and read back at the end of the loop.
            store.setInt("Stamina", 9);
        }
        const auto moved = movedAside(folder.path());
        ASSERT_EQ(moved.size(), 1u);
        // Comparing inside EXPECT_TRUE keeps a failure to this short message, where EXPECT_EQ
        // would print both files.
        EXPECT_TRUE(readFile(moved[0].string()) == original) << "the damaged file is kept as it was";
        if (hasLog) {
            EXPECT_TRUE(readFile(moved[0].string() + "-wal") == originalLog) << "with the log of its last commits";
        }
        EXPECT_TRUE(logHasLineWith(engine::Log::takeRecent(), file, moved[0].string()));
        EXPECT_EQ(PreferenceStore(file).getInt("Stamina"), 9);
    }
}

TEST_F(PreferenceStoreTest, AnEmptyFileIsAFreshStore)
{
    // SQLite takes a file of zero bytes for a new, empty database, so there is nothing here to
    // move aside.
    writeFile(path, "");
    PreferenceStore store(path);
    EXPECT_TRUE(store.isPersistent());
    EXPECT_TRUE(movedAside(dir.path()).empty());
}

TEST_F(PreferenceStoreTest, AnUnusableLocationKeepsValuesInMemory)
{
    writeFile(dir.file("not-a-folder"), "");
    // The path runs through a regular file, so neither the folder nor the store can be created
    // there, whatever the user's permissions.
    const std::string unusable = dir.file("not-a-folder/prefs.sqlite");
    PreferenceStore store(unusable);
    EXPECT_FALSE(store.isPersistent());
    EXPECT_TRUE(logHasLineWith(engine::Log::takeRecent(), unusable, "memory"));
    store.setInt("Stamina", 4);
    EXPECT_EQ(store.getInt("Stamina"), 4);
    // With memory alone behind it, save() still returns true, so the result does not tell whether
    // values will outlast the process; isPersistent() does.
    EXPECT_TRUE(store.save());
}

TEST_F(PreferenceStoreTest, DumpListsEveryValueByKeyThenType)
{
    PreferenceStore store(path);
    store.setString("Top1", "Ann");
    store.setInt("Diamond", 10);
    store.setFloat("Diamond", 0.3f);
    // The values were set in another order, so the sorting is the store's own, with int ahead of
    // float under one key. A plain widening of 0.3f to double gives 0.30000001192..., which is not
    // equal to the parsed 0.3, so dump() has to write floats by their short decimal form.
    EXPECT_EQ(store.dump(), nlohmann::json::parse(R"([
        {"key": "Diamond", "type": "int", "value": 10},
        {"key": "Diamond", "type": "float", "value": 0.3},
        {"key": "Top1", "type": "string", "value": "Ann"}
    ])"));
}

TEST_F(PreferenceStoreTest, DefaultPathIsInThePerUserDataFolder)
{
    const char* previous = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the pointer from getenv. The pointer itself is
    // used afterwards just to tell a variable that was unset from one that was set.
    const std::string saved = previous != nullptr ? previous : "";
    setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    const std::string defaultPath = PreferenceStore::defaultPath();
    if (previous != nullptr) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }

    EXPECT_EQ(defaultPath, dir.file("hookstone/prefs.sqlite"));
    // Asking for the default path is also expected to leave its folder in place, ready for a store
    // to be opened there.
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("hookstone")));
    EXPECT_EQ(PreferenceStore::pathInDirectory(dir.path().string()), path);
}

} // namespace

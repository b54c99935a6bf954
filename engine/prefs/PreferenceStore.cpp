#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <sqlite3.h>

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace engine {

namespace {

const char* const kFileName = "prefs.sqlite";
const char* const kAppFolder = "hookstone";
// Another copy of the game holding the file gets this long to let go before a save fails.
const int kBusyTimeoutMs = 2000;
const PrefType kAllTypes[] = {PrefType::Int, PrefType::Float, PrefType::String};
#ifdef __EMSCRIPTEN__
// The browser's file system has no shared memory for a write-ahead log; a rollback journal
// leaves the file whole after each commit, which is when the page copies it to its storage.
// A rollback journal needs every commit synced to be safe from a power cut.
const char* const kJournalMode = "PRAGMA journal_mode=DELETE";
const char* const kSynchronous = "PRAGMA synchronous=FULL";
#else
// With a write-ahead log a commit is in the file system once it returns, so a crash of the game
// loses nothing; syncing only at checkpoints means a power cut may lose the last commits but
// never corrupts the store, and spares a sync per commit (half a headless run's wall time).
const char* const kJournalMode = "PRAGMA journal_mode=WAL";
const char* const kSynchronous = "PRAGMA synchronous=NORMAL";
#endif

const char* const kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT NOT NULL, type TEXT NOT NULL, value,"
    " PRIMARY KEY (key, type)) WITHOUT ROWID";

// A prepared statement that finalizes itself; a failed prepare reports its error from step().
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int step() { return rc_ == SQLITE_OK ? sqlite3_step(stmt_) : rc_; }

    // Steps a statement that returns no rows and makes it ready for the next bindings.
    int run()
    {
        const int rc = step();
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    void bind(int index, int value) { sqlite3_bind_int(stmt_, index, value); }
    void bind(int index, float value) { sqlite3_bind_double(stmt_, index, value); }
    void bind(int index, const std::string& value)
    {
        sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }

    int columnType(int column) const { return sqlite3_column_type(stmt_, column); }
    sqlite3_int64 integer(int column) const { return sqlite3_column_int64(stmt_, column); }
    double real(int column) const { return sqlite3_column_double(stmt_, column); }
    sqlite3_stmt* get() const { return stmt_; }
    std::string text(int column) const
    {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return bytes == nullptr ? std::string() : std::string(bytes, sqlite3_column_bytes(stmt_, column));
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

const char* typeName(PrefType type)
{
    switch (type) {
    case PrefType::Int: return "int";
    case PrefType::Float: return "float";
    case PrefType::String: return "string";
    }
    return "";
}

std::optional<PrefType> typeFromName(const std::string& name)
{
    for (PrefType type : kAllTypes) {
        if (name == typeName(type)) {
            return type;
        }
    }
    return std::nullopt;
}

// Errors that mean the file itself is bad, as opposed to out of reach.
bool isCorruption(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

int checkIntegrity(sqlite3* db, std::string& problem)
{
    Statement check(db, "PRAGMA integrity_check(1)");
    const int rc = check.step();
    if (rc != SQLITE_ROW) {
        return rc;
    }
    const std::string result = check.text(0);
    if (result == "ok") {
        return SQLITE_OK;
    }
    problem = "integrity check failed: " + result;
    return SQLITE_CORRUPT;
}

std::string timestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames a damaged file together with the journal files SQLite keeps beside it, which may
// hold its latest commits. Returns the new name, empty when it could not be renamed.
std::string moveAside(const std::string& path)
{
    namespace fs = std::filesystem;
    const std::string base = path + ".corrupt-" + timestamp();
    std::string target = base;
    std::error_code error;
    for (int n = 2; fs::exists(target, error); ++n) {
        target = base + "-" + std::to_string(n);
    }
    fs::rename(path, target, error);
    if (error) {
        return {};
    }
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        fs::rename(path + companion, target + companion, error); // usually absent
    }
    return target;
}

bool hasLog(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(path + "-wal", error);
}

// A store and its write-ahead log copied into a fresh temporary folder, removed with it.
class PrivateCopy {
public:
    explicit PrivateCopy(const std::string& path)
    {
        namespace fs = std::filesystem;
        std::error_code error;
        std::string folder = (fs::temp_directory_path(error) / "hookstone-prefs-XXXXXX").string();
        if (error || mkdtemp(folder.data()) == nullptr) {
            problem_ = "no temporary folder to read a copy in";
            return;
        }
        folder_ = folder;
        copy_ = (folder_ / fs::path(path).filename()).string();
        for (const char* suffix : {"", "-wal"}) {
            fs::copy_file(path + suffix, copy_ + suffix, error);
            if (error) {
                problem_ = error.message();
                return;
            }
        }
        made_ = true;
    }
    ~PrivateCopy()
    {
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    PrivateCopy(const PrivateCopy&) = delete;
    PrivateCopy& operator=(const PrivateCopy&) = delete;

    bool made() const { return made_; }
    const std::string& path() const { return copy_; }
    const std::string& problem() const { return problem_; }

private:
    std::filesystem::path folder_;
    std::string copy_;
    std::string problem_;
    bool made_ = false;
};

// A path as an SQLite URI, for opening with parameters.
std::string fileUri(const std::string& path)
{
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static const char hex[] = "0123456789ABCDEF";
            uri += '%';
            uri += hex[static_cast<unsigned char>(c) >> 4];
            uri += hex[c & 0x0F];
        } else {
            uri += c;
        }
    }
    return uri;
}

// A stored value as a person editing the file would write it, for messages.
std::string storedText(sqlite3_stmt* row, int column)
{
    switch (sqlite3_column_type(row, column)) {
    case SQLITE_NULL: return "nothing";
    case SQLITE_BLOB: return "binary data";
    case SQLITE_TEXT: {
        std::string text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
        if (text.size() > 40) text = text.substr(0, 40) + "...";
        return "'" + text + "'";
    }
    default: return reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    }
}

// The float's shortest text, so 0.3f dumps as 0.3 rather than 0.30000001192092896.
nlohmann::json floatJson(float value)
{
    if (!std::isfinite(value)) {
        return nullptr;
    }
    char text[32];
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;
    double shortest = value;
    std::from_chars(text, end, shortest);
    return shortest;
}

nlohmann::json valueJson(const PreferenceStore::Value& value)
{
    if (const float* f = std::get_if<float>(&value)) {
        return floatJson(*f);
    }
    if (const int* i = std::get_if<int>(&value)) {
        return *i;
    }
    return std::get<std::string>(value);
}

} // namespace

PreferenceStore::PreferenceStore(const std::string& path) : path_(path)
{
    if (!path_.empty()) {
        open();
    }
}

PreferenceStore::~PreferenceStore()
{
    if (!save()) {
        Log::line("Preferences: could not save to " + path_ + " before closing; not saved: " + pendingList());
    }
    closeFile();
}

void PreferenceStore::setInt(const std::string& key, int value) { set(key, value); }
void PreferenceStore::setFloat(const std::string& key, float value) { set(key, value); }
void PreferenceStore::setString(const std::string& key, const std::string& value) { set(key, value); }

int PreferenceStore::getInt(const std::string& key, int fallback) const
{
    const Value* value = find(key, PrefType::Int);
    return value != nullptr ? std::get<int>(*value) : fallback;
}

float PreferenceStore::getFloat(const std::string& key, float fallback) const
{
    const Value* value = find(key, PrefType::Float);
    return value != nullptr ? std::get<float>(*value) : fallback;
}

std::string PreferenceStore::getString(const std::string& key, const std::string& fallback) const
{
    const Value* value = find(key, PrefType::String);
    return value != nullptr ? std::get<std::string>(*value) : fallback;
}

bool PreferenceStore::hasKey(const std::string& key) const
{
    for (PrefType type : kAllTypes) {
        if (hasKey(key, type)) {
            return true;
        }
    }
    return false;
}

bool PreferenceStore::hasKey(const std::string& key, PrefType type) const { return find(key, type) != nullptr; }

void PreferenceStore::deleteKey(const std::string& key)
{
    for (PrefType type : kAllTypes) {
        const Slot slot{key, type};
        if (values_.erase(slot) > 0 && access_ != Access::Memory) {
            pending_[slot] = std::nullopt;
        }
    }
}

bool PreferenceStore::save()
{
    if (pending_.empty()) {
        return true;
    }
    std::string error = "the file can't be written";
    if (access_ == Access::Writable || reopenForWriting()) {
        error = writePending();
    }
    if (!error.empty()) {
        if (!failing_) {
            Log::line("Preferences: could not save to " + path_ + " (" + error +
                      "); progress can't be saved now, changes are kept and saved at the next chance");
        }
        failing_ = true;
        return false;
    }
    pending_.clear();
    if (failing_) {
        Log::line("Preferences: saved to " + path_ + " again");
    }
    failing_ = false;
    return true;
}

nlohmann::json PreferenceStore::dump() const
{
    nlohmann::json entries = nlohmann::json::array();
    for (const auto& [slot, value] : values_) {
        entries.push_back({{"key", slot.first}, {"type", typeName(slot.second)}, {"value", valueJson(value)}});
    }
    return entries;
}

std::string PreferenceStore::defaultPath()
{
    char* folder = SDL_GetPrefPath("", kAppFolder);
    if (folder == nullptr) {
        Log::line(std::string("Preferences: no per-user data folder (") + SDL_GetError() + ")");
        return {};
    }
    std::string path = std::string(folder) + kFileName;
    SDL_free(folder);
    return path;
}

std::string PreferenceStore::pathInDirectory(const std::string& directory)
{
    return (std::filesystem::path(directory) / kFileName).string();
}

void PreferenceStore::open()
{
    std::string problem;
    OpenResult result = tryOpen(problem);
    if (result == OpenResult::Corrupt) {
        const std::string movedTo = moveAside(path_);
        if (movedTo.empty()) {
            Log::line("Preferences: " + path_ + " is damaged (" + problem +
                      ") and could not be moved aside; progress is kept in memory only");
            return;
        }
        Log::line("Preferences: " + path_ + " is damaged (" + problem + "); moved it to " + movedTo +
                  " and started an empty store");
        setAside_ = movedTo;
        result = tryOpen(problem);
    }
    switch (result) {
    case OpenResult::Opened: access_ = Access::Writable; break;
    case OpenResult::ReadOnly:
        access_ = Access::ReadOnly;
        failing_ = true;
        Log::line("Preferences: " + path_ + " can't be written (" + problem +
                  "); the saved progress is loaded, but progress can't be saved now");
        break;
    case OpenResult::Corrupt:
    case OpenResult::Unusable:
        Log::line("Preferences: cannot use " + path_ + " (" + problem + "); progress is kept in memory only");
        break;
    }
}

// Reads the file first and only then makes it writable, so that a file which can only be
// read still gives its values and a bad file is not changed before it is moved aside.
PreferenceStore::OpenResult PreferenceStore::tryOpen(std::string& problem)
{
    std::error_code ignored; // a folder that cannot be made shows up as a failed open
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ignored);
    problem.clear();
    int rc = connect(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (rc == SQLITE_OK) {
        rc = readFile(problem);
    }
    if (rc != SQLITE_OK) {
        if (problem.empty()) {
            problem = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        }
        abandon();
        return isCorruption(rc) ? OpenResult::Corrupt : readOnlyFallback(problem);
    }
    if (makeWritable(problem) != SQLITE_OK) {
        closeFile();
        return OpenResult::ReadOnly;
    }
    return OpenResult::Opened;
}

// Where the journal files SQLite keeps beside a store can't be made (a read-only folder),
// the file is read as it is; with a write-ahead log beside it, a private copy of both is read,
// as SQLite can't take a log's commits without the index it would have to make beside them.
PreferenceStore::OpenResult PreferenceStore::readOnlyFallback(std::string& problem)
{
    const std::string writeProblem = problem;
    int rc = connect(path_, SQLITE_OPEN_READONLY);
    if (rc == SQLITE_OK) {
        rc = readFile(problem);
    }
    if (rc != SQLITE_OK && !isCorruption(rc)) {
        abandon();
        rc = hasLog(path_) ? readPrivateCopy(problem) : readImmutable(problem);
    }
    if (rc == SQLITE_OK) {
        closeFile();
        problem = writeProblem;
        return OpenResult::ReadOnly;
    }
    if (problem.empty() || problem == writeProblem) {
        problem = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    }
    abandon();
    return isCorruption(rc) ? OpenResult::Corrupt : OpenResult::Unusable;
}

int PreferenceStore::readImmutable(std::string& problem)
{
    const int rc = connect(fileUri(path_) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    return rc == SQLITE_OK ? readFile(problem) : rc;
}

// The copy lives in a folder of its own under the system's temporary folder, gone once read.
int PreferenceStore::readPrivateCopy(std::string& problem)
{
    PrivateCopy copy(path_);
    if (!copy.made()) {
        Log::line("Preferences: " + path_ + "-wal can't be read (" + copy.problem() +
                  "); the latest progress in it is missing");
        return readImmutable(problem);
    }
    int rc = connect(copy.path(), SQLITE_OPEN_READWRITE);
    if (rc == SQLITE_OK) {
        rc = readFile(problem);
    }
    closeFile();
    return rc;
}

int PreferenceStore::connect(const std::string& name, int flags)
{
    closeFile();
    const int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    }
    return rc;
}

int PreferenceStore::readFile(std::string& problem)
{
    bool hasTable = false;
    int rc = checkIntegrity(db_, problem);
    if (rc == SQLITE_OK) {
        rc = checkSchema(hasTable, problem);
    }
    if (rc == SQLITE_OK && hasTable) {
        rc = loadValues();
    }
    return rc;
}

int PreferenceStore::makeWritable(std::string& problem)
{
    if (sqlite3_db_readonly(db_, "main") == 1) {
        problem = "the file is read-only";
        return SQLITE_READONLY;
    }
    int rc = exec(db_, kJournalMode);
    if (rc == SQLITE_OK) {
        rc = exec(db_, kSynchronous);
    }
    if (rc == SQLITE_OK) {
        rc = exec(db_, kCreateTable);
    }
    if (rc != SQLITE_OK) {
        problem = sqlite3_errmsg(db_);
    }
    return rc;
}

// A store that could only be read gets every value written once it can be written again,
// so the file ends up as the game has it whatever happened to the file meanwhile.
bool PreferenceStore::reopenForWriting()
{
    std::string problem;
    int rc = connect(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (rc == SQLITE_OK) {
        rc = makeWritable(problem);
    }
    if (rc != SQLITE_OK) {
        closeFile();
        return false;
    }
    access_ = Access::Writable;
    for (const auto& [slot, value] : values_) {
        pending_.try_emplace(slot, value);
    }
    return true;
}

// The file must hold our one table, or nothing at all (a new store).
int PreferenceStore::checkSchema(bool& hasTable, std::string& problem)
{
    Statement tables(db_, "SELECT name FROM sqlite_master WHERE type = 'table'");
    bool anyTable = false;
    bool prefsTable = false;
    int rc = SQLITE_OK;
    while ((rc = tables.step()) == SQLITE_ROW) {
        anyTable = true;
        prefsTable = prefsTable || tables.text(0) == "prefs";
    }
    if (rc != SQLITE_DONE) {
        return rc;
    }
    hasTable = prefsTable;
    if (!anyTable) {
        return SQLITE_OK;
    }
    if (!prefsTable) {
        problem = "it holds no table of preferences";
        return SQLITE_CORRUPT;
    }
    Statement columns(db_, "SELECT name, pk FROM pragma_table_info('prefs')");
    std::string found;
    while ((rc = columns.step()) == SQLITE_ROW) {
        found += (found.empty() ? "" : ", ") + columns.text(0) + (columns.integer(1) > 0 ? " (key)" : "");
    }
    if (rc != SQLITE_DONE) {
        return rc;
    }
    if (found != "key (key), type (key), value") {
        problem = "its table of preferences has the columns " + found + ", not key (key), type (key), value";
        return SQLITE_CORRUPT;
    }
    return SQLITE_OK;
}

namespace {

// A value that is not of its row's type, or beyond its range, reads as absent: a hand-edited
// "abc" must not become 0 and a 99999999999 must not wrap.
std::optional<PreferenceStore::Value> readValue(const Statement& row, PrefType type, std::string& problem)
{
    using Value = PreferenceStore::Value;
    const int stored = row.columnType(2);
    switch (type) {
    case PrefType::Int:
        if (stored != SQLITE_INTEGER) {
            problem = "is not a whole number";
        } else if (row.integer(2) < INT_MIN || row.integer(2) > INT_MAX) {
            problem = "is beyond the range of a 32-bit integer";
        } else {
            return Value(static_cast<int>(row.integer(2)));
        }
        break;
    case PrefType::Float:
        if (stored != SQLITE_FLOAT && stored != SQLITE_INTEGER) {
            problem = "is not a number";
        } else if (!std::isfinite(row.real(2)) || std::fabs(row.real(2)) > FLT_MAX) {
            problem = "is beyond the range of a float";
        } else {
            return Value(static_cast<float>(row.real(2)));
        }
        break;
    case PrefType::String:
        if (stored != SQLITE_TEXT) {
            problem = "is not text";
        } else {
            return Value(row.text(2));
        }
        break;
    }
    return std::nullopt;
}

} // namespace

int PreferenceStore::loadValues()
{
    Statement select(db_, "SELECT key, type, value FROM prefs");
    int rc = SQLITE_OK;
    while ((rc = select.step()) == SQLITE_ROW) {
        const std::string key = select.text(0);
        const std::optional<PrefType> type = typeFromName(select.text(1));
        if (!type) {
            Log::line("Preferences: skipped " + key + " in " + path_ + " (unknown type " + select.text(1) + ")");
            continue;
        }
        std::string problem;
        std::optional<Value> value = readValue(select, *type, problem);
        if (!value) {
            Log::line("Preferences: " + path_ + ": " + key + " (" + typeName(*type) + ") holds " +
                      storedText(select.get(), 2) + ", which " + problem + "; it reads as the default");
            continue;
        }
        values_[{key, *type}] = std::move(*value);
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Writes every pending change in one transaction; returns the error, empty on success.
std::string PreferenceStore::writePending()
{
    int rc = exec(db_, "BEGIN IMMEDIATE");
    Statement upsert(db_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)");
    Statement remove(db_, "DELETE FROM prefs WHERE key = ?1 AND type = ?2");
    for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it) {
        const auto& [slot, change] = *it;
        Statement& statement = change ? upsert : remove;
        statement.bind(1, slot.first);
        statement.bind(2, std::string(typeName(slot.second)));
        if (change) {
            std::visit([&statement](const auto& value) { statement.bind(3, value); }, *change);
        }
        rc = statement.run();
    }
    if (rc == SQLITE_OK) {
        rc = exec(db_, "COMMIT");
    }
    if (rc == SQLITE_OK) {
        return {};
    }
    std::string error = sqlite3_errmsg(db_);
    exec(db_, "ROLLBACK");
    return error;
}

// The changes still pending, for the log: "Diamond (float) 25, Top1 (string) removed".
std::string PreferenceStore::pendingList() const
{
    std::string list;
    for (const auto& [slot, change] : pending_) {
        list += list.empty() ? "" : ", ";
        list += slot.first + " (" + typeName(slot.second) + ") ";
        list += change ? valueJson(*change).dump() : std::string("removed");
    }
    return list;
}

// Leaves a bad file as it was found: closing would otherwise fold its log into it.
void PreferenceStore::abandon()
{
    if (db_ != nullptr) {
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    closeFile();
    values_.clear();
}

void PreferenceStore::closeFile()
{
    sqlite3_close(db_);
    db_ = nullptr;
}

void PreferenceStore::set(const std::string& key, Value value)
{
    const Slot slot{key, static_cast<PrefType>(value.index())};
    if (access_ != Access::Memory) {
        pending_[slot] = value;
    }
    values_[slot] = std::move(value);
}

const PreferenceStore::Value* PreferenceStore::find(const std::string& key, PrefType type) const
{
    const auto it = values_.find(Slot{key, type});
    return it != values_.end() ? &it->second : nullptr;
}

} // namespace engine

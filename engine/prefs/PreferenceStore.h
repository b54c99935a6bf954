#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>

struct sqlite3;

namespace engine {

// What a value is stored as.
enum class PrefType { Int, Float, String };

// Saved settings and progress: typed values by key in one SQLite file.
//
// The store keeps one value per (key, type), and a read of one type never sees a value
// stored with another, so the current and the legacy screens can each keep their own
// "Diamond" (float and int) without corrupting the other's. hasKey(key, type) asks about
// one type, hasKey(key) about any; deleteKey(key) removes every type.
//
// Reads come from a cache filled at open. Writes stay pending until save(), which commits
// them in one transaction to a write-ahead log: a committed value survives a crash of the
// game; a power cut may lose the last commits (the log is synced at checkpoints) but never
// corrupts the file.
// A commit that fails (a full disk, a file that can only be read) keeps the changes pending
// and is tried again at every later save and when the store closes; what still can't be
// written then is named in the log. The destructor saves what is still pending.
class PreferenceStore {
public:
    // The alternatives are in PrefType's order, so index() is the type.
    using Value = std::variant<int, float, std::string>;

    // Opens or creates the store at `path`; an empty path gives a store kept only in memory.
    // A damaged file (not SQLite, truncated, failing its integrity check, not a store of
    // ours) is moved aside to "<path>.corrupt-YYYYMMDD-HHMMSS" and an empty store takes its
    // place. A file that can be read but not written (immutable, in a read-only folder, on a
    // full disk) gives its values, those still in its write-ahead log included (read from a
    // private copy, never writing beside the file), and keeps changes pending until it can be
    // written. A file
    // that can't even be read is left alone, never written, and the values are kept in
    // memory. Each is reported in the log. A stored value of the wrong type or out of range
    // reads as absent, with one log line naming its key.
    explicit PreferenceStore(const std::string& path);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);

    // A key without a value of the asked type reads as `fallback`.
    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;

    bool hasKey(const std::string& key) const;
    bool hasKey(const std::string& key, PrefType type) const;
    void deleteKey(const std::string& key);

    // Commits every pending change. On failure it keeps the changes pending for the next
    // save and returns false; the first failure of a run of them is logged. Nothing
    // pending is a successful no-op.
    bool save();

    // Every value, saved or pending, by key then type:
    // [{"key": "Diamond", "type": "float", "value": 20.0}, {"key": "Diamond", "type": "int", ...}]
    nlohmann::json dump() const;

    const std::string& path() const { return path_; }
    // False when no file backs the values: no path was given or the file could not be read.
    bool isPersistent() const { return access_ != Access::Memory; }
    // True when a file was asked for but progress doesn't reach it now: it can't be read or
    // written, or the last commit failed. The player should be told.
    bool cannotSave() const { return !path_.empty() && (access_ != Access::Writable || failing_); }
    // Where a damaged file was moved when the store opened, so the player can be told why the
    // progress starts afresh; empty when nothing was moved.
    const std::string& setAside() const { return setAside_; }

    // The per-user data folder (e.g. ~/.local/share/hookstone/prefs.sqlite); empty, and
    // logged, when the platform has none.
    static std::string defaultPath();
    static std::string pathInDirectory(const std::string& directory);

private:
    using Slot = std::pair<std::string, PrefType>;
    // Memory: nothing of a file was read, so nothing is ever written to it.
    enum class Access { Memory, ReadOnly, Writable };
    enum class OpenResult { Opened, ReadOnly, Corrupt, Unusable };

    void open();
    OpenResult tryOpen(std::string& problem);
    OpenResult readOnlyFallback(std::string& problem);
    int readImmutable(std::string& problem);
    int readPrivateCopy(std::string& problem);
    int connect(const std::string& name, int flags);
    int readFile(std::string& problem);
    int makeWritable(std::string& problem);
    bool reopenForWriting();
    int checkSchema(bool& hasTable, std::string& problem);
    int loadValues();
    std::string writePending();
    std::string pendingList() const;
    void abandon();
    void closeFile();

    void set(const std::string& key, Value value);
    const Value* find(const std::string& key, PrefType type) const;

    std::string path_;
    sqlite3* db_ = nullptr;
    Access access_ = Access::Memory;
    // The last commit failed; cleared by the next one that succeeds.
    bool failing_ = false;
    std::string setAside_;
    std::map<Slot, Value> values_;
    // Changes since the last save; an empty optional deletes.
    std::map<Slot, std::optional<Value>> pending_;
};

} // namespace engine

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
// them in one transaction with synchronous=FULL, so a committed value survives a crash.
// The destructor saves what is still pending.
class PreferenceStore {
public:
    // The alternatives are in PrefType's order, so index() is the type.
    using Value = std::variant<int, float, std::string>;

    // Opens or creates the store at `path`; an empty path gives a store kept only in memory.
    // A damaged file (not SQLite, truncated, failing its integrity check) is moved aside to
    // "<path>.corrupt-YYYYMMDD-HHMMSS" and an empty store takes its place; any other file
    // that cannot be used (read-only, out of reach) is left alone and the values are kept
    // in memory. Both are reported in the log.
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

    // Commits every pending change. On failure it logs, keeps the changes pending for the
    // next save and returns false. Nothing pending is a successful no-op.
    bool save();

    // Every value, saved or pending, by key then type:
    // [{"key": "Diamond", "type": "float", "value": 20.0}, {"key": "Diamond", "type": "int", ...}]
    nlohmann::json dump() const;

    const std::string& path() const { return path_; }
    // False when nothing reaches a file: no path was given or the file could not be used.
    bool isPersistent() const { return db_ != nullptr; }

    // The per-user data folder (e.g. ~/.local/share/hookstone/prefs.sqlite); empty, and
    // logged, when the platform has none.
    static std::string defaultPath();
    static std::string pathInDirectory(const std::string& directory);

private:
    using Slot = std::pair<std::string, PrefType>;
    enum class OpenResult { Opened, Corrupt, Unusable };

    void open();
    OpenResult tryOpen(std::string& problem);
    int prepareFile(std::string& problem);
    int loadValues();
    std::string writePending();
    void closeFile();

    void set(const std::string& key, Value value);
    const Value* find(const std::string& key, PrefType type) const;

    std::string path_;
    sqlite3* db_ = nullptr;
    std::map<Slot, Value> values_;
    // Changes since the last save; an empty optional deletes.
    std::map<Slot, std::optional<Value>> pending_;
};

} // namespace engine

/*
 * Forwards static preference calls to one process-wide store. Reads, writes and saves go through
 * store(), which creates a memory-only one when none is open. open() and close() replace or
 * destroy it.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <memory>

namespace engine {

namespace {
std::unique_ptr<PreferenceStore> current;

void closeAtExit() { PlayerPrefs::close(); }
} // namespace

void PlayerPrefs::open(const std::string& path)
{
    // Must come before make_unique, which loads the file at once: reopening the same path would
    // otherwise miss the old store's pending changes.
    close();
    Log::line("Preferences: " + (path.empty() ? std::string("kept in memory") : path));
    current = std::make_unique<PreferenceStore>(path);
    // Registered after a log line, so the log is still there when the exit-time save reports.
    static const bool closesAtExit = (std::atexit(closeAtExit), true);
    (void)closesAtExit;
}

// The store's destructor saves what is pending; without a store nothing happens, so the exit-time
// call may follow an explicit one.
void PlayerPrefs::close() { current.reset(); }

PreferenceStore& PlayerPrefs::store()
{
    if (current == nullptr) {
        // Values set in this store are gone once open() replaces it.
        current = std::make_unique<PreferenceStore>("");
    }
    return *current;
}

void PlayerPrefs::SetInt(const std::string& key, int value) { store().setInt(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { store().setFloat(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { store().setString(key, value); }
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return store().getInt(key, defaultValue); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return store().getFloat(key, defaultValue); }

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue)
{
    return store().getString(key, defaultValue);
}

bool PlayerPrefs::HasKey(const std::string& key) { return store().hasKey(key); }
bool PlayerPrefs::HasKey(const std::string& key, PrefType type) { return store().hasKey(key, type); }
void PlayerPrefs::DeleteKey(const std::string& key) { store().deleteKey(key); }
// Drops save()'s result; after a failure the changes stay pending and store().cannotSave() returns
// true.
void PlayerPrefs::Save() { store().save(); }
nlohmann::json PlayerPrefs::dump() { return store().dump(); }

} // namespace engine

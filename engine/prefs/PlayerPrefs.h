#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <string>

namespace engine {

// The preference store the game talks to: static calls on the store that is open.
// Before open() and after close() the calls go to a store kept only in memory.
// Values of different types under one key live side by side (see PreferenceStore).
class PlayerPrefs {
public:
    // Closes the current store (committing it) and opens the one at `path`.
    static void open(const std::string& path);
    // Commits what is pending and closes. Also runs when the process exits normally.
    static void close();

    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    // Whether the key holds a value of any type.
    static bool HasKey(const std::string& key);
    // Whether the key holds a value of this type; each front end asks about the type it reads.
    static bool HasKey(const std::string& key, PrefType type);
    // Removes the key's values of every type.
    static void DeleteKey(const std::string& key);
    static void Save();

    // PreferenceStore::dump() of the current store.
    static nlohmann::json dump();
    // The current store, e.g. to tell whether progress reaches a file.
    static PreferenceStore& store();
};

} // namespace engine

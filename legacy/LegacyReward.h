#pragma once

#include <string>

namespace engine {
class GameObject;
}

// A row of the legacy achievements board: the row object's name, the highest level it asks
// for and the gems it gives once.
struct LegacyReward {
    const char* name;
    int mark;
    int levelNeeded;
    int gems;

    // Empty for a name that is not a row.
    static const LegacyReward* find(const std::string& rowName);
    // The row an object belongs to: the nearest of its parents named after a row.
    static const LegacyReward* rowOf(const engine::GameObject& object, engine::GameObject** row = nullptr);

    // "reward_1" to "reward_7": present once the row has been claimed.
    std::string markKey() const;
    bool claimed() const;
    // The stored legacy highest level reaches the row.
    bool earned() const;
};

#pragma once

#include <cstdint>
#include <string_view>

// An achievement, valued by the highest level it asks for.
enum class AchievementType : std::int32_t {
    Level_1 = 1,
    Level_15 = 15,
    Level_30 = 30,
    Level_45 = 45,
    Level_60 = 60,
    Level_80 = 80,
    Level_100 = 100,
};

// The enumerator's name, which is part of the achievement's preference key
// ("Achievement" + "Level_15"); empty for a value that is not an enumerator.
constexpr std::string_view AchievementTypeName(AchievementType type)
{
    switch (type) {
    case AchievementType::Level_1: return "Level_1";
    case AchievementType::Level_15: return "Level_15";
    case AchievementType::Level_30: return "Level_30";
    case AchievementType::Level_45: return "Level_45";
    case AchievementType::Level_60: return "Level_60";
    case AchievementType::Level_80: return "Level_80";
    case AchievementType::Level_100: return "Level_100";
    }
    return {};
}

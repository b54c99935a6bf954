#pragma once

#include "config/ItemType.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>

// The current front end's tunable constants, preference key names, level targets and
// item catalogue. Set once at start-up and only read afterwards.
class GameConfig {
public:
    static const int LimitStamina;
    static const float TimeShowOrHidePopup;
    static const int DiamonDefault;
    static const int StaminaDefault;
    static const int StaminaTime;
    static const std::string KeyPrefDiamond;
    static const std::string KeyPrefStamina;
    static const std::string KeyPrefScore;
    static const std::string KeyPrefScoreEndLess;
    static const std::string KeyPrefLevelCurent;
    static const std::string KeyPrefLevelHighest;
    static const std::string KeyPrefScoreHighest;
    static const std::string KeyPrefAchievement;
    static const std::string KeyPrefSound;
    static const std::string KeyPrefMusic;
    static const std::string KeyPrefSaveMe;
    // Entry i is the money level i + 1 asks for; cumulative, since money carries over.
    static const std::array<std::int64_t, 81> listTarget;
    // The handbook's order.
    static const std::array<ItemType, 9> Listitem;
    static const std::map<ItemType, std::string> ListNameItems;
    static const std::map<ItemType, std::string> ListInfoHandBook;
};

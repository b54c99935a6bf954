#pragma once

#include "services/GameSettings.h"

#include <string>

// The ad units of the current wrapper. They are settings, so each reads its setting.
class AdsGoogleConfig {
public:
    static inline const std::string& adUnitIdRewar = GameSettings::adUnitIdRewar;
    static inline const std::string& adBannerUnitId = GameSettings::adBannerUnitId;
    static inline const std::string& adPopupUnitId = GameSettings::adPopupUnitId;
};

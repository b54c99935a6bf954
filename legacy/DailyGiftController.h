#pragma once

#include "legacy/BoardTab.h"

// The daily-gift tab of the legacy board: it only switches pictures and drawing orders (the
// gift itself comes with the stamina timer).
class DailyGiftController : public BoardTab {
public:
    static DailyGiftController* Instance;

    void Awake() override;
    void OnMouseDown() override;
    void OnDestroy() override;
};

#pragma once

#include "legacy/BoardTab.h"

// The achievements tab of the legacy board; its page is "ScrollViewAchievements". The board
// opens on it.
class achievementsController : public BoardTab {
public:
    // The newest board's tab.
    static achievementsController* Instance;

    engine::GameObject* ScrollViewAchi() const { return page.get(); }

    void Awake() override;
    void Start() override;
    void OnMouseDown() override;
    void OnDestroy() override;
};

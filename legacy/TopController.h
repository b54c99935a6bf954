#pragma once

#include "legacy/BoardTab.h"

// The top tab of the legacy board; its page is "ScrollViewTop".
class TopController : public BoardTab {
public:
    static TopController* Instance;

    engine::GameObject* ScrollViewTop() const { return page.get(); }

    void Awake() override;
    void OnMouseDown() override;
    void OnDestroy() override;
};

#pragma once

#include "engine/ui/SpriteButton.h"
#include "engine/core/Ref.h"

// The claim button of a legacy reward row (the row is its parent, named after the reward).
// A claimed row never shows again; one not yet earned is covered by `bgDisable`.
class RewardController : public engine::SpriteButton {
public:
    engine::Ref<engine::GameObject> bgDisable;

    void Start() override;
    void OnMouseDown() override;
    void declareFields(engine::Fields& fields) override;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/ui/GUIStyle.h"

// The legacy shop's item handbook: grows open, then shows the picture, name and description
// of the entry picked with its item icons.
class HandbookOpen : public engine::Component {
public:
    static constexpr float growth = 2.5f;
    static constexpr int entries = 9;

    // The entry shown: 1 to 9, 0 for none.
    static int indexItemChoose;

    engine::GUIStyle clover, flash, clock, diamond, stone, spinack, snow, magnet, bomb;
    engine::GUIStyle fontStyle;
    engine::GUIStyle fontStyleDetail;

    void Start() override;
    void Update() override;
    void OnGUI() override;
    void declareFields(engine::Fields& fields) override;

private:
    const engine::GUIStyle& pictureOf(int entry) const;
};

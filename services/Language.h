#pragma once

#include "engine/ui/SpriteButton.h"
#include "engine/core/Ref.h"

#include <string>

class khungLang;

// The legacy settings panel's language button, switching between E (stored as 1) and V (0).
// Only the button's own pictures follow the choice.
class Language : public engine::SpriteButton {
public:
    std::string NormalE, HoverE;
    std::string NormalV, HoverV;
    // Language E is selected.
    static bool language;
    // The settings frame, looked up at first activation.
    engine::Ref<khungLang> khung;

    static void setLanguage(int i);

    void Start() override;
    void OnMouseEnter() override;
    void OnMouseExit() override;
    void OnMouseDown() override;
    void declareFields(engine::Fields& fields) override;
};

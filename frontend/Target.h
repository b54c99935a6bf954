#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/GUIStyle.h"

#include <glm/glm.hpp>

#include <string>

// The target screen: works out the money the coming level asks for and shows it where the
// scene's "xxx" anchor stands, under the level's number; the screen's Loading timer moves on.
class Target : public engine::Component {
public:
    glm::vec3 screenPos{0.0f};
    engine::GUIStyle fontStyle;
    engine::Ref<engine::GameObject> xx;
    // The "Level N" heading and the "Target" caption above the money.
    engine::GUIStyle levelStyle;
    engine::GUIStyle captionStyle;

    // Digits grouped by three with commas: 1234567 reads "1,234,567".
    static std::string MoneyFomat(int money);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;
    void declareFields(engine::Fields& fields) override;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// The angel's heart. It lies in the ground like a valuable; once the hook has brought it up,
// a copy flies to the angel, which takes it.
class HeartAngel : public engine::Component {
public:
    // Flying to the angel.
    bool isDrag = false;
    engine::Ref<engine::GameObject> thienthan;
    engine::Ref<engine::GameObject> tipTraiTim;

    // Sends a copy of the heart brought up by the hook to the angel.
    static void flyToAngel(engine::GameObject& carried);

    void Start() override;
    void Update() override;
    void declareFields(engine::Fields& fields) override;

private:
    bool findAngel();
};

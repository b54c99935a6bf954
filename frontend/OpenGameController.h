#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/GUIStyle.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class Rigidbody2D;
}

// The opening cutscene before the very first level: the miner walks left over drifting
// scenery, stops, and the object carrying this controller drops into the mine; a second
// after it lands the level starts. The skip button ends the walk at once.
class OpenGameController : public engine::Component {
public:
    static constexpr float stopX = 7.64f;
    static constexpr float groundY = -1.71f;
    static constexpr float landedSeconds = 1.0f;

    engine::Ref<engine::GameObject> manWalk;
    engine::Ref<engine::GameObject> dat;
    std::vector<engine::Ref<engine::GameObject>> layer1, layer2, layer3, layer4;
    float speed = 2.0f;
    engine::GUIStyle font;
    glm::vec2 velocity{0.0f};
    bool moveLeft = true;
    float delay = 0.0f;
    engine::GUIStyle Skip;
    bool isloading = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;
    void declareFields(engine::Fields& fields) override;

private:
    void findLayers();
    void startDrift();
    void stopWalking();
    void fall();
};

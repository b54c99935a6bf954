#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
} // namespace engine

// A breakable jar: the hook touching it shatters it, is sent back empty, and one gem falls
// out. The jar goes once its breaking animation has settled on "breakIdle".
class Break : public engine::Component {
public:
    engine::Ref<engine::Animator> animation;
    float delay = 0;
    bool isBreak = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void declareFields(engine::Fields& fields) override;

private:
    void releaseGem();
};

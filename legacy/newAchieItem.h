#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class SpriteRenderer;
}

// The picture of the new-achievement popup: the reward of the level just reached.
class newAchieItem : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> sprite;
    // Seven pictures, for levels 1, 15, 30, 45, 60, 80 and 100.
    std::vector<std::string> list;

    // The picture of `level` in `list`, or -1 for a level without one.
    static int pictureOf(int level);

    void Start() override;
    void declareFields(engine::Fields& fields) override;
};

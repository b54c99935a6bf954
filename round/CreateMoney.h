#pragma once

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

// Builds a number out of digit pictures, most significant digit first, for every value
// pop-up of the game. Each builder returns a new empty object named with the number whose
// children are the pictures; `num` must be 1 or more.
class CreateMoney {
public:
    // Plain digits "money/number_<d>", 0.18 apart from `pos`; the returned object stays at the origin.
    static engine::GameObject* create(int num, const glm::vec3& pos);
    // A gain: the sign "moneyGold/moneyGold" at `pos`, the digits "moneyGold/moneyGold <d>" and
    // the suffix "moneyGold/moneyGold 10", evenly spaced edge to edge (the pictures differ in
    // width); the returned object is placed at `pos`.
    static engine::GameObject* createforGold(int num, const glm::vec3& pos);
    // A loss, as createforGold with the pictures of "moneyGoldSub/".
    static engine::GameObject* createMoneySub(int num, const glm::vec3& pos);
};

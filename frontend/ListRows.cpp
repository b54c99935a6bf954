/*
 * Copies a template row under a parent and places it by index. With the template at y 100, 50 high
 * and unscaled, index 0 stays at 100 and index 2 goes to 100 - 2 * 54 = -8.
 */
#include "frontend/ListRows.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/UIRect.h"

#include <cmath>

engine::GameObject* ListRows::add(const engine::GameObject& row, engine::GameObject& parent, int index)
{
    engine::GameObject* copy =
        row.world().instantiate(row, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), &parent.transform());
    if (copy == nullptr) return nullptr;
    const engine::UIRect* rect = row.getComponent<engine::UIRect>();
    // The absolute value keeps a mirrored row stacking downwards.
    const float height = rect != nullptr ? rect->size.y * std::abs(row.transform().localScale().y) : 0.0f;
    glm::vec3 at = row.transform().localPosition();
    at.y -= static_cast<float>(index) * (height + gap);
    copy->transform().setLocalPosition(at);
    return copy;
}

/*
 * Builds two child objects, each with a digit sprite, side by side under this one when it starts.
 */
#include "legacy/test.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

void test::Start()
{
    const char* digits[] = {"money/number_1", "money/number_0"};
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* digit = gameObject().world().createObject(digits[i]);
        // The parent is set first, so the local position below is measured from this object: the 1
        // sits at x 0 and the 0 at 0.28.
        digit->transform().setParent(&transform(), false);
        digit->transform().setLocalPosition({digitSpacing * static_cast<float>(i), 0.0f, 0.0f});
        digit->addComponent<engine::SpriteRenderer>()->sprite = digits[i];
    }
}

namespace {
const engine::ComponentRegistration<test> registration("test");
} // namespace

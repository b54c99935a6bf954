/*
 * Draws the shared level number in the top right corner, in real screen pixels.
 */
#include "legacy/Level.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/StaticFields.h"
#include "engine/render/Screen.h"
#include "engine/ui/GUI.h"

int Level::level = 1;

void Level::declareFields(engine::Fields& fields) { fields("fontStyleLevel", fontStyleLevel); }

void Level::OnGUI()
{
    // Clears a scale left by another OnGUI, so the label's place matches the screen width: 800
    // wide puts it at x 700.
    engine::GUI::matrix = glm::mat4(1.0f);
    const float width = static_cast<float>(engine::Screen::width());
    engine::GUI::Label({width - 100.0f, 0.0f, 100.0f, 100.0f}, "LEVEL " + std::to_string(level), fontStyleLevel);
}

namespace {
const engine::ComponentRegistration<Level> registration("Level");
const engine::StaticFieldRegistration statics{{"Level.level", &Level::level}};
} // namespace

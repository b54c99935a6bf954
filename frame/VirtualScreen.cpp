/*
 * Scales each axis on its own, so the layout fills the screen without bars: 1600 x 480 gives
 * factors 2 and 1.
 */
#include "frame/VirtualScreen.h"

#include "engine/render/Screen.h"

#include <glm/gtc/matrix_transform.hpp>

void VirtualScreen::use()
{
    const float sx = static_cast<float>(engine::Screen::width()) / engine::Screen::referenceWidth;
    const float sy = static_cast<float>(engine::Screen::height()) / engine::Screen::referenceHeight;
    engine::GUI::matrix = glm::scale(glm::mat4(1.0f), glm::vec3(sx, sy, 1.0f));
}

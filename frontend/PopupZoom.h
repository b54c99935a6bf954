#pragma once

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Image;
class Tween;
} // namespace engine

// The steps every popup's opening and closing animation is made of: the body grows from
// nothing over a mask that darkens (or lightens) to 144/255, and shrinks back while the mask
// clears to 1/255. Each popup puts the steps together its own way; all tweens are linear.
class PopupZoom {
public:
    static constexpr float maskAlphaOpen = 144.0f / 255.0f;
    static constexpr float maskAlphaClosed = 1.0f / 255.0f;
    static constexpr glm::vec3 black{0.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 white{1.0f, 1.0f, 1.0f};

    // Opening: the mask fades in and the body grows from the scale it has; either may be absent.
    static void open(engine::Image* mask, engine::GameObject* body, const glm::vec3& dim, float seconds);
    // Closing: the mask fades out and the body shrinks; then the popup is deactivated, and with
    // `hideMask` the mask's object too. Without a body that happens at once.
    static void close(engine::GameObject& popup, engine::Image* mask, engine::GameObject* body, const glm::vec3& dim,
                      float seconds, bool hideMask);

    // The mask takes the dim colour at 1/255 and fades to 144/255.
    static void fadeMaskIn(engine::Image& mask, const glm::vec3& dim, float seconds);
    // The mask takes the dim colour at 144/255 and fades to 1/255.
    static void fadeMaskOut(engine::Image& mask, const glm::vec3& dim, float seconds);
    // The body scales from where it stands to full size.
    static void grow(engine::GameObject& body, float seconds);
    // The body scales to nothing; the tween's completion action is the caller's.
    static engine::Tween& shrink(engine::GameObject& body, float seconds);
};

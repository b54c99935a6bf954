#pragma once

// The hook's pendulum as the player sees it, and where it will point some frames from now.
// Angles are in degrees: 0 straight down, positive to the right of the cart.
struct Swing {
    float angle = 0;
    bool turningLeft = true;

    // The swing of the hook whose world rotation about z is given by the quaternion's z and w.
    static Swing of(float quatZ, float quatW, bool turningLeft);
    // `frames` frames of `dt` seconds later at `degreesPerSecond`, turning back where the cart does.
    Swing after(int frames, float degreesPerSecond, float dt) const;
    // The unit direction the hook points in, from the cart.
    float dirX() const;
    float dirY() const;
};

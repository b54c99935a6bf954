#pragma once

#include <glm/glm.hpp>

namespace engine {

// The touches that keys and game controllers stand for: a tap below the miner launches the hook,
// and a touch held above him, at the edge of the screen, walks him that way.
class VirtualPointer {
public:
    enum class Side { Left, Right };
    // A tap at the world's (0, 0), under the miner.
    static constexpr glm::vec2 launchPoint{0.0f, 0.0f};
    // Above the miner's line (world y 1.0), where a held touch walks him.
    static constexpr float walkHeight = 1.5f;

    void launch() { launchRequested_ = true; }
    void setKey(Side side, bool held) { (side == Side::Left ? keyLeft_ : keyRight_) = held; }
    void setPad(Side side, bool held) { (side == Side::Left ? padLeft_ : padRight_) = held; }
    // The stick's x from -1 to 1.
    void setStick(float x) { stick_ = x; }

    // Feeds Input for the coming frame; while the keys don't play (a menu has them), no touch is held.
    void beginFrame(bool playing);

private:
    enum class Tap { None, Press, Release };

    int walkDirection() const;
    static glm::vec2 walkPoint(int direction);

    bool launchRequested_ = false;
    bool keyLeft_ = false;
    bool keyRight_ = false;
    bool padLeft_ = false;
    bool padRight_ = false;
    float stick_ = 0.0f;
    Tap tap_ = Tap::None;
    int walking_ = 0; // -1 left, 1 right
};

} // namespace engine

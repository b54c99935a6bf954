#pragma once

#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;

// The keyboard's and controller's way through the interface: one button at a time has the
// focus, shown by a ring; the arrow keys move it to the nearest button that way, Accept presses
// it as a tap at its centre would (so it goes the pointer's way, with the pointer's rule of who
// is on top). Controls of every kind take part: the interface's buttons, toggles and sliders,
// sprite buttons with a collider, and immediate-mode buttons. Left and Right move a focused
// slider's value by a tenth of its range. The focus shows from the first navigation key.
// While the level claims the play keys, nothing has the focus and the keys play instead.
class Focus {
public:
    // One per world, run at the start of each of its frames.
    static Focus& install(World& world);
    static Focus* of(const World& world);
    // The ring over the focused button, for the frame's drawing.
    static void drawAll(World& world);

    // Called by the level every frame it can take a launch: the keys play in the next frame.
    void claimPlayKeys() { claimed_ = true; }
    bool playKeys() const { return playKeys_; }
    // The focused button's object name (the style's name for an immediate-mode button).
    std::optional<std::string> focusedName() const;
    // A cover over the whole screen (a full-screen ad) starts without the ring, and its first key
    // only shows the ring even on a lone button: the key that opened it, pressed again, must not
    // press the cover's close.
    void drop();
    // A button that goes when pressed and comes back in its place (a shop's offer, an item in its
    // bag) keeps the ring on that place until a key moves it: a neighbour taking the ring would let
    // the next press undo or repeat this one.
    void keepPlace(const GameObject& button);

    explicit Focus(World& world) : world_(world) {}
    ~Focus();
    Focus(const Focus&) = delete;
    Focus& operator=(const Focus&) = delete;

    void beginFrame();

private:
    // A button a pointer could press now, placed in Gui units (800 x 480, y down).
    struct Target {
        Ref<GameObject> object; // empty for an immediate-mode button
        std::string style;
        long index = 0;
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        glm::vec2 center() const { return (min + max) * 0.5f; }
        bool same(const Target& other) const;
    };

    void navigate();
    // A sprite button shows its hover picture while it has the focus, as under the pointer.
    void showHover();
    std::vector<Target> targets() const;
    // Follows the focused button (it may move), or moves to the nearest one left when it went.
    void refresh(const std::vector<Target>& all);
    // The focused button went and its place keeps the ring: nothing a tap would hit lies there.
    bool onKeptPlace() const;
    void move(const std::vector<Target>& all, const glm::vec2& direction);
    void press();
    // Left and Right change a focused slider's value; false when they didn't.
    bool slide();
    void draw() const;

    World& world_;
    std::optional<Target> focused_;
    Ref<GameObject> hovered_;
    // Where the focused button was when it went, until the next key.
    std::optional<glm::vec2> lostFrom_;
    // The button whose place keeps the ring while it is gone.
    Ref<GameObject> kept_;
    bool dropped_ = false; // the next key only shows the ring
    bool claimed_ = false;
    bool playKeys_ = false;
    bool releaseNext_ = false;
    long seenActivity_ = -1;
    long seenScene_ = 0;
};

} // namespace engine

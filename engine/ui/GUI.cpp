/*
 * Immediate-mode interface: each call places a rectangle, queues its pictures and text, and for a
 * button returns at once whether it was clicked. Rectangles pass through the innermost group's
 * origin, then the matrix, into Gui units. All calls share one state, which the first drawing or
 * group call of a frame clears, keeping the held press point and the scripted presses. Buttons are
 * recorded as they are drawn, so that scripts can press them by style name and index and other
 * code can list them.
 */
#include "engine/ui/GUI.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

glm::mat4 GUI::matrix{1.0f};

namespace {
// A group's corner and clip, in the units rectangles are given in.
struct Group {
    // Already includes the origins of the groups around it, so only the innermost group has to be
    // read.
    glm::vec2 origin{0.0f};
    bool clipped = false;
    glm::vec2 clipMin{0.0f};
    glm::vec2 clipMax{0.0f};
};

struct ScriptedPress {
    std::string style;
    long index = 0;
    long armedInFrame = 0;
};

// What the interface remembers between calls. A new frame is noticed at its first call.
struct FrameState {
    long frame = -1;
    int order = 0;
    std::vector<Group> groups;
    std::vector<std::string> buttonStyles; // of the buttons drawn this frame, in order
    std::vector<GUI::DrawnButton> buttons;  // the same buttons, placed
    std::optional<glm::vec2> pressPoint;    // where the pointer went down, while it is held
    std::vector<ScriptedPress> scripted;
};

FrameState& state()
{
    static FrameState s;
    return s;
}

glm::vec2 pointerGui() { return Screen::screenToGui(Screen::worldToScreen(Input::pointerWorld())); }

FrameState& currentFrame()
{
    FrameState& f = state();
    const long now = Time::frameCount();
    if (f.frame == now) return f;
    f.frame = now;
    f.order = 0;
    // A group left open in the last frame must not shift or clip this one.
    f.groups.clear();
    f.buttonStyles.clear();
    f.buttons.clear();
    // A scripted press waits one frame for its button.
    std::erase_if(f.scripted, [now](const ScriptedPress& p) { return p.armedInFrame + 1 < now; });
    // The point outlives the release frame, because Button compares it with the pointer at that
    // moment; it is cleared in the first frame with the pointer neither held nor just released.
    if (Input::pointerDown()) f.pressPoint = pointerGui();
    else if (!Input::pointerHeld() && !Input::pointerUp()) f.pressPoint.reset();
    return f;
}

glm::vec2 toGui(const glm::vec2& p)
{
    const glm::vec4 pixels = GUI::matrix * glm::vec4(p, 0.0f, 1.0f);
    return Screen::screenToGui({pixels.x, pixels.y});
}

// A rectangle where it ends up in Gui units, cut by the groups around it.
struct Placed {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    ClipRect clip;
    bool visible = true;
    float fontScale = 1.0f;

    bool contains(const glm::vec2& p) const
    {
        bool inside = p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
        // A button partly cut off by its group reacts only where it still shows.
        if (clip.enabled) inside = inside && p.x >= clip.min.x && p.x <= clip.max.x && p.y >= clip.min.y && p.y <= clip.max.y;
        // The bounds are inclusive, so without this check a box of zero size would still contain
        // its own corner.
        return inside && max.x > min.x && max.y > min.y;
    }
};

Placed place(const FrameState& f, const GUIRect& r)
{
    const Group root;
    const Group& group = f.groups.empty() ? root : f.groups.back();
    // The matrix is applied here and not in BeginGroup, so changing it inside a group also moves
    // that group's origin and clip.
    const glm::vec2 a = toGui(group.origin + glm::vec2(r.x, r.y));
    const glm::vec2 b = toGui(group.origin + glm::vec2(r.x + r.width, r.y + r.height));
    Placed p;
    // Mapping may flip an axis, so the corners are sorted again.
    p.min = glm::min(a, b);
    p.max = glm::max(a, b);
    // Measures how long one vertical unit becomes; subtracting the mapped origin cancels the
    // matrix's translation.
    p.fontScale = std::abs(toGui({0.0f, 1.0f}).y - toGui({0.0f, 0.0f}).y);
    if (group.clipped) {
        p.clip.enabled = true;
        p.clip.min = glm::min(toGui(group.clipMin), toGui(group.clipMax));
        p.clip.max = glm::max(toGui(group.clipMin), toGui(group.clipMax));
        const bool emptyClip = p.clip.max.x <= p.clip.min.x || p.clip.max.y <= p.clip.min.y;
        const bool outside = p.max.x < p.clip.min.x || p.min.x > p.clip.max.x || p.max.y < p.clip.min.y ||
                             p.min.y > p.clip.max.y;
        p.visible = !emptyClip && !outside;
    }
    return p;
}

void drawPicture(FrameState& f, const Placed& p, const std::string& sprite)
{
    // Returning before the order counter is touched means skipped pictures use up no number.
    if (sprite.empty() || !DrawQueue::watched()) return;
    SpriteDraw d;
    d.sprite = sprite;
    d.space = DrawSpace::Gui;
    d.center = (p.min + p.max) * 0.5f;
    d.size = p.max - p.min;
    d.order = f.order++;
    d.clip = p.clip;
    DrawQueue::add(std::move(d));
}

void drawContent(FrameState& f, const Placed& p, const GUIContent& content, const GUIStyle& style)
{
    // The picture takes the lower order number, which puts the text after it.
    drawPicture(f, p, content.image);
    if (content.text.empty() || !DrawQueue::watched()) return;
    TextDraw d;
    d.text = content.text;
    d.space = DrawSpace::Gui;
    d.boxMin = p.min;
    d.boxSize = p.max - p.min;
    d.fontSize = style.fontSize * p.fontScale;
    d.bold = style.bold;
    d.align = style.alignment;
    d.color = style.textColor;
    d.outlineColor = style.outlineColor;
    d.outlineWidth = style.outlineWidth * p.fontScale;
    d.order = f.order++;
    d.clip = p.clip;
    DrawQueue::add(std::move(d));
}

// Takes a scripted press meant for this button, if there is one.
bool takeScripted(FrameState& f, const std::string& style, long index)
{
    auto it = std::find_if(f.scripted.begin(), f.scripted.end(), [&](const ScriptedPress& p) {
        // A press armed in frame 10 can't be taken in frame 10; it is taken in frame 11 or dropped
        // when frame 12 begins.
        return p.style == style && p.index == index && p.armedInFrame < f.frame;
    });
    if (it == f.scripted.end()) return false;
    f.scripted.erase(it);
    return true;
}
} // namespace

GUIContent GUIContent::picture(std::string sprite)
{
    GUIContent c;
    c.image = std::move(sprite);
    return c;
}

void GUI::Label(const GUIRect& rect, const GUIContent& content, const GUIStyle& style)
{
    FrameState& f = currentFrame();
    const Placed p = place(f, rect);
    if (!p.visible) return;
    drawPicture(f, p, style.normal);
    drawContent(f, p, content, style);
}

bool GUI::Button(const GUIRect& rect, const GUIContent& content, const GUIStyle& style)
{
    FrameState& f = currentFrame();
    const Placed p = place(f, rect);
    if (!p.visible) return false;
    // Counted before this button is added, so the first of a style gets 0 and the third gets 2.
    // Buttons clipped away returned above and use no index, so indexes shift as a list scrolls.
    const long index = std::count(f.buttonStyles.begin(), f.buttonStyles.end(), style.name);
    f.buttonStyles.push_back(style.name);
    f.buttons.push_back({style.name, index, p.min, p.max});

    const bool hovered = p.contains(pointerGui());
    const bool pressedHere = f.pressPoint && p.contains(*f.pressPoint);
    // A click needs both the press and the release inside, so sliding off before letting go
    // cancels it. When a real click succeeds, the scripted press isn't looked at and stays armed.
    const bool clicked = (Input::pointerUp() && pressedHere && hovered) || takeScripted(f, style.name, index);
    drawPicture(f, p, style.background(hovered, pressedHere && Input::pointerHeld()));
    drawContent(f, p, content, style);
    return clicked;
}

void GUI::DrawTexture(const GUIRect& rect, const std::string& sprite)
{
    FrameState& f = currentFrame();
    const Placed p = place(f, rect);
    if (p.visible) drawPicture(f, p, sprite);
}

void GUI::BeginGroup(const GUIRect& rect)
{
    FrameState& f = currentFrame();
    const Group parent = f.groups.empty() ? Group{} : f.groups.back();
    Group g;
    g.origin = parent.origin + glm::vec2(rect.x, rect.y);
    g.clipped = true;
    g.clipMin = g.origin;
    g.clipMax = g.origin + glm::vec2(rect.width, rect.height);
    if (parent.clipped) {
        g.clipMin = glm::max(g.clipMin, parent.clipMin);
        // The outer max keeps the clip from turning inside out. With a parent clip of 0 to 100 and
        // a child at 150 to 200, the minimum is 150 and the maximum would be 100; it is raised to
        // 150, and place treats that empty clip as not visible.
        g.clipMax = glm::max(glm::min(g.clipMax, parent.clipMax), g.clipMin);
    }
    f.groups.push_back(g);
}

void GUI::EndGroup()
{
    FrameState& f = currentFrame();
    if (f.groups.empty()) {
        Log::line("GUI::EndGroup without a matching BeginGroup");
        return;
    }
    f.groups.pop_back();
}

std::string GUI::pressNamed(const std::string& styleName, long index)
{
    // Reads the state as it stands, since currentFrame could start a new frame and clear the
    // buttons.
    FrameState& f = state();
    // Only the buttons of the frame just drawn count.
    const long count = f.frame == Time::frameCount()
                           ? std::count(f.buttonStyles.begin(), f.buttonStyles.end(), styleName)
                           : 0;
    if (count == 0) return "no active button '" + styleName + "'";
    if (index < 0 || index >= count)
        return "button index " + std::to_string(index) + " out of " + std::to_string(count);
    // Only arms the press: the matching Button call returns true in the next frame. An empty
    // result means it was armed.
    f.scripted.push_back({styleName, index, Time::frameCount()});
    return {};
}

const std::vector<GUI::DrawnButton>& GUI::drawnButtons()
{
    // An interface not drawn in the last frame has no buttons now.
    static const std::vector<DrawnButton> none;
    const FrameState& f = state();
    // Buttons drawn in frame 10 are still listed in frame 11, until that frame's first drawing
    // call clears them; from frame 12 the list is empty.
    return f.frame + 1 >= Time::frameCount() ? f.buttons : none;
}

void GUI::reset()
{
    // The frame goes back to -1, so the next call begins a fresh one; armed presses and the press
    // point are lost too.
    state() = FrameState{};
    matrix = glm::mat4(1.0f);
}

} // namespace engine

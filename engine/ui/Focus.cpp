#include "engine/ui/Focus.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GUI.h"
#include "engine/ui/SpriteButton.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIRect.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>

namespace engine {

namespace {
std::unordered_map<const World*, Focus*>& installed()
{
    static std::unordered_map<const World*, Focus*> focus;
    return focus;
}

glm::vec2 worldToGui(const glm::vec2& world) { return Screen::screenToGui(Screen::worldToScreen(world)); }
glm::vec2 canvasToGui(const glm::vec2& canvas) { return worldToGui(Screen::canvasToWorld(canvas)); }
glm::vec2 guiToWorld(const glm::vec2& gui) { return Screen::screenToWorld(Screen::guiToScreen(gui)); }

bool onScreen(const glm::vec2& gui) { return gui.x >= 0.0f && gui.x <= 800.0f && gui.y >= 0.0f && gui.y <= 480.0f; }

// Half the extent of what a sprite button's collider covers, in world units.
glm::vec2 colliderHalfSize(const GameObject& object)
{
    const glm::vec2 scale = glm::abs(glm::vec2(object.transform().lossyScale()));
    if (const auto* box = object.getComponent<BoxCollider2D>()) return box->size() * scale * 0.5f;
    if (const auto* circle = object.getComponent<CircleCollider2D>()) return glm::vec2(circle->radius()) * scale;
    return glm::vec2(0.25f);
}

// The ring fits the art: a dark outline with a warm gold band inside it.
constexpr glm::vec4 ringOutline{0.16f, 0.08f, 0.02f, 0.9f};
constexpr glm::vec4 ringGold{1.0f, 0.84f, 0.25f, 1.0f};
constexpr int ringLayer = std::numeric_limits<int>::max();
constexpr float ringGap = 4.0f; // Gui units outside the button
} // namespace

Focus& Focus::install(World& world)
{
    auto focus = std::make_shared<Focus>(world);
    installed()[&world] = focus.get();
    std::function<void()> previous = world.hooks().input;
    world.hooks().input = [focus, previous] {
        if (previous) previous();
        focus->beginFrame();
    };
    return *focus;
}

Focus* Focus::of(const World& world)
{
    auto it = installed().find(&world);
    return it == installed().end() ? nullptr : it->second;
}

Focus::~Focus()
{
    auto it = installed().find(&world_);
    if (it != installed().end() && it->second == this) installed().erase(it);
}

void Focus::drawAll(World& world)
{
    if (const Focus* focus = of(world)) focus->draw();
}

bool Focus::Target::same(const Target& other) const
{
    if (object || other.object) return object.get() == other.object.get();
    return style == other.style && index == other.index;
}

std::optional<std::string> Focus::focusedName() const
{
    if (!focused_) return std::nullopt;
    if (!focused_->object) return focused_->style;
    return focused_->object->name();
}

std::vector<Focus::Target> Focus::targets() const
{
    std::vector<Target> all;
    for (Selectable* b : world_.findObjectsOfType<Selectable>()) {
        if (!b->isActiveAndEnabled() || !b->isInteractable()) continue;
        const UIRect* rect = b->gameObject().getComponent<UIRect>();
        const auto box = rect ? rect->canvasBox() : std::nullopt;
        if (!box || Selectable::controlAt(world_, box->center) != b) continue;
        const glm::vec2 a = canvasToGui(box->min());
        const glm::vec2 c = canvasToGui(box->max());
        Target t{&b->gameObject(), {}, 0, glm::min(a, c), glm::max(a, c)};
        if (onScreen(t.center())) all.push_back(t);
    }
    if (Physics2D* physics = world_.physics()) {
        for (SpriteButton* s : world_.findObjectsOfType<SpriteButton>()) {
            GameObject& object = s->gameObject();
            const glm::vec2 centre(object.transform().position());
            const Collider2D* top = physics->overlapPoint(centre);
            if (top == nullptr || &top->gameObject() != &object) continue;
            const glm::vec2 half = colliderHalfSize(object);
            const glm::vec2 a = worldToGui(centre - half);
            const glm::vec2 c = worldToGui(centre + half);
            Target t{&object, {}, 0, glm::min(a, c), glm::max(a, c)};
            // Several sprite buttons on one object are one button.
            const bool known = std::any_of(all.begin(), all.end(), [&t](const Target& o) { return o.same(t); });
            if (!known && onScreen(t.center())) all.push_back(t);
        }
    }
    for (const GUI::DrawnButton& b : GUI::drawnButtons()) all.push_back({nullptr, b.style, b.index, b.min, b.max});
    return all;
}

void Focus::drop()
{
    focused_.reset();
    lostFrom_.reset();
    dropped_ = true;
}

void Focus::keepPlace(const GameObject& button)
{
    if (focused_ && focused_->object.get() == &button) kept_ = focused_->object;
}

bool Focus::onKeptPlace() const
{
    if (!focused_ || !focused_->object || focused_->object.get() != kept_.get()) return false;
    // A popup opening over the place takes the ring to its own buttons.
    return Canvas::raycast(world_, Screen::worldToCanvas(guiToWorld(focused_->center()))) == nullptr;
}

void Focus::beginFrame()
{
    navigate();
    showHover();
}

void Focus::showHover()
{
    GameObject* now = focused_ && !playKeys_ ? focused_->object.get() : nullptr;
    if (now != nullptr && now->getComponent<SpriteButton>() == nullptr) now = nullptr;
    if (now == hovered_.get()) return;
    GameObject* left = hovered_.get();
    hovered_ = now;
    PointerEvents::tell(left, &Component::OnMouseExit, "OnMouseExit");
    PointerEvents::tell(now, &Component::OnMouseEnter, "OnMouseEnter");
}

void Focus::navigate()
{
    playKeys_ = claimed_;
    claimed_ = false;
    if (releaseNext_) {
        releaseNext_ = false;
        Input::release();
    }
    // A new screen starts without the ring: a key pressed twice on the last screen must not
    // press whatever button of this one lies nearest.
    if (playKeys_ || world_.sceneLoads() != seenScene_) {
        seenScene_ = world_.sceneLoads();
        focused_.reset();
        lostFrom_.reset();
        kept_ = nullptr;
        dropped_ = false;
        if (playKeys_) return;
    }
    const bool keyed = Input::anyNavPressed();
    const bool changed = world_.activityVersion() != seenActivity_;
    // An immediate-mode button exists only while it is drawn, so it is followed every frame;
    // otherwise the buttons are looked for only when a key asks or the interface changed.
    const bool immediate = focused_ && !focused_->style.empty();
    // The kept place's raycast last: only for a button that has gone.
    const bool lost = focused_ && focused_->style.empty() &&
                      (!focused_->object || !focused_->object->activeInHierarchy()) && !onKeptPlace();
    if (!keyed && !changed && !immediate && !lost && !lostFrom_) return;
    seenActivity_ = world_.activityVersion();
    const std::vector<Target> all = targets();
    refresh(all);
    if (!keyed) return;
    lostFrom_.reset();
    if (!focused_) {
        // The first key only shows where the focus is, unless it accepts on a screen with one
        // button (the splash's whole screen, a lone "Skip"): there the ring would add a press.
        move(all, glm::vec2(0.0f));
        if (focused_ && all.size() == 1 && !dropped_ && Input::navPressed(Input::NavKey::Accept)) press();
        dropped_ = false;
        return;
    }
    if (Input::navPressed(Input::NavKey::Accept)) press();
    else if (slide()) return;
    else if (Input::navPressed(Input::NavKey::Up)) move(all, {0.0f, -1.0f});
    else if (Input::navPressed(Input::NavKey::Down)) move(all, {0.0f, 1.0f});
    else if (Input::navPressed(Input::NavKey::Left)) move(all, {-1.0f, 0.0f});
    else if (Input::navPressed(Input::NavKey::Right)) move(all, {1.0f, 0.0f});
}

void Focus::refresh(const std::vector<Target>& all)
{
    if (!lostFrom_) {
        if (!focused_) return;
        for (const Target& t : all) {
            if (t.same(*focused_)) {
                focused_ = t;
                return;
            }
        }
        if (onKeptPlace()) return;
        lostFrom_ = focused_->center();
    }
    // Until the next key the focus keeps to the button nearest where the lost one was, so the
    // buttons of a popup growing in take it as they come.
    focused_.reset();
    float best = std::numeric_limits<float>::max();
    for (const Target& t : all) {
        const float d = glm::length(t.center() - *lostFrom_);
        if (d < best) {
            best = d;
            focused_ = t;
        }
    }
}

void Focus::move(const std::vector<Target>& all, const glm::vec2& direction)
{
    // With no direction, the button nearest the screen's centre; otherwise the nearest one that
    // way, a sideways step counting double so a row or column is followed first.
    const bool any = direction == glm::vec2(0.0f);
    const glm::vec2 from = any ? glm::vec2(400.0f, 240.0f) : focused_->center();
    float best = std::numeric_limits<float>::max();
    for (const Target& t : all) {
        const glm::vec2 d = t.center() - from;
        const float along = glm::dot(d, direction);
        const float across = std::fabs(direction.x * d.y - direction.y * d.x);
        if (!any && (along <= 1.0f || t.same(*focused_))) continue;
        const float score = any ? glm::length(d) : along + 2.0f * across;
        if (score < best) {
            best = score;
            focused_ = t;
            kept_ = nullptr;
        }
    }
}

bool Focus::slide()
{
    Slider* slider = focused_->object ? focused_->object->getComponent<Slider>() : nullptr;
    if (slider == nullptr) return false;
    const float step = (slider->maxValue - slider->minValue) / 10.0f;
    if (Input::navPressed(Input::NavKey::Left)) slider->setValue(slider->value() - step);
    else if (Input::navPressed(Input::NavKey::Right)) slider->setValue(slider->value() + step);
    else return false;
    return true;
}

void Focus::press()
{
    // A tap would set a slider to its middle; its value goes by Left and Right instead.
    if (focused_->object && focused_->object->getComponent<Slider>()) return;
    // A tap at the button's centre: down now, up in the next frame, the way a click goes.
    Input::press(guiToWorld(focused_->center()));
    releaseNext_ = true;
}

void Focus::draw() const
{
    if (!focused_ || playKeys_) return;
    const glm::vec2 lo = focused_->min - glm::vec2(ringGap);
    const glm::vec2 hi = focused_->max + glm::vec2(ringGap);
    const glm::vec2 corners[] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    int order = 0;
    for (const auto& [color, width] : {std::pair{ringOutline, 7.0f}, std::pair{ringGold, 3.5f}}) {
        for (int i = 0; i < 4; ++i) {
            LineDraw d;
            d.space = DrawSpace::Gui;
            d.from = corners[i];
            d.to = corners[(i + 1) % 4];
            d.width = width;
            d.color = color;
            d.layer = ringLayer;
            d.order = order++;
            DrawQueue::add(d);
        }
    }
}

} // namespace engine

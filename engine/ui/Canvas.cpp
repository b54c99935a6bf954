/*
 * Draws the interface trees and finds the element under a point, both through one depth-first walk
 * over the root canvases. The walk passes opacity, layer and the beyond-view flag down from parent
 * to child, and a visitor does the drawing or the hit test. Sharing the walk keeps the two in
 * step: what is visited later is drawn later and wins the pointer. The pointer's hit is kept for
 * the current world and frame.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

#include <algorithm>
#include <functional>

namespace engine {

namespace {
const ComponentRegistration<Canvas> registration("Canvas");

using Visitor = std::function<void(GameObject& object, float alpha, int layer, bool beyondView)>;

// The search starts at the parent, so a canvas doesn't find itself. A nested canvas is reached by
// its ancestor's walk; taken as a root too, it would be visited twice.
bool isRootCanvas(const Canvas& canvas)
{
    for (const Transform* t = canvas.transform().parent(); t != nullptr; t = t->parent()) {
        if (t->gameObject().getComponent<Canvas>() != nullptr) return false;
    }
    return true;
}

std::vector<Canvas*> rootCanvases(const World& world)
{
    std::vector<Canvas*> roots;
    for (Canvas* c : world.findObjectsOfType<Canvas>()) {
        if (c->enabled() && isRootCanvas(*c)) roots.push_back(c);
    }
    // Stable, so canvases with equal sorting orders keep the order the world listed them in.
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

void visitTree(GameObject& object, float alpha, int layer, bool beyondView, bool forPointer, const Visitor& visit)
{
    // Returning before the loop below leaves out the whole subtree, not just this object.
    if (!object.activeSelf() || object.destroyed()) return;
    if (const CanvasGroup* group = object.getComponent<CanvasGroup>(); group != nullptr && group->enabled()) {
        if (forPointer && !group->blocksRaycasts) return;
        // Opacities multiply on the way down: a group at 0.5 inside another at 0.5 gives 0.25. The
        // parameters are copies, so siblings are unaffected.
        alpha *= group->alpha;
        beyondView = beyondView || group->beyondView;
    }
    visit(object, alpha, layer, beyondView);
    for (Transform* child : object.transform().children())
        visitTree(child->gameObject(), alpha, layer, beyondView, forPointer, visit);
}

// Every object of every canvas, in the order they are drawn.
void visitCanvases(const World& world, bool forPointer, const Visitor& visit)
{
    for (Canvas* canvas : rootCanvases(world))
        visitTree(canvas->gameObject(), 1.0f, canvas->sortingOrder, false, forPointer, visit);
}

bool takesPointer(const GameObject& object)
{
    for (const auto& c : object.components()) {
        if (c->destroyed() || !c->enabled()) continue;
        // Whether the control is interactable isn't asked, so one that is switched off still
        // blocks what lies behind it.
        if (c->as<Selectable>() != nullptr) return true;
        if (const auto* image = c->as<Image>(); image && image->raycastTarget) return true;
        if (const auto* text = c->as<Text>(); text && text->raycastTarget) return true;
    }
    return false;
}

struct PointerFrame {
    const World* world = nullptr;
    long frame = -1;
    Ref<GameObject> hit;
};

PointerFrame& pointerFrame()
{
    static PointerFrame p;
    return p;
}
} // namespace

void Canvas::declareFields(Fields& fields) { fields("sortingOrder", sortingOrder)("worldCamera", worldCamera); }

void Canvas::drawAll(World& world)
{
    int order = 0;
    visitCanvases(world, false, [&order](GameObject& object, float alpha, int layer, bool beyondView) {
        for (const auto& c : object.components()) {
            if (c->destroyed() || !c->enabled()) continue;
            // Components on one object are numbered in their stored order, so an image listed
            // before a text gets the lower number.
            if (const auto* image = c->as<Image>()) image->draw(alpha, layer, order++, beyondView);
            if (const auto* text = c->as<Text>()) text->draw(alpha, layer, order++, beyondView);
        }
    });
}

GameObject* Canvas::raycast(World& world, const glm::vec2& canvasPoint)
{
    GameObject* top = nullptr;
    visitCanvases(world, true, [&](GameObject& object, float, int, bool) {
        if (!takesPointer(object)) return;
        const UIRect* rect = object.getComponent<UIRect>();
        const auto box = rect ? rect->canvasBox() : std::nullopt;
        // No early exit: each later hit replaces the earlier one, and the last in draw order is
        // the topmost.
        if (box && box->contains(canvasPoint)) top = &object;
    });
    return top;
}

GameObject* Canvas::underPointer(World& world)
{
    PointerFrame& p = pointerFrame();
    // The world is compared as well as the frame, since two worlds can ask under the same frame
    // number.
    if (p.world != &world || p.frame != Time::frameCount()) {
        p.world = &world;
        p.frame = Time::frameCount();
        p.hit = raycast(world, Screen::worldToCanvas(Input::pointerWorld()));
    }
    return p.hit.get();
}

void Canvas::reset() { pointerFrame() = PointerFrame{}; }

} // namespace engine

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/Image.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {

// What buttons, toggles and sliders share: whether they can be used, how the pointer reaches
// them, and how their picture shows it. The pointer goes to the topmost element under it
// (see Canvas::raycast); a picture or label without a control of its own passes it to the
// nearest control above it in the tree. A click is a release over the control after a press
// over it.
class Selectable : public Component {
public:
    bool interactable = true;
    // The picture that shows the state; the Image on the same object when not given.
    Ref<Image> targetGraphic;
    // Tints over the picture's colour, and pictures used instead of its sprite when set.
    glm::vec4 normalColor{1.0f};
    glm::vec4 hoverColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::string hoverSprite;
    std::string pressedSprite;
    std::string disabledSprite;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    // Its own flag and every canvas group above it allow use.
    bool isInteractable() const;
    bool isHovered() const { return hovered_; }
    bool isPressed() const { return pressing_; }
    // The control a pointer at this canvas point would reach (the topmost that takes it), or none.
    static const Selectable* controlAt(World& world, const glm::vec2& canvasPoint);

protected:
    // Subclasses list these among their own fields.
    void declareLookFields(Fields& fields);
    virtual void onClick() {}
    // Called every frame the pointer is held after a press over the control, with the pointer on the canvas.
    virtual void onDrag(const glm::vec2& /*canvasPoint*/) {}

private:
    bool ownsPointer() const;
    void showState();
    Image* graphic() const;

    bool hovered_ = false;
    bool pressing_ = false;
};

} // namespace engine

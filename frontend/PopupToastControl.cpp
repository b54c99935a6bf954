#include "frontend/PopupToastControl.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

void PopupToastControl::declareFields(engine::Fields& fields)
{
    fields("rect_image", rect_image)("sizeFitter", sizeFitter)("text", text);
}

void PopupToastControl::SetConten(const std::string& conten)
{
    if (text) text->setText(conten);
}

void PopupToastControl::Show(const std::string& conten)
{
    // A new notice starts its own wait; the close of an earlier one must not cut it short.
    StopAllCoroutines();
    gameObject().setActive(true);
    SetConten(conten);
    if (sizeFitter) {
        sizeFitter->setLayoutHorizontal();
        sizeFitter->setLayoutVertical();
    }
    if (!rect_image || !text) return;
    const engine::UIRect& label = engine::UIRect::require(text->gameObject());
    // The pill's round ends stretch with it and curve in beside the letters: the text keeps the
    // background's height of room, half at each end, so even the longest notice clears the rim.
    const float height = rect_image->size.y;
    rect_image->size = {label.size.x + height, height};
}

engine::Routine PopupToastControl::Hide()
{
    co_await engine::WaitForSeconds(shownSeconds);
    gameObject().setActive(false);
}

namespace {
const engine::ComponentRegistration<PopupToastControl> registration("PopupToastControl");
} // namespace

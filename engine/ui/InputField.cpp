/*
 * Edits one line of UTF-8 text with the keyboard. Selectable's pointer handling ends in onClick,
 * which focuses the field; while it is focused, Update passes the frame's input to edit, which
 * changes text_ or submits. Changes of text or focus end in showText, so the label follows both.
 * During a submit, running points at the field so the action can find it.
 */
#include "engine/ui/InputField.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/ActionCall.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
const ComponentRegistration<InputField> registration("InputField");

InputField* running = nullptr;

bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The end of the character starting at `at`.
std::size_t characterEnd(const std::string& text, std::size_t at)
{
    std::size_t end = at + 1;
    while (end < text.size() && continuationByte(text[end])) ++end;
    return end;
}

// Control characters would only show as boxes in a one-line label.
bool printable(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x20 && u != 0x7F;
}
} // namespace

void InputField::declareFields(Fields& fields)
{
    fields("textComponent", textComponent)("characterLimit", characterLimit)("target", target)("onSubmit", onSubmit);
    declareLookFields(fields);
}

InputField* InputField::submitting() { return running; }

Text* InputField::label() const
{
    return textComponent ? textComponent.get() : gameObject().getComponentInChildren<Text>();
}

void InputField::Start() { showText(); }

void InputField::setText(const std::string& text)
{
    text_.clear();
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size();) {
        // The limit counts kept characters only: with a limit of 3, "a\tbcd" drops the tab and
        // becomes "abc".
        if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
        const std::size_t end = characterEnd(text, at);
        if (printable(text[at])) {
            text_.append(text, at, end - at);
            ++count;
        }
        at = end;
    }
    showText();
}

void InputField::focus()
{
    if (!isInteractable()) return;
    focused_ = true;
    Input::takeTextFocus(this);
    showText();
}

void InputField::blur()
{
    if (!focused_) return;
    focused_ = false;
    Input::releaseTextFocus(this);
    showText();
}

void InputField::Update()
{
    Selectable::Update();
    if (!focused_) return;
    // Tested after the base Update, which renews the hover state, so a press on the field itself
    // keeps the focus.
    if ((Input::pointerDown() && !isHovered()) || !isInteractable()) {
        blur();
        return;
    }
    edit();
}

void InputField::edit()
{
    if (!Input::inputString().empty()) setText(text_ + Input::inputString());
    if (Input::backspacePressed() && !text_.empty()) {
        // Steps back over continuation bytes to the lead byte: in "aé" (61 C3 A9) it moves from
        // index 2 to 1, and the erase leaves "a".
        std::size_t last = text_.size() - 1;
        while (last > 0 && continuationByte(text_[last])) --last;
        text_.erase(last);
        showText();
    }
    if (Input::enterPressed()) {
        // Blurred first, so the action sees the field unfocused and may focus it again.
        blur();
        submit();
    }
}

bool InputField::submit()
{
    if (onSubmit.empty()) return false;
    // Saved and put back, so a submit started inside another one's action leaves submitting()
    // right for the outer field.
    InputField* outer = running;
    running = this;
    const bool ran = callAction(target ? *target : gameObject(), onSubmit, "input field '" + gameObject().name() + "'");
    running = outer;
    return ran;
}

void InputField::OnDisable()
{
    Selectable::OnDisable();
    blur();
}

void InputField::OnDestroy() { blur(); }

void InputField::showText()
{
    // A bar after the text shows where typing goes.
    if (Text* t = label()) t->setText(focused_ ? text_ + "|" : text_);
}

} // namespace engine

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace engine {

class Text;

// A one-line text entry. A click on it gives it the keyboard and a press anywhere else takes
// it away; while it has the keyboard, typed text is added, Backspace takes off the last
// character and Enter submits: the action named `onSubmit` runs on the target object (its
// own object when no target is given), which reads the text from submitting().
class InputField : public Selectable {
public:
    // The label that shows the text; the first one below the field when not given.
    Ref<Text> textComponent;
    // Most characters (not bytes) the text may hold; 0 for no limit.
    int characterLimit = 16;
    Ref<GameObject> target;
    std::string onSubmit;

    void declareFields(Fields& fields) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    const std::string& text() const { return text_; }
    // Cut to the character limit.
    void setText(const std::string& text);
    bool isFocused() const { return focused_; }
    void focus();
    void blur();
    // Runs the bound action with this field as submitting(); false when nothing ran.
    bool submit();

    // The field whose submit action is running; null outside one.
    static InputField* submitting();

protected:
    void onClick() override { focus(); }

private:
    void edit();
    void showText();
    Text* label() const;

    std::string text_;
    bool focused_ = false;
};

} // namespace engine

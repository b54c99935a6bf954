/*
 * Drives InputField with clicks, typed text and keys, and checks its text, its focus and what a
 * submit hands over. A click focuses the field, typing or a key press is followed by one frame,
 * and Enter calls onName on the canvas root, where the probe reads the submitting field. Focus
 * shows both on the field and in the Input state that the fields share. The last test sends such
 * steps as script text through a HeadlessRunner.
 */
#include "tests/ui/UiFixture.h"

#include "app/runner/HeadlessRunner.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <memory>
#include <sstream>
#include <vector>

using engine::GameObject;
using engine::Input;
using engine::InputField;

namespace {

// Keeps what each submit handed over.
class NameProbe : public engine::Component {
public:
    std::vector<std::string> names;
    void onName()
    {
        // Outside a submit submitting() is null, so a stray call records nothing.
        if (const InputField* field = InputField::submitting()) names.push_back(field->text());
    }
};
// The method name must match the onSubmit string set in addField, which is how the field finds it.
const engine::ComponentRegistration<NameProbe> probeRegistration("InputFieldNameProbe", {{"onName", &NameProbe::onName}});

class InputFieldTest : public UiFixture {
protected:
    // Leaves awakening root to the tests or a derived SetUp, so more fields can be added first.
    void SetUp() override
    {
        UiFixture::SetUp();
        root = canvas("Canvas");
        probe = root->addComponent<NameProbe>();
        field = addField("name", {0, 0});
    }

    InputField* addField(const std::string& name, glm::vec2 at)
    {
        GameObject* f = element(name, root, at, {200.0f, 40.0f});
        f->addComponent<engine::Image>();
        auto* input = f->addComponent<InputField>();
        input->target = root;
        input->onSubmit = "onName";
        element("Text", f, {0, 0}, {200.0f, 40.0f})->addComponent<engine::Text>();
        return input;
    }

    void typeFrame(const std::string& text)
    {
        Input::typeText(text);
        frames(1);
    }
    void keyFrame(void (*press)())
    {
        press();
        frames(1);
    }
    // Reads the drawn text, which carries the caret "|" while the field is focused, unlike
    // field->text().
    const std::string& label() const { return field->gameObject().getComponentInChildren<engine::Text>()->text(); }

    GameObject* root = nullptr;
    NameProbe* probe = nullptr;
    InputField* field = nullptr;
};

TEST_F(InputFieldTest, AClickGivesTheKeyboardAndEnterSubmitsTheText)
{
    world->awaken(*root);
    typeFrame("lost");
    EXPECT_EQ(field->text(), "") << "typing before a click";
    EXPECT_FALSE(Input::textFocused());

    clickAt({0, 0});
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(Input::textFocused());
    typeFrame("Zoe");
    typeFrame("y");
    keyFrame(Input::pressBackspace);
    EXPECT_EQ(field->text(), "Zoe");
    EXPECT_EQ(label(), "Zoe|");

    keyFrame(Input::pressEnter);
    ASSERT_EQ(probe->names, std::vector<std::string>{"Zoe"});
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(Input::textFocused()) << "Space must launch the hook again";
    EXPECT_EQ(label(), "Zoe");
    EXPECT_EQ(InputField::submitting(), nullptr);
}

TEST_F(InputFieldTest, APressElsewhereOrHidingTakesTheKeyboardAway)
{
    // The fields are 40 high and centred on their points, so they span y -20 to 20 and -120 to
    // -80, and no click hits both.
    InputField* other = addField("other", {0, -100});
    world->awaken(*root);
    clickAt({0, 0});
    clickAt({0, -100});
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(other->isFocused());
    EXPECT_TRUE(Input::textFocused()) << "the field losing focus must not drop the one taking it";
    typeFrame("b");
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(other->text(), "b");

    // Beyond x = 100, where both fields end, so the press lands on neither.
    clickAt({300, 200});
    EXPECT_FALSE(other->isFocused());
    EXPECT_FALSE(Input::textFocused());

    clickAt({0, 0});
    field->gameObject().setActive(false);
    frames(1);
    EXPECT_FALSE(Input::textFocused());
}

TEST_F(InputFieldTest, EditingCountsCharactersNotBytes)
{
    struct Case {
        const char* name;
        int limit;
        std::vector<std::string> typed;
        int backspaces;
        std::string expected;
    };
    // The escapes are UTF-8. Two inputs of two 2-byte letters make four letters, and a limit of 3
    // leaves 6 bytes. The backspace string is 1 + 3 + 4 bytes: one backspace removes the last 4, a
    // second the 3 before them.
    const std::vector<Case> cases = {
        {"limit cuts a long paste", 4, {"miner"}, 0, "mine"},
        {"limit counts letters", 3, {"\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9"}, 0, "\xC3\xA9\xC3\xA9\xC3\xA9"},
        {"backspace takes a whole letter", 16, {"a\xE2\x82\xAC\xF0\x9F\x98\x80"}, 1, "a\xE2\x82\xAC"},
        {"two backspaces", 16, {"a\xE2\x82\xAC\xF0\x9F\x98\x80"}, 2, "a"},
        {"backspace on empty", 16, {}, 2, ""},
        {"control characters dropped", 16, {"a\tb\n"}, 0, "ab"},
        {"no limit", 0, {"twenty characters..."}, 0, "twenty characters..."},
    };
    world->awaken(*root);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one field, so the text of the previous case is emptied first.
        field->setText("");
        field->characterLimit = c.limit;
        clickAt({0, 0});
        for (const std::string& t : c.typed) typeFrame(t);
        for (int i = 0; i < c.backspaces; ++i) keyFrame(Input::pressBackspace);
        EXPECT_EQ(field->text(), c.expected);
    }
}

TEST_F(InputFieldTest, ANotInteractableFieldTakesNoKeyboard)
{
    world->awaken(*root);
    field->interactable = false;
    clickAt({0, 0});
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(Input::textFocused());
}

class RunnerTypeTest : public InputFieldTest {
protected:
    void SetUp() override
    {
        InputFieldTest::SetUp();
        runner = std::make_unique<HeadlessRunner>(*world, 1.0 / 60.0, out);
        world->awaken(*root);
    }
    void run(const std::string& script) { runner->run(splitScript(script)); }

    // Declared before runner, so it is destroyed after the runner that was given it.
    std::ostringstream out;
    std::unique_ptr<HeadlessRunner> runner;
};

TEST_F(RunnerTypeTest, TypeAndEditKeysReachTheFocusedField)
{
    // The script's tap takes world coordinates, so the canvas point is converted first.
    const glm::vec2 at = worldAt({0, 0});
    std::ostringstream tap;
    tap << "tap " << at.x << " " << at.y << "\n";
    // The quotes keep the space inside the typed text; backspace turns "Old Joe" into "Old Jo"
    // before Enter submits it.
    run(tap.str() + "frames 2\ntype \"Old Joe\"\nframes 1\nkey backspace\nframes 1\nkey enter\nframes 1\n");
    EXPECT_EQ(probe->names, std::vector<std::string>{"Old Jo"});
    EXPECT_THROW(run("key tab"), ScriptError);
    EXPECT_THROW(run("type"), ScriptError);
}

} // namespace

/*
 * Checks how a button turns pointer input into a named action. A fixture puts one button on a
 * canvas and points its action at a probe object that counts clicks. A test adds what it needs,
 * wakes the canvas with ready(), feeds pointer positions and frames, and then compares the probe's
 * count or the picture shown. The cases cover where press and release must fall, what blocks the
 * pointer, scaled parents, state pictures and presses made from code.
 */
#include "tests/ui/UiFixture.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <functional>

using engine::Button;
using engine::CanvasGroup;
using engine::GameObject;
using engine::Image;
using engine::Input;

namespace {

class ButtonTest : public UiFixture {
protected:
    // The probe's object is awakened here but the canvas is not, so that a test can still add
    // components and children to the canvas before it calls ready().
    void SetUp() override
    {
        UiFixture::SetUp();
        GameObject* host = world->createObject("probe");
        probe = host->addComponent<UiProbe>();
        world->awaken(*host);

        root = canvas("Canvas");
        // Centred on (100, -50) with size 120 x 60, so the button covers x from 40 to 160 and y
        // from -80 to -20. The points in the tests are chosen against these edges.
        GameObject* b = element("btOk", root, {100.0f, -50.0f}, {120.0f, 60.0f});
        image = b->addComponent<Image>();
        image->sprite = "ui/ok";
        button = b->addComponent<Button>();
        button->target = host;
        // The action is looked up by name on the target, so each completed click raises the
        // probe's counter.
        button->action = "btCount";
    }

    // Wakes the given tree, or the main canvas when called without one. A second canvas made by a
    // test is not part of root and needs its own call.
    void ready(GameObject* r = nullptr) { world->awaken(r ? *r : *root); }

    UiProbe* probe = nullptr;
    GameObject* root = nullptr;
    Image* image = nullptr;
    Button* button = nullptr;
};

TEST_F(ButtonTest, ClickNeedsPressAndReleaseOverAnUsableButton)
{
    struct Case {
        const char* name;
        glm::vec2 press;
        glm::vec2 release;
        bool interactable;
        bool groupInteractable;
        int clicks;
    };
    // The corner case presses at (159, -21) and releases at (41, -79), each one unit inside
    // opposite corners: the two points may differ as long as both are on the button. The release
    // at x 170 is ten units past the right edge at 160.
    const Case cases[] = {
        {"inside", {100, -50}, {100, -50}, true, true, 1},
        {"near the corner", {159, -21}, {41, -79}, true, true, 1},
        {"pressed outside", {0, 0}, {100, -50}, true, true, 0},
        {"released outside", {100, -50}, {170, -50}, true, true, 0},
        {"not interactable", {100, -50}, {100, -50}, false, true, 0},
        {"group not interactable", {100, -50}, {100, -50}, true, false, 0},
    };
    auto* group = root->addComponent<CanvasGroup>();
    ready();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One button serves all the cases, so the count and both flags are set afresh each time
        // and nothing carries over from the case before.
        probe->clicks = 0;
        button->interactable = c.interactable;
        group->interactable = c.groupInteractable;
        clickAt(c.press, c.release);
        frames(2);
        EXPECT_EQ(probe->clicks, c.clicks);
    }
}

// The click belongs to the release: ten held frames leave the count at 0, and the ten frames after
// the release would show a click that repeats.
TEST_F(ButtonTest, HoldingThenReleasingClicksOnce)
{
    ready();
    Input::press(worldAt({100, -50}));
    frames(10);
    EXPECT_EQ(probe->clicks, 0);
    EXPECT_TRUE(button->isPressed());
    Input::release();
    frames(10);
    EXPECT_EQ(probe->clicks, 1);
}

TEST_F(ButtonTest, TheTopmostElementTakesThePointer)
{
    struct Case {
        const char* name;
        // A function rather than a ready-made object, because the loop rebuilds the world before
        // each case. Capturing this makes it read root and button when it is called, after SetUp
        // has replaced them.
        std::function<void()> cover;
        int clicks;
    };
    const Case cases[] = {
        {"picture drawn over it", [this] { element("cover", root, {100, -50}, {400, 400})->addComponent<Image>(); }, 0},
        {"label drawn over it", [this] { element("label", root, {100, -50}, {400, 400})->addComponent<engine::Text>(); }, 1},
        {"label that takes the pointer",
         [this] { element("label", root, {100, -50}, {400, 400})->addComponent<engine::Text>()->raycastTarget = true; }, 0},
        {"its own child picture",
         [this] { element("icon", &button->gameObject(), {0, 0}, {40, 40})->addComponent<Image>(); }, 1},
        {"a canvas sorted above, made earlier",
         [this] {
             // Sorting order decides here, not the order of creation or waking: this canvas is
             // awakened before the main one and still takes the pointer.
             GameObject* top = canvas("Popup", 5);
             element("mask", top, {0, 0}, {800, 480})->addComponent<Image>();
             ready(top);
         }, 0},
        {"a canvas sorted below",
         [this] {
             GameObject* under = canvas("Back", -1);
             element("bg", under, {0, 0}, {800, 480})->addComponent<Image>();
             ready(under);
         }, 1},
        {"a cover whose group lets the pointer through",
         [this] {
             GameObject* cover = element("cover", root, {100, -50}, {400, 400});
             cover->addComponent<Image>();
             // The picture alone would block the click, as in the first case; the group's flag is
             // what lets the pointer through.
             cover->addComponent<CanvasGroup>()->blocksRaycasts = false;
         }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh world, so covers don't pile up. TearDown comes first because the
        // test framework has already run SetUp once, and it will run the final TearDown itself.
        TearDown();
        SetUp();
        // The cover is added before ready(), so covers placed under root are awakened together
        // with it.
        c.cover();
        ready();
        clickAt({100, -50});
        EXPECT_EQ(probe->clicks, c.clicks);
    }
}

TEST_F(ButtonTest, AClickThatClosesAPopupDoesNotReachTheButtonBehind)
{
    // A popup button over the same spot that hides its popup when clicked.
    GameObject* popup = canvas("Popup", 1);
    // The popup's counter lives on an object outside the popup, so it stays active when the popup
    // is hidden.
    GameObject* host = world->createObject("popupProbe");
    auto* popupProbe = host->addComponent<UiProbe>();
    popupProbe->hideOnClick = popup;
    world->awaken(*host);
    GameObject* close = element("btClose", popup, {100, -50}, {60, 60});
    close->addComponent<Image>();
    auto* closeButton = close->addComponent<Button>();
    closeButton->target = host;
    closeButton->action = "btCount";
    // The button behind runs after the popup's in the frame, so it would see the popup gone.
    button->gameObject().setActive(false);
    GameObject* behind = element("btBehind", root, {100, -50}, {120, 60});
    behind->addComponent<Image>();
    auto* behindButton = behind->addComponent<Button>();
    // This button counts on the fixture's probe and the popup's button on popupProbe, so the two
    // counts tell which of them took the tap.
    behindButton->target = &probe->gameObject();
    behindButton->action = "btCount";
    ready();
    ready(popup);

    // A tap: down and up within one frame.
    Input::press(worldAt({100, -50}));
    Input::release();
    frames(1);
    EXPECT_EQ(popupProbe->clicks, 1);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(probe->clicks, 0);

    // With the popup gone the same spot reaches the button behind. This shows that the 0 above
    // came from the popup taking the tap and not from a button that can't be clicked.
    clickAt({100, -50});
    EXPECT_EQ(probe->clicks, 1);
}

// The body's 0.5 scale applies to the child's offset and size: x is 0 + 100 * 0.5 = 50 and the
// width 120 * 0.5 = 60, so the button covers x from 20 to 80 and y from 85 to 115.
TEST_F(ButtonTest, ParentsOffsetAndScaleTheHitArea)
{
    GameObject* body = element("body", root, {0, 100}, {400, 300});
    body->transform().setLocalScale({0.5f, 0.5f, 1.0f});
    button->transform().setParent(&body->transform(), false);
    button->transform().setLocalPosition({100, 0, 0}); // at (50, 100), 60 x 30
    ready();

    // If only the offset were scaled, the button would reach x 110 and this click would count.
    clickAt({105, 100}); // beyond the scaled right edge at 80
    EXPECT_EQ(probe->clicks, 0);
    clickAt({75, 110});
    EXPECT_EQ(probe->clicks, 1);

    // At scale 0 the hit area shrinks to nothing, so even a click on the body's own centre leaves
    // the count at 1.
    body->transform().setLocalScale({0.0f, 0.0f, 1.0f}); // a popup not yet opened
    clickAt({0, 100});
    EXPECT_EQ(probe->clicks, 1);
}

TEST_F(ButtonTest, ItsPictureShowsHoverPressedAndDisabled)
{
    button->hoverSprite = "ui/ok_hover";
    button->pressedSprite = "ui/ok_down";
    button->disabledSprite = "ui/ok_off";
    ready();

    Input::moveTo(worldAt({300, 200}));
    frames(1);
    EXPECT_EQ(image->shownSprite(), "ui/ok");
    Input::moveTo(worldAt({100, -50}));
    frames(1);
    EXPECT_EQ(image->shownSprite(), "ui/ok_hover");
    Input::press(worldAt({100, -50}));
    frames(1);
    EXPECT_EQ(image->shownSprite(), "ui/ok_down");
    Input::release();
    frames(1);
    // The pointer is still over the button after the release, so it goes back to the hover picture
    // and not to the normal one.
    EXPECT_EQ(image->shownSprite(), "ui/ok_hover");

    button->interactable = false;
    // The queue is emptied before the frame and the drawAll call, so that the single sprite
    // checked below is the disabled picture.
    engine::DrawQueue::clear();
    frames(1);
    EXPECT_EQ(image->shownSprite(), "ui/ok_off");
    engine::Canvas::drawAll(*world);
    ASSERT_EQ(engine::DrawQueue::sprites().size(), 1u);
    EXPECT_EQ(engine::DrawQueue::sprites()[0].sprite, "ui/ok_off");
    EXPECT_FLOAT_EQ(engine::DrawQueue::sprites()[0].color.a, button->disabledColor.a);
}

TEST_F(ButtonTest, PressFromCodeRunsTheActionUnlessItCannot)
{
    ready();
    EXPECT_TRUE(button->press());
    EXPECT_EQ(probe->clicks, 1);

    button->interactable = false;
    EXPECT_FALSE(button->press());
    // Made usable again, so that the next refusal can only come from the unknown action name.
    button->interactable = true;
    button->action = "btMissing";
    EXPECT_FALSE(button->press());
    EXPECT_TRUE(logged("no action 'btMissing' on 'probe'"));
    EXPECT_EQ(probe->clicks, 1);
}

} // namespace

/*
 * Opens the game's popups over a small level, presses their buttons and steps simulated time to
 * check fades, scaling, closing and the scenes they lead to. The message popup and the toast
 * belong to a host that survives scene loads, while the win, lose and pause popups belong to the
 * level's session. Time moves only when a test steps it, so a check can sit just before or just
 * after an animation ends. The last tests look at data instead: the picture chosen for an item and
 * the action names on the buttons.
 */
#include "tests/frontend/PopupFixture.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "frontend/PopupContenControl.h"
#include "frontend/PopupToastControl.h"
#include "frontend/PopupZoom.h"
#include "frontend/ResourcesManager.h"


namespace {

// The accessors fetch the host again on each call and dereference it unchecked, so they are usable
// only while a host exists.
class PopupTest : public PopupFixture {
protected:
    void SetUp() override
    {
        PopupFixture::SetUp();
        // The level must come after the base set-up, which provides the world, and before any test
        // body, because the host and the session are reached through what it loads.
        loadPopupLevel();
    }
    PopupContenControl& message() { return *host()._PopupContenControl; }
    engine::GameObject& messageObject() { return message().gameObject(); }
    float maskAlpha() { return message().mask->alpha(); }
};

TEST_F(PopupTest, TheMessagePopupRunsItsActionOnceBeforeShrinking)
{
    // The last field is how often the action should have run after the press: once for ok and yes,
    // not at all for no.
    struct Case {
        const char* button;
        bool yesNo;
        int runs;
    };
    for (const Case c : {Case{"obj/btOk", false, 1}, Case{"obj/btYes", true, 1}, Case{"obj/btNo", true, 0}}) {
        SCOPED_TRACE(c.button);
        int runs = 0;
        // Starts at -1, a scale the popup does not take in these checks, so a value left by the
        // action cannot be mistaken for the initial one.
        glm::vec3 scaleWhenRun{-1.0f};
        auto action = [&] {
            ++runs;
            scaleWhenRun = message().obj->transform().localScale();
        };
        if (c.yesNo) {
            message().ShowPopupYesNo("Spend 5 gems?", "Continue", action);
        } else {
            message().ShowPopupOk("Saved.", "Done", action);
        }
        EXPECT_EQ(text(messageObject(), "obj/txtConten"), c.yesNo ? "Spend 5 gems?" : "Saved.");
        EXPECT_EQ(shown(messageObject(), "obj/btOk"), !c.yesNo);
        EXPECT_EQ(shown(messageObject(), "obj/btYes"), c.yesNo);
        EXPECT_EQ(shown(messageObject(), "obj/btNo"), c.yesNo);
        EXPECT_TRUE(sharedMaskShown());
        // Lets the opening finish. The body must stand at full scale before the press for the
        // recorded scale of 1 to mean that shrinking had not begun.
        step(popupSeconds);

        press(messageObject(), c.button);
        EXPECT_EQ(runs, c.runs);
        if (c.runs > 0) {
            EXPECT_FLOAT_EQ(scaleWhenRun.x, 1.0f) << "the action runs before the popup shrinks";
        }
        // The host's shared mask goes at the press itself, while the popup and its own mask stay
        // active until the shrink has ended.
        EXPECT_FALSE(sharedMaskShown());
        step(popupSeconds + 0.05);
        EXPECT_FALSE(messageObject().activeSelf());
        EXPECT_FALSE(message().mask->gameObject().activeSelf());
        EXPECT_EQ(runs, c.runs) << "and only once";
    }
}

TEST_F(PopupTest, OpeningFadesTheMaskTo144AndClosingHidesThePopupAfterThreeTenths)
{
    message().ShowPopupOk("Hello", "Title", nullptr);
    // The fade starts at 1 of 255 rather than at 0, while the body starts at scale 0.
    EXPECT_NEAR(maskAlpha(), 1.0f / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(message().obj->transform().localScale().x, 0.0f);
    step(0.15);
    // Halfway through the 0.3 seconds a linear fade from 1 to 144 has covered half of 143, which
    // gives 72.5 of 255, or about 0.28.
    EXPECT_NEAR(maskAlpha(), (1.0f + 143.0f / 2) / 255.0f, 0.02f) << "linear";
    step(0.15);
    EXPECT_NEAR(maskAlpha(), 144.0f / 255.0f, 1e-5);
    EXPECT_EQ(message().mask->color.r, 0.0f) << "the message popup dims in black";
    EXPECT_FLOAT_EQ(message().obj->transform().localScale().x, 1.0f);

    press(messageObject(), "obj/btOk");
    // The two steps add up to exactly 0.3 seconds: the popup is still there at 0.25 and gone at
    // 0.30.
    step(0.25);
    EXPECT_TRUE(messageObject().activeSelf()) << "still shrinking";
    step(0.05);
    EXPECT_FALSE(messageObject().activeSelf());
    // Closing puts the mask back to its starting value, ready for the next opening.
    EXPECT_NEAR(maskAlpha(), 1.0f / 255.0f, 1e-5);
}

TEST_F(PopupTest, TheWinAndLosePopupsKeepTheirOwnScaleAndTheWinPopupNeverCloses)
{
    // Opening grows from the scale the body has: set part-way to show it is not reset.
    lose().gameObject().setActive(true);
    // The first activation sets the body to scale 0 during this frame, so the frame has to pass
    // before the 0.5 is set or it would be overwritten.
    frames(1, dt);
    ASSERT_FLOAT_EQ(lose().obj->transform().localScale().x, 0.0f) << "first activation leaves it at 0";
    lose().obj->transform().setLocalScale(glm::vec3(0.5f));
    lose().effectZoomOut(popupSeconds);
    frames(1, dt);
    // One frame into the opening the body is already above 0.5, so it grew from where it stood
    // instead of starting over at 0.
    EXPECT_GT(lose().obj->transform().localScale().x, 0.5f);
    step(popupSeconds);
    EXPECT_NEAR(lose().mask->alpha(), 144.0f / 255.0f, 1e-5);
    EXPECT_EQ(lose().mask->color.r, 1.0f) << "the level's popups lighten in white";

    // 2000 beats the target of 900, so this is a win. The helper also steps through the opening,
    // so the mask has finished fading when its alpha is read.
    endLevel(2000);
    ASSERT_TRUE(win().gameObject().activeSelf());
    const float alpha = win().mask->alpha();
    win().effectZoomIn(popupSeconds);
    // Waits past the normal closing time, so a popup that was going to hide itself would have done
    // so.
    step(popupSeconds + 0.1);
    EXPECT_TRUE(win().gameObject().activeSelf());
    EXPECT_FLOAT_EQ(win().mask->alpha(), alpha) << "only the body shrinks";
    EXPECT_FLOAT_EQ(win().obj->transform().localScale().x, 0.0f);
}

TEST_F(PopupTest, TheToastFitsItsTextKeepsItsHeightAndHidesAfterTwoAndAHalfSeconds)
{
    PopupToastControl& toast = *host()._PopupToastControl;
    // Read before any text is shown, as the reference for both rounds. The short and the long text
    // then move the width in both directions while this stays put.
    const float height = toast.rect_image->size.y;
    for (const std::string conten : {"Hi", "A much longer notice than the background was drawn for, by far"}) {
        SCOPED_TRACE(conten);
        toast.Show(conten);
        const float textWidth = engine::UIRect::require(toast.text->gameObject()).size.x;
        EXPECT_FLOAT_EQ(textWidth, toast.text->preferredSize().x);
        // The width follows from the text and the height: a text 200 wide on a background 60 high
        // would give 260, leaving 30 at each end.
        EXPECT_FLOAT_EQ(toast.rect_image->size.x, textWidth + height) << "half the height of room at each round end";
        EXPECT_FLOAT_EQ(toast.rect_image->size.y, height);
    }
    // The closing coroutine is started by hand, so the wait counts from here. The checks at 2.4
    // and 2.55 seconds bracket the moment of hiding.
    toast.StartCoroutine(toast.Hide());
    step(2.4);
    EXPECT_TRUE(toast.gameObject().activeSelf());
    step(0.15);
    EXPECT_FALSE(toast.gameObject().activeSelf());
}

TEST_F(PopupTest, ANewToastIsNotCutShortByTheCloseOfTheLastOne)
{
    PopupsControl::Toast("first");
    step(2.0);
    PopupsControl::Toast("second");
    // The first toast's close falls due at 2.5 seconds and the second's at 4.5. At 4.0 the toast
    // must still be up, and at 4.6 it must be gone.
    step(2.0);
    EXPECT_TRUE(host()._PopupToastControl->gameObject().activeSelf());
    step(0.6);
    EXPECT_FALSE(host()._PopupToastControl->gameObject().activeSelf());
}

TEST_F(PopupTest, TheHostOutlivesTheSceneAndACopyRemovesItself)
{
    PopupsControl* first = &host();
    world->loadSceneNow("popup-level");
    // Loading the level again brings a second host and a second picture manager, and these frames
    // give the copies time to remove themselves.
    frames(2, dt);
    EXPECT_EQ(PopupsControl::Instance(), first);
    EXPECT_EQ(world->findObjectsOfType<PopupsControl>().size(), 1u);
    EXPECT_EQ(world->findObjectsOfType<ResourcesManager>().size(), 1u);
    engine::Camera* camera = engine::Camera::main(*world);
    ASSERT_NE(camera, nullptr);
    // The surviving canvas would otherwise be left with the camera of the scene that was unloaded.
    EXPECT_EQ(first->_canvas->worldCamera.get(), &camera->gameObject()) << "the level hands over its camera";
}

TEST_F(PopupTest, WithoutAHostThePopupsStillOpenAndClose)
{
    world->destroy(&host().gameObject());
    // Destruction needs a frame to take effect. From here on the fixture's host, message and
    // shared mask helpers must not be called, since there is no instance behind them.
    frames(1, dt);
    ASSERT_EQ(PopupsControl::Instance(), nullptr);
    PopupsControl::Toast("nobody hears");
    EXPECT_TRUE(logged("toast: nobody hears"));
    // 100 is below the target of 900, so the lose popup opens, and it has to manage without the
    // host's shared mask.
    endLevel(100);
    ASSERT_TRUE(lose().gameObject().activeSelf());
    press(lose().gameObject(), "obj/btNextLevel");
    EXPECT_EQ(sceneAfterAFrame(), "NewMainMenu");
}

TEST_F(PopupTest, TheItemPicturesComeFromTheSecondGroupAndNoneHasNone)
{
    ResourcesManager* pictures = ResourcesManager::Instance();
    ASSERT_NE(pictures, nullptr);
    struct Case {
        ItemType type;
        std::string* first;
        std::string* second;
    };
    // Holds pointers to the manager's own fields, so the test can read the shipped names first and
    // then overwrite them in place.
    const Case cases[] = {
        {ItemType::stone, &pictures->sprStone, &pictures->sprStoneItem},
        {ItemType::luckyflower, &pictures->sprLuckyflower, &pictures->sprLuckyflowerItem},
        {ItemType::bomb, &pictures->sprBomb, &pictures->sprBombItem},
        {ItemType::clock, &pictures->sprClock, &pictures->sprClockItem},
        {ItemType::spinack, &pictures->sprSpinack, &pictures->sprSpinackItem},
        {ItemType::magnet, &pictures->sprMagnet, &pictures->sprMagnetItem},
        {ItemType::diamond, &pictures->sprDiamond, &pictures->sprDiamondItem},
        {ItemType::snowmagic, &pictures->sprSnowmagic, &pictures->sprSnowmagicItem},
        {ItemType::superclaw, &pictures->sprsuperclaw, &pictures->sprsuperclawItem},
    };
    // The shipped popups have a picture for every item.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Must run before the names are replaced below, as the markers do not stand for real
        // pictures.
        EXPECT_FALSE(engine::Resources::find(pictures->GetSprItemIcon(c.type), ".svg").empty()) << *c.second;
    }
    // Marked names tell which group, and which item, a picture is taken from.
    for (const Case& c : cases) {
        *c.first = "first/" + std::to_string(static_cast<int>(c.type));
        *c.second = "second/" + std::to_string(static_cast<int>(c.type));
    }
    // Reading waits until all the markers are written. If two items shared a field, the later
    // marker would have replaced the earlier one and the mismatch would show here.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(pictures->GetSprItemIcon(c.type), "second/" + std::to_string(static_cast<int>(c.type)));
        EXPECT_EQ(pictures->GetSprItemInfo(c.type), "second/" + std::to_string(static_cast<int>(c.type)));
    }
    EXPECT_EQ(pictures->GetSprItemIcon(ItemType::none), "");
    EXPECT_EQ(pictures->GetSprItemInfo(ItemType::none), "");
}

TEST_F(PopupTest, EveryPopupButtonNamesAnActionOfItsTarget)
{
    int buttons = 0;
    for (const auto& object : world->objects()) {
        const engine::Button* button = object->getComponent<engine::Button>();
        if (button == nullptr) continue;
        SCOPED_TRACE(object->name() + " -> " + button->action);
        ++buttons;
        bool answered = false;
        // A button stores its action as a name and its target as an object, so it is enough that
        // one component on that object has registered the name.
        for (const auto& component : button->targetObject().components()) {
            answered = answered || engine::ComponentRegistry::hasAction(*component, button->action);
        }
        EXPECT_TRUE(answered);
    }
    // Without this the test would pass on a level in which the loop found no buttons.
    EXPECT_GT(buttons, 0);
}

} // namespace

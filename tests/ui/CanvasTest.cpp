/*
 * Checks what canvases put in the draw queue and how interface elements get their size and data.
 * One test builds two canvases and compares the queued sprites and texts with positions, scales
 * and fades worked out by hand. Others cover fitting a rectangle to its text, the built-in
 * estimate of text size, and an interface loaded from a scene, which is then clicked through the
 * same pointer helpers.
 */
#include "tests/ui/UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using engine::DrawQueue;
using engine::GameObject;
using engine::Image;
using engine::Text;

namespace {

class CanvasTest : public UiFixture {};

TEST_F(CanvasTest, CanvasesDrawBySortingOrderAndTreesParentsFirst)
{
    // The front canvas is made and awakened first but has the higher sorting order, so the
    // expected draw order can't come from the order of creation.
    GameObject* front = canvas("Front", 3);
    element("cover", front, {0, 0}, {10, 10})->addComponent<Image>()->sprite = "front";
    GameObject* back = canvas("Back", 0);
    GameObject* panel = element("panel", back, {0, 100}, {100, 50});
    // The panel's scale of 2 doubles its own 100 x 50 to 200 x 100, and also the offsets, boxes
    // and font of what lies inside it.
    panel->transform().setLocalScale({2, 2, 1});
    panel->addComponent<Image>()->sprite = "panel";
    // The group's alpha multiplies into the panel's picture and its child's text and outline: 1.0
    // becomes 0.5 in each.
    panel->addComponent<engine::CanvasGroup>()->alpha = 0.5f;
    GameObject* title = element("title", panel, {10, 20}, {40, 10});
    auto* label = title->addComponent<Text>();
    label->setText("Hi");
    label->outlineColor = {0.2f, 0.1f, 0.0f, 1.0f};
    label->outlineWidth = 1.5f;
    GameObject* hidden = element("hidden", panel, {0, 0}, {10, 10});
    hidden->addComponent<Image>()->sprite = "hidden";
    hidden->setActive(false);
    element("after", back, {0, 0}, {10, 10})->addComponent<Image>()->sprite = "after";
    world->awaken(*front);
    world->awaken(*back);

    DrawQueue::clear();
    engine::Canvas::drawAll(*world);

    const auto& sprites = DrawQueue::sprites();
    // Four pictures were made, but the inactive one is not queued.
    ASSERT_EQ(sprites.size(), 3u);
    EXPECT_EQ(sprites[0].sprite, "panel");
    EXPECT_EQ(sprites[1].sprite, "after");
    EXPECT_EQ(sprites[2].sprite, "front");
    EXPECT_EQ(sprites[0].layer, 0);
    EXPECT_EQ(sprites[2].layer, 3);
    EXPECT_EQ(sprites[0].space, engine::DrawSpace::Canvas);
    EXPECT_EQ(sprites[0].center, glm::vec2(0, 100));
    EXPECT_EQ(sprites[0].size, glm::vec2(200, 100));
    EXPECT_FLOAT_EQ(sprites[0].color.a, 0.5f);

    // Texts are queued in a list of their own, so their place among the sprites can only be read
    // from the order numbers.
    ASSERT_EQ(DrawQueue::texts().size(), 1u);
    const engine::TextDraw& t = DrawQueue::texts()[0];
    // Between the panel and the next picture, at the panel's offset and scale.
    EXPECT_GT(t.order, sprites[0].order);
    EXPECT_LT(t.order, sprites[1].order);
    // The title's centre is (0 + 10 * 2, 100 + 20 * 2) = (20, 140) and its box 40 x 10 doubles to
    // 80 x 20. Taking off half of that gives the corner (-20, 130).
    EXPECT_EQ(t.boxMin, glm::vec2(20 - 40, 140 - 10));
    EXPECT_EQ(t.boxSize, glm::vec2(80, 20));
    // The label sets no font size, so this is the default one times the panel's scale of 2.
    EXPECT_FLOAT_EQ(t.fontSize, 40.0f);
    EXPECT_FLOAT_EQ(t.color.a, 0.5f);
    // The outline grows with the font and fades with the group.
    EXPECT_FLOAT_EQ(t.outlineWidth, 3.0f);
    EXPECT_EQ(t.outlineColor, glm::vec4(0.2f, 0.1f, 0.0f, 0.5f));
}

TEST_F(CanvasTest, SizeFitterTakesTheTextsPreferredSize)
{
    // A fixed measure makes the sizes exact: 10 units for each byte and one font size in height.
    // "Not enough gems" has 15 characters and so measures 150 x 24.
    engine::TextMetrics::setMeasure([](const std::string& text, float fontSize, bool) {
        return glm::vec2(10.0f * static_cast<float>(text.size()), fontSize);
    });
    GameObject* root = canvas("Canvas");
    GameObject* label = element("label", root, {0, 0}, {300, 60});
    auto* text = label->addComponent<Text>();
    text->fontSize = 24;
    text->setText("Not enough gems");
    auto* fitter = label->addComponent<engine::ContentSizeFitter>();
    fitter->verticalFit = false;
    world->awaken(*root);
    auto* rect = label->getComponent<engine::UIRect>();

    // At once when asked, as the toast does before sizing its background.
    fitter->setLayoutHorizontal();
    EXPECT_EQ(rect->size, glm::vec2(150, 60));
    // verticalFit is off, yet a direct call still sets the height; the flag holds back only the
    // fitting done each frame.
    fitter->setLayoutVertical();
    EXPECT_EQ(rect->size, glm::vec2(150, 24));

    // And every frame along the axes it fits.
    rect->size.y = 60;
    text->setText("Hello");
    frames(1);
    EXPECT_EQ(rect->size, glm::vec2(50, 60));
}

// Needs the built-in estimate in place: the fixed measure of the test above ignores bold and would
// fail the last check.
TEST_F(CanvasTest, TheHeadlessTextEstimateGrowsWithTheText)
{
    using engine::TextMetrics;
    const glm::vec2 one = TextMetrics::measure("abcd", 20, false);
    EXPECT_GT(one.x, 0.0f);
    EXPECT_FLOAT_EQ(TextMetrics::measure("abcdabcd", 20, false).x, 2 * one.x);
    // Two lines double the height, while the width is that of the longest line, "abcd".
    EXPECT_FLOAT_EQ(TextMetrics::measure("abcd\nab", 20, false).y, 2 * one.y);
    EXPECT_FLOAT_EQ(TextMetrics::measure("abcd\nab", 20, false).x, one.x);
    // Accented letters are one character, not two bytes.
    EXPECT_FLOAT_EQ(TextMetrics::measure("\xC3\xA9t\xC3\xA9s", 20, false).x, one.x);
    EXPECT_GT(TextMetrics::measure("abcd", 20, true).x, one.x);
}

TEST_F(CanvasTest, AnInterfaceLoadsFromSceneData)
{
    world->loadSceneNow("ui-Menu");
    // A problem with the scene would be logged under its name, so no such line means that it
    // loaded without complaint.
    EXPECT_FALSE(logged("ui-Menu"));
    GameObject* root = world->find("Canvas");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getComponent<engine::Canvas>()->sortingOrder, 2);

    const Text* title = world->find("Title")->getComponent<Text>();
    EXPECT_EQ(title->text(), "Settings");
    EXPECT_FLOAT_EQ(title->fontSize, 28);
    EXPECT_TRUE(title->bold);
    EXPECT_EQ(title->alignment, engine::TextAlign::UpperLeft);
    EXPECT_EQ(title->color, glm::vec4(1, 0.9f, 0.2f, 1));

    auto* probe = root->getComponent<UiProbe>();
    frames(1);
    // The toggle's state is read through its two objects: "on" can't be found until the click at
    // (120, 0) below switches it.
    EXPECT_FALSE(world->find("on"));
    EXPECT_TRUE(world->find("off"));
    EXPECT_FLOAT_EQ(world->find("fill")->getComponent<Image>()->fillAmount, 0.5f);

    clickAt({0, -100});
    EXPECT_EQ(probe->clicks, 1);
    clickAt({120, 0});
    EXPECT_EQ(probe->changes, 1);
    EXPECT_TRUE(world->find("on"));

    // The style is a field inside a component, so this checks that nested style data is read along
    // with the scene.
    const auto* hints = world->find("hints")->getComponent<UiGuiProbe>();
    EXPECT_EQ(hints->style.name, "HelpRight");
    EXPECT_EQ(hints->style.hover, "ui/help_right_on");
    EXPECT_FLOAT_EQ(hints->style.fontSize, 12);
    EXPECT_EQ(hints->style.alignment, engine::TextAlign::LowerRight);
}

} // namespace

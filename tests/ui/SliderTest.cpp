/*
 * Moves a slider by pointer and by setValue, then checks its value, its fill image and how often
 * the action ran. The pointer's place along the width becomes the value, held between minValue and
 * maxValue, and the fill shows it as a share of that range. The UiProbe on the root counts the
 * changes.
 */
#include "tests/ui/UiFixture.h"

#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

using engine::GameObject;
using engine::Input;
using engine::Slider;

namespace {

class SliderTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        GameObject* root = canvas("Canvas");
        probe = root->addComponent<UiProbe>();
        // 200 wide, from x = -100 to 100.
        GameObject* s = element("volume", root, {0, 0}, {200, 20});
        fill = element("fill", s, {0, 0}, {200, 20})->addComponent<engine::Image>();
        // Keeps the fill, which covers the whole slider, from catching the pointer itself.
        fill->raycastTarget = false;
        slider = s->addComponent<Slider>();
        slider->fillImage = fill;
        slider->target = root;
        slider->action = "onChange";
        world->awaken(*root);
    }

    UiProbe* probe = nullptr;
    engine::Image* fill = nullptr;
    Slider* slider = nullptr;
};

TEST_F(SliderTest, DraggingSetsTheValueFromThePointerAndTheFillFollows)
{
    // 50 of the 200 units from the left end: (-50 + 100) / 200 = 0.25.
    Input::press(worldAt({-50, 0}));
    frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.25f);

    // Dragging beyond the end keeps to the limit.
    Input::moveTo(worldAt({300, 40}));
    frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    Input::moveTo(worldAt({50, 0}));
    frames(1);
    Input::release();
    frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    // One change each for 0.25, 1 and 0.75; the release adds none.
    EXPECT_EQ(probe->changes, 3);

    // Moving without a press over the slider changes nothing.
    Input::moveTo(worldAt({-100, 0}));
    frames(2);
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
}

TEST_F(SliderTest, ValuesKeepToTheLimitsAndTheFillIsCutAtTheValue)
{
    slider->minValue = 10.0f;
    slider->maxValue = 20.0f;
    slider->setValue(25.0f);
    EXPECT_FLOAT_EQ(slider->value(), 20.0f);
    slider->setValue(12.5f);
    // (12.5 - 10) / (20 - 10) = 0.25.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.25f);
    EXPECT_EQ(probe->changes, 2);

    engine::DrawQueue::clear();
    engine::Canvas::drawAll(*world);
    ASSERT_EQ(engine::DrawQueue::sprites().size(), 1u);
    const engine::SpriteDraw& d = engine::DrawQueue::sprites()[0];
    EXPECT_TRUE(d.clip.enabled);
    // A quarter of the 200 units is 50, so the clip runs from -100 to -50.
    EXPECT_FLOAT_EQ(d.clip.min.x, -100.0f);
    EXPECT_FLOAT_EQ(d.clip.max.x, -50.0f);
}

} // namespace

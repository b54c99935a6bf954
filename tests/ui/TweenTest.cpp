/*
 * Runs fades and scales frame by frame and checks them halfway and at the end, along with delays,
 * time scale, cancelling and completion actions. A tween sits as a component on the object it
 * changes, and its action runs once, when the target is reached. Frames are 1/60 s, so 0.3 s takes
 * 18 of them. A new scale replaces one still running on the same object, while tweens of different
 * kinds run side by side.
 */
#include "tests/ui/UiFixture.h"

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"

using engine::GameObject;
using engine::Image;
using engine::Tween;

namespace {

// About 0.565 and 0.004, so halfway through a fade the mask's alpha is about 0.284.
constexpr float dimmed = 144.0f / 255.0f;
constexpr float clear = 1.0f / 255.0f;

class TweenTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        GameObject* root = canvas("Canvas");
        body = element("body", root, {0, 0}, {300, 200});
        mask = element("mask", root, {0, 0}, {800, 480})->addComponent<Image>();
        mask->color = {0, 0, 0, clear};
        world->awaken(*root);
    }

    GameObject* body = nullptr;
    Image* mask = nullptr;
};

TEST_F(TweenTest, AFadeIsLinearAndExactAtTheEnd)
{
    int completions = 0;
    Tween::fade(*mask, dimmed, 0.3f).setOnComplete([&] { ++completions; });

    frames(9); // 0.15 s at 60 frames a second
    EXPECT_NEAR(mask->alpha(), (clear + dimmed) / 2, 1e-4);
    EXPECT_EQ(completions, 0);
    frames(9);
    EXPECT_FLOAT_EQ(mask->alpha(), dimmed);
    EXPECT_EQ(completions, 1);
    frames(30);
    EXPECT_EQ(completions, 1);
    // The finished tween must be gone from the mask's object.
    EXPECT_TRUE(body->getComponents<Tween>().empty() && mask->gameObject().getComponents<Tween>().empty());
}

TEST_F(TweenTest, FadesWorkOnLabelsAndGroupsAndScalesOnObjects)
{
    auto* text = body->addComponent<engine::Text>();
    auto* group = body->addComponent<engine::CanvasGroup>();
    body->transform().setLocalScale(glm::vec3(0.0f));
    Tween::fade(*text, 0.0f, 0.5f);
    Tween::fade(*group, 0.2f, 0.5f);
    Tween::scale(*body, glm::vec3(1.0f), 0.5f);

    // Half of 0.5 s: the text goes 1 to 0, the group 1 to 0.2 and the scale 0 to 1, giving 0.5,
    // 0.6 and 0.5.
    frames(15);
    EXPECT_NEAR(text->alpha(), 0.5f, 1e-4);
    EXPECT_NEAR(group->alpha, 0.6f, 1e-4);
    EXPECT_NEAR(body->transform().localScale().x, 0.5f, 1e-4);
    frames(15);
    EXPECT_EQ(body->transform().localScale(), glm::vec3(1.0f));
    EXPECT_FLOAT_EQ(group->alpha, 0.2f);
}

TEST_F(TweenTest, GameTimeStopsWithTheTimeScaleButUnscaledTweensRun)
{
    engine::Time::setTimeScale(0.0f);
    Tween::fade(*mask, dimmed, 0.3f);
    Tween::scale(*body, glm::vec3(0.0f), 0.3f).setUnscaledTime();

    // These are 0.3 s of unscaled time, while the scaled time adds up to nothing.
    frames(18);
    EXPECT_FLOAT_EQ(mask->alpha(), clear);
    EXPECT_EQ(body->transform().localScale(), glm::vec3(0.0f));
}

TEST_F(TweenTest, ADelayHoldsTheStartAndTheChangeBeginsFromTheValueThen)
{
    Tween::scale(*body, glm::vec3(2.0f), 0.2f).setDelay(0.1f);
    frames(3);
    body->transform().setLocalScale(glm::vec3(0.0f)); // moved by someone else during the delay
    frames(3);
    EXPECT_NEAR(body->transform().localScale().x, 0.0f, 1e-4);
    // Half of the 0.2 s: from 0 to 2 gives 1, where a start taken at creation, from 1, would give
    // 1.5.
    frames(6);
    EXPECT_NEAR(body->transform().localScale().x, 1.0f, 1e-4);
    frames(6);
    EXPECT_EQ(body->transform().localScale(), glm::vec3(2.0f));
}

TEST_F(TweenTest, CancelledReplacedAndOrphanedTweensEndWithoutTheirAction)
{
    int completions = 0;
    Tween::scale(*body, glm::vec3(0.0f), 0.3f).setOnComplete([&] { ++completions; });
    frames(9);
    Tween::cancel(*body);
    frames(30);
    EXPECT_EQ(completions, 0);
    // Cancelling leaves the scale where it was, halfway from 1 to 0.
    EXPECT_NEAR(body->transform().localScale().x, 0.5f, 1e-4);

    // Reopening while the closing still runs: the new scale wins, the old action never runs.
    Tween::scale(*body, glm::vec3(0.0f), 0.3f).setOnComplete([&] { ++completions; });
    frames(3);
    Tween::scale(*body, glm::vec3(1.0f), 0.3f);
    frames(30);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(body->transform().localScale(), glm::vec3(1.0f));

    Tween::fade(*mask, dimmed, 0.3f).setOnComplete([&] { ++completions; });
    frames(3);
    // The tween goes with its object; mask must not be used after this.
    world->destroy(&mask->gameObject());
    frames(30);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, TheCompletionActionCanCloseThePopup)
{
    // The closing convention: shrink the body, then deactivate it.
    Tween::scale(*body, glm::vec3(0.0f), 0.3f).setOnComplete([this] { body->setActive(false); });
    frames(17);
    EXPECT_TRUE(body->activeSelf());
    // Frame 18 both reaches the final scale and runs the action.
    frames(1);
    EXPECT_FALSE(body->activeSelf());
    EXPECT_EQ(body->transform().localScale(), glm::vec3(0.0f));
}

} // namespace

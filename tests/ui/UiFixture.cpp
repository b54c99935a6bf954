/*
 * Builds the canvases, elements and probes the interface tests share, plays pointer clicks on
 * them, and resets the interface's global state around each test. Objects from canvas and element
 * are not awakened here, so a test assembles its tree and then awakens the root, while guiProbe
 * awakens its own object. Clicks turn canvas or Gui points into world points and span two frames.
 */
#include "tests/ui/UiFixture.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/input/Input.h"

namespace {
// Controls name their action as a string, such as "btCount", and these entries tie it to the
// method.
const engine::ComponentRegistration<UiProbe> probeRegistration("UiProbe", {{"btCount", &UiProbe::btCount},
                                                                           {"onChange", &UiProbe::onChange}});
const engine::ComponentRegistration<UiGuiProbe> guiRegistration("UiGuiProbe");
} // namespace

void UiGuiProbe::OnGUI()
{
    // Test code set in draw wins; rect and style are then ignored.
    if (draw) {
        draw();
        return;
    }
    if (engine::GUI::Button({rect.x, rect.y, rect.z, rect.w}, "", style)) ++presses;
}

namespace {
void resetInterface()
{
    engine::Screen::reset();
    engine::Canvas::reset();
    engine::GUI::reset();
    engine::TextMetrics::setMeasure(nullptr);
    engine::DrawQueue::clear();
}
} // namespace

void UiFixture::SetUp()
{
    WorldFixture::SetUp();
    // Clears what an earlier test outside this fixture may have left.
    resetInterface();
}

void UiFixture::TearDown()
{
    WorldFixture::TearDown();
    resetInterface();
}

engine::GameObject* UiFixture::canvas(const std::string& name, int sortingOrder)
{
    engine::GameObject* o = world->createObject(name);
    o->addComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return o;
}

engine::GameObject* UiFixture::element(const std::string& name, engine::GameObject* parent, glm::vec2 position,
                                       glm::vec2 size)
{
    engine::GameObject* o = world->createObject(name);
    o->transform().setParent(&parent->transform(), false);
    o->transform().setLocalPosition(glm::vec3(position, 0.0f));
    o->addComponent<engine::UIRect>()->size = size;
    return o;
}

engine::Button* UiFixture::countingButton(engine::GameObject* root, const std::string& name, glm::vec2 at)
{
    auto* b = element(name, root, at, {80, 40})->addComponent<engine::Button>();
    // The root must carry a UiProbe, which the caller adds.
    b->target = root;
    b->action = "btCount";
    return b;
}

UiGuiProbe* UiFixture::guiProbe(std::function<void()> draw)
{
    engine::GameObject* o = world->createObject("gui");
    auto* probe = o->addComponent<UiGuiProbe>();
    probe->draw = std::move(draw);
    world->awaken(*o);
    return probe;
}

void UiFixture::clickAt(glm::vec2 pressAt, glm::vec2 releaseAt)
{
    engine::Input::press(worldAt(pressAt));
    // The press gets its own frame, so the release comes in a later one even at the same point.
    frames(1);
    engine::Input::moveTo(worldAt(releaseAt));
    engine::Input::release();
    frames(1);
}

glm::vec2 UiFixture::worldAtGui(glm::vec2 gui)
{
    return engine::Screen::screenToWorld(engine::Screen::guiToScreen(gui));
}

void UiFixture::guiClickAt(glm::vec2 pressAt, glm::vec2 releaseAt)
{
    engine::Input::press(worldAtGui(pressAt));
    frames(1);
    engine::Input::moveTo(worldAtGui(releaseAt));
    engine::Input::release();
    frames(1);
}

/*
 * Counts frames on a loading screen and draws a bar in step with the count. Awake asks for the
 * adverts once, Update advances `frames` and leaves for the menu, and OnGUI turns the same count
 * into a width through fillWidth. The bar measures elapsed frames, not how much has been loaded.
 */
#include "legacy/loadingGame.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "frame/VirtualScreen.h"
#include "services/GoogleAdmob.h"

#include <algorithm>

namespace {
constexpr engine::GUIRect kBar{180.0f, 385.0f, 421.0f, 37.0f};
constexpr engine::GUIRect kFill{5.0f, 9.0f, 411.0f, 19.0f};
} // namespace

void loadingGame::declareFields(engine::Fields& fields)
{
    fields("BGStyle", BGStyle)("BGStyleChild", BGStyleChild)("frames", frames);
}

int loadingGame::fillWidth(int frames)
{
    // A menu that fails to load leaves the screen counting on; the bar stays full.
    return std::min(frames, framesToFill) * static_cast<int>(barWidth) / framesToFill;
}

void loadingGame::Awake()
{
    GoogleAdmob::RequestBanner();
    GoogleAdmob::RequestInterstitial();
}

void loadingGame::Update()
{
    // Equality, not >=, asks for the scene once, though the count goes on.
    if (++frames == framesToFill) gameObject().world().loadScene("Menu");
}

void loadingGame::OnGUI()
{
    VirtualScreen::use();
    engine::GUI::Label(kBar, engine::GUIContent(), BGStyle);
    // The group clips the fill to the width reached, so the fill keeps its full size and is
    // uncovered from the left.
    engine::GUI::BeginGroup({kBar.x, kBar.y, static_cast<float>(fillWidth(frames)), kBar.height});
    engine::GUI::Label(kFill, engine::GUIContent(), BGStyleChild);
    engine::GUI::EndGroup();
}

namespace {
const engine::ComponentRegistration<loadingGame> registration("loadingGame");
} // namespace

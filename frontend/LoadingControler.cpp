/*
 * Runs two coroutines side by side: FillBar widens the bar and leaves for the Menu scene,
 * AnimateText cycles the dots. They share the loading flag, which FillBar holds true while the bar
 * grows and which AnimateText takes as its sign to go on.
 */
#include "frontend/LoadingControler.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

#include <array>

void LoadingControler::declareFields(engine::Fields& fields)
{
    fields("rect_center_loading", rect_center_loading)("text_loading", text_loading)("max_with", max_with)("loading",
                                                                                                         loading);
}

void LoadingControler::Start()
{
    // FillBar goes first because it raises the flag that AnimateText tests before its first text.
    StartCoroutine(FillBar());
    StartCoroutine(AnimateText());
}

engine::Routine LoadingControler::FillBar()
{
    loading = true;
    float elapsed = 0.0f;
    while (elapsed < fillSeconds) {
        elapsed += engine::Time::deltaTime();
        // With max_with 411, 2.5 s give a width of 205.5; the last frame can push it slightly past
        // 411.
        if (rect_center_loading) rect_center_loading->size.x = max_with / fillSeconds * elapsed;
        co_await engine::NextFrame();
    }
    loading = false;
    gameObject().world().loadScene("Menu");
}

engine::Routine LoadingControler::AnimateText()
{
    static const std::array<const char*, 4> texts{"Loading", "Loading.", "Loading..", "Loading..."};
    while (loading) {
        for (const char* text : texts) {
            if (text_loading) text_loading->setText(text);
            co_await engine::WaitForSeconds(textStepSeconds);
        }
    }
}

namespace {
const engine::ComponentRegistration<LoadingControler> registration("LoadingControler");
} // namespace

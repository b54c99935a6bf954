/*
 * Writes the two score texts and animates the slider in a coroutine that advances once per frame
 * and updates the money text alongside.
 */
#include "round/ScoreBar.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

void ScoreBar::declareFields(engine::Fields& fields)
{
    fields("slider", slider)("txtScoreCurent", txtScoreCurent)("txtScoreDis", txtScoreDis);
}

void ScoreBar::SetValueScore(long score_curent, long score_dis)
{
    SetValueScoreCurent(score_curent);
    if (txtScoreDis) txtScoreDis->setText(std::to_string(score_dis));
}

void ScoreBar::SetValueScoreCurent(long score)
{
    if (txtScoreCurent) txtScoreCurent->setText(std::to_string(score));
}

engine::Routine ScoreBar::EffectLoading(float time_loading, long ScoreNew, long ScoreMax)
{
    if (!slider) co_return;
    // The share is capped at full: 1500 of 1000 gives 1, and a target of zero or less also fills
    // the bar.
    const float goal = ScoreMax > 0 ? static_cast<float>(std::min(ScoreNew, ScoreMax)) / static_cast<float>(ScoreMax) : 1.0f;
    // Going from 0.2 to 0.8 in 2 s gives 0.3 per second.
    const float rate = (goal - slider->value()) / time_loading;
    // The slider is tested again after each wait, since it may vanish between frames.
    while (slider && slider->value() < goal) {
        slider->setValue(slider->value() + rate * engine::Time::deltaTime());
        SetValueScoreCurent(std::min(ScoreNew, static_cast<long>(slider->value() * static_cast<float>(ScoreMax))));
        co_await engine::NextFrame();
    }
    // Sets the exact amount, which the bar's rounding or the cap at ScoreMax can leave short.
    SetValueScoreCurent(ScoreNew);
}

namespace {
const engine::ComponentRegistration<ScoreBar> registration("ScoreBar");
}

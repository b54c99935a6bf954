#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Slider;
class Text;
} // namespace engine

// The bar that fills from the level's money toward its target, with both numbers beside it.
class ScoreBar : public engine::Component {
public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> txtScoreCurent;
    engine::Ref<engine::Text> txtScoreDis;

    void SetValueScore(long score_curent, long score_dis);
    void SetValueScoreCurent(long score);
    // Moves the bar to ScoreNew / ScoreMax in about `time_loading` seconds, never backward,
    // counting the money text up with it. Run it with StartCoroutine; several may overlap.
    engine::Routine EffectLoading(float time_loading, long ScoreNew, long ScoreMax);

    void declareFields(engine::Fields& fields) override;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Canvas;
class GameObject;
class Text;
} // namespace engine

// The level's heads-up display: level number, time, money, and the dynamite and magnet
// buttons. Every element is set in the scene; a missing one is skipped.
class GamePlayManager : public engine::Component {
public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Text> txtLevel;
    engine::Ref<engine::Text> txtScoreCurent;
    engine::Ref<engine::Text> txtScoreDis;
    engine::Ref<engine::Text> txtTime;
    engine::Ref<engine::GameObject> objBoom;
    engine::Ref<engine::GameObject> objMagnet;
    engine::Ref<engine::Text> txtNumBoom;

    // "Lv." followed by `str`.
    void SetLevel(const std::string& str);
    void SetTime(const std::string& str);
    void SetScoreCurent(const std::string& str);
    void SetScoreDis(const std::string& str);

    void declareFields(engine::Fields& fields) override;
};

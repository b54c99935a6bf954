/*
 * Passes ready-made strings to the labels of the level's display. It holds no game state;
 * GamePlayControl decides what is shown and when, and switches the two buttons itself.
 */
#include "round/GamePlayManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace {
// Each setter goes through here, so a label left unbound in the scene is simply skipped.
void show(const engine::Ref<engine::Text>& label, const std::string& text)
{
    if (label) label->setText(text);
}
} // namespace

void GamePlayManager::declareFields(engine::Fields& fields)
{
    fields("canvas", canvas)("txtLevel", txtLevel)("txtScoreCurent", txtScoreCurent)("txtScoreDis", txtScoreDis)(
        "txtTime", txtTime)("objBoom", objBoom)("objMagnet", objMagnet)("txtNumBoom", txtNumBoom);
}

void GamePlayManager::SetLevel(const std::string& str) { show(txtLevel, "Lv." + str); }
void GamePlayManager::SetTime(const std::string& str) { show(txtTime, str); }
void GamePlayManager::SetScoreCurent(const std::string& str) { show(txtScoreCurent, str); }
void GamePlayManager::SetScoreDis(const std::string& str) { show(txtScoreDis, str); }

namespace {
const engine::ComponentRegistration<GamePlayManager> registration("GamePlayManager");
}

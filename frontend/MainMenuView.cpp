/*
 * Turns the numbers that callers push in into label text; the view keeps no copy of them, so a
 * changed value shows only after its setter is called again.
 */
#include "frontend/MainMenuView.h"

#include "config/GameConfig.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/ui/Text.h"

#include <string>

namespace {
// A label that is not set is skipped, so the setters also work on a screen that lacks it.
void setLabel(const engine::Ref<engine::Text>& label, std::string text)
{
    if (label) label->setText(std::move(text));
}
} // namespace

void MainMenuView::declareFields(engine::Fields& fields)
{
    fields("txtDiamond", txtDiamond)("txtStamina", txtStamina)("txtTimeStamina", txtTimeStamina)("txtScore", txtScore);
}

void MainMenuView::SetTxtDiamond(std::int64_t diamond) { setLabel(txtDiamond, std::to_string(diamond)); }

void MainMenuView::SetTxtStamina(int stamina)
{
    setLabel(txtStamina, std::to_string(stamina) + "/" + std::to_string(GameConfig::LimitStamina));
}

void MainMenuView::SetTxtStaminaTime(int time)
{
    // Whole minutes, then the seconds left over: 59 gives "0 : 59".
    setLabel(txtTimeStamina, std::to_string(time / 60) + " : " + std::to_string(time % 60));
}

void MainMenuView::SetTxtScore(std::int64_t score) { setLabel(txtScore, std::to_string(score)); }

namespace {
const engine::ComponentRegistration<MainMenuView> registration("MainMenuView");
} // namespace

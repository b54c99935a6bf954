#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace engine {
class Text;
}

// The main menu's labels: gems, stamina with the time to the next point, and money.
class MainMenuView : public engine::Component {
public:
    engine::Ref<engine::Text> txtDiamond;
    engine::Ref<engine::Text> txtStamina;
    engine::Ref<engine::Text> txtTimeStamina;
    engine::Ref<engine::Text> txtScore;

    void SetTxtDiamond(std::int64_t diamond);
    // "7/10": stamina over the limit; it may read above the limit after a purchase.
    void SetTxtStamina(int stamina);
    // Minutes and seconds without leading zeros: 245 s reads "4 : 5".
    void SetTxtStaminaTime(int time);
    void SetTxtScore(std::int64_t score);

    void declareFields(engine::Fields& fields) override;
};

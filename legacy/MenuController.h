#pragma once

#include "engine/core/Component.h"
#include "engine/ui/GUIStyle.h"

#include <string>
#include <vector>

// The legacy menu scene: twinkling stars, three immediate-mode buttons (achievements, play,
// options) and the quit question on the back key. Ten presses of the achievement and options
// buttons, in any mix, give 100 legacy gems.
class MenuController : public engine::Component {
public:
    static constexpr int secretPresses = 10;
    static constexpr int secretGems = 100;
    static constexpr int defaultGems = 10;
    static constexpr std::size_t starCount = 5;

    // The settings panel (or the help page) is open.
    static bool setting;
    static bool sound;
    static bool music;
    // The achievements list is open.
    static bool isArchievement;
    // The quit question is open.
    static bool exitGame;
    static int hhhh;
    // The legacy gem count, a copy of the integer "Diamond".
    static int getKimCuong;
    // The coin panel is open; nothing in this game opens it, the gem label only honours it.
    static bool isCoin;

    std::string star1 = "prefabs/star1";
    std::string star2 = "prefabs/star2";
    std::string achie = "Achievements/Achievements";
    engine::GUIStyle btOptionStyle;
    engine::GUIStyle btPlayStyle;
    engine::GUIStyle btAchementStyle;
    int hscore = 0;
    // Seconds until each star twinkles again.
    std::vector<float> delay = std::vector<float>(starCount, 0.0f);

    // Adds `kc` (may be negative) to the stored legacy gems.
    static void setKimCuong(int kc);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;
    void declareFields(engine::Fields& fields) override;

private:
    void twinkle(std::size_t star);
    static void countSecretPress();
    void play();
};

#pragma once

#include "engine/core/Component.h"
#include "engine/ui/GUIStyle.h"

#include <cstdint>
#include <string>
#include <vector>

// The board of one leaderboard drawn over the game: its stored scores, best first, and a
// close button. Made from "prefabs/LeaderboardView" (which holds the styles) as the object
// "LeaderboardView", and gone with its scene.
class LeaderboardView : public engine::Component {
public:
    std::string leaderboardId;
    std::vector<std::int64_t> scores;
    engine::GUIStyle panelStyle;
    engine::GUIStyle titleStyle;
    engine::GUIStyle rowStyle;
    // The runner's `click` presses the close button by this style's name.
    engine::GUIStyle closeStyle;

    // Shows the board, or refreshes it when it is already open. Writes its contents to the
    // log. Nothing happens when the view's resource is missing (the log names it).
    static void open(const std::string& leaderboardId);

    void OnGUI() override;
    void CloseClick();
    void declareFields(engine::Fields& fields) override;

    // 1234567 as "1,234,567".
    static std::string grouped(std::int64_t score);
};

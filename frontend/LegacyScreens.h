#pragma once

// What the current front end shares with the legacy screens beside it. The legacy screens
// install it when the game starts, so the front end includes none of their headers.
struct LegacyScreens {
    // Set while the player is in the legacy screens; the main menu clears it.
    bool* inLegacyFrontEnd = nullptr;
    // Set while the legacy quit question is open; the main menu asks with it too.
    bool* quitQuestionOpen = nullptr;
    // The level scene the loading screen leads to: the legacy one while in the legacy screens.
    const char* (*levelScene)() = nullptr;

    static LegacyScreens& installed();
};

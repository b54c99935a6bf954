/*
 * Hands out one shared table, created empty at the first call.
 */
#include "frontend/LegacyScreens.h"

LegacyScreens& LegacyScreens::installed()
{
    static LegacyScreens screens;
    return screens;
}

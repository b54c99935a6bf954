/*
 * Keeps one shared popup pointer, null until something is assigned through host().
 */
#include "round/LevelPopups.h"

LevelPopups*& LevelPopups::host()
{
    static LevelPopups* installed = nullptr;
    return installed;
}

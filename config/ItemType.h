#pragma once

#include <cstdint>

// The power-ups that can be bought and used. The values are stored, so they never change.
enum class ItemType : std::int32_t {
    none = 0,
    stone = 1,
    luckyflower = 2,
    bomb = 3,
    clock = 4,
    spinack = 5,
    magnet = 6,
    diamond = 7,
    snowmagic = 8,
    superclaw = 9,
};

#pragma once

namespace engine {
class GameObject;
class World;
} // namespace engine

// What a level object is worth to the player and how slowly it comes up, judged the way a
// player who knows the game judges it on sight: by what the object is.
class CatchValue {
public:
    // A mystery bag is money one time in three and a power-up otherwise; a player counts it as
    // the middle of its money.
    static int bagWorth();

    // Money the catch brings at the cart; 0 for what pays nothing or can't be carried.
    static int worth(const engine::GameObject& object);
    // Units per second at which the hook comes back with it.
    static float reelSpeed(const engine::GameObject& object);
    // Touching it costs the throw and more: a barrel's blast, a devil's grip, a wizard.
    static bool isHazard(const engine::GameObject& object);
    // It counts toward clearing the level.
    static bool isCatchable(const engine::GameObject& object);
    // It hangs under the hook: out of the ground already.
    static bool isOnHook(const engine::GameObject& object);
    // The money of every catchable object still in the level.
    static long leftInGround(const engine::World& world);
};

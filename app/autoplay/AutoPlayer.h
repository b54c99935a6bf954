#pragma once

#include "app/autoplay/HookSight.h"
#include "app/autoplay/Swing.h"
#include "engine/core/RandomStream.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class GameObject;
class World;
} // namespace engine
class Hook;
class PlayerHands;
class wagonController;

// The bot in a level. It watches the swinging hook and launches it when it points at the catch
// that brings the most money per second still to come (waiting counts), if that catch can be up
// before the clock runs out; it blows up a heavy worthless catch when it holds dynamite, and
// throws the magnet when the magnet devil holds the hook. It acts a reaction time after it
// decides, and only through the player's inputs.
class AutoPlayer {
public:
    static constexpr float reactionSeconds = 0.2f;
    // Dynamite is worth it when the catch would take longer than this to come up.
    static constexpr float bombAfterSeconds = 2.0f;

    AutoPlayer(PlayerHands& hands, engine::World& world, float dt, std::uint64_t seed);

    // Looks at the level after a frame and maybe acts; call after every frame of the level.
    void update();

private:
    enum class Act { launch, bomb, magnet };
    struct Pending {
        long at = 0;
        Act act = Act::launch;
    };
    struct Plan {
        long frame = 0;
        engine::Ref<engine::GameObject> target;
    };
    struct Option {
        int frames = 0;
        Swing swing;
        HookSight::Hit hit;
        float score = 0;
    };

    static bool hookAtRest();
    HookSight::Reach reachOf(const wagonController& cart, const Hook& hook) const;
    // Takes in the level as it looks now, once a frame at most.
    void glance(const wagonController& cart, const Hook& hook);
    void aim(const Swing& now, float degreesPerSecond);
    // What catching an object brings and how fast it comes up, fixed while one throw is chosen:
    // worked out once per object there, not once per angle that hits it.
    struct Prize {
        const engine::GameObject* object = nullptr;
        bool hazard = false;
        int worth = 0;
        bool catchable = false;
        float reelSpeed = 0;
    };
    std::optional<Plan> bestThrow(const Swing& now, float degreesPerSecond) const;
    static const Prize& prizeOf(const engine::GameObject& object, std::vector<Prize>& known);
    // Money per second of the throw, waiting included; 0 when it isn't worth making.
    float scoreOf(const HookSight::Hit& hit, int frames, std::vector<Prize>& known) const;
    // The throw hits the same thing if the tap comes a frame early or late.
    bool steady(const Swing& swing, int frames, float degreesPerSecond, const engine::GameObject& target) const;
    void watchCatch(const Hook& hook);
    void act(Act act);
    glm::vec2 tapPoint() const;

    PlayerHands& hands_;
    engine::World& world_;
    float dt_;
    int reaction_;
    engine::RandomStream random_;
    HookSight sight_;
    long frame_ = 0;
    long lookedAt_ = -1;
    std::optional<Pending> pending_;
    std::optional<Plan> plan_;
    long nextPlan_ = 0;
    engine::Ref<engine::GameObject> bombed_;
};

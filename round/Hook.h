#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "round/CatchCatalogue.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {
class GameObject;
class LineRenderer;
} // namespace engine

class BatController;
class QuyBeo;

// The hook: what it catches when it touches something on the way out, what it carries back
// (the catch flags that set the reel speed), and the delivery at the cart, where the catch
// is valued, shown and praised. It also draws the super claw's aiming light.
class Hook : public engine::Component {
public:
    // Sprites of the hook while carrying and while empty.
    std::string hookDraged;
    std::string hookIdle;
    // The level object grabbed in this throw: while it exists nothing else is grabbed.
    engine::Ref<engine::GameObject> goldTemp;
    // The copy hanging under the hook.
    engine::Ref<engine::GameObject> goldDraged;
    std::string effectGoldBig = "prefabs/effectGoldBig";
    std::string effectGoldNormal = "prefabs/effectGoldNormal";
    std::string effectGoldSmall = "prefabs/effectGoldSmall";
    std::string effectGoldGemLove = "prefabs/effectGoldGemLove";
    std::string effectGoldGemGreen = "prefabs/effectGoldGemGreen";
    std::string effectGoldGemPink = "prefabs/effectGoldGemPink";
    std::string effectGoldGem = "prefabs/effectGoldGem";
    std::string bad = "bad";
    std::string combo = "combo";
    std::string great = "great";
    std::string perfect = "perfect";
    // The bat being carried.
    engine::Ref<BatController> bat;
    int moneyMysteryBag = 0;
    // The fat devils of the level.
    std::vector<engine::Ref<QuyBeo>> quybeo;
    engine::Ref<engine::LineRenderer> render;
    int moneyAdded = 1;

    // Outcome of the last mystery bag: 4 money, 5 spinach, 6 dynamite.
    static int indexBag;
    static Hook* Instance;
    // Good catches in a row.
    static int countCombo;
    // What is being carried; at most one is set.
    static bool is500, is250, is100, isBag, is2, isBigStone, isSmallStone, isDiamond;
    // The miner's pose: 0 idle, 1 pulling, 2 pulling something heavy.
    static int checkDrag;
    // The magnet devil holds, or held, the hook in this throw.
    static bool isQuyNC;
    static engine::Ref<engine::GameObject> quync;
    // The miner's mood after a delivery: 1 delighted, 2 sad, 0 none.
    static int state;
    static bool openLight;

    static constexpr float bagGreatFrom = 250;

    void LoadResources();
    engine::GameObject* getQuyNC() const { return quync.get(); }
    // Pass-through (true) or colliding (false); nothing without a hook.
    static void setIsTrigger(bool ok);
    void setSprite(bool a);
    static void clear();
    // The catch flag the catalogue names.
    static bool isCarrying(CatchCatalogue::Flag flag);
    void ItemLight(bool b);
    void restartHook();
    void addScore();
    void createMon(int number);
    // The magnet devil lets go: it may move again and the hook no longer passes through it.
    static void releaseMagnetDevil();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void declareFields(engine::Fields& fields) override;

private:
    static bool* flag(CatchCatalogue::Flag flag);

    void grab(engine::GameObject& object);
    void grabAngelHeart(engine::GameObject& heart, const CatchCatalogue::Catch& c);
    engine::GameObject* hangCopy(engine::GameObject& object, const CatchCatalogue::Catch& c);
    void effectOn(engine::GameObject& copy, CatchCatalogue::Effect effect);
    void stun(engine::GameObject& copy, const CatchCatalogue::Catch& c);
    void checkGuardedTreasure(engine::GameObject& object, engine::GameObject* copy, const CatchCatalogue::Catch& c);
    void holdOnMagnetDevil(engine::GameObject& devil);
    void reelInEmpty();

    void deliver();
    bool deliverBagItem();
    int rollBag(const CatchCatalogue& catalogue);
    void praise(const CatchCatalogue::Value* value, const CatchCatalogue::Catch* byName);
    void payCombo();
    void showMood();
    engine::GameObject* word(const std::string& resource, const glm::vec3& at);
    void releaseCatch();
    glm::vec3 cartPosition() const;
};

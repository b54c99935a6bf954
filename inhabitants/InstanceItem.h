#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "inhabitants/ItemPrices.h"

#include <glm/glm.hpp>

#include <array>
#include <vector>

namespace engine {
class GameObject;
}

// The power-ups bought for the coming level, and the legacy shop's shelf that offers them.
// Each flag is set before the level and cleared when the level scene is left (ItemManager's
// destruction), so it acts for one level only. As a component, the shelf shows a random
// choice of the kinds unlocked at the current level, each with a freshly drawn price.
class InstanceItem : public engine::Component {
public:
    static constexpr int shelfSlots = 6;

    // The shelf's slots: the item shown in each, empty when free.
    static std::array<engine::Ref<engine::GameObject>, shelfSlots> temp;
    static bool isStone;
    static bool isClover;
    static bool isBoom;
    static bool isClock;
    static bool isSpinach;
    static bool isMagnet;
    static bool isDiamond;
    static bool isSnow;
    static bool isSuperClawItem;
    // Kinds on the shelf.
    static int currentNumberItem;

    std::array<bool, ItemPrices::count> itemShow{};
    // Where the slots are, two rows of three under the shelf.
    std::vector<glm::vec3> pos = std::vector<glm::vec3>(shelfSlots);
    // Kinds not yet chosen.
    std::vector<int> t;
    float delay = 0;
    // The shelf has stopped bouncing.
    bool ok = false;

    static constexpr float settleSeconds = 1.8f;

    static void resetItem();
    // Kinds unlocked at a level: more as the player gets further.
    static int offerSize(int level);
    // The shelf's items move with it (true) or stand on their own (false).
    void setParent(bool set);
    // Hangs the digits of `price` centred under the item's picture, as the item's child, so
    // they never cover it.
    static void labelPrice(engine::GameObject& item, int price);

    void Awake() override;
    void Start() override;
    void Update() override;
    void declareFields(engine::Fields& fields) override;

private:
    void chooseKinds();
    void placeSlots();
    void showItem(int index, int slot);
    void settle();
};

/*
 * Stocks the shop shelf with a random choice of the item kinds the current level offers. Awake
 * clears the static flags, draws the kinds, works out the slot positions and then makes each item
 * with a freshly drawn price and its label. Start hangs the items on the shelf, and Update lets it
 * move on its spring for settleSeconds before its physics is removed. The slots and flags are
 * static, so they can be reached without the shelf object.
 */
#include "inhabitants/InstanceItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/StaticFields.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "profile/Player.h"
#include "round/CreateMoney.h"

#include <algorithm>
#include <cmath>

std::array<engine::Ref<engine::GameObject>, InstanceItem::shelfSlots> InstanceItem::temp;
bool InstanceItem::isStone = false;
bool InstanceItem::isClover = false;
bool InstanceItem::isBoom = false;
bool InstanceItem::isClock = false;
bool InstanceItem::isSpinach = false;
bool InstanceItem::isMagnet = false;
bool InstanceItem::isDiamond = false;
bool InstanceItem::isSnow = false;
bool InstanceItem::isSuperClawItem = false;
int InstanceItem::currentNumberItem = 0;

namespace {
// The first level at which each further kind is offered.
constexpr std::array<int, ItemPrices::count - 1> kUnlockLevels{3, 5, 8, 11, 15, 18, 26, 30};

// Slot offsets from the shelf: a row of three just under it and a second row lower down.
constexpr std::array<glm::vec2, InstanceItem::shelfSlots> kSlotOffsets{{
    {-1, -0.45f}, {0, -0.45f}, {1, -0.45f}, {-1, -2}, {0, -2}, {1, -2},
}};

// The price's digits: one step apart, and this far below the item's picture (centre to edge).
constexpr float kDigitStep = 0.18f;
constexpr float kUnderPicture = 0.16f;
// An item's picture height when its file can't be read (the renderer reports the file).
constexpr float kPictureHeight = 0.56f;

// Half the height in the world, scale included: the fallback 0.56 at scale 1 gives 0.28.
float pictureHalfHeight(const engine::GameObject& item)
{
    float height = kPictureHeight;
    if (const auto* renderer = item.getComponent<engine::SpriteRenderer>()) {
        std::string problem;
        if (const engine::SpriteAsset* asset = engine::SpriteAsset::find(renderer->sprite, problem)) height = asset->worldSize().y;
    }
    // A flipped item has a negative scale, so abs keeps the height positive.
    return height * std::abs(item.transform().lossyScale().y) * 0.5f;
}
} // namespace

void InstanceItem::labelPrice(engine::GameObject& item, int price)
{
    const float digits = static_cast<float>(std::to_string(price).size());
    // Starts left of the centre by half the row's span: 3 digits start 0.18 * 2 / 2 = 0.18 to the
    // left. With a half height of 0.28, the row lies 0.28 + 0.16 = 0.44 below the item's position.
    const glm::vec3 at = item.transform().position() +
                         glm::vec3(-kDigitStep * (digits - 1) * 0.5f, -pictureHalfHeight(item) - kUnderPicture, 0);
    CreateMoney::create(price, at)->transform().setParent(&item.transform());
}

void InstanceItem::resetItem()
{
    isStone = false;
    isClover = false;
    isBoom = false;
    isClock = false;
    isSpinach = false;
    isMagnet = false;
    isDiamond = false;
    isSnow = false;
    isSuperClawItem = false;
}

int InstanceItem::offerSize(int level)
{
    // The first kind has no unlock level, hence the added 1: level 10 has reached 3, 5 and 8, so 4
    // kinds are offered.
    const auto unlocked = std::count_if(kUnlockLevels.begin(), kUnlockLevels.end(), [level](int from) { return level >= from; });
    return 1 + static_cast<int>(unlocked);
}

void InstanceItem::setParent(bool set)
{
    for (const engine::Ref<engine::GameObject>& slot : temp) {
        // A null parent detaches the item, which then no longer moves with the shelf.
        if (slot) slot->transform().setParent(set ? &transform() : nullptr);
    }
}

void InstanceItem::declareFields(engine::Fields& fields)
{
    fields("pos", pos)("t", t)("delay", delay)("ok", ok);
}

// --- the shelf ---

void InstanceItem::Awake()
{
    // The flags outlive any one shelf, so a new one has to clear them.
    resetItem();
    t.clear();
    itemShow.fill(false);
    chooseKinds();
    placeSlots();
    // Goes by kind index, so the shelf fills in that order whatever the order of the draw. An item
    // that could not be made leaves its slot free for the next.
    for (int index = 0; index < ItemPrices::count; ++index) {
        if (!itemShow[index]) continue;
        const auto free = std::find_if(temp.begin(), temp.end(), [](const auto& slot) { return !slot; });
        if (free == temp.end()) break;
        showItem(index, static_cast<int>(free - temp.begin()));
    }
}

void InstanceItem::chooseKinds()
{
    const int offered = offerSize(Player::LevelCurent);
    currentNumberItem = std::min(offered, shelfSlots);
    for (int index = 0; index < offered; ++index) t.push_back(index);
    for (int n = 0; n < currentNumberItem; ++n) {
        // Each drawn kind is taken out of t, so none appears twice. At level 18, 7 kinds are
        // offered for 6 slots and one stays in t. The loop runs at most as often as t had entries,
        // so there is always one to draw.
        const int at = engine::Random::range(0, static_cast<int>(t.size()));
        itemShow[t[at]] = true;
        t.erase(t.begin() + at);
    }
}

void InstanceItem::placeSlots()
{
    const glm::vec3 shelf = transform().position();
    for (int slot = 0; slot < shelfSlots; ++slot) {
        // References from an earlier shelf must go before Awake looks for free slots, or they
        // could count as taken.
        temp[slot] = nullptr;
        pos[slot] = shelf + glm::vec3(kSlotOffsets[slot], 0);
    }
}

void InstanceItem::showItem(int index, int slot)
{
    const std::string& key = ItemPrices::priceKey(index);
    engine::GameObject* item = gameObject().world().instantiate("items/" + key, pos[slot]);
    if (item == nullptr) return;
    temp[slot] = item;
    // The shop reads the price back from the store when the item is bought.
    engine::PlayerPrefs::SetInt(key, ItemPrices::draw(index));
    const int price = engine::PlayerPrefs::GetInt(key);
    // A price below 1 gets no label.
    if (price >= 1) labelPrice(*item, price);
}

// Awake placed the items at world positions; from here on they move with the shelf while its
// spring is at work.
void InstanceItem::Start() { setParent(true); }

void InstanceItem::Update()
{
    if (ok) return;
    delay += engine::Time::deltaTime();
    if (delay >= settleSeconds) settle();
}

void InstanceItem::settle()
{
    engine::World& world = gameObject().world();
    // The joint goes before the body it acts on. With both gone, physics no longer moves the
    // shelf.
    world.destroy(gameObject().getComponent<engine::SpringJoint2D>());
    world.destroy(gameObject().getComponent<engine::Rigidbody2D>());
    // Stops the clock in Update, so the removal happens once.
    ok = true;
}

namespace {
engine::StaticFields::Entry shelfSlotsEntry()
{
    // An array of references needs an entry of its own: reading lists the objects' names, writing
    // is refused with a message, and a reset empties the slots.
    engine::StaticFields::Entry entry;
    entry.read = [] {
        nlohmann::json names = nlohmann::json::array();
        for (const auto& slot : InstanceItem::temp) names.push_back(engine::detail::refName(slot.get()));
        return names;
    };
    entry.write = [](const std::string&) { return std::string("holds object references and cannot be set"); };
    entry.reset = [] { InstanceItem::temp.fill(nullptr); };
    return entry;
}

const engine::ComponentRegistration<InstanceItem> registration("InstanceItem");
const engine::StaticFieldRegistration statics{
    {"InstanceItem.isStone", &InstanceItem::isStone},
    {"InstanceItem.isClover", &InstanceItem::isClover},
    {"InstanceItem.isBoom", &InstanceItem::isBoom},
    {"InstanceItem.isClock", &InstanceItem::isClock},
    {"InstanceItem.isSpinach", &InstanceItem::isSpinach},
    {"InstanceItem.isMagnet", &InstanceItem::isMagnet},
    {"InstanceItem.isDiamond", &InstanceItem::isDiamond},
    {"InstanceItem.isSnow", &InstanceItem::isSnow},
    {"InstanceItem.isSuperClawItem", &InstanceItem::isSuperClawItem},
    {"InstanceItem.currentNumberItem", &InstanceItem::currentNumberItem},
};
// The lambda runs during static initialization; the bool is there to give it a place to run.
const bool slotsRegistered = [] {
    engine::StaticFields::add("InstanceItem.temp", shelfSlotsEntry());
    return true;
}();
} // namespace

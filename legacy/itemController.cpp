/*
 * Turns a press on a shop item into a purchase or a refund. The object's name finds its row in the
 * table of kinds, and the flag that row points to picks the way: clear means the item is on the
 * shelf, set means it is the cart copy. A completed purchase or refund destroys the pressed object
 * and makes a new one at the other place, so the shelf position is handed over through
 * PlayerPrefs. The flags, the slots, the item count and the money are shared by all items and must
 * change together.
 */
#include "legacy/itemController.h"

#include "audio/AudioManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticFields.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/GUI.h"
#include "frame/VirtualScreen.h"
#include "inhabitants/InstanceItem.h"
#include "inhabitants/ItemManager.h"
#include "legacy/TimeScript.h"
#include "legacy/shopScript.h"
#include "profile/Player.h"

#include <algorithm>
#include <charconv>
#include <iterator>

using engine::PlayerPrefs;

// Shares its index with indexCart: flag 1 there tells whether the place at index 1 here is taken.
const std::array<glm::vec3, itemController::cartSlots> itemController::posItemCart{{
    {-1.74f, 1.745f, 0.0f},
    {-1.2f, 1.745f, 0.0f},
    {-0.74f, 1.745f, 0.0f},
}};
std::array<bool, itemController::cartSlots> itemController::indexCart{};

namespace {
// Each name has three uses: the object's name before "(Clone)", the PlayerPrefs key of the price,
// and the resource under "items/". The last column marks the kind that also changes ItemManager's
// count.
const itemController::Kind kKinds[] = {
    {"SuperClawItem", "SuperClawItemPos", &InstanceItem::isSuperClawItem, false},
    {"BoomItem", "BombItemPos", &InstanceItem::isBoom, true},
    {"SnowItem", "SnowItemPos", &InstanceItem::isSnow, false},
    {"StoneItem", "StoneItemPos", &InstanceItem::isStone, false},
    {"MagnetItem", "MagnetItemPos", &InstanceItem::isMagnet, false},
    {"ClockItem", "ClockItemPos", &InstanceItem::isClock, false},
    {"DiamondItem", "DiamondItemPos", &InstanceItem::isDiamond, false},
    {"CloverItem", "CloverItemPos", &InstanceItem::isClover, false},
    {"SpinachItem", "SpinachItemPos", &InstanceItem::isSpinach, false},
};
constexpr engine::GUIRect kNotEnoughLabel{200, 300, 100, 100};
// Cart copies stand exactly on their slot; this only absorbs float noise.
constexpr float kSameSlot = 1e-4f;

std::string resourceOf(const itemController::Kind& kind) { return std::string("items/") + kind.name; }

bool parseNumber(const char* first, const char* last, float& out)
{
    // from_chars stops at the first character it cannot use, so the end test is what rejects
    // "1.5a"; empty text fails through the error code.
    const auto [end, error] = std::from_chars(first, last, out);
    return error == std::errc() && end == last;
}
} // namespace

void itemController::declareFields(engine::Fields& fields)
{
    fields("fontStyle", fontStyle)("delay", delay)("delay2", delay2);
}

const itemController::Kind* itemController::kindOf(const std::string& objectName)
{
    const auto found = std::find_if(std::begin(kKinds), std::end(kKinds),
                                    [&](const Kind& k) { return objectName == std::string(k.name) + "(Clone)"; });
    return found == std::end(kKinds) ? nullptr : &*found;
}

std::string itemController::FormatPosition(const glm::vec2& at)
{
    char x[32];
    char y[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float,
    // which fits in 32 characters. The point (-1.5, 0.25) becomes "-1.5;0.25".
    const auto xEnd = std::to_chars(std::begin(x), std::end(x), at.x).ptr;
    const auto yEnd = std::to_chars(std::begin(y), std::end(y), at.y).ptr;
    return std::string(x, xEnd) + ";" + std::string(y, yEnd);
}

bool itemController::ParsePosition(const std::string& text, glm::vec2& at)
{
    const std::size_t split = text.find(';');
    if (split == std::string::npos) return false;
    const char* begin = text.data();
    // x is written before y is tried, so after a false return the point may be half changed and
    // must not be used.
    return parseNumber(begin, begin + split, at.x) && parseNumber(begin + split + 1, begin + text.size(), at.y);
}

// --- pressing ---

void itemController::OnMouseDown()
{
    if (TimeScript::questionGoMenu || shopScript::play || shopScript::handbook) return;
    AudioManager::PlayClick();
    const Kind* kind = kindOf(gameObject().name());
    // A name outside the table, even a plain "BoomItem" without "(Clone)", removes the object and
    // moves no money.
    if (kind == nullptr) {
        gameObject().world().destroy(&gameObject());
        return;
    }
    if (*kind->flag) {
        takeBack(*kind);
    } else {
        buy(*kind);
    }
}

void itemController::takeBack(const Kind& kind)
{
    engine::World& world = gameObject().world();
    *kind.flag = false;
    const int price = PlayerPrefs::GetInt(kind.name);
    // Half the price comes back, rounded down: an item of 45 returns 22, so changing one's mind
    // costs 23.
    Player::Score += price / 2;
    Player::ScoreNew += price / 2;

    const glm::vec3 at = shelfPosition(kind);
    if (engine::GameObject* item = world.instantiate(resourceOf(kind), at)) {
        if (price >= 1) InstanceItem::labelPrice(*item, price);
    }
    shopScript::NumItemChoose -= 1;
    const glm::vec3 here = transform().position();
    for (int slot = 0; slot < cartSlots; ++slot) {
        // The copy does not store its slot, so its position tells: one standing at (-1.2, 1.745,
        // 0) frees slot 1.
        if (glm::distance(posItemCart[slot], here) < kSameSlot) {
            indexCart[slot] = false;
            break;
        }
    }
    // Takes back the one that buy added.
    if (kind.bomb) ItemManager::addNum(-1);
    world.destroy(&gameObject());
}

// Where the item stood on the shelf. An unreadable stored place (a damaged store) puts it back
// where the cart copy is, so the refunded item can still be bought again.
glm::vec3 itemController::shelfPosition(const Kind& kind) const
{
    const std::string stored = PlayerPrefs::GetString(kind.positionKey);
    glm::vec2 at{0.0f};
    // The stored text holds only x and y, so the item returns at z 0.
    if (ParsePosition(stored, at)) return {at, 0.0f};
    engine::Log::line(std::string("legacy shop: the shelf place of ") + kind.name + " under \"" + kind.positionKey +
                      "\" is \"" + stored + "\", not \"x;y\"; the item goes back at the cart");
    return transform().position();
}

void itemController::buy(const Kind& kind)
{
    const int price = PlayerPrefs::GetInt(kind.name);
    if (static_cast<int>(Player::Score) < price) {
        // Starts the notice on this item alone: Update runs delay down and OnGUI draws the label
        // until it reaches 0.
        delay = notEnoughSeconds;
        return;
    }
    const int slot = freeSlot();
    // The count limits the cart to three items, and the slot test keeps -1 from being used as an
    // index below. Both refusals come before the first change, so a refused press leaves money,
    // flag and cart as they were.
    if (shopScript::NumItemChoose > cartSlots - 1 || slot < 0) {
        gameObject().world().instantiate("fullslot", glm::vec3(0.0f));
        return;
    }
    Player::Score -= price;
    Player::ScoreNew -= price;
    if (kind.bomb) ItemManager::addNum(1);
    *kind.flag = true;
    const glm::vec3 here = transform().position();
    // Must be stored by the time the item is taken back, as this object and its position are gone
    // by then.
    PlayerPrefs::SetString(kind.positionKey, FormatPosition(here));
    shopScript::NumItemChoose += 1;
    indexCart[slot] = true;
    // The copy goes by the same name as the shelf item; the flag set above is what makes its next
    // press a refund.
    if (engine::GameObject* copy = gameObject().world().instantiate(resourceOf(kind), posItemCart[slot]))
        copy->transform().setLocalScale({cartScale, cartScale, 1.0f});
    gameObject().world().destroy(&gameObject());
}

int itemController::freeSlot()
{
    // Gives the lowest free slot, so with 0 and 2 taken it returns 1, and -1 when the cart is
    // full.
    const auto free = std::find(indexCart.begin(), indexCart.end(), false);
    return free == indexCart.end() ? -1 : static_cast<int>(free - indexCart.begin());
}

// --- the notice ---

void itemController::Update()
{
    const float dt = engine::Time::deltaTime();
    delay -= dt;
    delay2 -= dt;
}

void itemController::OnGUI()
{
    if (delay <= 0 || shopScript::handbook) return;
    VirtualScreen::use();
    engine::GUI::Label(kNotEnoughLabel, "Not enough money", fontStyle);
}

namespace {
// Lets the slots be read and reset by name; a write changes nothing and returns the reason as
// text.
engine::StaticFields::Entry cartEntry()
{
    engine::StaticFields::Entry entry;
    entry.read = [] { return nlohmann::json(itemController::indexCart); };
    entry.write = [](const std::string&) { return std::string("is the cart's state and cannot be set"); };
    entry.reset = [] { itemController::indexCart.fill(false); };
    return entry;
}

const engine::ComponentRegistration<itemController> registration("itemController");
// The variable exists so that its initialiser runs at startup and adds both the field and the
// level-start hook. The hook empties the slots but leaves the item flags alone.
const bool cartRegistered = [] {
    engine::StaticFields::add("itemController.indexCart", cartEntry());
    // A level starts with the cart empty: what was in it is the level's power-ups now.
    ItemManager::onLevelStart() = [] { itemController::indexCart.fill(false); };
    return true;
}();
} // namespace

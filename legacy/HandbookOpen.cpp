/*
 * Draws the details of one picked entry in immediate mode while its object grows open. ItemClick
 * writes the shared indexItemChoose, and OnGUI reads it on each call. Entry numbers start at 1 and
 * index two parallel arrays, the item types and the picture styles, so both have to keep the same
 * order.
 */
#include "legacy/HandbookOpen.h"

#include "config/GameConfig.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/StaticFields.h"
#include "engine/core/Time.h"
#include "frame/VirtualScreen.h"
#include "legacy/TimeScript.h"
#include "legacy/shopScript.h"

#include <array>

int HandbookOpen::indexItemChoose = 0;

namespace {
// The handbook's order of the items, entry 1 first.
constexpr std::array<ItemType, HandbookOpen::entries> kEntries{
    ItemType::luckyflower, ItemType::superclaw, ItemType::clock,    ItemType::diamond, ItemType::stone,
    ItemType::spinack,     ItemType::snowmagic, ItemType::magnet,   ItemType::bomb,
};
constexpr engine::GUIRect kPicture{538.0f, 88.0f, 126.0f, 167.0f};
constexpr engine::GUIRect kName{447.0f, 270.0f, 295.0f, 33.0f};
constexpr engine::GUIRect kDescription{450.0f, 300.0f, 295.0f, 0.0f};

// A type missing from the table gives an empty string, so its label has no text.
std::string textOf(const std::map<ItemType, std::string>& table, ItemType type)
{
    auto it = table.find(type);
    return it != table.end() ? it->second : std::string();
}
} // namespace

void HandbookOpen::declareFields(engine::Fields& fields)
{
    fields("clover", clover)("flash", flash)("clock", clock)("diamond", diamond)("stone", stone)("spinack", spinack)(
        "snow", snow)("magnet", magnet)("bomb", bomb)("fontStyle", fontStyle)("fontStyleDetail", fontStyleDetail);
}

// The index is static and outlives the handbook; without this reset a reopened one would show the
// last pick.
void HandbookOpen::Start() { indexItemChoose = 0; }

void HandbookOpen::Update()
{
    if (transform().localScale().x < 1) transform().growScale(growth * engine::Time::deltaTime());
}

// The entry must be 1 to 9, which OnGUI checks first. Entry 3 reads index 2, the clock style.
const engine::GUIStyle& HandbookOpen::pictureOf(int entry) const
{
    const std::array<const engine::GUIStyle*, entries> pictures{&clover, &flash, &clock,  &diamond, &stone,
                                                                &spinack, &snow, &magnet, &bomb};
    return *pictures[static_cast<std::size_t>(entry - 1)];
}

void HandbookOpen::OnGUI()
{
    // Immediate-mode labels draw over sprites, so they would cover the question popup.
    if (!shopScript::handbook || TimeScript::questionGoMenu) return;
    if (indexItemChoose < 1 || indexItemChoose > entries) return;
    // Has to run before the labels, whose rectangles are in virtual screen units.
    VirtualScreen::use();
    const ItemType type = kEntries[static_cast<std::size_t>(indexItemChoose - 1)];
    engine::GUI::Label(kPicture, engine::GUIContent(), pictureOf(indexItemChoose));
    engine::GUI::Label(kName, textOf(GameConfig::ListNameItems, type), fontStyle);
    engine::GUI::Label(kDescription, textOf(GameConfig::ListInfoHandBook, type), fontStyleDetail);
}

namespace {
const engine::ComponentRegistration<HandbookOpen> registration("HandbookOpen");
const engine::StaticFieldRegistration statics{{"HandbookOpen.indexItemChoose", &HandbookOpen::indexItemChoose}};
} // namespace

/*
 * Chooses one sprite from `list` by the player's current level when the object starts. pictureOf
 * turns the level into an index, and Start applies it only if there is a renderer and the list
 * reaches that far; otherwise the renderer keeps the sprite it had.
 */
#include "legacy/newAchieItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "profile/Player.h"

#include <array>

void newAchieItem::declareFields(engine::Fields& fields) { fields("list", list); }

int newAchieItem::pictureOf(int level)
{
    constexpr std::array<int, 7> levels{1, 15, 30, 45, 60, 80, 100};
    // Only an exact level matches: 30 gives index 2, 31 gives -1.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i] == level) return static_cast<int>(i);
    }
    return -1;
}

void newAchieItem::Start()
{
    sprite = gameObject().getComponent<engine::SpriteRenderer>();
    const int picture = pictureOf(Player::LevelCurent);
    // The list is filled from content and may be shorter than the level table, so the index is
    // checked against its real size.
    if (!sprite || picture < 0 || picture >= static_cast<int>(list.size())) return;
    sprite->sprite = list[static_cast<std::size_t>(picture)];
}

namespace {
const engine::ComponentRegistration<newAchieItem> registration("newAchieItem");
} // namespace

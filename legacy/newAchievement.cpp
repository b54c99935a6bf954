/*
 * Registers newAchievement by name; its behaviour comes from LegacyButton.
 */
#include "legacy/newAchievement.h"

#include "engine/core/ComponentRegistry.h"

namespace {
const engine::ComponentRegistration<newAchievement> registration("newAchievement");
} // namespace

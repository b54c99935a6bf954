/*
 * Hands lightningBallBase to findCentre as the centre to circle, and registers the class and its
 * shared count by name.
 */
#include "round/gold.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/StaticFields.h"

int gold::count = 0;

void gold::Start() { findCentre({"lightningBallBase"}); }

namespace {
const engine::ComponentRegistration<gold> registration("gold");
const engine::StaticFieldRegistration statics{{"gold.count", &gold::count}};
} // namespace

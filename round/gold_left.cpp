/*
 * Hands findCentre two names, the left ball before the plain one, and registers the class with a
 * count separate from gold's.
 */
#include "round/gold_left.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/StaticFields.h"

int gold_left::count = 0;

void gold_left::Start() { findCentre({"lightningBallBaseLeft", "lightningBallBase"}); }

namespace {
const engine::ComponentRegistration<gold_left> registration("gold_left");
const engine::StaticFieldRegistration statics{{"gold_left.count", &gold_left::count}};
} // namespace

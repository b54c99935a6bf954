/*
 * Defines the flag, true at first, and registers it by name.
 */
#include "legacy/checkcheck.h"

#include "engine/core/StaticFields.h"

bool checkcheck::check = true;

namespace {
const engine::StaticFieldRegistration statics{{"checkcheck.check", &checkcheck::check}};
} // namespace

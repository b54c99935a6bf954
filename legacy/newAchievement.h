#pragma once

#include "legacy/LegacyButton.h"

// A picture of the new-achievement popup that only lights up under the pointer.
class newAchievement : public LegacyButton {};

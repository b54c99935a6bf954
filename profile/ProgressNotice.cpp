#include "profile/ProgressNotice.h"

#include "engine/core/StaticFields.h"
#include "engine/prefs/PlayerPrefs.h"

bool ProgressNotice::told = false;

bool ProgressNotice::due()
{
    if (told || !engine::PlayerPrefs::store().cannotSave()) return false;
    told = true;
    return true;
}

namespace {
const engine::StaticFieldRegistration registration{{"ProgressNotice.told", &ProgressNotice::told}};
} // namespace

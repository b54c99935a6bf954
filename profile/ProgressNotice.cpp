#include "profile/ProgressNotice.h"

#include "engine/core/StaticFields.h"
#include "engine/prefs/PlayerPrefs.h"

bool ProgressNotice::told = false;
bool ProgressNotice::toldDamaged = false;

bool ProgressNotice::due()
{
    if (told || !engine::PlayerPrefs::store().cannotSave()) return false;
    told = true;
    return true;
}

bool ProgressNotice::damagedDue()
{
    if (toldDamaged || engine::PlayerPrefs::store().setAside().empty()) return false;
    toldDamaged = true;
    return true;
}

namespace {
const engine::StaticFieldRegistration registration{{"ProgressNotice.told", &ProgressNotice::told},
                                                   {"ProgressNotice.toldDamaged", &ProgressNotice::toldDamaged}};
} // namespace

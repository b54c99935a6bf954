#include "profile/ProgressNotice.h"

#include "engine/core/StaticFields.h"
#include "engine/prefs/PlayerPrefs.h"

bool ProgressNotice::told = false;
bool ProgressNotice::toldDamaged = false;

namespace {
// True the first time `happened` is asked about, noting in `told` that the player has been told.
bool firstTime(bool& told, bool happened)
{
    if (told || !happened) return false;
    told = true;
    return true;
}
} // namespace

bool ProgressNotice::due() { return firstTime(told, engine::PlayerPrefs::store().cannotSave()); }

bool ProgressNotice::damagedDue() { return firstTime(toldDamaged, !engine::PlayerPrefs::store().setAside().empty()); }

namespace {
const engine::StaticFieldRegistration registration{{"ProgressNotice.told", &ProgressNotice::told},
                                                   {"ProgressNotice.toldDamaged", &ProgressNotice::toldDamaged}};
} // namespace

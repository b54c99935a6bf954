#include "legacy/NoTryAgainQ.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "legacy/TimeScript.h"
#include "profile/Player.h"

void NoTryAgainQ::Update()
{
    if (!takeBack()) return;
    TimeScript::questionGoMenu = false;
    closePopup();
}

void NoTryAgainQ::OnMouseDown()
{
    // The money still on its way to the counter is left as it is.
    Player::Score = 0;
    Player::SetScore();
    engine::PlayerPrefs::SetInt("Level", 0);
    engine::PlayerPrefs::SetInt("NumBoom", 0);
    engine::PlayerPrefs::Save();
    gameObject().world().loadScene("Menu");
}

namespace {
const engine::ComponentRegistration<NoTryAgainQ> registration("NoTryAgainQ");
} // namespace

#include "legacy/Achiement.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "legacy/TimeScript.h"

bool Achiement::opensList() const { return gameObject().name() == "achievement"; }

void Achiement::Update()
{
    // One of the popup's buttons answers the back key, so it closes once.
    if (opensList() || !takeBack()) return;
    TimeScript::newAchie = false;
    closePopup();
}

void Achiement::OnMouseDown()
{
    if (opensList()) gameObject().world().instantiate("Achievements/Achievements", glm::vec3(0.0f));
    else TimeScript::newAchie = false;
    closePopup();
}

namespace {
const engine::ComponentRegistration<Achiement> registration("Achiement");
} // namespace

/*
 * On release, clears shopScript::handbook, which stops HandbookOpen drawing, and closes the popup,
 * unless the go-to-menu question is up.
 */
#include "legacy/CloseHandBook.h"

#include "engine/core/ComponentRegistry.h"
#include "legacy/TimeScript.h"
#include "legacy/shopScript.h"

void CloseHandBook::OnMouseUpAsButton()
{
    if (TimeScript::questionGoMenu) return;
    shopScript::handbook = false;
    closePopup();
}

namespace {
const engine::ComponentRegistration<CloseHandBook> registration("CloseHandBook");
} // namespace

/*
 * Prepares the legacy shop scene, draws the player's money and opens the question about leaving.
 * Awake and Start reset static state shared with the items and the popups, since statics outlive
 * the scene. While it runs, `questionGoMenu` links Update and OnGUI: once the question is open,
 * the money is hidden and no second question is made.
 */
#include "legacy/shopScript.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/StaticFields.h"
#include "engine/core/World.h"
#include "engine/ui/GUI.h"
#include "frame/VirtualScreen.h"
#include "frontend/Target.h"
#include "inhabitants/InstanceItem.h"
#include "legacy/LegacyPopup.h"
#include "legacy/TimeScript.h"
#include "legacy/itemController.h"
#include "profile/Player.h"
#include "services/AdBanner.h"
#include "services/GoogleAdmob.h"
#include "services/GoogleAnalytics.h"

bool shopScript::handbook = false;
int shopScript::NumItemChoose = 0;
bool shopScript::play = false;

namespace {
const glm::vec3 kShelfAt{2.006958f, 4.2f, 0.0f};
constexpr engine::GUIRect kMoneyPlate{4, 11, 198, 54};
constexpr engine::GUIRect kMoneyLabel{56, 21, 123, 27};
} // namespace

void shopScript::declareFields(engine::Fields& fields) { fields("fontStyle", fontStyle)("battgold", battgold); }

void shopScript::Awake()
{
    // There may be no banner yet, so the pointer is tested first.
    if (GoogleAdmob::bannerView) GoogleAdmob::bannerView->Hide();
    play = false;
    // A question left open by an earlier visit would otherwise keep Update and OnGUI returning at
    // once.
    TimeScript::questionGoMenu = false;
    TimeScript::legacyFrontEnd = true;
    gameObject().world().instantiate("prefabs/SoundsEffect", glm::vec3(0.0f));
}

void shopScript::Start()
{
    engine::World& world = gameObject().world();
    // The slots and `NumItemChoose` describe the same cart, so both are emptied in this method;
    // clearing just one would make them disagree.
    itemController::indexCart.fill(false);
    GoogleAnalytics::LogScreen("Shop Screen");
    world.instantiate("matgia", glm::vec3(0.0f));
    NumItemChoose = 0;
    handbook = false;
    world.instantiate("prefabs/shop", kShelfAt);
    InstanceItem::resetItem();
}

void shopScript::Update()
{
    // The order matters: while the question is open the test stops at the flag, and
    // takeBackForScreen is not called.
    if (TimeScript::questionGoMenu || !LegacyPopup::takeBackForScreen(gameObject().world())) return;
    // Set before the popup is made, so the next frame does not open another.
    TimeScript::questionGoMenu = true;
    gameObject().world().instantiate("QuestionBackMenu", glm::vec3(0.0f));
}

void shopScript::OnGUI()
{
    if (TimeScript::questionGoMenu || handbook) return;
    VirtualScreen::use();
    engine::GUI::DrawTexture(kMoneyPlate, battgold);
    engine::GUI::Label(kMoneyLabel, Target::MoneyFomat(static_cast<int>(Player::Score)), fontStyle);
}

namespace {
const engine::ComponentRegistration<shopScript> registration("shopScript");
const engine::StaticFieldRegistration statics{
    {"shopScript.handbook", &shopScript::handbook},
    {"shopScript.NumItemChoose", &shopScript::NumItemChoose},
    {"shopScript.play", &shopScript::play},
};
} // namespace
